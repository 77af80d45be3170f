#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include "client/panel/IPanelOwner.h"

class IFmsLink;
class IPanelHost;
class QTimer;
class QWidget;
class frmPanel;
class frmSetup;

// The one owner of the client's panel: it makes the panel window and the
// hidden settings window whose load builds it, makes a fresh window for the
// settings' OK, closes and deletes both, runs the work of the panel tick on
// the newest data record the link hands it, and owns the repaint timer that
// redraws the panel from its last values while no record comes. The shell
// asks it for all of that; the set-up windows reach it as IPanelOwner.
class PanelOwner : public QObject, public IPanelOwner {
    Q_OBJECT
public:
    // `host` (the main window) outlives the owner; the windows are made as
    // children of `parent`; `fms` gives the FMS every panel works with.
    PanelOwner(IPanelHost& host, QWidget* parent, std::function<IFmsLink*()> fms);
    ~PanelOwner() override;

    frmPanel* Panel() const;
    frmSetup* Setup() const;

    // ---- Life ----------------------------------------------------------------
    // A fresh panel window unless one stands, working with the FMS master of
    // the last one, then the settings window, whose load builds the panel;
    // the panel is shown.
    void Build();
    // The panel window, made (not yet built) when none stands: the FMS
    // master is found on it before the first build.
    frmPanel* Made();
    // "Panel setup": the settings window shown (made and built first when
    // none stands), the repaint timer stopped meanwhile.
    void ShowSetup();
    // Unloads the panel window and the settings window: the panel's tick
    // stops and this owner lets go of it before the window is deleted. The
    // FMS master the panel knew is kept for the next one.
    void Close();

    // ---- The tick and the repaint ------------------------------------------
    // The link hands each data record as it comes; the tick decodes the
    // newest. Any other text from the server (a configuration reply, a stop
    // request) forgets it.
    void TakeRecord(const QString& record) { record_ = record; }
    void ForgetRecord() { record_.clear(); }
    const QString& Record() const { return record_; }
    // The work of one panel tick (modMain::PanelTimerProc): the newest record
    // decoded and shown, while the panel is enabled and a record is kept.
    void Tick();
    // One pass of the repaint timer: the panel drawn from its last values,
    // while the panel is enabled.
    void Repaint();
    // The panel's tick timer, as the link starts and stops it; a record's
    // arrival brings its tick forward.
    void StartTick();
    void StopTick();
    void RecordArrived();
    QTimer* RepaintTimer() const { return repaint_; }
    void SetRepaintTimer(bool on);

    // IPanelOwner
    void HoldRepaint(bool held) override { SetRepaintTimer(!held); }
    void ReadBack(frmPanel& panel, QWidget* gauge) override;

private:
    frmPanel* MakePanel();
    // The window `old` let go of and unloaded; a fresh one, with its FMS
    // master, for the settings' OK to build.
    frmPanel* Replace(frmPanel* old);
    void Unload(frmPanel* panel);

    IPanelHost& host_;
    QWidget* parent_;
    std::function<IFmsLink*()> fms_;
    QPointer<frmPanel> panel_;
    QPointer<frmSetup> setup_;
    QTimer* repaint_ = nullptr;
    QString record_;
    // The FMS master as the last panel knew it, for the panel built after it.
    struct MasterState {
        QString fmc;
        bool hasMaster = false, isMaster = false;
    };
    std::optional<MasterState> master_;
};
