#pragma once
#include <QWidget>

class IPanelHost;

class QTimer;

// The panel window. This holds what the shell needs of it: the remembered
// geometry, the FMS master properties, the panel tick and the close box; the
// gauges and their collections are built by InitPanel.
class frmPanel : public QWidget {
    Q_OBJECT
public:
    // The host outlives the panel window (it owns it).
    explicit frmPanel(IPanelHost* host, QWidget* parent = nullptr);

    QString FMC() const { return fmc_; }
    void SetFMC(const QString& host);
    QString FMCShare() const { return fmcShare_; }
    QString FMCFile() const { return fmcFile_; }
    QString NDFile() const { return ndFile_; }
    bool HasMaster() const { return hasMaster_; }
    void SetHasMaster(bool v) { hasMaster_ = v; }
    bool IsMaster() const { return isMaster_; }
    void SetIsMaster(bool v) { isMaster_ = v; }
    bool RadioDigitsOnly() const { return radioDigitsOnly_; }
    void SetRadioDigitsOnly(bool v) { radioDigitsOnly_ = v; }
    double MapLat() const { return mapLat_; }
    double MapLon() const { return mapLon_; }
    QString Tag() const { return tag_; }
    void SetTag(const QString& v) { tag_ = v; }

    // Builds the panel from the panel ini file.
    void InitPanel();
    // One panel tick: decode the newest record and drive the instruments.
    void StartPanel();
    // Repaint every instrument from the values the panel holds.
    void display();

    // The panel tick: a timer on the panel window at the client's tick interval.
    void StartTick();
    void StopTick();
    bool TickRunning() const;
    // Whether the panel takes keys (its key handler turns it off while it works).
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    bool KeyPreview() const { return keyPreview_; }

    // Unload: remember the geometry, discard the built panel, close the
    // window without ending the program.
    void Unload();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString fmc_, fmcShare_, fmcFile_, ndFile_;
    bool hasMaster_ = false;
    bool isMaster_ = false;
    bool radioDigitsOnly_ = false;
    double mapLat_ = 0, mapLon_ = 0;
    QString tag_ = QStringLiteral("0");
    bool unloading_ = false;
    bool keyPreview_ = false;
    QTimer* tick_ = nullptr;
    IPanelHost* host_ = nullptr;
};

// The panel settings window: loading it builds the panel.
class QLineEdit;
class frmSetup : public QWidget {
    Q_OBJECT
public:
    explicit frmSetup(frmPanel* panel, QWidget* parent = nullptr);
    QLineEdit* txtEng = nullptr;
};
