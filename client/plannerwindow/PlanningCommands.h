#pragma once
#include <QString>
#include <array>
#include <optional>

class FlightPlanner;
class IFmsLink;
class IPlanningCommandsHost;
class clsTrip;

// The planning commands of the main window: the simulator plan imports, the
// FMS aircraft type, and the recalculation that keeps the active waypoint,
// the route's sequence and the N1 limits current while the simulator flies.
class PlanningCommands {
public:
    struct FmsType {
        const char* caption;
        const char* aircraft;
        const char* payload;
    };
    static const std::array<FmsType, 4>& FmsTypes();
    // The entry whose aircraft is `aircraft`; -1 for none.
    static int FmsTypeIndex(const QString& aircraft);
    // The derate's limit altitude (feet) and the climb N1 it leaves at `alt`.
    static float DeratedClimbN1(float climbN1, float factor, float alt);

    PlanningCommands(FlightPlanner& planner, clsTrip& trip, IFmsLink& fms, IPlanningCommandsHost& host);

    // kind 0: FS2004, 1: FSX. True when a plan was imported and calculated.
    bool ImportFsFlightplan(int kind);
    // Writes the type's aircraft and payload into plan.cfg and reloads.
    // False when plan.cfg could not be written.
    bool FMSType_Click(int index);
    void ReCalcFlightplanAndperfdata();

private:
    FlightPlanner& planner_;
    clsTrip& trip_;
    IFmsLink& fms_;
    IPlanningCommandsHost& host_;
    // The refused ACTIVE told last: the file is read every 15 s, and a
    // lasting fault is logged once until its content changes.
    std::optional<QString> refusedActive_;
};
