#pragma once
#include "server/shell/ServerWindow.h"
#include <QMainWindow>
#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The server's main window, as far as the start-up and the simulator link
// need it: caption, status bar, the flap, tank and fuel selector boxes, Exit,
// the "&Write MCP offsets" and "&Find FSUIPC" menu entries, and the window's
// timers. (The client program has a main window of the same name; the two
// have nothing in common.)
class frmMainClient : public QMainWindow, public IServerWindow {
    Q_OBJECT
public:
    explicit frmMainClient(QWidget* parent = nullptr);
    ~frmMainClient() override;

    // The load step: settings, window, simulator link, connection step.
    void Form_Load();
    // Exit: stops the timers, resets the trims, closes the link and ends.
    void cmdExit4_Click();
    // The 400 ms start-up tick and the 30 s fuel timer.
    void tmrTicks_Timer();
    void FuelTimer_Timer();
    void Network_FindFsuipc_Click();
    void Settings_WriteMcpOffsets_Click();

    // The simulator link's name: "--sim-link NAME" on the command line, else
    // key SimLink of Kordex.ini, else the default.
    static QString SimLinkName(const QStringList& arguments, const QString& iniFile);

    // IServerWindow
    void SetStatusText(int panel, const QString& text) override;
    QString StatusText(int panel) const override;
    QString FmcName() const override { return fmcName_; }
    void FmcName(const QString& name) override { fmcName_ = name; }
    void SetChkStickValue() override {}
    bool WriteMcpOffsets() const override;
    void ShowFlapBox() override;
    bool FlapBoxVisible() const override;
    void SetFuelSelectorTexts(const QString& left, const QString& right) override;
    void SetTankBox(Tank tank, const QString& text, const QString& tip) override;
    QString TankBoxText(Tank tank) const override;
    QString TankBoxTip(Tank tank) const override;
    void StartTimer(int id, int intervalMs) override;
    void KillTimer(int id) override;
    bool TimerActive(int id) const override;

    QLineEdit* txtFlaps = nullptr;
    QLineEdit* txtLeftMain = nullptr;
    QLineEdit* txtLeftAux = nullptr;
    QLineEdit* txtRightAux = nullptr;
    QLineEdit* txtRightMain = nullptr;
    QCheckBox* chkFuel = nullptr;
    QLineEdit* txtFuelL = nullptr;
    QLineEdit* txtFuelR = nullptr;
    QPushButton* cmdExit4 = nullptr;
    QAction* mnuWriteMcpOffsets = nullptr;
    QAction* mnuFindFsuipc = nullptr;
    QTimer* tmrTicks = nullptr;
    QTimer* FuelTimer = nullptr;
    QTimer* tmrData = nullptr;  // window timer 0: the data cycle
    QTimer* tmrAfds = nullptr;  // window timer 1: the guidance step

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void Init();
    void SaveCFG();
    void LoadStepAfterConnection();
    QLineEdit* TankBox(Tank tank) const;

    QString iniFile_;
    QString fmcName_;
    QLabel* statusPanel1_ = nullptr;
    QLabel* statusPanel2_ = nullptr;
    std::array<QString, 2> status_;
    int ticks_ = 0;
    bool quitting_ = false;
};
