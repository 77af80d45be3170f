#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "client/fms/FmsLookups.h"
#include "client/fms/clsCDU.h"
#include "client/panel/IFmsLink.h"
#include "client/planning/RouteLegs.h"
#include "client/planning/clsTrip.h"

class IFmsPanel;
class IPlanningContext;
class TridomoModel;
class clsAcft;
class clsCfg;
class clsTrip;

// What the FMS works with besides the panel: the planner settings and the
// trip, the navigation and exchange databases the planner set-up opened,
// the program folder (dbase.ini) and the build's version.
struct FmsServices {
    clsCfg* cfg = nullptr;
    clsTrip* trip = nullptr;
    const IPlanningContext* planning = nullptr;
    IFmsPanel* panel = nullptr;
    QSqlDatabase navDb;
    QSqlDatabase tempDb;
    QString programFolder;  // ending in a separator
    int versionMajor = 7, versionMinor = 1, versionRevision = 0;
    // Reports a fault the crew cannot mend on the CDU (a missing layout file).
    std::function<void(const QString&)> report;
    // Runs the planner's set-up for the FMS; the planner fills it.
    std::function<void(bool reload)> configure;
    // The planner's calculation of the legs from TripWaypointList into
    // RouteLegs (with the profile points once the route is activated). Unset:
    // the FMS lays straight legs from the departure runway through the
    // waypoints to the destination runway (FmsPlainRoute).
    std::function<void(bool activated)> calcFlightPlan;
    // Queues one command text for the server in the client's next reply.
    // Unset: the text replaces the client's pending panel command.
    std::function<void(const QString&)> queueCommand;
    // The client's recalculation of flight plan and performance data.
    std::function<void()> recalc;
    // Publishes the finished changes of tempDb when it is a private working
    // copy (the planner's exchange database). Unset: tempDb is the file itself.
    std::function<void()> publishTempDb;
};

// The flight management system: the CDU pages, the scratchpad and its
// messages, the flight phase and the guidance values the data record
// brings, the takeoff and climb derates, and the route list with the flags
// of its life cycle. One object for the run; the shell hands it to the panel.
class clsFMS : public IFmsLink, public ICduHost {
public:
    enum FlightPhase { INIT, PREFLIGHT, TAKEOFF, CLIMB, CRUISE, PREDESCENT, DESCENT, APPROACH, COMPLETE };

    explicit clsFMS(FmsServices services);
    ~clsFMS() override;

    FmsServices& Services() { return services_; }

    // ---- IFmsLink -----------------------------------------------------------
    bool IsInitialised() const override { return isInitialised_; }
    void SetIsInitialised(bool v) override { isInitialised_ = v; }
    void SetRecordGuidance(int lnavCriteria, float crossingLat, float crossingLon) override;
    void TakeRecordMessage(const QString& id) override;
    void SetRecordPhase(int phase, float dxToActive, float crsToActive) override;
    bool CduPageUp() const override { return !CduActiveName().isEmpty(); }
    void ConfigFms(bool reload) override;
    QString Aircraft() const override;
    void SetCduDisplay(UserTridomo* cdu) override;
    void CduDisplayGone(const UserTridomo* cdu) override;
    void TellRouteMissing() override;
    void RouteBack() override;
    // The CDU message of an FMS master without an executed route.
    static constexpr const char* kRouteClearedMessage = "ROUTE CLEARED";
    void Initialise(bool loadfirst) override;

    // ---- State --------------------------------------------------------------
    clsCDU* CduActive = nullptr;
    clsCDU* CduSave = nullptr;
    QString CduActiveName() const { return CduActive ? CduActive->name : QString(); }
    bool IsError() const override { return isError_; }
    void SetIsError(bool v) { isError_ = v; }
    bool IsMess() const override { return isMess_; }
    void SetIsMess(bool v) { isMess_ = v; }
    bool IsExecuted() const override { return isExecuted_; }
    void SetIsExecuted(bool v) { isExecuted_ = v; }
    // The phase the CDU's page change last acted on (the PFD's speed markers
    // keep a mark of their own).
    int OldFlightPhase = -1;
    int LnavCriteria = 1;
    float CrossingLat = 0, CrossingLon = 0;
    float DxToActiveWaypoint() const override { return dxToActive_; }
    void SetDxToActiveWaypoint(float value);
    float CrsToActiveWaypoint = 0;
    QString Sp(int index) const override;
    void SetSp(int index, const QString& text) override;
    QString MessageId() const { return messageId_; }
    // Looks the message up in FMCMsg and shows it.
    void SetMessageId(const QString& id);
    // The flight phase from the data record (FlightPhase).
    int PhaseOfFlightEnum() const override { return phaseOfFlight_; }
    void SetPhaseOfFlightEnum(int phase) { phaseOfFlight_ = phase; }
    bool FromPointPassed() const override { return fromPointPassed_; }
    QString PhaseOfFlight() const override;
    TridomoModel* CduDisplay() const { return display_; }
    void SetCduDisplayModel(TridomoModel* display) { display_ = display; }
    QString StatusFiles(int i) const;
    void SetStatusFiles(int i, const QString& name) override;
    int CountStatusFiles() const { return static_cast<int>(statusFiles_.size()) - 1; }
    QString FlightplanFiles(int i) const;
    void SetFlightplanFiles(int i, const QString& name) override;
    int CountFlightplanFiles() const { return static_cast<int>(flightplanFiles_.size()) - 1; }
    int DerateTakeoff() const override { return derateTakeoff_; }
    void SetDerateTakeoff(int rating) override;
    int DerateClimb() const override { return derateClimb_; }
    void SetDerateClimb(int rating) override;
    float DerateClimbPercentage() const override { return Factor(derateClimb_); }
    float DerateTakeoffPercentage() const override { return Factor(derateTakeoff_); }
    float TakeoffN1Limit() const { return takeoffN1Limit_; }
    float ClimbN1Limit() const { return climbN1Limit_; }
    QString TakeoffRatingText() const { return takeoffRatingText_; }
    // "24KN1", "22KN1" or "20KN1" for climb ratings 1..3.
    QString ClimbRatingText() const { return climbRatingText_; }
    int StarSelection = 0;
    int AppSelection = 0;
    bool DeletePending() const { return deletePending_; }

    // ---- Keys ---------------------------------------------------------------
    void Cdu_Lsk(int row) override;
    void Cdu_Rsk(int row) override;
    void TypeScratchpad(int code) override;
    void CduPage(const QString& fnText, int& isImpl);
    void Cdu_Clear() {}
    void TypeSpecificCduCommands(int code) override;
    // True when the word of a link (blanks as "_") names a page the FMS builds.
    bool PageWordHasPage(const QString& word) const;
    void SetCduPageForFlightPhase() override;

    // The page object of that layout name, made on first use.
    clsCDU& Page(const QString& name);
    clsCDU* LastFmcPage() const { return lastFmcPage_; }

    // ---- Lookups ------------------------------------------------------------
    QString NavTableName;
    NavRecordset OpenNavRecords(const QString& id, int& count) const;
    NavRecordset OpenRunwayRecords(const QString& airport, const QString& runway, int& count) const;
    NavRecordset OpenAirwayRecords(const QString& airway, const QString& fix, int& count) const;
    NavRecordset FindNavRecordAt(const TripWaypoint& waypoint, float lat, float lon, int& count) const;
    NavRecordset FindWaypointByIdAndNAme(const QString& id, const QString& name, const QString& type, int& count) const;
    bool AirwayHasFix(const QString& airway, const QString& fix) const;
    QString NextFlightplanNumber(const QString& head) const;

    // ---- Shared helpers of the pages ---------------------------------------
    static void ProtectLinkLines(clsCDU& page);
    static QString FormatLatLon(float value, const QString& kind);
    static bool IsRunwayNumber(const QString& text);
    bool IsPerfInitComplete();
    bool IsN1LimitComplete() const { return derateTakeoff_ > 0 && derateClimb_ > 0; }
    bool IsTakeoffComplete();
    bool IsRouteComplete();

    // ---- Route ----------------------------------------------------------------
    std::vector<TripWaypoint> RouteList;
    std::vector<TripWaypoint> ExecutedRouteList;
    std::vector<TripWaypoint> ExecutedTripWaypointList;
    // The program's one array of legs, shared with the planner and the ND.
    std::vector<RouteRecord>& RouteLegs = ::RouteLegs();
    std::vector<RouteRecord> ProfileLegs;
    std::vector<RouteRecord> ExecutedLegs;
    bool RouteActivated = false;
    bool ModificationPending = false;
    int DiscontinuityCount = 0;
    int ModifiedLegCount = 0;
    bool RteHasOpenEntry = false;
    bool DirectToPending = false;
    float InterceptCourse = 0;
    int StepIndex = 0;
    QString StepMarkerText;
    // Candidate rows the last FillSelectPage was given.
    NavRecordset SelectRecords;

    bool DeleteLine(bool isLeft, int row);
    void FillSelectPage(NavRecordset& records, int count, bool isFix, const QString& parent);
    void BuildRoutePages();
    void BuildArrDepLists(const QString& airport, NavRecordset& records);
    void MarkArrSelections();
    void ShowDepPage(int& isImpl);
    void ShowArrPage(int& isImpl);
    void ShowRtePage(int& isImpl);
    void ShowLegsPage(int& isImpl);
    void ShowSelectPage(int& isImpl);
    void EnterWaypoint(bool isLeft, int row, const QString& id, const QString& name, float lat, float lon,
                       const QString& type);
    void SetRouteEntry(const QString& id, const QString& via, float lat, float lon, const QString& type,
                       const QString& name, int n);
    void SetRouteEntryAtKey(const QString& via, const QString& id);
    void ExtendRtePage();
    void InsertLeg(int at, const QString& id, const QString& name, float lat, float lon, const QString& type,
                   bool isDisc);
    void InsertRouteEntry(int at, const QString& id, const QString& name, float lat, float lon, const QString& type);
    void RebuildRouteFromLegs();
    // TripWaypointList := RouteList entries 1..n; NumOfWaypts := n.
    void PublishRoute();
    void ActivateRoute(bool isActivate);
    void SetRteActivatePrompt();
    void UpdatePageState(clsCDU& page);
    void ClearExecPending();
    void SetExecPending();
    // Queues the lamp's items, in order, behind the pending command.
    void QueueExecLight(const QStringList& items);
    bool execLampLit_ = false;  // the last lamp item sent was "T 67 1 "
    void ExecuteModification();
    void ReverseRoute();
    void EraseModification();
    void ClearRoute();
    void LoadRouteFromPlan();
    void RefreshListPage();
    void AddRunwayExtension();
    // Searches: an index, or 0 (FindLeg, FindRouteEntryForLeg, FindPrev...:
    // -1) when nothing matches.
    int FindRouteEntry(const QString& id, int start);
    int FindPrevRouteDisc(int i);
    int FindLegForRouteEntry(int entry);
    int FindPrevLegDisc(int i);
    int FindLegFrom(const QString& id, int start);
    int FindLeg(const QString& id);
    int FindRouteEntryForLeg(int leg, QString* via = nullptr);
    bool FindRouteEntryAt(const QString& id, float lat, float lon, int& index, QString* via = nullptr);
    bool FindLegAt(const QString& id, float lat, float lon, int& index);
    // Removals: entries or legs first..keep-1.
    void RemoveRouteEntries(int keep, int first);
    void RemoveTripEntries(int keep, int first);
    void RemoveLegs(int keep, int first);
    int RemoveRouteEntry(int i);
    void RemoveLeg(int i);
    void TruncateRouteAt(const QString& ident);
    void UpdateTempDb() override;
    void UpdateRwyObjects() override;
    void RebuildTempWaypoints(int32_t colour);
    void Cdu_Reload_Sit();
    void Cdu_STEP();
    bool ReshuffleWpts(const QString& activeWpt) override;
    bool IndexBeyondTC(const QString& ident);
    bool IndexBeyondTD(const QString& ident);
    void RemoveProfilePoints();
    void FindProfileTopPoints(float& tcDx, float& tdDx) const;
    QString FormatAltitude(int32_t alt) const;
    void SetExecLight(int value);
    // The planner's calculation (or the plain legs when there is none).
    void CalcFlightPlan(bool activated);
    // The master: 1 into every ND_* flag file of the FMS folder, listed
    // afresh. A non-master writes none.
    void SetStatusFlags();
    // Sequencing: RouteLegs element 0 takes entry e's position and ident;
    // route entry 1 becomes leg k (via "DIRECT").
    void FromPointTakes(int entry);
    void EntryOneTakesLeg(int leg);
    // Marks the legs executed; on the master, EXEC from RouteLegs and PROF
    // from ProfileLegs; false (reported) when the share could not be
    // written, the previous files then stay whole.
    bool WriteExecFiles();
    void BuildLegsPages();

    // ---- Performance and other pages ---------------------------------------
    void ShowPerfInitPage(int& isImpl);
    void ShowN1LimitPage(int& isImpl);
    void ShowTakeoffPage(int& isImpl);
    void ShowClbPage(int& isImpl);
    void ShowCrzPage(int& isImpl);
    void ShowDesPage(int& isImpl);
    void ShowApproachPage(int& isImpl);
    void SelectDerateTO();
    void SelectDerateTO1();
    void SelectDerateTO2();
    void SelectDerateCLB();
    void SelectDerateCLB1();
    void SelectDerateCLB2();
    void ShowMenuPage(int& isImpl);
    void ShowIdentPage(int& isImpl);
    void ShowPosPage(int& isImpl);
    void ShowNavDataPage(int& isImpl);
    void ShowInitRefPage(int& isImpl);
    void ShowFltPlnsPage(int& isImpl);
    void ShowProgPage(int& isImpl);
    void ShowHoldPage(int& isImpl);
    void ShowFixPage(int& isImpl);
    void ShowDeparrPage(int& isImpl);
    void SaveRoute();
    void ShowLastPage();

    // Line rules, public for the tables of tests.
    void ApplyLineEntry(bool isLeft, int& row, QString& action, QString& value);
    void ApplyLineSelect(bool isLeft, int& row, QString& action, QString& value);
    void PreflightStatusRule();

    // Line-select bookkeeping.
    bool IsLeftKey = false;
    bool LineHadEntry = false;
    QString OverwrittenLineText;
    int CopiedLineRow = 0;
    int EnteredLineRow = 0;

    clsAcft* FmsAircraft() const { return fmsAircraft_.get(); }

private:
    // What IsDisc and IsMod of a route point hold when set (the classic True).
    static constexpr int16_t kTrue = -1;

    // ICduHost
    bool LinkHasPage(const QString& word) override { return PageWordHasPage(word); }
    bool LoadLayout(const QString& pageName, CduLayout& layout) override;

    static float Factor(int rating);
    clsTrip& Trip() const;
    // The destination's index in RouteLegs (the empty element after it is no leg).
    int LastLeg() const;
    // Route entry i, the list grown to reach it.
    TripWaypoint& RouteEntry(int i);
    // Steps the RTE and LEGS page states and writes their titles.
    void RefreshRouteTitles(bool legsFirst);
    // Empties a page object, so that its next showing builds it afresh.
    void DropPage(const QString& name);
    // The LEGS page's lines while a direct-to waits for EXEC.
    void DirectToLayout(clsCDU& page, int line);
    // True unless the point named `top` stands at or after the profile point
    // whose padded ident is `entry`.
    bool IndexBeyond(const QString& entry, const QString& top) const;
    clsAcft& TripAcft() const;
    IFmsPanel& Panel() const;
    FmsLookups Lookups() const { return FmsLookups(services_.navDb); }
    QString LayoutPath(const QString& pageName) const;

    // A page builder's first steps: the probe answer, the layout on first
    // showing. False for a probe.
    bool BeginPage(clsCDU& page, int& isImpl, const QString& layout, bool* firstBuild = nullptr);
    // Draw, CduActive and (unless told) LastFmcPage.
    void EndPage(clsCDU& page, bool setLast = true);
    void ShowLayoutPage(const QString& layout, int& isImpl);
    void Redraw();
    void RedrawScratchpad();
    // Runs a key's work; a failure is reported, not passed on to the panel.
    void Guarded(const std::function<void()>& body);
    void FunctionKey(int code);
    void DoCduAction(const QString& word);
    void Cdu_PrevPage();
    void Cdu_NextPage();
    void MovePage(int step);
    void Cdu_Del();
    void Cdu_Clr();
    void ShowDerateMarks(bool isClimb);
    void MsgNotInDatabase();
    void MsgInvalidEntry();
    void MsgInvalidDelete();
    void LineKey(bool isLeft, int row);
    void LeftKeyAction(int row, const QString& action, const QString& text);
    void RightKeyAction(int row, const QString& action, const QString& text);
    void SelectFromLegs(int row, const QString& text);
    void SelectFromRte(int row, const QString& text);
    void AirwayEntry(int row, const QString& text);
    void IntCrs(int row);
    void ArrOtherAirport(int row, const QString& text);
    void ArrChoice(const QString& text);
    void RebuildRteFirstSubPage();
    bool SetTableForIdent(const QString& text);
    // The records of a typed ident in the table SetTableForIdent chose; a
    // four-letter ident no airport has is looked up among the fixes.
    NavRecordset OpenIdentRecords(const QString& text, int& count);
    void EntryRte(bool isLeft, int row, QString& action, QString& value);
    void EntryRteAirports(bool isLeft, int row);
    void EntryRteSaveRow();
    void EntryLegs(bool isLeft, int row, QString& action, QString& value);
    void EntryCruiseLevel();
    void SelectPerfInit(bool isLeft, int row);
    void SelectTakeoff(bool isLeft, int row);
    void SelectArr(int row, QString& action, QString& value);
    void SelectCandidate(bool isLeft, int row);

    FmsServices services_;
    TridomoModel* display_ = nullptr;
    std::map<QString, std::unique_ptr<clsCDU>> pages_;
    clsCDU* lastFmcPage_ = nullptr;
    std::array<QString, 4> sp_{};
    // The route-missing message stands until it is cleared or a route is back.
    bool routeMissing_ = false;
    bool isError_ = false, isMess_ = false, isExecuted_ = false, isInitialised_ = false;
    bool deletePending_ = false;
    // Sequencing made a passed waypoint the FROM point; a new route clears it.
    bool fromPointPassed_ = false;
    float dxToActive_ = 0;
    int phaseOfFlight_ = INIT;
    QString messageId_;
    std::vector<QString> statusFiles_{QString()};
    std::vector<QString> flightplanFiles_{QString()};
    int derateTakeoff_ = 1, derateClimb_ = 1;
    float takeoffN1Limit_ = 0, climbN1Limit_ = 0;
    QString takeoffRatingText_, climbRatingText_;
    std::unique_ptr<clsAcft> fmsAircraft_;
    std::set<QString> reportedLayouts_;
    std::optional<QString> refusedNdMode_;  // the bad NDMODE told last, told once until it changes
};
