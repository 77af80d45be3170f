#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include "client/display/DisplayContext.h"

class NavRecordset;
class TridomoModel;

// The speeds of the PFD's markers, knots; loaded from the performance
// results on a change of the flight phase.
struct PfdSpeedSet {
    int16_t Stall = 0, V1 = 0, VR = 0, V2 = 0, Flap0 = 0, Flap1 = 0, Flap2 = 0, Flap5 = 0, Flap10 = 0, Flap15 = 0,
            Vgd = 0, Vref = 0;
};

// What the glass displays keep from one pass to the next.
struct GlassMemory {
    PfdSpeedSet Speeds;
    // The drift of the record, worked out for the ND outside the plan
    // display (which keeps the last) before the PFD shows it.
    float DriftAngle = 0;
    // The 2000 ft band last written into the altitude tape's labels.
    float AltLabelBand = 0;
    // The flight phase the PFD's markers were last switched for: a mark of
    // its own, so that the CDU's page change, which records the phase
    // first, never hides a change from the PFD.
    int PfdPhase = -1;
    // A performance record that could not be read is told once per text.
    QString LastPerfError;
    // The ND's half-range labels (captions 28, 29): where the gauge file
    // lays them and where the display last put them, clear of the course
    // pointer.
    struct LabelPlace {
        double laidX = 0, laidY = 0, shownX = 0, shownY = 0;
        bool known = false, hidden = false;
    };
    LabelPlace HalfRangeLabels[2];
};

// What the glass displays read beyond the decoded record: the EFIS panel,
// the FMS, the route and the panel's own settings.
struct GlassInputs {
    int16_t Phase = 0;  // the FMS's flight phase, 0 INIT .. 8 COMPLETE
    // 1: the minimums marker measures against the radio height.
    int16_t MinsOnRadio = 0;
    // Non-zero: the barometric readout is in inches of mercury.
    int16_t BaroInInches = 0;
    int FlapIndex = 0;
    // Elevation of the destination runway, feet.
    float RunwayElevation = 0;
    QString NdAirportLabel, NdWaypointLabel, NdStationLabel;
    float DxToActiveWaypoint = 0;
    // The ident of the waypoint the aircraft flies to, when the route has one.
    bool HasActiveLeg = false;
    QString ActiveLegIdent;
    float GMT = 0;  // hours plus minutes / 100
    int HsiTimeToGo = 0;
    // The map's part of the ND's pass, in every mode (a mode without a map
    // still takes the FMS master's plan); a failure there is the map's own.
    std::function<void(TridomoModel& nd)> UpdateNdMap;
};

// What the PFD's phase set-up needs of the planner: the performance results,
// the aircraft and the destination. The planner fills it; until then nothing
// is computed and the markers keep their speeds.
class IPfdPlanner {
public:
    virtual ~IPfdPlanner() = default;
    // The PerfData rows of the master's exchange database.
    virtual bool ReadPerformanceData(NavRecordset& rows, int16_t& count) = 0;
    virtual int16_t VelocityStall() const = 0;
    // Every cockpit PC uses the N1 values the master computed.
    virtual void SetN1(float climbN1, float takeoffN1) = 0;
    virtual float DestinationRunwayElevation() const = 0;
};

class NoPfdPlanner : public IPfdPlanner {
public:
    bool ReadPerformanceData(NavRecordset&, int16_t& count) override
    {
        count = 0;
        return false;
    }
    int16_t VelocityStall() const override { return 0; }
    void SetN1(float, float) override {}
    float DestinationRunwayElevation() const override { return 0; }
};

// One pass of a glass display: the instruments' context plus the state the
// glass displays write back (the flight director limits) and keep.
struct GlassContext {
    DisplayContext& Base;
    PanelState& State;
    GlassMemory& Memory;
    const GlassInputs& In;
};

namespace Instruments {

// Places the selected bug of the PFD at `speed` when it lies less than 55 kt
// from the unsmoothed airspeed (both bounds open); true when it did.
bool SetSpeedBug(TridomoModel& pfd, int speed, float currentIas);

// The PFD; traps its own failures ("DisplayPFD Error: ").
void DisplayPFD(GlassContext& g);
// The phase set-up of the PFD's markers after a recalculation.
// `pfdReady`: the PFD is there and set up.
void SetPfdForFlightPhase(GlassContext& g, TridomoModel* pfd, IPfdPlanner& planner, bool isMaster);

// The ND outside its map, then the map, then the picture.
void DisplayND(GlassContext& g, TridomoModel& nd);
void SetVorAdfDisplay1(GlassContext& g, TridomoModel& nd);
void SetVorAdfDisplay2(GlassContext& g, TridomoModel& nd);
// The ND's estimated time of arrival at the active waypoint ("HHMM.S").
QString EtaText(float dxToActive, int currentGs, int currentTas, float gmt, int seconds);
// The drift angle, degrees: track minus heading.
float DriftAngle(float windDirection, float windSpeed, float heading, float trueAirspeed);
// The record's drift into the glass displays' memory while the ND is not
// in the plan display: the PFD, drawn before the ND, shows this record's.
void WorkOutDrift(GlassContext& g, const TridomoModel& nd);

// The CDU screen, drawn from what the FMS wrote; traps its own failures.
void DisplayCDU(GlassContext& g, TridomoModel& cdu);

// ADF/RMI, gyro, compass, HSI and the two VOR indicators; each instrument
// is kept apart, a failure told as "DisplayNav Error: ".
void DisplayNav(GlassContext& g);

}  // namespace Instruments
