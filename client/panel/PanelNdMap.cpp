#include "client/panel/PanelNdMap.h"
#include "client/display/NdMapData.h"
#include "client/display/NdMapUpdate.h"
#include "client/display/NdShareReader.h"
#include "client/display/TridomoNdMap.h"
#include "client/panel/IFmsLink.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/frmPanel.h"
#include "client/planning/RouteLegs.h"
#include "client/state/ClientGlobals.h"
#include "common/classic/RuntimeError.h"
#include "common/log/Log.h"
#include "common/navdb/clsNav.h"
#include "common/paths/ProgramPaths.h"
#include "tridomo/control/UserTridomo.h"

PanelNdMap::PanelNdMap(frmPanel& panel) : panel_(panel) {}

PanelNdMap::~PanelNdMap() = default;

void PanelNdMap::SetSource(NavMapSource* source, std::unique_ptr<NdShareReader> reader)
{
    update_.reset();
    data_.reset();
    ownSource_.reset();
    source_ = source;
    reader_ = std::move(reader);
}

void PanelNdMap::Open()
{
    // The panel's own data follow the master chosen; a source handed in stays.
    const QString share = panel_.HasMaster() ? panel_.FMCShare() : QString();
    const bool follower = !share.isEmpty() && !panel_.IsMaster();
    if (ownSource_ && (share != openedShare_ || follower != openedFollower_)) {
        update_.reset();
        data_.reset();
        ownSource_.reset();
        source_ = nullptr;
    }
    if (data_)
        return;
    QString mirror;
    if (!source_) {
        openedShare_ = share;
        openedFollower_ = follower;
        // The master reads its own trip database; another cockpit a local
        // copy that the map update renews off the window thread, so that a
        // dead share never holds a rebuild.
        QString exchange;
        if (follower) {
            if (!mirrorDir_)
                mirrorDir_ = std::make_unique<QTemporaryDir>();
            mirror = exchange = mirrorDir_->filePath(QStringLiteral("temp.mdb"));
        } else if (!share.isEmpty()) {
            exchange = ProgramPaths::ToLocalPath(share + "db\\temp.mdb");
        }
        auto nav =
            std::make_unique<clsNav>(ProgramPaths::InProgramFolder(QStringLiteral("FMS/db/zentavo.mdb")), exchange);
        // The map's copy of the database is read off the window thread; the
        // ND goes without the database's symbols until it is whole.
        nav->SetMapWithoutWaiting(true);
        ownSource_ = std::move(nav);
        source_ = ownSource_.get();
    }
    data_ = std::make_unique<NdMapData>(*source_, RouteLegs());
    update_ = std::make_unique<NdMapUpdate>(*data_, RouteLegs(), std::move(reader_));
    update_->SetTripMirror(mirror);
}

void PanelNdMap::ReopenNavData()
{
    auto* nav = dynamic_cast<clsNav*>(ownSource_.get());
    if (!nav)
        return;
    if (!nav->Reopen())
        WriteLog(QStringLiteral("Map: ") + nav->Error());
    panel_.SetUpdateMap(true);
}

bool PanelNdMap::ReadPerformanceData(NavRecordset& rows, int16_t& count)
{
    Open();
    if (auto* nav = dynamic_cast<clsNav*>(source_))
        return nav->ReadPerformanceData(rows, count);
    count = 0;
    return false;
}

NdMapData& PanelNdMap::Data()
{
    Open();
    return *data_;
}

NdMapUpdate& PanelNdMap::Update()
{
    Open();
    return *update_;
}

bool PanelNdMap::InitGlassMap(UserTridomo& nd, float range, float boxX, float boxY, int& symbols, int& lines)
{
    TridomoNdMap control(nd);
    NdMapData::Request request;
    request.useRouteLegs = panel_.HasMaster() && panel_.IsMaster();
    request.range = range;
    request.boxX = boxX;
    request.boxY = boxY;
    request.centreLat = request.aircraftLat = static_cast<float>(panel_.MapLat());
    request.centreLon = request.aircraftLon = static_cast<float>(panel_.MapLon());
    const NdMapData::Result built = Data().InitNavData(control, request, View());
    Apply(built.Do);
    symbols = built.symbolCount;
    lines = built.lineBound;
    if (built.symbolCount <= 0 && built.lineBound < 0)
        return false;
    const NdMapArrays& a = data_->Arrays();
    try {
        control.SetSymbols_6(a, 0);
        control.SetMapLabels(a, 0);
        if (built.lineBound >= 0)
            control.SetLines_6(a);
    } catch (const RuntimeError& e) {
        Report(QStringLiteral("Init Glass: ") + e.Description());
    }
    return true;
}

void PanelNdMap::UpdateNdMap(UserTridomo& nd)
{
    // The database's copy has come since a map was built without it.
    if (auto* nav = dynamic_cast<clsNav*>(ownSource_.get()); nav && nav->TakeMapArrived())
        panel_.SetUpdateMap(true);
    TridomoNdMap control(nd);
    NdMapUpdate& update = Update();
    Apply(update.UpdateNdMap(control, View()));
}

std::optional<int> PanelNdMap::CycleWaypoints(int step)
{
    NdMapUpdate& update = Update();
    const NdMapActions a = update.CycleWaypoints(step, View());
    Apply(a);
    if (!a.PlanPoint)
        return std::nullopt;
    return update.PlanIndex();
}

int PanelNdMap::StepWaypoints(const QString& value)
{
    NdMapUpdate& update = Update();
    Apply(update.StepWaypoints(value, View()));
    return update.ShownIndex();
}

void PanelNdMap::PlanStepTick()
{
    NdMapUpdate& update = Update();
    Apply(update.PlanStepTick(View()));
}

NdMapView PanelNdMap::View() const
{
    NdMapView v;
    v.HeadingSmooth = Heading;
    v.MagVariation = Variation;
    v.MapLat = panel_.MapLat();
    v.MapLon = panel_.MapLon();
    v.NdRange = panel_.NdRange();
    v.ShowStations = Stations;
    v.ShowWaypoints = Waypoints;
    v.ShowAirports = Airports;
    v.MapScaleFactor = panel_.NdMapFactor();
    v.MapBoxX = panel_.NdMapBoxX();
    v.MapBoxY = panel_.NdMapBoxY();
    v.HasMaster = panel_.HasMaster();
    v.IsMaster = panel_.IsMaster();
    v.MainWindowLoaded = Globals().MainWindowLoaded;
    v.FMCShare = panel_.FMCShare();
    v.NDFile = panel_.NDFile();
    v.PlanLat = panel_.PlanLat();
    v.PlanLon = panel_.PlanLon();
    v.UpdateMap = panel_.UpdateMap();
    v.ActiveWaypoint = panel_.ActiveWaypoint();
    v.StatusShown = panel_.ServerConnected();
    return v;
}

void PanelNdMap::Apply(const NdMapActions& a)
{
    if (a.PlanPoint) {
        panel_.SetPlanLat(a.PlanPoint->Lat);
        panel_.SetPlanLon(a.PlanPoint->Lon);
    }
    if (a.UpdateMap)
        panel_.SetUpdateMap(*a.UpdateMap);
    if (a.ActiveWaypoint)
        panel_.SetActiveWaypoint(*a.ActiveWaypoint);
    if (a.Executed)
        Executed = true;
    if (a.MasterRouteMissing) {
        if (*a.MasterRouteMissing)
            panel_.Fms().TellRouteMissing();
        else
            panel_.Fms().RouteBack();
    }
    if (panel_.Host()) {
        for (const auto& [name, value] : a.MasterFiles)
            panel_.Host()->WriteMasterFile(name, value);
    }
    for (const QString& text : a.Reports)
        Report(text);
}

bool PanelNdMap::Report(const QString& text)
{
    // The displays speak only while the server link is up.
    if (!panel_.ServerConnected())
        return false;
    panel_.Host()->SetStatusText(2, text);
    return true;
}
