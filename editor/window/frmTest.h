#pragma once
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include "editor/core/ControlCfg.h"
#include "editor/core/EditorFolders.h"
#include "editor/core/FrameCounter.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class UserTridomo;
struct StaggerRequest;

// The editor's main window: chooses cockpit, panel and gauge, keeps the
// gauge drawn live, saves it and remembers the choices in Control.cfg.
//
// The gauge is drawn by a zero-interval timer while GaugeRunning, so every
// handler runs between two frames and a handler that reloads the gauge only
// restarts the timer: there is never a nested event loop.
class frmTest : public QWidget {
    Q_OBJECT
public:
    // `endProgram` ends the run (the application's exit by default).
    explicit frmTest(const QString& programFolder, std::function<void()> endProgram = {},
                     FrameCounter::Clock clock = FrameCounter::SystemClock());
    ~frmTest() override;
    static frmTest* Instance();

    // The load handler: Control.cfg, the lists, the first Renew.
    void Start();
    void Renew();
    void rungauge(int16_t Cnt);

    void cboDir_Click(int index);
    void cboSub_Click(int index);
    void cboGauges_Click(int index);
    void cmdSave_Click();
    void Command1_Click();  // Exit
    void Command3_Click();  // Reset
    void Command4_Click();  // Small
    void Command5_Click();  // Default
    void cmdStagger_Click();
    // "OK" of the stagger dialog with what it asked.
    void StaggerAndSave(const StaggerRequest& request);

    int16_t EditTab() const { return tabje; }
    void SetEditTab(int16_t vData) { tabje = vData; }

    UserTridomo* UC3D = nullptr;
    QComboBox* cboDir = nullptr;
    QComboBox* cboSub = nullptr;
    QComboBox* cboGauges = nullptr;
    QSlider* SliderX = nullptr;
    QSlider* SliderY = nullptr;
    QLineEdit* txtX = nullptr;
    QLineEdit* txtY = nullptr;
    QLineEdit* Text1 = nullptr;  // frames figure
    QCheckBox* chkTransp = nullptr;
    QCheckBox* chkNonlin = nullptr;
    QPushButton* cmdSave = nullptr;
    QLabel* lblSaved = nullptr;  // what the last Save wrote, the file in its tool tip

    QString CpDir, PanDir, GDir, gauge;
    int16_t tabje = 0;
    bool GaugeRunning = false;
    std::array<int16_t, 9> RememberedIds{};
    bool RenderLoopActive() const { return renderTimer_.isActive(); }
    // The hosted control's size as the gauge keeps it, in twips; the test
    // view shows it `zoom` times larger (a small gauge loaded by Renew), which
    // changes neither this size nor what Save writes.
    float ControlHeightTwips() const { return controlHeightTwips_; }
    float ControlWidthTwips() const { return controlWidthTwips_; }
    float ViewZoom() const { return viewZoom_; }
    void SizeControl(float heightTwips, float widthTwips, float zoom = 1.0F);

    // The edit dialog, which lives above this window: reopened by every
    // load, closed by "Reset" and Exit; its ID boxes go into Control.cfg.
    struct EditDialogHooks {
        std::function<void()> reopen;
        std::function<void()> close;
        // The nine ID boxes' numbers; empty while no dialog is open.
        std::function<std::optional<std::array<int16_t, 9>>()> ids;
    };
    EditDialogHooks editDialog;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SetDirlist();
    void FillSublist();
    void FillGaugeList();
    void SelectRememberedGauge();
    bool WriteControlCfg();
    void SetCockpitPath();
    bool EnsureImageFolder();
    void PlaceSliders();
    void SliderX_Change(int value);
    void SliderY_Change(int value);
    void Reinitialise();
    void RenderRound();
    void Warn(const QString& text);

    EditorFolders folders_;
    std::function<void()> endProgram_;
    FrameCounter frames_;
    QTimer renderTimer_;
    float controlHeightTwips_ = 7680;
    float controlWidthTwips_ = 7680;
    float viewZoom_ = 1;
    QString loadedGaugeFolder_;    // cockpit/gauge folder of the last Renew
    bool keepControlCfg_ = false;  // Control.cfg was too large to read: never written over
    QString unreadableGauge_;      // the gauge of the last Renew when its file could not be read
    bool ended_ = false;
};
