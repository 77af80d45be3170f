// The glass displays and navigation instruments on the panel tick's hooks,
// and what each record hands the command side and the ND's map.
#include "client/commands/EfisState.h"
#include "client/commands/PanelReadings.h"
#include "client/display/GlassDisplays.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/PanelInstruments.h"
#include "client/panel/PanelNdMap.h"
#include "client/panel/frmPanel.h"
#include "client/planning/RouteLegs.h"
#include "tridomo/control/UserTridomo.h"

void frmPanel::InitGlassDisplays()
{
    noPfdPlanner_ = std::make_unique<NoPfdPlanner>();
    pfdPlanner_ = noPfdPlanner_.get();
    DisplayPFD = [this] { RunGlass([](GlassContext& g) { Instruments::DisplayPFD(g); }); };
    DisplayND = [this] {
        RunGlass([](GlassContext& g) {
            if (TridomoModel* nd = g.Base.Gauges.Dial(QStringLiteral("ND")))
                Instruments::DisplayND(g, *nd);
        });
    };
    DisplayCDU = [this] {
        RunGlass([](GlassContext& g) {
            if (TridomoModel* cdu = g.Base.Gauges.Dial(QStringLiteral("CDU")))
                Instruments::DisplayCDU(g, *cdu);
        });
    };
    DisplayNav = [this] { RunGlass([](GlassContext& g) { Instruments::DisplayNav(g); }); };
    StepWaypoints = [this](const QString&) { ndMap_->PlanStepTick(); };
}

void frmPanel::SetPfdPlanner(IPfdPlanner* planner) { pfdPlanner_ = planner ? planner : noPfdPlanner_.get(); }

void frmPanel::SetPfdForFlightPhase()
{
    RunGlass([this](GlassContext& g) {
        Instruments::SetPfdForFlightPhase(g, Gauge3D(QStringLiteral("PFD")), *pfdPlanner_, isMaster_);
    });
}

void frmPanel::RunGlass(const std::function<void(GlassContext&)>& f)
{
    if (!instruments_)
        return;
    const DisplaySettings settings = CurrentDisplaySettings();
    DisplayContext c{state_,  recordFields_, *instruments_,
                     memory_, settings,      [this](const QString& text) { return TellLiveFailure(text); }};
    const EfisState& efis = Efis();
    GlassInputs in;
    in.Phase = state_.Fms.PhaseOfFlightEnum;
    in.MinsOnRadio = efis.MinsReference;
    in.BaroInInches = efis.BaroUnit;
    in.FlapIndex = flapIndex_;
    in.RunwayElevation = pfdPlanner_->DestinationRunwayElevation();
    in.NdAirportLabel = efis.NdAirportLabel;
    in.NdWaypointLabel = efis.NdWaypointLabel;
    in.NdStationLabel = efis.NdStationLabel;
    in.DxToActiveWaypoint = state_.Fms.DxToActiveWaypoint;
    const std::vector<RouteRecord>& legs = RouteLegs();
    in.HasActiveLeg = legs.size() > 1;
    if (in.HasActiveLeg)
        in.ActiveLegIdent = legs[1].Ident;
    in.GMT = gmt_;
    in.HsiTimeToGo = HsiTimeToGo;
    in.UpdateNdMap = [this](TridomoModel& nd) {
        if (auto* control = dynamic_cast<UserTridomo*>(&nd))
            ndMap_->UpdateNdMap(*control);
    };
    GlassContext g{c, state_, glass_, in};
    f(g);
}

void frmPanel::FeedFromRecord()
{
    const PanelState& s = state_;
    // The server echoes every EFIS switch; the local commands step from these.
    EfisState& e = Efis();
    if (!isMaster_)
        e.NdModeCode = s.NdMode;
    e.NdRange = s.NdRange;
    e.NavSwitchLeft = s.VorAdfSelector1;
    e.NavSwitchRight = s.VorAdfSelector2;
    e.EfisSelector106 = s.SwitchState4;
    e.Switch69 = s.SwitchState6;
    e.Switch70 = s.SwitchState7;
    e.Switch71 = s.SwitchState14;
    e.NdShowStations = s.ShowStations;
    e.NdShowWaypoints = s.ShowWaypoints;
    e.NdShowAirports = s.ShowAirports;
    e.Switch75 = s.SwitchState9;
    e.Switch76 = s.SwitchState10;
    e.Switch77 = s.SwitchState11;

    PanelReadings& r = Readings();
    r.ApFlags = {s.ApFlags1, s.ApFlags2, s.ApFlags3};
    r.FromRecord = true;
    r.McpAltitude = s.ApAltitude;
    r.McpHeading = s.ApHeading;
    r.McpMach = s.ApMach;
    r.McpSpeed = s.ApAirspeed;
    r.McpVerticalSpeed = s.ApVerticalSpeed;
    r.McpRpm = s.ApRpm;
    r.Course1 = s.NavReceivers[1].Obs;
    r.Course2 = s.NavReceivers[2].Obs;
    r.FlightDirector = s.FdActiveLast;
    r.PanelLighting = s.PanelLights;
    r.Minimums = s.Minimums;
    r.AltimeterHpa = s.AltitudeSet;
    r.Nav1 = s.Nav1Freq;
    r.Nav2 = s.Nav2Freq;
    r.Com1 = s.Com1Freq;
    r.Com2 = s.Com2Freq;
    r.Adf1 = s.AdfFreq;
    r.Adf2 = s.Value203;
    r.Transponder = s.TransponderCode;

    PanelNdMap& map = *ndMap_;
    map.Heading = s.HeadingSmooth;
    map.Variation = s.MagVariation;
    map.Stations = s.ShowStations;
    map.Waypoints = s.ShowWaypoints;
    map.Airports = s.ShowAirports;
}
