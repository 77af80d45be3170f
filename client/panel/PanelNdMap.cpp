#include "client/panel/PanelNdMap.h"
#include "client/display/NdMapData.h"
#include "client/display/NdMapUpdate.h"
#include "client/display/NdShareReader.h"
#include "client/display/TridomoNdMap.h"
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
    data_ = std::make_unique<NdMapData>(*source_, *this, RouteLegs());
    update_ = std::make_unique<NdMapUpdate>(*data_, *this, RouteLegs(), std::move(reader_));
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
    const NdMapData::Result built = Data().InitNavData(control, request);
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
    Update().UpdateNdMap(control);
}

std::optional<int> PanelNdMap::CycleWaypoints(int step) { return Update().CycleWaypoints(step); }

int PanelNdMap::StepWaypoints(const QString& value) { return Update().StepWaypoints(value); }

void PanelNdMap::PlanStepTick() { Update().PlanStepTick(); }

double PanelNdMap::MapLat() const { return panel_.MapLat(); }
double PanelNdMap::MapLon() const { return panel_.MapLon(); }
int PanelNdMap::NdRange() const { return panel_.NdRange(); }
float PanelNdMap::MapScaleFactor() const { return panel_.NdMapFactor(); }
float PanelNdMap::MapBoxX() const { return panel_.NdMapBoxX(); }
float PanelNdMap::MapBoxY() const { return panel_.NdMapBoxY(); }
bool PanelNdMap::HasMaster() const { return panel_.HasMaster(); }
bool PanelNdMap::IsMaster() const { return panel_.IsMaster(); }
bool PanelNdMap::MainWindowLoaded() const { return Globals().MainWindowLoaded; }
QString PanelNdMap::FMCShare() const { return panel_.FMCShare(); }
QString PanelNdMap::NDFile() const { return panel_.NDFile(); }
float PanelNdMap::PlanLat() const { return panel_.PlanLat(); }
float PanelNdMap::PlanLon() const { return panel_.PlanLon(); }

void PanelNdMap::SetPlanPoint(float lat, float lon)
{
    panel_.SetPlanLat(lat);
    panel_.SetPlanLon(lon);
}

bool PanelNdMap::UpdateMap() const { return panel_.UpdateMap(); }
void PanelNdMap::SetUpdateMap(bool v) { panel_.SetUpdateMap(v); }
QString PanelNdMap::ActiveWaypoint() const { return panel_.ActiveWaypoint(); }
void PanelNdMap::SetActiveWaypoint(const QString& ident) { panel_.SetActiveWaypoint(ident); }

void PanelNdMap::WriteMasterFile(const QString& name, const QString& value)
{
    if (panel_.Host())
        panel_.Host()->WriteMasterFile(name, value);
}

bool PanelNdMap::Report(const QString& text)
{
    // The displays speak only while the server link is up.
    if (!panel_.ServerConnected())
        return false;
    panel_.Host()->SetStatusText(2, text);
    return true;
}
