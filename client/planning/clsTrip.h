#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>
#include "client/planning/clsAcft.h"
#include "client/planning/clsApt.h"

class IniDocument;
class IPlanningContext;
class clsCfg;

// One waypoint of a trip. Alt, IsDisc and IsMod are not stored in the file.
struct TripWaypoint {
    QString ID, Via, Name, Type;
    float Lat = 0, Lon = 0;
    int32_t Alt = 0;
    int16_t IsDisc = 0, IsMod = 0;
};

// The program's one list of trip waypoints: entries 1..NumOfWaypts; entry 0
// is never filled by the trip file.
std::vector<TripWaypoint>& TripWaypointList();

// The most waypoints a trip file may announce.
inline constexpr int kMaxTripWaypoints = 500;

// One planned flight and its file "<FMCShare>plan/<name>.trp": [General],
// [Waypoints], [Departure], [Destination]. Reading a section stops at the
// first required key that is empty or a number key that is no number, shows
// "Missing data in " and the trip's name, and keeps the keys read so far.
class clsTrip {
public:
    clsTrip(clsCfg* cfg, IPlanningContext* context);

    QString name;
    int16_t NumOfWaypts = 0;
    clsApt& dep();
    clsApt& Des();
    clsApt& ALT();
    clsAcft& Acft();
    void SetTrpDb(const QString& file);
    QString TrpDb() const { return trpDb_ + QStringLiteral(".mdb"); }
    int32_t ZeroFw = 0;
    int16_t AltFu = 0, FAFdx = 0;
    int32_t TransAltitude = 0;
    QString FltRules, FltDate;
    int16_t ToFlap = 0, LdFlap = 0;
    QString WxType, WxSeason;

    // Loads the trip stored under the name; false (with a log line) when the
    // name is not one plain name. A failure of the aircraft file reaches the
    // caller as RuntimeError.
    bool Init(const QString& tripName);
    // Writes the whole file anew through a temporary file; false when the
    // name is refused or the file could not be written.
    bool Save(const QString& tripName);

    // False when the reading stopped at a key (the box has been shown).
    bool ReadTripSection(const IniDocument& doc, const QString& section, const QString& file = QString());
    void WriteTripSection(IniDocument& doc, const QString& section);
    // Sets the aircraft's file name and reads its ten sections in file order.
    // A failure is logged with file, section and key and reaches the caller.
    // A file that holds only the server's autopilot tuning ([ApConfig], no
    // [Weights] and no [General] TaxiFuel) loads the figures and tables of the
    // aircraft its [General] key PlannerAircraft names (the 737-300's without
    // it), says so in the log and keeps its own name in `tuningOnlyAircraft`.
    void LoadAircraft(const QString& aircraftFile);
    static bool IsTuningOnly(const IniDocument& doc);
    // The aircraft planned with another's figures, "" when none.
    QString tuningOnlyAircraft;
    // What the trip calculation reads of the trip and the planner settings.
    TripSources Sources();

private:
    void MissingData();
    clsCfg* cfg_;
    IPlanningContext* context_;
    QString trpDb_;
    std::unique_ptr<clsApt> dep_, des_, alt_;
    std::unique_ptr<clsAcft> acft_;
};
