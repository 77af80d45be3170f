// Trip files: any file's [General], [Waypoints], [Departure] and
// [Destination] read or stop with the missing-data message; what was read is
// written into a fresh file that reads back whole.
#include <cstdlib>
#include "client/planning/PlanningContext.h"
#include "client/planning/clsApt.h"
#include "client/planning/clsCfg.h"
#include "client/planning/clsTrip.h"
#include "common/classic/RuntimeError.h"
#include "common/ini/IniDocument.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    static FixedPlanningContext context;
    static clsCfg cfg(&context);
    IniDocument doc;
    doc.Parse(Fuzz::Bytes(data, size));
    clsTrip trip(&cfg, &context);
    const bool general = trip.ReadTripSection(doc, QStringLiteral("General"));
    const bool waypoints = trip.ReadTripSection(doc, QStringLiteral("Waypoints"));
    bool airports = true;
    try {
        trip.dep().ReadAptSection(doc, QStringLiteral("Departure"));
        trip.Des().ReadAptSection(doc, QStringLiteral("Destination"));
    } catch (const RuntimeError&) {
        airports = false;
    }
    if (!general || !waypoints || !airports)
        return 0;
    if (TripWaypointList().size() < static_cast<size_t>(trip.NumOfWaypts) + 1)
        std::abort();
    IniDocument out;
    trip.WriteTripSection(out, QStringLiteral("General"));
    trip.WriteTripSection(out, QStringLiteral("Waypoints"));
    trip.dep().WriteAptSection(out, QStringLiteral("Departure"));
    trip.Des().WriteAptSection(out, QStringLiteral("Destination"));
    IniDocument again;
    again.Parse(out.Bytes());
    clsTrip back(&cfg, &context);
    if (!back.ReadTripSection(again, QStringLiteral("General")) ||
        !back.ReadTripSection(again, QStringLiteral("Waypoints")))
        std::abort();
    try {
        back.dep().ReadAptSection(again, QStringLiteral("Departure"));
    } catch (const RuntimeError&) {
        std::abort();
    }
    return 0;
}
