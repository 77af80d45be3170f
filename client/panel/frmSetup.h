#pragma once
#include <QWidget>
#include <functional>
#include <map>
#include <vector>
#include "client/panel/PanelSetup.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class frmPanel;

// "Panel setup": the hidden panel settings window, alive for the whole run.
// Loading it builds the panel; OK writes the panel file from its boxes and
// builds the panel anew. What it shows is a PanelSetup.
class frmSetup : public QWidget {
    Q_OBJECT
public:
    explicit frmSetup(frmPanel* panel, QWidget* parent = nullptr);

    QLineEdit* txtEng = nullptr;
    QLineEdit* txtPanelName = nullptr;
    QLineEdit* txtX = nullptr;
    QLineEdit* txtY = nullptr;
    QComboBox* cboPanel = nullptr;
    QComboBox* cboFrame = nullptr;
    QComboBox* cboGauge = nullptr;
    QComboBox* cboMask = nullptr;
    QPushButton* clrPanel = nullptr;
    QPushButton* clrFrame = nullptr;
    QPushButton* clrGauge = nullptr;
    QCheckBox* chkGaugeCol = nullptr;
    QCheckBox* chkFrameCol = nullptr;
    QCheckBox* chkMaskCol = nullptr;
    QCheckBox* chkFrameBitmap = nullptr;
    QCheckBox* chkBorder = nullptr;
    QCheckBox* chkFrame = nullptr;
    QCheckBox* chkZero = nullptr;
    QCheckBox* chkBlack = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdAddCustom = nullptr;
    QPushButton* cmdAddLabel = nullptr;
    // The boxes of one of the twelve arrays ("chkGlass", "chkGa", ...).
    const std::vector<QCheckBox*>& Checks(const QString& array) const;

    // The design size the last build read; OK writes it back.
    float XRes = 1024, YRes = 768;
    int OffsetX = 0, OffsetY = 0;
    int ShowBorder = 0, FrameOn = 0, BlackCockpit = 0;

    // Whether the last build finished.
    bool PanelBuilt() const { return built_; }
    frmPanel* Panel() const { return panel_; }

    // What the boxes show, and showing a setup in them.
    PanelSetup Setup() const;
    void ShowSetup(const PanelSetup& setup);
    // The panel file: <cockpit folder><panel file name>.ini.
    static QString PanelFilePath();
    // Writes the whole panel file in one store and switches the loaded
    // gauges as their boxes say. False, with the reason in the log, when the
    // file could not be written.
    bool SaveSetup(float xres, float yres);

    // Unloads the panel window given and returns a fresh one, set up as the
    // old one was; the owner of the panel windows fills it. Without it OK
    // writes the file and leaves the panel as it is.
    std::function<frmPanel*(frmPanel* old)> ReplacePanel;
    // Turns the owner's repaint timer on after OK and Cancel.
    std::function<void()> StartRepaint;

    void Ok();
    void Cancel();
    void AddCustomGauge();
    void AddCustomLabel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Build(frmPanel* panel);
    // Shows what the panel file says after a build of it.
    void ShowBuilt();
    void MakeChecks(const PanelSetup::CheckArray& a);
    void ChooseColour(int list, int index);
    void PickSwatch(int list);
    static void Paint(QWidget* swatch, int32_t colour);

    frmPanel* panel_ = nullptr;
    bool built_ = false;
    PanelSetup shown_;
    std::map<QString, std::vector<QCheckBox*>> checks_;
    std::map<QString, QGroupBox*> groups_;
};
