#include "client/fms/clsFMS.h"

// The route members: route and legs editing, the RTE, SELECT, DEP/ARR and
// LEGS page contents, the route states, the exchange files and sequencing.
// Until the route editing is built they record each call with its
// arguments, so the line rules that call them can be followed; the route
// pages show their layouts.

namespace {

QString Bool(bool v) {
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace

bool clsFMS::DeleteLine(bool isLeft, int row) {
    Record(QStringLiteral("DeleteLine(%1,%2)").arg(Bool(isLeft)).arg(row));
    return DeleteLineAnswer;
}

void clsFMS::FillSelectPage(NavRecordset& records, int count, bool isFix, const QString& parent) {
    Record(QStringLiteral("FillSelectPage(%1,%2,%3)").arg(count).arg(Bool(isFix), parent));
    SelectRecords = records;
    clsCDU& select = Page(QStringLiteral("Select"));
    select.ParentName = parent;
}

void clsFMS::BuildRoutePages() {
    Record(QStringLiteral("BuildRoutePages"));
}

void clsFMS::BuildArrDepLists(const QString& airport, NavRecordset& records) {
    Record(QStringLiteral("BuildArrDepLists(%1,%2)").arg(airport).arg(records.Count()));
}

void clsFMS::MarkArrSelections() {
    Record(QStringLiteral("MarkArrSelections"));
}

void clsFMS::ShowDepPage(int& isImpl) {
    if (isImpl == 0) Record(QStringLiteral("ShowDepPage"));
    ShowLayoutPage(QStringLiteral("Dep"), isImpl);
}

void clsFMS::ShowArrPage(int& isImpl) {
    if (isImpl == 0) Record(QStringLiteral("ShowArrPage"));
    ShowLayoutPage(QStringLiteral("Arr"), isImpl);
}

void clsFMS::ShowRtePage(int& isImpl) {
    if (isImpl == 0) Record(QStringLiteral("ShowRtePage"));
    ShowLayoutPage(QStringLiteral("Rte"), isImpl);
}

void clsFMS::ShowLegsPage(int& isImpl) {
    if (isImpl == 0) Record(QStringLiteral("ShowLegsPage"));
    ShowLayoutPage(QStringLiteral("Legs"), isImpl);
}

void clsFMS::ShowSelectPage(int& isImpl) {
    if (isImpl == 0) Record(QStringLiteral("ShowSelectPage"));
    ShowLayoutPage(QStringLiteral("Select"), isImpl);
}

void clsFMS::EnterWaypoint(bool isLeft, int row, const QString& id, const QString& name, float lat, float lon,
                           const QString& type) {
    Record(QStringLiteral("EnterWaypoint(%1,%2,%3,%4,%5,%6,%7)")
               .arg(Bool(isLeft))
               .arg(row)
               .arg(id, name)
               .arg(static_cast<double>(lat))
               .arg(static_cast<double>(lon))
               .arg(type));
}

void clsFMS::SetRouteEntry(const QString& id, const QString& via, float lat, float lon, const QString& type,
                           const QString& name, int n) {
    Record(QStringLiteral("SetRouteEntry(%1,%2,%3,%4,%5,%6,%7)")
               .arg(id, via)
               .arg(static_cast<double>(lat))
               .arg(static_cast<double>(lon))
               .arg(type, name)
               .arg(n));
}

void clsFMS::SetRouteEntryAtKey(const QString& via, const QString& id) {
    Record(QStringLiteral("SetRouteEntryAtKey(%1,%2)").arg(via, id));
}

void clsFMS::ExtendRtePage() {
    Record(QStringLiteral("ExtendRtePage"));
}

void clsFMS::InsertLeg(int at, const QString& id, const QString& name, float lat, float lon, const QString& type,
                       bool isDisc) {
    Record(QStringLiteral("InsertLeg(%1,%2,%3,%4,%5,%6,%7)")
               .arg(at)
               .arg(id, name)
               .arg(static_cast<double>(lat))
               .arg(static_cast<double>(lon))
               .arg(type, Bool(isDisc)));
}

void clsFMS::RebuildRouteFromLegs() {
    Record(QStringLiteral("RebuildRouteFromLegs"));
}
void clsFMS::ActivateRoute(bool isActivate) {
    Record(QStringLiteral("ActivateRoute(%1)").arg(Bool(isActivate)));
}
void clsFMS::SetRteActivatePrompt() {
    Record(QStringLiteral("SetRteActivatePrompt"));
}
void clsFMS::UpdatePageState(clsCDU& page) {
    Record(QStringLiteral("UpdatePageState(%1)").arg(page.name));
}
void clsFMS::ClearExecPending() {
    Record(QStringLiteral("ClearExecPending"));
}
void clsFMS::SetExecPending() {
    Record(QStringLiteral("SetExecPending"));
}
void clsFMS::ExecuteModification() {
    Record(QStringLiteral("ExecuteModification"));
}
void clsFMS::ReverseRoute() {
    Record(QStringLiteral("ReverseRoute"));
}
void clsFMS::EraseModification() {
    Record(QStringLiteral("EraseModification"));
}
void clsFMS::ClearRoute() {
    Record(QStringLiteral("ClearRoute"));
}
void clsFMS::LoadRouteFromPlan() {
    Record(QStringLiteral("LoadRouteFromPlan"));
}
void clsFMS::RefreshListPage() {
    Record(QStringLiteral("RefreshListPage"));
}
void clsFMS::AddRunwayExtension() {
    Record(QStringLiteral("AddRunwayExtension"));
}

int clsFMS::FindRouteEntry(const QString& id, int k) {
    Record(QStringLiteral("FindRouteEntry(%1,%2)").arg(id).arg(k));
    return -1;
}

int clsFMS::FindPrevRouteDisc(int j) {
    Record(QStringLiteral("FindPrevRouteDisc(%1)").arg(j));
    return -1;
}

int clsFMS::FindLegForRouteEntry(int d) {
    Record(QStringLiteral("FindLegForRouteEntry(%1)").arg(d));
    return -1;
}

int clsFMS::FindPrevLegDisc(int i) {
    Record(QStringLiteral("FindPrevLegDisc(%1)").arg(i));
    return -1;
}

int clsFMS::FindLegFrom(const QString& id, int k) {
    Record(QStringLiteral("FindLegFrom(%1,%2)").arg(id).arg(k));
    return -1;
}

int clsFMS::FindLeg(const QString& id) {
    Record(QStringLiteral("FindLeg(%1)").arg(id));
    return -1;
}

int clsFMS::FindRouteEntryForLeg(int i) {
    Record(QStringLiteral("FindRouteEntryForLeg(%1)").arg(i));
    return -1;
}

void clsFMS::RemoveTripEntries(int from, int to) {
    Record(QStringLiteral("RemoveTripEntries(%1,%2)").arg(from).arg(to));
}

void clsFMS::RemoveLegs(int from, int to) {
    Record(QStringLiteral("RemoveLegs(%1,%2)").arg(from).arg(to));
}
void clsFMS::TruncateRouteAt(const QString& ident) {
    Record(QStringLiteral("TruncateRouteAt(%1)").arg(ident));
}
void clsFMS::UpdateTempDb() {
    Record(QStringLiteral("UpdateTempDb"));
}
void clsFMS::UpdateRwyObjects() {
    Record(QStringLiteral("UpdateRwyObjects"));
}

void clsFMS::RebuildTempWaypoints(int32_t colour) {
    Record(QStringLiteral("RebuildTempWaypoints(%1)").arg(colour));
}

void clsFMS::Cdu_Reload_Sit() {
    Record(QStringLiteral("Cdu_Reload_Sit"));
}
void clsFMS::Cdu_STEP() {
    Record(QStringLiteral("Cdu_STEP"));
}

bool clsFMS::ReshuffleWpts(const QString& activeWpt) {
    Record(QStringLiteral("ReshuffleWpts(%1)").arg(activeWpt));
    return false;
}

bool clsFMS::IndexBeyondTC(const QString& ident) {
    Record(QStringLiteral("IndexBeyondTC(%1)").arg(ident));
    return true;
}
