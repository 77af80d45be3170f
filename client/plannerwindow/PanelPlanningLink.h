#pragma once
#include <QPointer>
#include <functional>
#include "client/panel/IFmsLink.h"
#include "client/plannerwindow/IPlanningCommandsHost.h"
#include "client/planning/PlannerHost.h"
#include "client/planning/PlanningContext.h"

class frmPanel;

// The planner's and the planning commands' view of the panel window and the
// FMS. Values the panel does not publish yet (the newest record's altitudes,
// speeds and temperatures) and the shell's own services come through the
// hooks below; an unset hook answers 0 or does nothing.
class PanelPlanningLink : public IPlanningContext, public IPlannerHost, public IPlanningCommandsHost {
public:
    PanelPlanningLink(frmPanel* panel, IFmsLink* fms);
    void SetPanel(frmPanel* panel, IFmsLink* fms);
    void SetPanelWindow(frmPanel* panel);
    void SetFmsLink(IFmsLink* fms) { fms_ = fms; }

    struct Hooks {
        std::function<float()> currentAlt, currentBaro, currentGAlt, currentIAS, currentTAS, currentVS, currentOAT,
            currentTAT;
        std::function<bool()> serverConnected;
        std::function<void()> setPfdForFlightPhase, reloadAcft, showPlannerAndCalculate;
        std::function<bool(const QString&)> requireFile;
        std::function<void(const QString&)> status;  // status panel 2
    } hooks;

    // IPlanningContext
    QString FMCShare() const override;
    float CurrentOAT() const override { return Value(hooks.currentOAT); }
    float CurrentTAT() const override { return Value(hooks.currentTAT); }
    float CurrentAlt() const override { return Value(hooks.currentAlt); }
    float CurrentBaro() const override { return Value(hooks.currentBaro); }
    Pounds GrossWeight() const override;
    int16_t FlapIndex() const override;
    QString ActiveWaypoint() const override;
    double MapLat() const override;
    double MapLon() const override;
    const FlapDetentArray& FlapDetents() const override { return detents_; }
    int PhaseOfFlight() const override;
    bool FromPointPassed() const override { return fms_ && fms_->FromPointPassed(); }
    // The FMS holds the crew's derate choices; without one they are kept here.
    int DerateTakeoff() const override { return fms_ ? fms_->DerateTakeoff() : derateTakeoff_; }
    void SetDerateTakeoff(int rating) override
    {
        fms_ ? fms_->SetDerateTakeoff(rating) : void(derateTakeoff_ = rating);
    }
    int DerateClimb() const override { return fms_ ? fms_->DerateClimb() : derateClimb_; }
    void SetDerateClimb(int rating) override { fms_ ? fms_->SetDerateClimb(rating) : void(derateClimb_ = rating); }
    float DxToActiveWaypoint() const override;
    bool IndexBeyondTC(const QString&) const override { return true; }

    // IPlannerHost
    float CurrentTAS() const override { return Value(hooks.currentTAS); }
    float CurrentVS() const override { return Value(hooks.currentVS); }
    void SetMapCentre(float lat, float lon) override;
    void SetPlanCentre(float lat, float lon) override;
    void RequestMapUpdate() override;
    void SetStatusFile(int index, const QString& name) override;
    void SetFlightplanFile(int index, const QString& name) override;
    QString ProgramFolder() const override;
    bool RequireFile(const QString& path) override;
    void Report(const QString& text) override;

    // IPlanningCommandsHost
    bool HasMaster() const override;
    bool IsMaster() const override;
    bool NavModeFMS() const override;
    bool ServerConnected() const override { return hooks.serverConnected && hooks.serverConnected(); }
    float CurrentGAlt() const override { return Value(hooks.currentGAlt); }
    float CurrentIAS() const override { return Value(hooks.currentIAS); }
    void SetActiveWaypoint(const QString& ident) override;
    void SetPfdForFlightPhase() override;
    void ShowPlannerAndCalculate() override;
    void ReLoadAcft() override;

private:
    static float Value(const std::function<float()>& f) { return f ? f() : 0.0f; }
    QPointer<frmPanel> panel_;
    IFmsLink* fms_ = nullptr;
    FlapDetentArray detents_{};
    int derateTakeoff_ = 1, derateClimb_ = 1;
};
