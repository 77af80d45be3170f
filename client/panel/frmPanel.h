#pragma once
#include <QElapsedTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include "client/display/DisplayContext.h"
#include "client/display/GlassDisplays.h"
#include "client/panel/EnginePresets.h"
#include "client/panel/PanelColourWalk.h"
#include "client/panel/PanelColours.h"
#include "client/panel/PanelKinds.h"

class IAGauges;
class IFmsLink;
class PanelCommandSet;
class PanelMouse;
struct EfisState;
struct PanelReadings;
class PanelInstruments;
class IPanelHost;
class IPanelOwner;
class PanelFile;
class PanelNdMap;
class QLabel;
class QTimer;
class UserTridomo;

// The panel window: every gauge and label of the panel, its collections, the
// flight state it publishes and the panel tick. InitPanel builds it from the
// panel file; every caller unloads the window before a new build.
class frmPanel : public QWidget {
    Q_OBJECT
public:
    // The host outlives the panel window (it owns it). The 2D gauges are
    // AGauge widgets unless a test hands others; the FMS link stands in with
    // a default until its owner hands the real one.
    explicit frmPanel(IPanelHost* host, QWidget* parent = nullptr);
    ~frmPanel() override;

    void SetFmsLink(IFmsLink* fms);
    void SetAGauges(std::unique_ptr<IAGauges> gauges);
    IAGauges& AGauges() const { return *agauges_; }

    // The tape style presets, in the panel's current gauge colour.
    void Set747EPRType(IAGauge& g) const { presets_.Set747EPRType(g); }
    void Set747N1Type(IAGauge& g) const { presets_.Set747N1Type(g); }
    void SetF100EPRType(IAGauge& g, std::int16_t rType) const { presets_.SetF100EPRType(g, rType); }
    void SetF100N1Type(IAGauge& g, std::int16_t rType) const { presets_.SetF100N1Type(g, rType); }
    void Set747OilTType(IAGauge& g, std::int16_t rType) const { presets_.Set747OilTType(g, rType); }
    void Set737OilTType(IAGauge& g, std::int16_t rType) const { presets_.Set737OilTType(g, rType); }
    void SetF100OilTType(IAGauge& g, std::int16_t rType) const { presets_.SetF100OilTType(g, rType); }
    void Set747OilPType(IAGauge& g, std::int16_t rType) const { presets_.Set747OilPType(g, rType); }
    void Set737OilPType(IAGauge& g, std::int16_t rType) const { presets_.Set737OilPType(g, rType); }
    void SetF100OilPType(IAGauge& g, std::int16_t rType) const { presets_.SetF100OilPType(g, rType); }
    void Set737OilQType(IAGauge& g, std::int16_t rType) const { presets_.Set737OilQType(g, rType); }
    void SetF100OilQ(IAGauge& g, std::int16_t rType) const { presets_.SetF100OilQ(g, rType); }
    void Set737VibType(IAGauge& g, std::int16_t rType) const { presets_.Set737VibType(g, rType); }
    void SetF100VibType(IAGauge& g, std::int16_t rType) const { presets_.SetF100VibType(g, rType); }

    // ---- Published state -------------------------------------------------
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
    // The digits' spread the radio boxes last read, whole; the gauge saver
    // writes it back for every radio box.
    int RadioOffset() const { return radioOffset_; }
    // Active (0 to 8) and standby (9 to 17) frequency of radio box 0 to 8.
    std::array<float, 18>& RadioFrequencies() { return radioFrequencies_; }
    const std::array<float, 18>& RadioFrequencies() const { return radioFrequencies_; }
    double MapLat() const { return mapLat_; }
    void SetMapLat(double v) { mapLat_ = v; }
    double MapLon() const { return mapLon_; }
    void SetMapLon(double v) { mapLon_ = v; }
    QString Tag() const { return tag_; }
    void SetTag(const QString& v) { tag_ = v; }
    bool NavModeFMS() const { return navModeFMS_; }
    void SetNavModeFMS(bool v) { navModeFMS_ = v; }
    int NdRange() const;
    void SetNdRange(int v);
    const PanelColours& Colours() const { return colours_; }
    // True while the centred ND mode family is in use.
    bool CTRMode() const;
    bool UpdateMap() const { return updateMap_; }
    void SetUpdateMap(bool v) { updateMap_ = v; }
    float GMT() const { return gmt_; }
    void SetGMT(float v) { gmt_ = v; }
    float FuelOnBoard() const { return fuelOnBoard_; }
    void SetFuelOnBoard(float v) { fuelOnBoard_ = v; }
    float GrossWeight() const { return grossWeight_; }
    void SetGrossWeight(float v) { grossWeight_ = v; }
    float PlanLat() const { return planLat_; }
    void SetPlanLat(float v) { planLat_ = v; }
    float PlanLon() const { return planLon_; }
    void SetPlanLon(float v) { planLon_ = v; }
    bool WaypointShown() const { return waypointShown_; }
    void SetWaypointShown(bool v) { waypointShown_ = v; }
    QString ActiveWaypoint() const { return activeWaypoint_; }
    void SetActiveWaypoint(const QString& v) { activeWaypoint_ = v; }
    int FlapIndex() const { return flapIndex_; }
    void SetFlapIndex(int v) { flapIndex_ = v; }
    // The altimeter setting of the newest record, hectopascals; 0 before the
    // first.
    float CurrentBaro() const { return state_.AltitudeSet; }
    // The newest record's fields, "0" until the first record.
    const std::vector<QString>& RecordFields() const { return recordFields_; }
    // Smoothed needle values of the custom gauges: rows 0 .. 4, one column
    // per custom gauge (column 0 at least).
    const std::vector<std::vector<float>>& CustomNeedleTable() const { return memory_.CustomNeedleSmooth; }
    // Whether the last build finished.
    bool Built() const { return built_; }

    // ---- Panel build -------------------------------------------------------
    // Builds the panel from the panel file; true when the panel may be shown.
    bool InitPanel();
    // The value the settings dialog's check box of a [Gauges] key shows
    // after the build (0, 1 or 2).
    int CheckValue(const QString& key) const;

    // The collections, in the order the build fills them.
    const std::vector<QWidget*>& Collection(PanelCollection c) const { return collections_[static_cast<size_t>(c)]; }
    // Element `index` of a control (array); nullptr when not loaded.
    QWidget* Control(const QString& name, int index = 0) const;
    // Elements of a control array, loaded or not (0 when there is none).
    int ControlCount(const QString& name) const;
    UserTridomo* Gauge3D(const QString& name, int index = 0) const;

    // One-time set-up of a 3D gauge: reads <name><index>.ini (index above 0)
    // or <name><mode>.ini. False, with the gauge hidden, when the file could
    // not be read; the reason is in the log.
    bool Init3DGauge(UserTridomo* gauge, int index, const QString& mode);
    // Element `index` of a control array, made when missing.
    QWidget* LoadGaugeCopy(const QString& name, int index, GaugeType type);

    // Closing initialisers.
    void InitGlass(const QString& controlname);
    void InitAcf();
    void InitAcfGauge(UserTridomo* gauge);
    void InitNav();
    void InitFuel();
    void InitEng(QWidget* gauge);
    void InitEngIndicators(QWidget* gauge);
    void InitDigitals(QWidget* gauge);
    void InitTapes(QWidget* gauge);
    void InitMisc(QWidget* gauge);
    void InitRadio(QWidget* gauge);
    void InitVBControls(QLabel* label);
    // The closing initialisers over the collections, in the build's order:
    // the flight, navigation and fuel gauges, every box of the misc and
    // engine collections, the digital readouts and tapes when asked, and
    // the radios.
    void InitCollections(bool withReadoutsAndTapes);
    // Shows or hides a 3D gauge's printed captions, tic rings and bands.
    void RemoveElements(UserTridomo* gauge, bool switchOn);

    // ---- Gauge set-up --------------------------------------------------------
    // A 3D gauge read again from its file (as Init3DGauge names it), placed
    // and built anew: the set-up's Cancel and a change of type. False, with
    // the reason in the status bar, when the file could not be read.
    bool Reload3DGauge(UserTridomo* gauge, int index, const QString& mode);
    // A gauge or label read back from its file as the build set it up, by
    // the collection that holds it (a 3D gauge of the engine and fuel
    // collections with its other engines' copies). True when a 3D gauge was
    // read, which the next display pass draws.
    bool ReadBack(QWidget* gauge);
    // The owner of this window's life, which the windows above the panel
    // ask; without one set the window answers itself, through its host.
    IPanelOwner& Owner() const { return *owner_; }
    void SetOwner(IPanelOwner* owner);

    // ---- Common colours ------------------------------------------------------
    // The panel's common colours onto every gauge: the 3D gauges of the
    // flight, navigation, engine and fuel collections by the settings'
    // choice, the 2D boxes from `oldColour` to `newColour`. Glass gauges and
    // labels keep theirs.
    void SetGaugeBackColors(int32_t oldColour, int32_t newColour);
    void SetGaugeCommonColors(PanelCollection c);
    void SetBackColors(PanelCollection c, int32_t oldColour, int32_t newColour);
    // What the settings ask of the common colours; the build sets it from
    // the panel file, the settings dialog from its boxes.
    CommonColourChoice CommonChoice;

    // ---- For the main window's Panel menu ----------------------------------
    // Mirrors every gauge left to right on a panel `panelWidth` wide: 3D
    // gauges keep their place on the screen and store the new left for their
    // files; 2D gauges and labels move at once.
    void MirrorGauges(int panelWidth);
    // The day colours: the start colours of the build and the panel's own
    // back and frame colours; every gauge of the flight, navigation, fuel,
    // misc, engine and radio collections is set up again with them.
    void SetDay();

    // ND modes.
    void SwitchMode(const QString& mode);
    QString GetNdModeCode() const;
    // Steps the plan display's waypoint (the map's own unless a test hands another).
    std::function<void(int step)> CycleWaypoints;
    // The ND's first map when the ND is built, of the given half size in
    // nautical miles: the row count of the database queries and the index
    // of the last leg line come back.
    std::function<void(float radius, int& symbols, int& lines)> InitNavData;
    float NdMapFactor() const { return ndMapFactor_; }
    float NdMapRadius() const { return ndMapRadius_; }
    // Half sizes of the box in which the map accepts database symbols.
    float NdMapBoxX() const { return ndMapOriginX_; }
    float NdMapBoxY() const { return ndMapOriginY_; }
    // The ND's moving map: its data, its update each tick and plan stepping.
    PanelNdMap& NdMap() { return *ndMap_; }
    IPanelHost* Host() const { return host_; }
    // The server link as the main window holds it: up from the first data
    // record until the user stops it. The displays tell failures only then.
    bool ServerConnected() const;

    int AsiWindowState[2] = {0, 0};
    int HsiTimeToGo = 0;
    int AutobrakeSetting = 0;
    int32_t LastAppliedGaugeColor = 0;
    int FrameOn = 0, ShowBorder = 0, BlackCockpit = 0;

    // ---- Commands: keys, hardware drivers, EFIS and CDU -----------------------
    // A key pressed in the panel window while the key preview is on;
    // `pressedMs` is when the window system saw it (0: not told, now).
    void Form_KeyDown(int virtualKey, int shiftState, quint64 pressedMs = 0);
    void KeyCommands(int keyCode);
    void ExecuteGlobalCodes(int16_t code);
    void ExecuteGlobalSwitchCodes(int16_t code, int16_t value);
    void ExecuteAnalogCodes(int16_t code, float value);
    void ExecuteLocalCodes(int16_t code);
    void ExecuteCduCodes(int keyCode);
    void SetPanel(int n);
    float GetParams(const QString& name) const;
    // The EFIS mirrors and the read-back values; the panel tick writes the
    // server's values into them from every data record.
    EfisState& Efis();
    PanelReadings& Readings();
    IFmsLink& Fms() const { return *fms_; }

    // ---- Saving gauges and labels ---------------------------------------------
    // The offsets and the zero option of the panel settings that the next
    // saves apply to every enabled gauge and label.
    struct SaveOffsets {
        int X = 0, Y = 0;
        bool Zero = false;
    };
    void SetSaveOffsets(const SaveOffsets& o) { saveOffsets_ = o; }
    // Every gauge and label of the panel, with the offsets.
    void SaveBatch();
    void SaveAllGauges(PanelCollection c);
    // One gauge to its definition file or 2D file; failures go to the status
    // bar as "Save gauges: " and the file stays as it was. False when the
    // gauge could not be saved (a gauge of no saved kind counts as saved).
    bool SaveGauges(QWidget* gauge, float V, float H);
    // One label to its file ("Save VBC: " on failure).
    void SaveVBCont(QLabel* label);
    // A collection saved for another resolution, from SourceXRes x
    // SourceYRes; nothing when the source size is 0.
    void convertgauges(PanelCollection c, float newHeight, float newWidth);
    void ConvVBCont(QLabel* label, float V, float H);
    float SourceXRes = 0, SourceYRes = 0;
    // The control being edited or saved.
    QWidget* cntgauge = nullptr;
    // Moving gauges and labels with the mouse, and opening their set-up.
    PanelMouse& Mouse() const { return *mouse_; }

    // ---- Tick and lifecycle -------------------------------------------------
    // One panel tick: decodes `record`, the newest data record the link
    // kept, carries out what it asks and runs a display pass
    // (frmPanelTick.cpp).
    void StartPanel(const QString& record);
    // One display pass from the last decoded state.
    void display();
    // The decoded state of the newest good record.
    const PanelState& State() const { return state_; }
    PanelState& State() { return state_; }
    DisplayMemory& Memory() { return memory_; }
    // The glass displays, the navigation instruments and the ND's plan
    // stepping, as the display pass and the tick call them; tests may hand
    // others.
    std::function<void()> DisplayPFD, DisplayND, DisplayCDU, DisplayNav;
    std::function<void(const QString& step)> StepWaypoints;
    void StartTick();
    void StopTick();
    // A data record has come: the tick runs for it at once, unless the last
    // tick ran too short a while ago (TickDelayForRecord, against the shorter
    // of the panel's interval and the record pace this client asked the
    // server for), when it runs as soon as that is over. Without records the
    // tick keeps its interval.
    void RecordArrived();
    // The link has no data for the panel (lost, or stopped by the server):
    // every instrument is dimmed under "NO DATA FROM KORDEX" until the next
    // record, so held values never pass for live ones.
    void ShowNoData(bool noData);
    bool NoDataShown() const;
    // How long a record that arrived `sinceLastTickMs` after the last tick
    // started waits for its tick. A record at the server's pace, which is
    // about the tick's interval and may be a little shorter, is ticked at
    // once: were it held to the full interval, a pace of 99 ms against a
    // 100 ms tick would add a millisecond of delay per record, up to a whole
    // interval. Records coming faster than three quarters of the interval
    // wait, so the panel never ticks much more often than its interval.
    static int TickDelayForRecord(qint64 sinceLastTickMs, qint64 intervalMs);

    // ---- Glass displays and navigation instruments (frmPanelGlass.cpp) -----
    // The PFD's markers for the flight phase; the main window calls it at the
    // end of each recalculation while the server link is up.
    void SetPfdForFlightPhase();
    // The planner's performance results, aircraft and destination for the
    // PFD; until handed nothing is computed (nullptr goes back to that).
    void SetPfdPlanner(IPfdPlanner* planner);
    GlassMemory& Glass() { return glass_; }

    bool TickRunning() const;
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    bool KeyPreview() const { return keyPreview_; }
    // Unload: remember the geometry, discard the built panel, close the
    // window without ending the program.
    void Unload();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Report(const QString& tag, const QString& text);
    void LoadKind(const PanelKind& kind, int engines);
    void LoadCustoms(const PanelFile& file);
    void LoadLabels(const PanelFile& file);
    void ApplyPanelSection(const PanelFile& file);
    void Add(PanelCollection c, QWidget* w) { collections_[static_cast<size_t>(c)].push_back(w); }
    // Places one 3D gauge from its file's [Panel] section and builds it;
    // false with the reason when it could not.
    bool PlaceAndBuild(UserTridomo* gauge, const QString& fileName, bool frameColour, QString& error,
                       const std::function<void()>& setUp);
    QString GaugeFilePath(const QString& fileName) const;
    QString BoxFilePath(QWidget* box) const;
    bool ReadBoxFile(QWidget* box, QByteArray& bytes);
    // A box whose file broke off before its place was read is left out, as a
    // missing file is, with a "File error" box naming the file and the fault:
    // true then. A file that breaks later keeps what came before.
    bool RefuseBoxFile(QWidget* box, bool placed, const QString& error);
    void SetUpPfd(UserTridomo* pfd);
    void SetUpNd(UserTridomo* nd);
    void SetUpCdu();
    void ForgetCdu();
    void MapSetUp(UserTridomo* nd);
    void SetClockHands();

    IPanelHost* host_ = nullptr;
    IPanelOwner* owner_ = nullptr;
    std::unique_ptr<IPanelOwner> loneOwner_;
    IFmsLink* fms_ = nullptr;
    // The CDU the FMS was given by this window's build.
    UserTridomo* cdu_ = nullptr;
    std::unique_ptr<IFmsLink> noFms_;
    std::unique_ptr<IAGauges> agauges_;
    std::unique_ptr<PanelCommandSet> commands_;
    SaveOffsets saveOffsets_;
    PanelMouse* mouse_ = nullptr;  // a child of the window
    std::unique_ptr<PanelNdMap> ndMap_;
    EnginePresets presets_;
    std::map<QString, std::vector<QWidget*>> arrays_;
    std::array<std::vector<QWidget*>, 10> collections_;
    std::map<QString, int> checks_;
    PanelColours colours_;
    // The back and frame colours the panel file chose: the day colours.
    int32_t dayPanelColour_ = 0, dayFrameColour_ = 0;
    bool built_ = false;
    bool navModeFMS_ = false;
    float ndMapFactor_ = 0, ndMapRadius_ = 0, ndMapOriginX_ = 0, ndMapOriginY_ = 0;

    QString fmc_, fmcShare_, fmcFile_, ndFile_;
    bool hasMaster_ = false;
    bool isMaster_ = false;
    bool radioDigitsOnly_ = false;
    int radioOffset_ = 0;
    std::array<float, 18> radioFrequencies_{};
    double mapLat_ = 0, mapLon_ = 0;
    QString tag_ = QStringLiteral("0");
    bool unloading_ = false;
    bool keyPreview_ = false;
    QTimer* tick_ = nullptr;
    QWidget* noDataMark_ = nullptr;
    QElapsedTimer lastTick_;   // since the last tick started
    bool recordTick_ = false;  // the timer runs for a record's tick

    bool updateMap_ = false;
    float gmt_ = 0, fuelOnBoard_ = 0, grossWeight_ = 0, planLat_ = 0, planLon_ = 0;
    bool waypointShown_ = false;
    QString activeWaypoint_;
    int flapIndex_ = 0;
    std::vector<QString> recordFields_ = std::vector<QString>(513, QStringLiteral("0"));
    std::vector<QString> indicatorTexts_ = std::vector<QString>(18, QStringLiteral("0"));
    int rawLeftFlap_ = 0, rawNoseGear_ = 16383;

    // Live update (frmPanelTick.cpp).
    void InitLiveUpdate();
    void RenderAllGauges();
    // Paints the gauges drawn since the window last painted, now.
    void ShowDrawnGauges();
    void ReportData(const QString& description);
    // A failure of the live update, told in status panel 2 and the log only
    // while the server is connected, and then once: the same text again is
    // kept quiet until that source says something else or the link comes
    // back. True when the text is told or was told before.
    bool TellLiveFailure(const QString& text);
    // The last text told per source (see TellLiveFailure).
    std::map<QString, QString> liveTold_;
    DisplaySettings CurrentDisplaySettings() const;
    void SetGaugePowerBlank(int blank);
    void SetRadioDigitBrightness(int state);
    void PowerVBControls(int state);
    void PowerTapes(int state);
    void PowerDigitals(int state);
    void PowerMisc(int state);
    PanelState state_;
    DisplayMemory memory_;
    std::unique_ptr<PanelInstruments> instruments_;
    bool inDisplay_ = false;
    bool switchQueued_ = false;
    // Ticks and display passes under way (a pass may let events in, among
    // them a rebuild that unloads this window): an unload during one deletes
    // the window only once the last of them is over.
    friend class PanelPass;
    int passes_ = 0;
    bool deleteAfterPass_ = false;

    // Glass displays (frmPanelGlass.cpp).
    void InitGlassDisplays();
    void RunGlass(const std::function<void(GlassContext&)>& f);
    // The command side's mirrors and the map's flight state from the newest record.
    void FeedFromRecord();
    GlassMemory glass_;
    std::unique_ptr<IPfdPlanner> noPfdPlanner_;
    IPfdPlanner* pfdPlanner_ = nullptr;
};

// The other panel files of a cockpit folder that use the same gauges folder
// as `panelFileName` (it is named by the file name's last character), joined
// with ", "; "" when there are none.
QString PanelsSharingGauges(const QString& cockpitDir, const QString& panelFileName);
