// LNAV geometry and sequencing, flight phases, VNAV targets and take-off.
#include <algorithm>
#include <cmath>

#include "common/classic/NumberText.h"
#include "common/classic/RuntimeError.h"
#include "common/log/Log.h"
#include "server/guidance/FlightGuidance.h"
#include "server/guidance/ServerAutopilot.h"
#include "server/guidance/ServerAutothrottle.h"
#include "server/simlink/clsAutoP.h"
#include "server/state/KeptTables.h"

namespace {
constexpr double k = 0.0174532930056254;
constexpr double kRadToDeg = 57.295777918682;
// The seconds the roll law takes to answer a turn's bank, beside the
// aircraft's own roll time.
constexpr double kRollAnswerSeconds = 2;
// The share of its roll time by which an aircraft with a known roll time
// begins its turns early.
constexpr double kRollTimeShare = 2.0 / 3;
// NM beyond the turn lead at the last sequencing that an aircraft still in
// that turn may lie off the new leg.
constexpr float kTurnStartMargin = 0.5f;
// Feet from VNAV's altitude target within which its hold stays a hold: more
// than a capture's overshoot or a turn's loss, less than a constraint's step.
constexpr float kVnavHeld = 300;
// The step along a leg (radians of arc, some 60 m) its course at a point is
// taken over.
constexpr double kAbeamStep = 1e-5;
// Legs whose course lies within some 11 degrees of a meridian (the sine of
// their course below this) are taken abeam the aircraft.
constexpr double kMeridianLegSine = 0.2;
// The go-around's pitch until the aircraft climbs, nose up (the flight
// director's 15 degrees of the rotation).
constexpr float kGoAroundPitch = 15;
// The localizer law's fixed intercept angle ends below this needle.
constexpr int kLocalizerCaptureNeedle = 125;

float Signed(float a) { return a > 180 ? a - 360 : a; }

QString Num(double v) { return StrText(v, true).trimmed(); }
}  // namespace

// ---- Great circles ----------------------------------------------------------------------------

// By the half-angle form, which keeps its precision down to feet: the
// cosine of a distance under 0.05 NM differs from 1 by less than the
// arccosine can tell, and a turn point passed that close was never seen to
// fall behind.
double FlightGuidance::GetDXRadians(double lat1, double lon1, double lat2, double lon2)
{
    const double a = std::sin((lat2 - lat1) * k / 2), b = std::sin((lon2 - lon1) * k / 2);
    const double h = a * a + std::cos(lat1 * k) * std::cos(lat2 * k) * b * b;
    return 2 * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0)));
}

float FlightGuidance::GetDX(double lat1, double lon1, double lat2, double lon2)
{
    return static_cast<float>(GetDXRadians(lat1, lon1, lat2, lon2) * 60 * kRadToDeg);
}

// Along a meridian or a parallel too, where a course of 0 would send the
// aircraft the wrong way.
float FlightGuidance::GetCourse(double lat1, double lon1, double lat2, double lon2)
{
    const double phi1 = lat1 * k, phi2 = lat2 * k, dLon = (lon1 - lon2) * k;
    const double y = std::sin(dLon) * std::cos(phi1);
    const double x = std::cos(phi2) * std::sin(phi1) - std::sin(phi2) * std::cos(phi1) * std::cos(dLon);
    if (y == 0 && x == 0)
        return 0;
    double c = std::atan2(y, x) * kRadToDeg;
    if (c < 0)
        c += 360;
    return static_cast<float>(c >= 360 ? c - 360 : c);
}

bool FlightGuidance::IsBetween(double value, double a, double b)
{
    return std::min(a, b) < value && value < std::max(a, b);
}

// The course and the heading compared the short way round: as signed
// angles, a leg of 180.004 degrees (-179.996) lay 360 degrees from a heading
// of 179.97.
bool FlightGuidance::CanIntercept(float legCourse, float heading) const
{
    const float d = Signed(std::fmod(legCourse - heading + 720, 360.0f));
    if (std::fabs(d) >= 90)
        return false;
    return trackSide_ <= 0 ? d > 0 : d < 0;
}

// Captured when the needle is near centre and the heading target lies
// within 15 degrees of the magnetic heading, the short way round. The
// localizer is captured on the roll-out onto it: its needle off the fixed
// intercept angle, the turn toward the course that far on. Near centre it
// was captured only after some 150 s of the needle's slow last creep, and a
// glide path met meanwhile passed beneath.
int16_t FlightGuidance::RadioCaptured() const
{
    const CycleState& sim = links_.sim;
    const int needle = std::abs(sim.NavReceiverTable.at(1).Needle);
    if (ap_->apLocalizerHold() == 1 ? needle >= kLocalizerCaptureNeedle : needle > 9)
        return 0;
    float d = std::fmod(ap_->apHeading() - (sim.TrueHeading - sim.MagVariation), 360.0f);
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    return std::fabs(d) < 15 ? 1 : 0;
}

double FlightGuidance::RouteLatitudeAt(double lon, int16_t index) const
{
    // The record keeps the vertex in radians.
    const RouteRecord& w = Wpt(index);
    return std::atan(std::cos(w.VertexLon - lon * k) * std::tan(static_cast<double>(w.VertexLat))) * kRadToDeg;
}

// The leg's great circle from the from-waypoint to the to-waypoint, and the
// point on it abeam (lat, lon), by the spherical right triangle of the
// from-waypoint, the aircraft and that point.
FlightGuidance::LegAbeam FlightGuidance::Abeam(double lat, double lon) const
{
    const RouteRecord& from = Wpt(fromIndex_);
    const RouteRecord& to = Wpt(toIndex_);
    const double d13 = GetDXRadians(from.Lat, from.Lon, lat, lon);
    const double c12 = GetCourse(to.Lat, to.Lon, from.Lat, from.Lon) * k;
    const double c13 = GetCourse(lat, lon, from.Lat, from.Lon) * k;
    const double xt = std::asin(std::clamp(std::sin(d13) * std::sin(c13 - c12), -1.0, 1.0));
    const double along = std::atan2(std::sin(d13) * std::cos(c13 - c12), std::cos(d13));
    // A point on the circle `a` radians from the from-waypoint.
    const auto on = [&](double a, double& pLat, double& pLon) {
        const double p1 = from.Lat * k;
        const double p = std::asin(std::sin(p1) * std::cos(a) + std::cos(p1) * std::sin(a) * std::cos(c12));
        pLat = p * kRadToDeg;
        pLon = from.Lon +
               std::atan2(std::sin(c12) * std::sin(a) * std::cos(p1), std::cos(a) - std::sin(p1) * std::sin(p)) *
                   kRadToDeg;
    };
    LegAbeam r;
    double aLat = 0, aLon = 0, bLat = 0, bLon = 0;
    on(along, aLat, aLon);
    on(along + kAbeamStep, bLat, bLon);
    r.crossTrack = std::fabs(xt);
    r.along = along;
    r.course = GetCourse(bLat, bLon, aLat, aLon);
    return r;
}

// Where the aircraft's path from the previous position through this one
// meets the leg, by the offsets of the two.
void FlightGuidance::ComputeCrossingPoint(double prevOffset, double offset, double prevLat, double prevLon, double lat,
                                          double lon)
{
    if (prevOffset == offset)
        return;
    const double t = prevOffset / (prevOffset - offset);
    if (meridianLeg_) {
        links_.sim.CrossingLat = static_cast<float>(prevLat + (lat - prevLat) * t);
        links_.sim.CrossingLon = static_cast<float>(prevLon + (lon - prevLon) * t);
        return;
    }
    const double crossingLon = (lon * k * prevOffset - offset * prevLon * k) * kRadToDeg / (prevOffset - offset);
    links_.sim.CrossingLon = static_cast<float>(crossingLon);
    links_.sim.CrossingLat = static_cast<float>(RouteLatitudeAt(crossingLon, fromIndex_));
}

// The crossing point lies on the leg between its waypoints.
bool FlightGuidance::CrossingOnLeg() const
{
    const RouteRecord& from = Wpt(fromIndex_);
    const RouteRecord& to = Wpt(toIndex_);
    const CycleState& sim = links_.sim;
    if (!meridianLeg_)
        return IsBetween(sim.CrossingLat, from.Lat, to.Lat) && IsBetween(sim.CrossingLon, from.Lon, to.Lon);
    const double along = Abeam(links_.sim.CrossingLat, links_.sim.CrossingLon).along;
    return along > 0 && along < GetDXRadians(from.Lat, from.Lon, to.Lat, to.Lon);
}

float FlightGuidance::CrossTrackNm() const { return static_cast<float>(crossTrack_ * 60 * kRadToDeg); }

// ---- LNAV ------------------------------------------------------------------------------------

void FlightGuidance::LnavGeometry()
{
    CycleState& sim = links_.sim;
    const RouteRecord& to = Wpt(toIndex_);
    const RouteRecord& from = Wpt(fromIndex_);
    const double lat = sim.Latitude, lon = sim.Longitude;

    // A one-leg route has no coming turn.
    const bool nextLeg = toIndex_ + 1 <= maxWaypointId_ && toIndex_ + 1 < static_cast<int>(execRoute_.size());
    // Half the turn, taken the short way round (a turn across north is no
    // turn of 300 degrees).
    const float h = nextLeg ? std::fabs(Signed(std::fmod(Wpt(toIndex_ + 1).CrsIn - to.CrsIn + 720, 360.0f))) / 2 : 0;
    // The radius in miles: the bank's at the true airspeed, or a turn's at
    // 1.5 degrees a second. An aircraft whose roll time is known flies the
    // radius of the bank LNAV turns at, and begins the turn two thirds of its
    // roll time early and the seconds the roll law takes to answer: with
    // the 1.5 degrees a second and 10 s more, a jet rolling into 25 degrees
    // in 3 s turned 0.3 NM inside the new leg, one taking 17 s 0.2 NM
    // outside it.
    const double rollTime = ap_->apRollTime();
    const bool fromBank = turnRadiusFromBank_ || rollTime > 0;
    const double bankTan = std::tan((rollTime > 0 ? ap_->LnavBank() : ap_->apBank()) * k);
    if (fromBank && bankTan > 0) {
        const double speed = sim.TrueAirspeed * 1852.0 / 3600;
        ap_->apTurnRangeWpt(static_cast<float>(speed * speed / (9.80665 * bankTan) / 1852));
    } else {
        ap_->apTurnRangeWpt(static_cast<float>(sim.TrueAirspeed * 2 / 188.4955592153874));
    }
    // An aircraft that takes its time to roll into the turn starts it that
    // much earlier: half the roll time at the ground speed.
    double rollLead = sim.GroundSpeed / 3600.0 * rollTime / 2;
    double rollIn = turnRadiusFromBank_ ? 0 : sim.GroundSpeed / 360.0;
    if (rollTime > 0 && !turnRadiusFromBank_) {
        rollLead = sim.GroundSpeed / 3600.0 * rollTime * kRollTimeShare;
        rollIn = sim.GroundSpeed / 3600.0 * kRollAnswerSeconds;
    }
    turnLead_ = h > 0 && h < 90 ? static_cast<float>(ap_->apTurnRangeWpt() * std::tan(h * k) + rollIn + rollLead) : 0;

    // Offsets from the leg are taken square to it, on the leg's great circle
    // from its from-waypoint: the cross-track distance and the course along
    // the leg at the point abeam the aircraft, for the previous position and
    // this one alike, so that the crossing point and the on-track test
    // compare like with like; on either side of the equator and the prime
    // meridian. A leg along a meridian has no latitude for a longitude: the
    // leg's latitude at the aircraft's longitude put the point of a leg of
    // 180.004 degrees hundreds of miles off, beyond its waypoint, and its
    // course there the reverse of the leg's.
    // Away from the meridians the leg's latitude at the aircraft's longitude
    // gives both.
    meridianLeg_ = std::fabs(std::sin(GetCourse(to.Lat, to.Lon, from.Lat, from.Lon) * k)) < kMeridianLegSine;
    LegAbeam here;
    if (meridianLeg_) {
        here = Abeam(lat, lon);
        if (havePrevious_)
            dxToGcProjection_ = Abeam(prevLat_, prevLon_).crossTrack;
    } else {
        const double r = RouteLatitudeAt(lon, fromIndex_);
        here.course = GetCourse(to.Lat, to.Lon, r, lon);
        here.crossTrack = GetDXRadians(r, lon, lat, lon) * std::fabs(std::sin(here.course * k));
        if (havePrevious_) {
            const double g = RouteLatitudeAt(prevLon_, fromIndex_);
            const float prevCourse = GetCourse(to.Lat, to.Lon, g, prevLon_);
            dxToGcProjection_ = GetDXRadians(g, prevLon_, prevLat_, prevLon_) * std::fabs(std::sin(prevCourse * k));
        }
    }
    crossTrack_ = here.crossTrack;
    if (havePrevious_)
        ComputeCrossingPoint(dxToGcProjection_, crossTrack_, prevLat_, prevLon_, lat, lon);
    dxToCrossing_ = GetDX(sim.CrossingLat, sim.CrossingLon, lat, lon);
    trackCourse_ = here.course;
    crsToNextWaypoint_ = GetCourse(to.Lat, to.Lon, lat, lon);
    courseToCrossing_ = GetCourse(sim.CrossingLat, sim.CrossingLon, lat, lon);
    prevDxToNextWaypoint_ = dxToNextWaypoint_;
    dxToNextWaypoint_ = GetDX(to.Lat, to.Lon, lat, lon);
    // The turn point lies on the leg, the lead back from the waypoint
    // toward the last one, wherever the aircraft flies beside the leg: one
    // placed toward the aircraft moved with it and was passed early on one
    // side of the leg and never on the other.
    const double back = GetCourse(from.Lat, from.Lon, to.Lat, to.Lon) * k;
    const double d = turnLead_ / 60.0 * k, toLat = to.Lat * k;
    const double latTRad = std::asin(std::sin(toLat) * std::cos(d) + std::cos(toLat) * std::sin(d) * std::cos(back));
    const double latT = latTRad * kRadToDeg;
    const double lonT = to.Lon + std::atan2(std::sin(back) * std::sin(d) * std::cos(toLat),
                                            std::cos(d) - std::sin(toLat) * std::sin(latTRad)) *
                                     kRadToDeg;
    // The distance from the last position to this turn point, not to the
    // last one: a turn point that moved with the speed (the lead follows
    // it) is no turn point passed.
    prevDxToTurnPoint_ = havePrevious_ ? GetDX(latT, lonT, prevLat_, prevLon_) : 0;
    dxToTurnPoint_ = GetDX(latT, lonT, lat, lon);
    dxFromWaypoint_ = GetDX(from.Lat, from.Lon, lat, lon);
    // The course differences are taken the short way round.
    trackSide_ = Signed(std::fmod(crsToNextWaypoint_ - trackCourse_ + 360, 360.0f)) > 0 ? 1 : -1;
    if (havePrevious_) {
        geometryPlan_ = planSerial_;
        geometryTo_ = toIndex_;
        geometryFrom_ = fromIndex_;
    }
    prevLat_ = lat;
    prevLon_ = lon;
    havePrevious_ = true;
}

bool FlightGuidance::LegInReach(bool onTrack) const
{
    // No geometry of this leg yet: the step's own checks judge it.
    if (geometryPlan_ != planSerial_ || geometryTo_ != toIndex_ || geometryFrom_ != fromIndex_)
        return true;
    const CycleState& sim = links_.sim;
    if (sim.HeightAboveGround <= 50)
        return true;
    const double x = dxToGcProjection_ * 60 * kRadToDeg;
    if (!(x > ap_->apMaxTrackOffset()) || x <= turnStartLead_ + kTurnStartMargin)
        return true;
    if (onTrack)
        return false;
    return CanIntercept(Wpt(toIndex_).CrsIn, sim.TrueHeading) && CrossingOnLeg();
}

void FlightGuidance::LogLeg(const QString& heading, bool waypointFirst)
{
    const CycleState& sim = links_.sim;
    const RouteRecord& to = Wpt(toIndex_);
    Log(heading);
    Log(to.Ident);
    if (waypointFirst)
        Log(QStringLiteral("Waypoint: ") + to.Ident);
    Log(QStringLiteral("Wpt Pos: ") + Num(to.Lat) + QLatin1Char(' ') + Num(to.Lon));
    Log(QStringLiteral("Acft Pos: ") + Num(sim.Latitude) + QLatin1Char(' ') + Num(sim.Longitude));
    if (!waypointFirst)
        Log(QStringLiteral("Waypoint: ") + to.Ident);
    Log(QStringLiteral("Course in GC proj:") + Num(trackCourse_));
    Log(QStringLiteral("Course directly to wpt:") + Num(crsToNextWaypoint_));
    Log(QStringLiteral("Course to crossing:") + Num(courseToCrossing_));
    Log(QStringLiteral("Dx to CG proj:") + StrText(dxToGcProjection_ * 60 * kRadToDeg, false).trimmed());
    Log(QStringLiteral("Dx to Crossing:") + Num(dxToCrossing_));
    Log(QStringLiteral("DxToNextWpt:") + Num(dxToNextWaypoint_));
}

int16_t FlightGuidance::SequenceLnav()
{
    const CycleState& sim = links_.sim;
    if (sim.HeightAboveGround <= 50)
        return 1;
    const double x = dxToGcProjection_ * 60 * kRadToDeg;
    const bool nextLeg = toIndex_ + 1 <= maxWaypointId_ && toIndex_ + 1 < static_cast<int>(execRoute_.size());
    if (!(x > ap_->apMaxTrackOffset())) {
        turnStartLead_ = 0;
        // Sequenced within the offset's distance of the waypoint; for an
        // aircraft whose roll time is known, within a mile beyond the turn's
        // lead where that is longer: a heavy jet's lead of 2.5 NM, cut to the
        // 2 NM of its offset, ended its turns 0.2 NM outside the new leg.
        const float window =
            ap_->apRollTime() > 0 ? std::max(ap_->apMaxTrackOffset(), turnLead_ + 1.0f) : ap_->apMaxTrackOffset();
        if (dxToNextWaypoint_ > window)
            return 1;
        if (activeFpIndex_ != 0)
            return 0;
        if (nextLeg && prevDxToTurnPoint_ > 0 && prevDxToTurnPoint_ < dxToTurnPoint_) {
            activeFpIndex_ = toIndex_;
            const QString next = Wpt(toIndex_ + 1).Ident;
            share_.StartWrite(FmsFolder(), QStringLiteral("ACTIVE"), next);
            activeWpt_ = next;
            activeFpIndex_ = 0;
            turnStartLead_ = turnLead_;
            LogLeg(QStringLiteral("DX within turningrange"), false);
            // The turn begins here, on the next leg of the route flown, not
            // when the master has executed the rest of it again: flown on
            // toward the waypoint for the master's answer, a jet began its
            // turns a second late and ended them 0.1 NM outside the new
            // leg. The master's route, when it comes, begins with this leg.
            fromIndex_ = toIndex_;
            ++toIndex_;
        }
        return 1;
    }
    // A turn begun at its lead has the aircraft up to that far off the new
    // leg until it rolls out on it: no intercept to give up.
    if (x <= turnStartLead_ + kTurnStartMargin)
        return 1;
    turnStartLead_ = 0;
    const RouteRecord& from = Wpt(fromIndex_);
    const RouteRecord& to = Wpt(toIndex_);
    const float c = to.CrsIn;
    const float h = sim.TrueHeading;
    const bool log = links_.host.logEnabled();
    if (CanIntercept(c, h)) {
        if (CrossingOnLeg())
            return 1;
        dxFromWaypoint_ = GetDX(from.Lat, from.Lon, sim.Latitude, sim.Longitude);
        messageId_ = 1;
        if (lnav_ > 0)
            GiveUpLnav();
        if (log)
            LogLeg(QStringLiteral("Past Crossing Intercept"), false);
        return 0;
    }
    messageId_ = 1;
    if (lnav_ > 0)
        GiveUpLnav();
    if (log)
        LogLeg(QStringLiteral("Impossible Intercept"), true);
    return 0;
}

// LNAV giving up leaves the aircraft on HDG SEL at the heading it flies,
// with LNAV armed again: switched off alone it left no roll mode, and the
// aircraft flew on wings level away from the route.
void FlightGuidance::GiveUpLnav()
{
    const CycleState& sim = links_.sim;
    SetLnav(0);
    ap_->apHeading(std::fmod(sim.TrueHeading - sim.MagVariation + 720, 360.0f));
    ap_->apHeadingHold(1);
    lnavArmed_ = true;
    rollArmed_ = QStringLiteral("LNAV");
    links_.lamps().apMcpModes(clsAutoP::LampLnav, 1);
    Log(QStringLiteral("AFDS: LNAV cannot fly the leg to %1 from here: HDG SEL holds %2, LNAV armed")
            .arg(Wpt(toIndex_).TrimmedIdent())
            .arg(std::lround(ap_->apHeading())));
}

void FlightGuidance::AdvanceWaypoint()
{
    if (lnavCriteria_ > 0)
        return;
    ++toIndex_;
    if (toIndex_ > static_cast<int>(execRoute_.size()) - 2)
        toIndex_ = static_cast<int16_t>(activeFpIndex_ + 1);
    fromIndex_ = static_cast<int16_t>(toIndex_ - 1);
}

// ---- Flight phases and VNAV ---------------------------------------------------------------------

bool FlightGuidance::TopOfDescentPassed() const
{
    int start = -1;
    for (size_t i = 1; i < profileRoute_.size(); ++i) {
        if (profileRoute_[i].TrimmedIdent() == QLatin1String("T/D")) {
            start = static_cast<int>(i);
            break;
        }
    }
    // Without a top of descent in the profile the descent has not begun.
    if (start < 0)
        return false;
    const size_t active = static_cast<size_t>(activeFpIndex_ + 1);
    if (active >= execRoute_.size())
        return false;
    const QString& ident = execRoute_[active].Ident;
    for (size_t i = static_cast<size_t>(start); i < profileRoute_.size(); ++i) {
        if (profileRoute_[i].Ident != ident)
            continue;
        // On the leg the top of descent lies on, it is passed only where the
        // aircraft is nearer the To waypoint than the top of descent is: the
        // descent began a whole leg early, up to 40 NM before it. The
        // distance is the aircraft's now: the step's own is still the one to
        // the waypoint just sequenced, and took the descent 7 NM early.
        if (i == static_cast<size_t>(start) + 1) {
            const auto& top = profileRoute_[static_cast<size_t>(start)];
            const auto& to = profileRoute_[i];
            const CycleState& sim = links_.sim;
            return GetDX(to.Lat, to.Lon, sim.Latitude, sim.Longitude) <=
                   GetDX(to.Lat, to.Lon, top.Lat, top.Lon) + 0.05f;
        }
        return true;
    }
    return false;
}

bool FlightGuidance::ToPastTopOfDescent() const
{
    const size_t active = static_cast<size_t>(activeFpIndex_ + 1);
    if (active >= execRoute_.size())
        return false;
    bool past = false;
    for (size_t i = 1; i < profileRoute_.size(); ++i) {
        if (profileRoute_[i].TrimmedIdent() == QLatin1String("T/D"))
            past = true;
        else if (past && profileRoute_[i].Ident == execRoute_[active].Ident)
            return true;
    }
    return false;
}

void FlightGuidance::DescentTest()
{
    if (ap_->apVertSpeed() < -499 || (ap_->apLevelChange() >= 1 && descentSelected_ >= 1)) {
        phase_ = 6;
        if (links_.host.logEnabled())
            Log(QStringLiteral("switch to FlightPhases.edescent"));
    }
}

void FlightGuidance::UpdateFlightPhase()
{
    CycleState& sim = links_.sim;
    const bool log = links_.host.logEnabled();
    if (ap_->apToGa() == 1) {
        phase_ = 2;
    } else if (phase_ < 2) {
        if (sim.HeightAboveGround > 3000)
            phase_ = 3;
        else if (sim.CurrentIndicatedAirspeed > 10 && sim.EngineStateTable.at(1).N1Rpm >= TakeoffN1())
            phase_ = 2;
    }
    // The climb begins in the air: on the runway the take-off goes on.
    if (phase_ == 2 && ap_->apToGa() == 0 && sim.OnGround == 0) {
        phase_ = 3;
        ap_->apBankLimit(ap_->apBankLimitHighAlt());
        if (log)
            Log(QStringLiteral("switch to FlightPhases.eclimb"));
    }
    if (phase_ == 3) {
        if (sim.CurrentAltitude > cruiseAlt_ - 500 && ap_->apAltitudeHold() > 0) {
            phase_ = 4;
            if (log)
                Log(QStringLiteral("switch to FlightPhases.ecruise"));
        }
        if (sim.OnGround == 1)
            phase_ = 0;
    }
    if (phase_ == 4) {
        if (TopOfDescentPassed()) {
            phase_ = 5;
            if (log)
                Log(QStringLiteral("switch to FlightPhases.epredescent"));
        }
        DescentTest();
        if (sim.OnGround == 1)
            phase_ = 0;
    }
    if (phase_ == 5) {
        if (dxToNextWaypoint_ > dxToTurnPoint_ && dxToNextWaypoint_ < Wpt(toIndex_).DxInt) {
            phase_ = 6;
            if (ap_->apMcpAltitude() < cruiseAlt_ && sim.CurrentAltitude > ap_->apMcpAltitude()) {
                ap_->apAltitudeHold(0);
                VNAV(1);
            }
            if (log)
                Log(QStringLiteral("switch to FlightPhases.edescent"));
        }
        DescentTest();
        if (sim.OnGround == 1)
            phase_ = 0;
    }
    if (phase_ == 6) {
        const RouteRecord& to = Wpt(toIndex_);
        const bool approach = to.Ident.left(3) == QLatin1String("RX-")
                                  ? dxToNextWaypoint_ < 4
                                  : to.TrimmedIdent() == QLatin1String("E/D") && dxToNextWaypoint_ < 8;
        if (approach) {
            phase_ = 7;
            if (log)
                Log(QStringLiteral("switch to FlightPhases.eapproach"));
        }
        if (sim.CurrentIndicatedAirspeed < 30 && sim.OnGround == 1) {
            phase_ = 8;
            VNAV(0);
            LNAV(0);
        }
    }
    if (phase_ == 7) {
        if (sim.HeightAboveGround < 50)
            links_.flightDirector = 0;
        if (sim.HeightAboveGround < 100 && sim.TrueAirspeed == 0) {
            phase_ = 8;
            ap_->apLocalizerCapture(0);
            ap_->apGsCapture(0);
        }
    }
}

// VNAV's speed: the performance row's where it fits the phase flown. A
// row calculated before the take-off (a route first executed in the air,
// the planner still in PREFLIGHT) holds the take-off's speed, V2 + 15: in
// the climb, cruise and descent it is no speed to fly, nor is none at all
// (a route without a row), and the MCP window's is flown instead.
float FlightGuidance::VnavSpeed() const
{
    const bool takeoffSpeed = takeoffSpeedVgd_ > 0 && fmcSpeed_ <= takeoffSpeedVgd_;
    if (fmcSpeed_ <= 0 || (phase_ >= 3 && phase_ <= 6 && takeoffSpeed))
        return ap_->apMcpAirSpeed();
    return static_cast<float>(fmcSpeed_);
}

void FlightGuidance::VnavTargets()
{
    const CycleState& sim = links_.sim;
    ap_->apAirSpeed(VnavSpeed());
    // VNAV holds the altitude it levelled at until its target moves to
    // another altitude beyond the hold's reach; then the next climb or
    // descent begins, a level change to the target. The hold that takes
    // over the last few hundred feet of a level-off flies them itself.
    const auto levelChangeUnlessHeld = [this, &sim] {
        if (ap_->apAltAcquire() != 0 || ap_->apLevelChange() != 0)
            return;
        const float target = ap_->apAltitude();
        if (ap_->apAltitudeHold() != 0 &&
            (target == vnavLevelTarget_ || std::fabs(target - static_cast<float>(sim.CurrentAltitude)) <= kVnavHeld))
            return;
        ap_->apLevelChange(1);
        ap_->apAltitude(target);
        vnavLevelTarget_ = target;
    };
    const float mcp = ap_->apMcpAltitude();
    switch (phase_) {
        case 3: {
            const float planned = static_cast<float>(Wpt(toIndex_).Alt);
            if (mcp < planned && sim.CurrentAltitude < mcp)
                ap_->apAltitude(mcp);
            else
                ap_->apAltitude(static_cast<float>(cruiseAlt_));
            // VNAV climbs no higher than the MCP altitude: levelled at it,
            // it holds it until the pilot sets a higher one.
            if (ap_->apAltitude() > mcp && sim.CurrentAltitude < mcp + kVnavHeld)
                ap_->apAltitude(mcp);
            levelChangeUnlessHeld();
            break;
        }
        case 4:
        case 5:
            if (at_->apAirspeedHoldByRpm() == 0)
                at_->apAirspeedHoldByRpm(1);
            // The cruise holds the To waypoint's altitude; on the leg that
            // holds the top of descent that is the descent's first
            // constraint, and the cruise level (the From's) is held instead.
            ap_->apAltitude(static_cast<float>(Wpt(phase_ == 4 && !ToPastTopOfDescent() ? toIndex_ : fromIndex_).Alt));
            if (ap_->apAltitudeHold() == 0)
                ap_->apAltitudeHold(1);
            break;
        case 6: {
            const RouteRecord& to = Wpt(toIndex_);
            float t = static_cast<float>(to.Alt);
            if (to.Ident.left(3) != QLatin1String("RX-") && to.TrimmedIdent() == QLatin1String("E/D"))
                t += 400;
            // The From waypoint's altitude holds until the aircraft is past
            // it: the leg's turn is sequenced before the waypoint, a mile and
            // more on a slow roller, and the descent begun there left the
            // waypoint's constraint 280 ft below.
            if (GetDX(to.Lat, to.Lon, sim.Latitude, sim.Longitude) > to.DxInt)
                t = std::max(t, static_cast<float>(Wpt(fromIndex_).Alt));
            if (mcp < cruiseAlt_ && sim.CurrentAltitude > mcp)
                ap_->apAltitude(mcp > t ? mcp : t);
            levelChangeUnlessHeld();
            break;
        }
        case 7:
            // A level change still descending holds the speed on pitch with
            // the thrust retarded; the speed goes on the thrust at its
            // capture. Both holding the speed would stop the descent.
            if (at_->apAirspeedHoldByRpm() == 0 && ap_->apAirspeedHoldByPitch() == 0)
                at_->apAirspeedHoldByRpm(1);
            ap_->apAltitude(static_cast<float>(Wpt(toIndex_).Alt));
            if (sim.HeightAboveGround < 100 && sim.EngineStateTable.at(1).Throttle > 0) {
                at_->apRpm(0);
                at_->apThrottleHold(1);
            }
            break;
        default:
            break;
    }
}

// The take-off roll and the climb-out while TO/GA is on. Throttle hold at
// 84 kt does not depend on the sound menu: the thrust must not stay in N1
// because the aircraft sounds are off.
void FlightGuidance::TakeoffStep()
{
    CycleState& sim = links_.sim;
    if (phase_ == 1)
        phase_ = 2;
    if (sim.OnGround == 1)
        togaFromGround_ = true;
    if (sim.OnGround != 1 && !togaFromGround_) {
        GoAroundStep();
    } else if (sim.OnGround == 1) {
        const float ias = sim.CurrentIndicatedAirspeed;
        if (ias < 60) {
            sim.FdPitch = 10;
            pitchEngaged_ = QStringLiteral("TO/GA");
            ap_->apHeading(sim.TrueHeading);
            if (at_->apRpmHold() == 0) {
                SetEngineN1TargetTakeoff();
                at_->apRpmHold(1);
            }
        } else if (ias < 84) {
            sim.FdPitch = -15;
        } else if (at_->apThrottleHold() == 0) {
            at_->apThrottleHold(1);
        }
    } else if (sim.CurrentVerticalSpeed >= 100) {
        ap_->apAirSpeed(fmcSpeed_);
        if (ap_->apAirspeedHoldByPitch() == 0)
            ap_->apAirspeedHoldByPitch(1);
        if (sim.HeightAboveGround > 800 && at_->apThrottleHold() == 1)
            at_->apThrottleHold(0);
        if (sim.CurrentAltitude > togaEndAltitude_ && ap_->apVSpeedHold() == 0 && vnav_ == 0 &&
            ap_->apAltitudeHold() == 0) {
            ap_->apLevelChange(1);
            ap_->apToGa(0);
        }
    } else {
        sim.FdPitch = -15;
    }
    const int32_t agl = sim.HeightAboveGround;
    if (goAroundBegun_)
        return;
    if (agl <= 200)
        ap_->apBankLimit(ap_->apBankLimitLowAlt());
    else if (agl <= 400)
        ap_->apBankLimit(ap_->apBankLimitHighAlt() / 2.0f);
    else
        ap_->apBankLimit(ap_->apBankLimitHighAlt());
}

// The go-around: the take-off N1 (the climb N1 without one) held by the
// autothrottle, the nose to 15 degrees until the aircraft climbs, then the
// speed on pitch at the MCP window's speed, which the pilot sees. The
// take-off's end at a fixed altitude would end a go-around begun above it
// at once: it ends instead where an MCP altitude above comes within the
// acquire, through a level change that acquires it in the next step, or by
// any pitch mode the pilot selects.
void FlightGuidance::GoAroundStep()
{
    CycleState& sim = links_.sim;
    if (!goAroundBegun_) {
        goAroundBegun_ = true;
        at_->apRpmHold(1);
        at_->apRpm(takeoffN1_ > 0 ? static_cast<float>(takeoffN1_) : climbN1_);
        ap_->apPitch(kGoAroundPitch);
        goAroundPitch_ = true;
    }
    ap_->apAirSpeed(ap_->apMcpAirSpeed());
    if (sim.CurrentVerticalSpeed >= 100 && ap_->apAirspeedHoldByPitch() == 0) {
        goAroundPitch_ = false;
        ap_->apAirspeedHoldByPitch(1);
    }
    pitchEngaged_ = QStringLiteral("TO/GA");
    const float above = ap_->apMcpAltitude() - static_cast<float>(sim.CurrentAltitude);
    if (above > 0 && (above <= captureRange_ || std::fabs(smoothedVs_) / 2 > above)) {
        goAroundPitch_ = false;
        ap_->apLevelChange(1);
    }
}
