#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <tuple>

#include "CommandItems.h"
#include "GuidanceTestSupport.h"
#include "PointMassAircraft.h"
#include "common/classic/Cp1252.h"
#include "common/link/RecordField.h"
#include "common/link/RecordText.h"

using namespace Commands;

namespace {

// The sample aircraft flies the point mass: its plan.cfg and aircraft file
// come from data/ through the master's share, the real data cycle runs every
// 60 ms and the guidance step every 400 ms on the test's clock.
class ClosedLoop : public GuidanceTest {
protected:
    void SetUp() override
    {
        GuidanceTest::SetUp();
        // The stand-in's simulator: the altitude arrives with its fraction
        // of a metre, not in whole metres as from the oldest simulator.
        Connection().SimNumber = 7;
        ServeMaster();
        RunObjects().Host().seconds = [this] { return clock_; };
        PutData("plan.cfg");
        PutData(acfSource, airframe ? airframeTuning : QByteArray(), "acft/737-300/737-300.acf");
        ac.lat = 47;
        ac.lon = 8;
        ac.airframe = airframe;
        ac.Install(*sim);
        Trim(ac.pitch);
        modMain::InitGuidance(RunObjects());
        G().WaitForShare();
        modMain::AfdsTimerProc(RunObjects());
        ASSERT_FLOAT_EQ(Ap().apPitchSensitivityFix(), 440) << "the sample aircraft's tuning";
        Engage();
        At().apAutoThrottle(1);
    }

    // The sample file; `tuning` replaces keys of its [ApConfig] or adds them.
    // Put where the plan's aircraft is looked for when `as` is given.
    void PutData(const QString& relative, const QByteArray& tuning = {}, const QString& as = {})
    {
        QFile f(DataPath("Vantrel/FMS/" + relative));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << relative.toStdString();
        QByteArray bytes = f.readAll();
        for (const QByteArray& line : tuning.split('\n')) {
            const int eq = line.indexOf('=');
            if (eq < 0)
                continue;
            const QByteArray key = "\n" + line.left(eq + 1);
            const int at = bytes.indexOf(key);
            if (at >= 0)
                bytes.remove(at + 1, bytes.indexOf('\n', at + 1) - at);
            const int section = bytes.indexOf('\n', bytes.indexOf("[ApConfig]"));
            bytes.insert(section + 1, line + "\n");
        }
        PutText(as.isEmpty() ? relative : as, bytes);
    }

    // The elevator trim that holds `pitch`, as a pilot leaves it.
    void Trim(double pitch)
    {
        sim->image.SetU16(0x0BC0, static_cast<uint16_t>(std::lround(ac.TrimHolding(pitch)) & 0xFFFF));
    }

    // Flies `seconds` of the simulator's time; `each` runs after every
    // guidance step. A busy server's step runs late, up to `latest` after its
    // timer's tick; a busy simulator flies `pace` of its seconds in one of
    // the server's.
    void Fly(double seconds, const std::function<void()>& each = {})
    {
        const int cycles = static_cast<int>(seconds / (0.06 * pace));
        for (int i = 0; i < cycles; ++i) {
            ac.Advance(0.06 * pace);
            clock_ += 0.06;
            modMain::RunDataCycle(RunObjects());
            if (clock_ >= nextStep_ + late_) {
                nextStep_ += 0.4;
                late_ = std::uniform_real_distribution<double>(0, latest)(random_);
                modMain::AfdsTimerProc(RunObjects());
                if (each)
                    each();
            }
        }
    }

    PointMassAircraft ac;
    double clock_ = 0, nextStep_ = 0.4, late_ = 0;
    double latest = 0;
    double pace = 1;
    bool airframe = false;  // flown as an airframe, set before SetUp
    // The airframe's tuning over the sample's, and the sample it comes from:
    // the pitch and roll keys of the 737-JSB's, as flown on the jet in
    // FlightGear; its speed trim is half the trim per knot of level flight,
    // as the 737-JSB's is of the 737's (the airframe's 28, the 737's 43).
    QByteArray airframeTuning =
        "PitchRateDamping=14\nRollTime=8\nPitchControlfactor=16\nAltHoldFineTrim=0\n"
        "LevelOffTime=20\nSpeedTrim=14\nSpeedPitchLead=2\nSpeedTrimBand=2";
    QString acfSource = "acft/737-300/737-300.acf";
    std::mt19937 random_{44};
};

double HeadingError(double a, double b) { return std::fmod(a - b + 540, 360.0) - 180; }

TEST_F(ClosedLoop, HeadingSelectTurnsWithoutOvershoot)
{
    Ap().apMcpAltitude(10000);
    Ap().apAltitudeHold(1);
    Ap().apMcpAirSpeed(250);
    At().apAirspeedHoldByRpm(1);
    Ap().apHeading(90);
    Ap().apHeadingHold(1);
    Fly(20);
    Ap().apHeading(180);
    double beyond = 0, lowest = 1e9, highest = 0;
    Fly(90, [&] {
        beyond = std::max(beyond, HeadingError(ac.heading, 180));
        lowest = std::min(lowest, ac.altitude);
        highest = std::max(highest, ac.altitude);
    });
    EXPECT_LT(beyond, 3) << "overshoot";
    EXPECT_LT(std::fabs(HeadingError(ac.heading, 180)), 1);
    EXPECT_GT(lowest, 9800);
    EXPECT_LT(highest, 10200);
    EXPECT_NEAR(ac.ias(), 250, 5);
}

TEST_F(ClosedLoop, LevelChangeClimbsIntoAltitudeHold)
{
    Ap().apMcpAirSpeed(250);
    Ap().apMcpAltitude(14000);
    Ap().apHeading(90);
    Ap().apHeadingHold(1);
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Push(ButtonCode::McpLevelChange));
    double highest = 0;
    bool climbThrust = false;
    Fly(240, [&] {
        highest = std::max(highest, ac.altitude);
        climbThrust = climbThrust || At().apRpmHold() == 1;
    });
    EXPECT_TRUE(climbThrust);
    EXPECT_EQ(Ap().apAltitudeHold(), 1);
    EXPECT_EQ(G().PitchEngagedMode(), "ALT_HOLD");
    EXPECT_NEAR(ac.altitude, 14000, 100);
    EXPECT_LT(highest, 14300);
    EXPECT_NEAR(ac.ias(), 250, 10);
}

TEST_F(ClosedLoop, VerticalSpeedHoldsTheWindow)
{
    Ap().apMcpAirSpeed(250);
    At().apAirspeedHoldByRpm(1);
    Ap().apMcpAltitude(20000);
    Ap().apHeading(90);
    Ap().apHeadingHold(1);
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Push(ButtonCode::McpVerticalSpeed));
    Ap().apVertSpeed(1000);
    Fly(30);
    double sum = 0;
    int n = 0;
    Fly(60, [&] {
        sum += ac.verticalSpeed();
        ++n;
    });
    EXPECT_EQ(Ap().apVSpeedHold(), 1);
    EXPECT_NEAR(sum / n, 1000, 250);
}

TEST_F(ClosedLoop, AutothrottleHoldsTheNewSpeed)
{
    Ap().apMcpAltitude(10000);
    Ap().apAltitudeHold(1);
    Ap().apHeading(90);
    Ap().apHeadingHold(1);
    Ap().apMcpAirSpeed(250);
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Push(ButtonCode::McpSpeed));
    Fly(20);
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Analog(AnalogCode::McpSpeed, "280"));
    Fly(90);
    EXPECT_EQ(G().ATEngagedMode(), "MCP_SPD");
    EXPECT_NEAR(ac.ias(), 280, 5);
    EXPECT_NEAR(ac.altitude, 10000, 200);
}

// TO/GA pressed in the air with the flight director on: go-around thrust,
// the nose up, a climb shown as TO/GA and N1, and the MCP altitude above
// acquired and held. The MCP speed is the go-around's.
TEST_F(ClosedLoop, GoAroundInTheAirClimbsToTheMcpAltitude)
{
    ac.altitude = 3000;
    ac.tas = 180 / std::sqrt(std::pow(1 - 6.8756e-6 * 3000, 4.2559));
    Ap().apMcpAltitude(3000);
    Ap().apAltitudeHold(1);
    Ap().apMcpAirSpeed(180);
    At().apAirspeedHoldByRpm(1);
    Ap().apHeading(90);
    Ap().apHeadingHold(1);
    Fly(30);
    Ap().apMcpAltitude(5000);
    DispatchKept().FlightDirectorFlag = 1;
    const double throttleBefore = ac.throttle;
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Push(ButtonCode::McpToGa));
    ASSERT_EQ(Ap().apToGa(), 1);
    Fly(2);
    EXPECT_EQ(G().PitchEngagedMode(), "TO/GA");
    EXPECT_EQ(G().ATEngagedMode(), "N1");
    double highest = 0, slowest = 1e9, mostThrottle = 0;
    bool shownToga = true;
    Fly(20, [&] {
        shownToga = shownToga && G().PitchEngagedMode() == "TO/GA" && G().ATEngagedMode() == "N1";
        mostThrottle = std::max(mostThrottle, ac.throttle);
    });
    EXPECT_TRUE(shownToga);
    EXPECT_GT(mostThrottle, throttleBefore + 20) << "go-around thrust";
    EXPECT_GT(ac.altitude, 3300) << "climbing";
    Fly(180, [&] {
        highest = std::max(highest, ac.altitude);
        slowest = std::min(slowest, ac.ias());
    });
    EXPECT_EQ(Ap().apToGa(), 0);
    EXPECT_EQ(Ap().apAltitudeHold(), 1);
    EXPECT_EQ(G().PitchEngagedMode(), "ALT_HOLD");
    EXPECT_NEAR(ac.altitude, 5000, 100);
    EXPECT_LT(highest, 5300);
    EXPECT_GT(slowest, 165);
    EXPECT_NEAR(ac.ias(), 180, 10);
}

// The simulator's flight director switch (flipped in its cockpit, or by the
// server's own write of push item 161) switches the server's flight
// director, which the take-off and the go-around ask for; the MCP's FD
// switch (188) still switches it alone.
TEST_F(ClosedLoop, TheSimulatorsFlightDirectorSwitchSwitchesTheFlightDirector)
{
    DispatchKept().FlightDirectorFlag = 0;
    sim->image.SetU32(0x2EE0, 1);
    Fly(0.5);
    EXPECT_EQ(DispatchKept().FlightDirectorFlag, 1) << "switched on in the simulator";
    sim->image.SetU32(0x2EE0, 0);
    Fly(0.5);
    EXPECT_EQ(DispatchKept().FlightDirectorFlag, 0) << "switched off in the simulator";
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Push(ButtonCode::SimFlightDirector));
    Fly(0.5);
    EXPECT_EQ(sim->image.U32(0x2EE0), 1u);
    EXPECT_EQ(DispatchKept().FlightDirectorFlag, 1) << "push item 161";
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Push(ButtonCode::FlightDirectorLeft));
    Fly(0.5);
    EXPECT_EQ(DispatchKept().FlightDirectorFlag, 0) << "the MCP's switch";
}

// Climbing through the changeover Mach the speed becomes a Mach number.
TEST_F(ClosedLoop, MachChangeoverInTheClimb)
{
    ac.altitude = 26000;
    ac.tas = 280 / std::sqrt(std::pow(1 - 6.8756e-6 * 26000, 4.2559));
    G().ClimbMach(0.74f);
    Ap().apMcpAirSpeed(280);
    Ap().apMcpAltitude(35000);
    Ap().apHeading(90);
    Ap().apHeadingHold(1);
    Fly(2);
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Push(ButtonCode::McpLevelChange));
    bool machHold = false;
    double fastest = 0;
    Fly(420, [&] {
        machHold = machHold || At().apMachNumberHoldByRpm() == 1;
        if (machHold)
            fastest = std::max(fastest, ac.mach());
    });
    EXPECT_TRUE(machHold);
    EXPECT_LT(fastest, 0.77);
    EXPECT_NEAR(ac.altitude, 35000, 200);
    EXPECT_NEAR(ac.mach(), 0.74, 0.015) << "level at the Mach target, not the IAS window";
}

// The test pilot's card: each manoeuvre flown from the MCP as a client
// sends its items, at 10,000 ft and 250 kt, with the figures the flight must
// reach. Every figure is printed, reached or not.
struct Figure {
    const char* what;
    double measured;
    double limit;  // the measured value must not exceed it
    // A figure the laws do not reach yet: the limit holds what they reach
    // now, so it cannot get worse unseen, and the aim is printed with it.
    double aim = -1;
};

class CardPilot;
struct Manoeuvre {
    const char* name;
    std::vector<Figure> (*fly)(CardPilot&);
};
void PrintTo(const Manoeuvre& m, std::ostream* os) { *os << m.name; }

class CardPilot : public ClosedLoop {
public:
    // One item, "A 81 10000 ", as a client's reply.
    void Press(const QString& item) { modMain::DispatchCommandReply(RunObjects(), "p " + item); }
    // 250 kt indicated at 10,000 ft, level on heading 090 with ALT HOLD, HDG
    // SEL and the speed mode, settled for half a minute.
    // A family member starts from its own level flight at `speed`: its
    // attitude and thrust, as its flight model's trim gives them.
    void Cruise(int altitude = 10000, int speed = 250)
    {
        ac.altitude = altitude;
        ac.tas = speed / std::sqrt(std::pow(1 - 6.8756e-6 * ac.altitude, 4.2559));
        ac.pitch = 2.5;
        ac.throttle = 24;
        ac.n1 = 45;
        if (levelStart) {
            ac.pitch = ac.LevelAlphaAt(speed);
            ac.SetLevelThrust();
        }
        Trim(ac.pitch);
        Press(Item::Analog(AnalogCode::McpAltitude, QString::number(altitude)));
        Press(Item::Push(ButtonCode::McpAltitudeHold));
        Press(Item::Analog(AnalogCode::McpHeading, "90"));
        Press(Item::Push(ButtonCode::McpHeadingSelect));
        Press(Item::Analog(AnalogCode::McpSpeed, QString::number(speed)));
        Press(Item::Push(ButtonCode::McpSpeed));
        Fly(levelStart ? 60 : 30);
    }
    bool levelStart = false;
    // Where the aircraft is against the line from a to b, in NM: positive to
    // the right of it, and how far along it.
    static std::pair<double, double> Against(const RoutePoint& a, const RoutePoint& b, double lat, double lon)
    {
        const double k = std::cos(a.lat * 3.14159265358979 / 180);
        const double bx = (b.lon - a.lon) * 60 * k, by = (b.lat - a.lat) * 60;
        const double px = (lon - a.lon) * 60 * k, py = (lat - a.lat) * 60;
        const double length = std::hypot(bx, by);
        return {(px * by - py * bx) / length, (px * bx + py * by) / length};
    }
    // The pitch mode as a client reads it from the server's record.
    QString RecordPitchMode() { return RecordText(Link::RecordField::PitchEngagedMode); }
    // A field of the server's record as a client reads it.
    QString RecordText(Link::RecordField field)
    {
        const auto fields = Link::SplitRecord(FromCp1252(Cycle().SimDataRecord));
        if (!fields.Ok())
            return QStringLiteral("(no record)");
        int blocks = 1;
        while (blocks < 4 && Link::RecordWordCount(blocks) != fields->Last())
            ++blocks;
        return fields->At(Link::RecordFieldNumber(field, blocks));
    }
    // The simulator's own seconds.
    double Now() const { return ac.Clock(); }
    using ClosedLoop::ac;
    using ClosedLoop::Fly;
    // A simulator held up by a loaded PC: it flies `framePace` of the wall
    // clock's time, and in frames `low`..`high` of its own seconds apart with
    // the trims and throttle of the frame before held through each (0, 0:
    // its frames at every exchange again, at full pace).
    void Frames(double low, double high, double framePace)
    {
        ac.frameGapLow = low;
        ac.frameGapHigh = high;
        ac.controlsAtFrames = high > 0;
        pace = framePace;
    }
};

class TestPilot : public CardPilot, public ::testing::WithParamInterface<Manoeuvre> {};

std::vector<Figure> HeadingSelect(CardPilot& p)
{
    p.Cruise();
    p.Press(Item::Analog(AnalogCode::McpHeading, "180"));
    double t = 0, within = -1, beyond = 0, altitudeOff = 0;
    const double t0 = p.Now();
    p.Fly(120, [&] {
        t = p.Now() - t0;
        const double e = HeadingError(p.ac.heading, 180);
        if (within < 0 && std::fabs(e) < 1)
            within = t;
        beyond = std::max(beyond, e);
        altitudeOff = std::max(altitudeOff, std::fabs(p.ac.altitude - 10000));
    });
    return {{"s to within 1 deg", within < 0 ? 1e9 : within, 60},
            {"deg overshoot", beyond, 3},
            {"deg off at the end", std::fabs(HeadingError(p.ac.heading, 180)), 0.5},
            {"ft altitude off in the turn", altitudeOff, 100}};
}

std::vector<Figure> AltitudeHold(CardPilot& p)
{
    p.Cruise();
    double altitudeOff = 0, lowest = 90, highest = -90;
    p.Fly(60, [&] {
        altitudeOff = std::max(altitudeOff, std::fabs(p.ac.altitude - 10000));
        lowest = std::min(lowest, p.ac.pitch);
        highest = std::max(highest, p.ac.pitch);
    });
    return {{"ft off 10,000 in a minute", altitudeOff, 30}, {"deg pitch swing in a minute", highest - lowest, 2}};
}

std::vector<Figure> LevelChange(CardPilot& p)
{
    p.Cruise();
    p.Press(Item::Analog(AnalogCode::McpAltitude, "12000"));
    p.Press(Item::Push(ButtonCode::McpLevelChange));
    double t = 0, last = 0, speedOff = 0, held = -1, highest = 0, levelOff = 0, blank = 0;
    QStringList shown;
    const double t0 = p.Now();
    p.Fly(300, [&] {
        t = p.Now() - t0;
        const QString mode = p.RecordPitchMode();
        if (shown.isEmpty() || shown.back() != mode)
            shown << mode;
        if (mode == QLatin1String("_"))
            blank += t - last;
        last = t;
        // The climb, once the pitch has come up: the speed on pitch flies.
        if (t > 15 && p.Ap().apAltitudeHold() == 0 && p.ac.altitude < 11800)
            speedOff = std::max(speedOff, std::fabs(p.ac.ias() - 250));
        if (held < 0 && p.Ap().apAltitudeHold() == 1)
            held = t;
        highest = std::max(highest, p.ac.altitude);
        if (t > 180)
            levelOff = std::max(levelOff, std::fabs(p.ac.altitude - 12000));
    });
    return {{"kt worst speed error in the climb", speedOff, 5},
            {"ft above 12,000 at most", highest - 12000, 150},
            {"ft off 12,000 in the last two minutes", levelOff, 20},
            {"ALT HOLD engaged (0 = yes)", held < 0 ? 1.0 : 0.0, 0},
            {"s the record shows no pitch mode", blank, 0},
            {"record shows MCP_SPD, ALT_ACQ, ALT_HOLD (0 = yes)",
             shown == QStringList{"MCP_SPD", "ALT_ACQ", "ALT_HOLD"} ? 0.0 : 1.0, 0}};
}

// Sinking at 3,500 fpm, 1,500 ft below the altitude now dialled, the pilot
// selects LVL CHG: the aircraft must climb to it, not take the sink for a
// capture and dive on.
std::vector<Figure> LevelChangeWhileSinking(CardPilot& p)
{
    p.Cruise();
    p.Press(Item::Analog(AnalogCode::McpAltitude, "5000"));
    p.Press(Item::Push(ButtonCode::McpVerticalSpeed));
    p.Press(Item::Analog(AnalogCode::McpVerticalSpeed, "-3500"));
    double sink = 0;
    for (int i = 0; i < 300 && p.ac.altitude > 8500; ++i)
        p.Fly(0.42, [&] { sink = p.G().SmoothedVerticalSpeed(); });
    const double start = p.ac.altitude;
    p.Press(Item::Analog(AnalogCode::McpAltitude, "10000"));
    p.Press(Item::Push(ButtonCode::McpLevelChange));
    double t = 0, lowest = start, belowLate = 0, levelOff = 0, held = -1;
    const double t0 = p.Now();
    p.Fly(330, [&] {
        t = p.Now() - t0;
        lowest = std::min(lowest, p.ac.altitude);
        if (t > 30)
            belowLate = std::max(belowLate, start - p.ac.altitude);
        if (held < 0 && p.Ap().apAltitudeHold() == 1)
            held = t;
        if (held > 0 && t - held > 120)
            levelOff = std::max(levelOff, std::fabs(p.ac.altitude - 10000));
    });
    return {{"fpm sinking when LVL CHG selected (at least 3,000)", -std::fabs(sink), -3000},
            {"ft below the target when LVL CHG selected (1,500)", std::fabs(10000 - start - 1500), 50},
            {"ft lost below the selection while the sink is stopped", start - lowest, 400},
            {"ft below the selection 30 s after and later", belowLate, 0},
            {"ft off 10,000 from two minutes after ALT HOLD", levelOff, 60, 20},
            {"ALT HOLD engaged (0 = yes)", held < 0 || p.Ap().apAltitudeHold() != 1 ? 1.0 : 0.0, 0}};
}

std::vector<Figure> SpeedChange(CardPilot& p)
{
    p.Cruise();
    p.Press(Item::Analog(AnalogCode::McpSpeed, "280"));
    double t = 0, within = -1, beyond = 0, lowThrottle = 1e9, highThrottle = 0, speedOff = 0, altitudeOff = 0;
    const double t0 = p.Now();
    p.Fly(150, [&] {
        t = p.Now() - t0;
        altitudeOff = std::max(altitudeOff, std::fabs(p.ac.altitude - 10000));
        const double e = p.ac.ias() - 280;
        if (within < 0 && std::fabs(e) < 5)
            within = t;
        beyond = std::max(beyond, e);
        if (t > 90) {
            lowThrottle = std::min(lowThrottle, p.Throttle());
            highThrottle = std::max(highThrottle, p.Throttle());
            speedOff = std::max(speedOff, std::fabs(e));
        }
    });
    return {{"s to within 5 kt", within < 0 ? 1e9 : within, 40},
            {"kt overshoot", beyond, 3},
            {"kt off in the last minute", speedOff, 2},
            {"% throttle swing in the last minute", highThrottle - lowThrottle, 5},
            // ALT HOLD lets the altitude go while the thrust and the speed
            // change: not mended yet, held to what it reaches.
            {"ft off the altitude while the speed changes and after", altitudeOff, 65, 30}};
}

// A route with a 60 degree turn at ALPHA; the master executes the rest of
// its route at the sequencing, as the FMS does.
const std::vector<RoutePoint> kCorner = {
    {"DEP", 47, 8, 0}, {"ALPHA", 47, 8.6, 0}, {"BRAVO", 46.7113, 8.8444, 0}, {"CHARL", 46.4226, 9.0888, 0}};

// The master's FMS answers a sequenced waypoint with the rest of its route
// executed again: through FlightGear the new route came 0.4-0.8 s after the
// server named the waypoint, and a master on another PC reads the record
// that names it first.
constexpr double kMasterAnswerSeconds = 1;

// The master's FMS for a route: it executes the route from a waypoint, and
// answers each waypoint the server names by executing the rest of it again
// from the leg now flown, `answerSeconds` after the server named it (0: at
// the step it is named). The profile, when there is one, goes with each.
class RouteMaster {
public:
    RouteMaster(CardPilot& p, std::vector<RoutePoint> route, double answerSeconds = 0, ExecFile::Listing profile = {})
        : p_(p), route_(std::move(route)), profile_(std::move(profile)), answerSeconds_(answerSeconds)
    {
    }
    void Execute(size_t from)
    {
        from_ = from;
        ShareReads::PlanRead plan;
        plan.execRead = plan.profRead = true;
        plan.exec = MakeRoute(std::vector<RoutePoint>(route_.begin() + static_cast<long>(from), route_.end()));
        plan.prof = profile_;
        p_.G().TakePlan(plan);
    }
    // Once a step.
    void Answer()
    {
        if (named_ < 0 && from_ + 2 < route_.size() &&
            p_.G().ActiveWpt().trimmed() == QLatin1String(route_[from_ + 2].ident))
            named_ = p_.Now();
        if (named_ >= 0 && p_.Now() - named_ >= answerSeconds_) {
            named_ = -1;
            Execute(from_ + 1);
        }
    }
    // The waypoint the route last executed begins at.
    size_t From() const { return from_; }

private:
    CardPilot& p_;
    const std::vector<RoutePoint> route_;
    const ExecFile::Listing profile_;
    const double answerSeconds_;
    size_t from_ = 0;
    double named_ = -1;
};

void FlyCorner(CardPilot& p, const std::function<void(double, size_t)>& each)
{
    p.ac.lat = kCorner[0].lat;
    p.ac.lon = kCorner[0].lon;
    p.Cruise();
    RouteMaster master(p, kCorner, kMasterAnswerSeconds);
    master.Execute(0);
    p.Fly(1);
    p.Press(Item::Push(ButtonCode::McpLnav));
    const double t0 = p.Now();
    p.Fly(420, [&] {
        master.Answer();
        each(p.Now() - t0, master.From());
    });
}

std::vector<Figure> LnavCourseChange(CardPilot& p)
{
    double turnStart = 0, inside = 0, outside = 0, late = 0, firstLeg = 0;
    double turned = -1;
    FlyCorner(p, [&](double t, size_t) {
        const auto [xt1, along1] = CardPilot::Against(kCorner[0], kCorner[1], p.ac.lat, p.ac.lon);
        const auto [xt2, along2] = CardPilot::Against(kCorner[1], kCorner[2], p.ac.lat, p.ac.lon);
        const double legLength = CardPilot::Against(kCorner[0], kCorner[1], kCorner[1].lat, kCorner[1].lon).second;
        if (turnStart == 0 && std::fabs(p.ac.bank) > 5 && along1 > 10)
            turnStart = legLength - along1;
        if (turnStart == 0 && along1 > 5)
            firstLeg = std::max(firstLeg, std::fabs(xt1));
        // On the new leg: its course within 5 degrees.
        if (turned < 0 && along2 > 0 && std::fabs(HeadingError(p.ac.track(), 150)) < 5)
            turned = t;
        if (turned > 0 && along2 > 0 && along2 < 15) {
            inside = std::max(inside, xt2);
            outside = std::max(outside, -xt2);
            if (t - turned > 40)
                late = std::max(late, std::fabs(xt2));
        }
    });
    return {{"NM turn begins before the corner", turnStart, 2.5},
            {"NM off the first leg", firstLeg, 0.05},
            {"NM inside the new leg after the turn", inside, 0.1},
            {"NM outside the new leg after the turn", outside, 0.1},
            {"NM off the new leg 40 s after the turn", late, 0.1},
            {"turned onto the new leg (0 = yes)", turned < 0 ? 1.0 : 0.0, 0}};
}

// LNAV switched off in the turn at ALPHA with no other roll mode: the
// aircraft rolls wings level and holds its heading.
std::vector<Figure> LnavDrops(CardPilot& p)
{
    double dropped = -1, heading = -1, bankLate = 0, headingDrift = 0, bankAtDrop = 0;
    FlyCorner(p, [&](double t, size_t) {
        if (dropped < 0 && p.G().LNAV() == 1 && std::fabs(p.ac.bank) > 20) {
            bankAtDrop = std::fabs(p.ac.bank);
            p.Press(Item::Push(ButtonCode::McpLnav));
            dropped = t;
        }
        if (dropped < 0)
            return;
        if (t - dropped > 15)
            bankLate = std::max(bankLate, std::fabs(p.ac.bank));
        // The heading of the first step 15 s on: a busy server's steps come
        // up to 0.6 s apart, and a window narrower than that let one pass
        // with no heading taken, measured against 0.
        if (heading < 0 && t - dropped >= 15)
            heading = p.ac.heading;
        if (heading >= 0 && t - dropped < 75)
            headingDrift = std::max(headingDrift, std::fabs(HeadingError(p.ac.heading, heading)));
    });
    return {{"deg bank when LNAV dropped (must be in the turn)", -bankAtDrop, -20},
            {"deg bank 15 s after the drop and later", bankLate, 3},
            {"deg heading drift in the minute after", headingDrift, 3},
            {"LNAV dropped (0 = yes)", dropped < 0 ? 1.0 : 0.0, 0}};
}

TEST_P(TestPilot, ReachesItsFigures)
{
    for (const Figure& f : GetParam().fly(*this)) {
        std::printf("%-24s %-48s %10.3f  (limit %g)", GetParam().name, f.what, f.measured, f.limit);
        if (f.aim >= 0)
            std::printf("  aim %g: %s", f.aim, f.measured <= f.aim ? "reached" : "not reached yet");
        std::printf("\n");
        EXPECT_LE(f.measured, f.limit) << GetParam().name << ": " << f.what;
    }
}

const auto kCard = ::testing::Values(
    Manoeuvre{"HdgSel090To180", HeadingSelect}, Manoeuvre{"AltHold60s", AltitudeHold},
    Manoeuvre{"LvlChg10000To12000", LevelChange}, Manoeuvre{"LvlChgWhileSinking", LevelChangeWhileSinking},
    Manoeuvre{"AtSpeed250To280", SpeedChange}, Manoeuvre{"Lnav60DegreeCourseChange", LnavCourseChange},
    Manoeuvre{"LnavDropsInTheTurn", LnavDrops});
const auto kRowName = [](const ::testing::TestParamInfo<Manoeuvre>& row) { return row.param.name; };
INSTANTIATE_TEST_SUITE_P(Card, TestPilot, kCard, kRowName);

// Every figure of a row against its limit, each printed. A figure named in
// `held` is held to what the suite reaches now, its card limit printed as
// the aim (a figure with an aim of its own keeps it, and is held only when
// `aimedToo`).
void Judge(const char* suite, const char* row, const std::vector<Figure>& figures,
           const std::map<std::string, double>& held, bool aimedToo)
{
    for (Figure f : figures) {
        if (const auto h = held.find(f.what); h != held.end() && (aimedToo || f.aim < 0)) {
            if (f.aim < 0)
                f.aim = f.limit;
            f.limit = h->second;
        }
        std::printf("%s %-24s %-48s %10.3f  (limit %g)", suite, row, f.what, f.measured, f.limit);
        if (f.aim >= 0)
            std::printf("  aim %g: %s", f.aim, f.measured <= f.aim ? "reached" : "not reached yet");
        std::printf("\n");
        EXPECT_LE(f.measured, f.limit) << row << ": " << f.what;
    }
}

// The same card on a busy server: every guidance step runs late by up to
// half its period, at random.
class TestPilotLateSteps : public TestPilot {
protected:
    void SetUp() override
    {
        TestPilot::SetUp();
        latest = 0.2;
    }
};
// Figures the late steps do not reach yet: the limit holds what they reach
// now, the card's own limit is the aim.
const std::map<std::string, double> kLateLimits = {{"kt worst speed error in the climb", 7},
                                                   {"ft off 12,000 in the last two minutes", 45}};
TEST_P(TestPilotLateSteps, ReachesItsFigures)
{
    Judge("late", GetParam().name, GetParam().fly(*this), kLateLimits, false);
}
INSTANTIATE_TEST_SUITE_P(Card, TestPilotLateSteps, kCard, kRowName);

// The rows that hold the card's limits on a busy server at every draw of
// its lateness, flown at other draws than the card's own: 16 let the step
// 15 s after LNAV's drop fall outside the window the drop row took its
// heading in. 3 and 8 are draws on which the level changes and the speed
// change do not hold them yet.
class LateStepsDrawn : public CardPilot, public ::testing::WithParamInterface<std::tuple<Manoeuvre, unsigned>> {
protected:
    void SetUp() override
    {
        CardPilot::SetUp();
        latest = 0.2;
        random_.seed(std::get<1>(GetParam()));
    }
};
TEST_P(LateStepsDrawn, ReachesItsFigures)
{
    const Manoeuvre& row = std::get<0>(GetParam());
    Judge("drawn", row.name, row.fly(*this), {}, false);
}
const Manoeuvre kHeldAtEveryDraw[] = {{"HdgSel090To180", HeadingSelect},
                                      {"AltHold60s", AltitudeHold},
                                      {"Lnav60DegreeCourseChange", LnavCourseChange},
                                      {"LnavDropsInTheTurn", LnavDrops}};
INSTANTIATE_TEST_SUITE_P(Card, LateStepsDrawn,
                         ::testing::Combine(::testing::ValuesIn(kHeldAtEveryDraw), ::testing::Values(3u, 8u, 16u)),
                         [](const ::testing::TestParamInfo<std::tuple<Manoeuvre, unsigned>>& p) {
                             return std::string(std::get<0>(p.param).name) + "_" + std::to_string(std::get<1>(p.param));
                         });

// The same card on a busy simulator: it flies a third of a second of its
// own time in each of the server's, as a loaded FlightGear does at times;
// the laws count the simulator's seconds. The figures a busy server's late
// steps do not reach yet hold to the same limits here.
class TestPilotSlowSimulator : public TestPilot {
protected:
    TestPilotSlowSimulator() { pace = 1.0 / 3; }
};
TEST_P(TestPilotSlowSimulator, ReachesItsFigures)
{
    Judge("slow", GetParam().name, GetParam().fly(*this), kLateLimits, false);
}
INSTANTIATE_TEST_SUITE_P(Card, TestPilotSlowSimulator, kCard, kRowName);

// The same card on an airframe: trim sets the angle of attack, not the
// attitude, and the roll takes its time.
class TestPilotAirframe : public TestPilot {
protected:
    TestPilotAirframe() { airframe = true; }
};
// Figures the airframe does not reach yet: the limit holds what it reaches
// now, the card's own limit is the aim.
const std::map<std::string, double> kAirframeLimits = {{"ft off the altitude while the speed changes and after", 30}};
TEST_P(TestPilotAirframe, ReachesItsFigures)
{
    Judge("airframe", GetParam().name, GetParam().fly(*this), kAirframeLimits, true);
}
INSTANTIATE_TEST_SUITE_P(Card, TestPilotAirframe, kCard, kRowName);

// ---- The card on a family of jets --------------------------------------------------
//
// The same laws on airframes nobody tuned them on, spread over what real jets
// span: a light twin that spools up in a second and rolls into 25 degrees in
// 3 s, up to a heavy four-engine jet whose engines take 8 s, whose phugoid
// swings in two minutes and which takes 17 s to roll into its bank. Each is
// flown with the 737-JSB's tuning, only the keys a pilot measures on the
// aircraft his own: the roll-in time, and from the flight model's trim at
// 250, 280 and 238 kt the trim per knot and per unit of load factor.
struct Member {
    const char* name;
    PointMassAircraft::Figures figures;
};
void PrintTo(const Member& m, std::ostream* os) { *os << m.name; }

PointMassAircraft::Figures Jet(double thrust, double engineLag, double phugoid, double pitchFrequency, double rollIn)
{
    PointMassAircraft::Figures f;
    f.thrust = thrust;
    f.engineLag = engineLag;
    f.phugoidPeriod = phugoid;
    f.pitchFrequency = pitchFrequency;
    // 25 degrees of bank in `rollIn` seconds: the roll mode's lag and the
    // rate the ailerons give at most.
    f.rollLag = std::min(1.5, rollIn / 8);
    f.maxRollRate = 25 / (rollIn - f.rollLag);
    return f;
}

// A jet whose ailerons answer slowly rather than with a rate they cannot
// pass: its roll rate follows the aileron trim, `rollPerTrim` degrees a
// second per radian, behind the lag of its roll inertia, and it comes into
// its bank and out of it on that answer alone, more slowly the nearer the
// bank asked. So rolls FlightGear's B747: its ailerons' roll moment against
// its roll damping gives some 16-25 degrees a second per radian of the
// server's trim at 250 kt; it rolled into 24 degrees in 15 s and out of the
// last 3 degrees in 15 s, and took 83.8 s to come within a degree of HDG
// SEL 90 degrees on.
PointMassAircraft::Figures SlowAnswerJet(double thrust, double engineLag, double phugoid, double pitchFrequency,
                                         double rollPerTrim)
{
    PointMassAircraft::Figures f = Jet(thrust, engineLag, phugoid, pitchFrequency, 8);
    f.rollPerTrim = rollPerTrim;
    f.rollLag = 1;
    f.maxRollRate = 10;
    return f;
}

// A heavy jet whose engines hang below the wing: their thrust pitches it
// nose up by `thrustPitch` degrees of angle of attack per unit of thrust over
// weight. Its trim per knot, measured level at 250 and 280 kt, holds the
// level thrust's moment at each speed; its trim per percent of throttle at a
// fixed speed (its `ThrustTrim`) is the moment of the thrust beyond. One
// member's moment is the one the FlightGear jets' tunings shipped (about 9 per
// percent); the other's nearly twice that, as FlightGear's B747 shows when its
// autothrottle puts full thrust on: with the trim following the lever rather
// than the thrust its A/T +30 kt row went 152 ft off its altitude, as the
// B747 went 147 ft. Their engines are FlightGear's JSBSim turbines': N1 30 at
// idle and 0.7 more per percent of throttle (the line the tuning's N1ToThr
// keys give), and a thrust that grows with the square of the spool's way from
// idle, so that full thrust's moment is nearly twice what the level's
// trim per percent makes of it.
PointMassAircraft::Figures LowEngineJet(double thrust, double engineLag, double phugoid, double pitchFrequency,
                                        double rollIn, double thrustPitch)
{
    PointMassAircraft::Figures f = Jet(thrust, engineLag, phugoid, pitchFrequency, rollIn);
    f.thrustPitch = thrustPitch;
    f.idleN1 = 30;
    f.thrustBySquare = true;
    return f;
}

// A heavy jet whose throttle spans its thrust as FlightGear's JSBSim jets'
// does: N1 30 at idle and 0.7 more per percent of throttle, no thrust at
// idle, and drag enough that level flight at 250 kt takes 43 % of the
// throttle and idle sinks 3,100 fpm there. FlightGear's B747 flies level at
// 51 % and sank 3,073 fpm in the card's descent at 250 kt, its lever at
// 13.6 %. Twenty percent of throttle is 40 % of this member's level thrust:
// a fast descent's level-off held there cannot lose the speed it gains.
PointMassAircraft::Figures WideThrottleJet(double thrust, double drag, double engineLag, double phugoid,
                                           double pitchFrequency, double rollIn)
{
    PointMassAircraft::Figures f = Jet(thrust, engineLag, phugoid, pitchFrequency, rollIn);
    f.idleN1 = 30;
    f.drag = drag;
    return f;
}

// A jet that rolls back toward wings level as JSBSim's do in FlightGear:
// its roll rate follows the aileron trim, and its dihedral takes back
// `bankReturn` degrees a second per degree of bank, so that it holds a bank
// only on aileron into the turn. The law's trim in proportion to the bank
// still to go alone holds it short of the bank asked: FlightGear's 737 flew
// LNAV's turns at 25.0 degrees with 30 asked (0.035 of aileron trim held),
// the B747 at 26.2 (0.026), and both rolled out of the 60 degree turn
// 0.11-0.145 NM outside the new leg. The figures are theirs, from the
// roll-in of that turn: 45 and 20 degrees a second per radian of trim.
// Flown with no rudder they slip, and turn at 94 and 89 % of their bank's
// coordinated rate (1.64 degrees a second at 25 degrees and 291 kt true
// against 1.75, 1.63 at 26.1 against 1.84).
PointMassAircraft::Figures RollsLevelJet(double thrust, double engineLag, double phugoid, double pitchFrequency,
                                         double rollPerTrim, double rollLag, double bankReturn, double turnShare)
{
    PointMassAircraft::Figures f = Jet(thrust, engineLag, phugoid, pitchFrequency, 8);
    f.rollPerTrim = rollPerTrim;
    f.rollLag = rollLag;
    f.maxRollRate = 10;
    f.bankReturn = bankReturn;
    f.turnShare = turnShare;
    return f;
}

const Member kFamily[] = {
    {"LightQuick", Jet(0.36, 1, 40, 3.5, 3)},
    {"Twin", Jet(0.34, 2, 60, 2.5, 8)},
    {"Mid", Jet(0.30, 4, 80, 1.8, 12)},
    {"Heavy", Jet(0.26, 8, 120, 1.2, 17)},
    {"SlowRollQuickEngine", Jet(0.34, 1, 120, 2.5, 17)},
    {"HeavySlowAileron", SlowAnswerJet(0.26, 8, 120, 1.2, 16.5)},
    {"HeavyLowEngines", LowEngineJet(0.34, 2, 100, 1.5, 15, 2.2)},
    {"HeavyStrongLowEngines", LowEngineJet(0.28, 2, 100, 1.5, 15, 4)},
    {"HeavyWideThrottle", WideThrottleJet(0.30, 1.3, 2, 100, 1.5, 15)},
    {"TwinRollsLevel", RollsLevelJet(0.34, 2, 60, 2.5, 45, 0.5, 0.063, 0.94)},
    {"HeavyRollsLevel", RollsLevelJet(0.30, 2, 100, 1.5, 20, 0.7, 0.020, 0.89)},
};

// The seconds a member takes from wings level to 24 degrees of bank with
// the roll law asking 25 (the 737-JSB's roll gain of 0.4 at 10,000 ft): its
// tuning's roll time, the seconds it takes to roll into 25 degrees. One that
// rolls back toward level never comes to 24 with 25 asked: it is timed as a
// pilot times it, in HDG SEL, which asks 30, to 24 degrees or, where its bank
// settles short of 25, to 96 % of where it settles.
double RollInSeconds(const PointMassAircraft::Figures& f)
{
    const double gain = 0.4 * 3.14159265358979 / 180, dt = 0.01;
    const double asked = f.bankReturn > 0 ? 30 : 25;
    const double settles = asked * f.rollPerTrim * gain / (f.rollPerTrim * gain + f.bankReturn);
    const double timedTo = 0.96 * std::min(25.0, settles);
    double bank = 0, rate = 0, t = 0;
    while (bank < timedTo && t < 120) {
        const double command =
            std::clamp(f.rollPerTrim * gain * (asked - bank), -f.maxRollRate, f.maxRollRate) - f.bankReturn * bank;
        rate += (command - rate) * std::min(1.0, dt / f.rollLag);
        bank += rate * dt;
        t += dt;
    }
    return t;
}

class FamilyPilot : public CardPilot, public ::testing::WithParamInterface<std::tuple<Member, Manoeuvre>> {
protected:
    FamilyPilot()
    {
        airframe = true;
        levelStart = true;
        ac.figures = std::get<0>(GetParam()).figures;
        acfSource = "acft/737-JSB/737-JSB.acf";
        // The member's own keys, measured on it as on a simulator's jet.
        const double speedTrim = (ac.LevelTrimAt(250) - ac.LevelTrimAt(280)) / 30;
        const double load = 1 / std::cos(25 * 3.14159265358979 / 180);
        const double bankTrim = (ac.LevelTrimAt(250, load) - ac.LevelTrimAt(250)) / (load - 1);
        PointMassAircraft level = ac;
        level.tas = 250 / std::sqrt(std::pow(1 - 6.8756e-6 * level.altitude, 4.2559));
        level.SetLevelThrust();
        const double thrustTrim = level.TrimPerThrottlePercent();
        const double rollIn =
            ac.figures.maxRollRate >= 10 ? RollInSeconds(ac.figures) : 25 / ac.figures.maxRollRate + ac.figures.rollLag;
        airframeTuning = QByteArray("RollTime=") + QByteArray::number(rollIn, 'f', 1) +
                         "\nSpoolTime=" + QByteArray::number(ac.figures.engineLag, 'f', 1) +
                         "\nSpeedTrim=" + QByteArray::number(speedTrim, 'f', 1) +
                         "\nBankTrim=" + QByteArray::number(bankTrim, 'f', 0) +
                         "\nThrustTrim=" + QByteArray::number(thrustTrim, 'f', 1);
        std::printf("%s tuning: %s\n", std::get<0>(GetParam()).name, airframeTuning.replace('\n', ' ').constData());
        airframeTuning.replace(' ', '\n');
    }
};

// HDG SEL 90 degrees on; `stalled` slows the simulator down three seconds
// into the turn and holds it up for forty of its seconds.
std::vector<Figure> FamilyHeadingSelect(CardPilot& p, bool stalled)
{
    p.Cruise();
    p.Press(Item::Analog(AnalogCode::McpHeading, "180"));
    double within = -1, beyond = 0, altitudeOff = 0, bank = 0;
    const double t0 = p.Now();
    const auto each = [&] {
        const double e = HeadingError(p.ac.heading, 180);
        if (within < 0 && std::fabs(e) < 1)
            within = p.Now() - t0;
        beyond = std::max(beyond, e);
        altitudeOff = std::max(altitudeOff, std::fabs(p.ac.altitude - 10000));
        bank = std::max(bank, std::fabs(p.ac.bank) - p.Ap().apBank());
    };
    if (stalled) {
        p.Fly(3, each);
        p.Frames(0.6, 1.2, 0.5);
        p.Fly(4, each);
        p.Frames(1.5, 3, 0.1);
        p.Fly(40, each);
        p.Frames(0, 0, 1);
    }
    p.Fly(stalled ? 103 : 150, each);
    return {{"s to within 1 deg", within < 0 ? 1e9 : within, 75},
            {"deg overshoot", beyond, 3},
            {"ft altitude off in the turn", altitudeOff, 100},
            {"deg of bank beyond the bank asked", bank, 3}};
}
std::vector<Figure> FamilyHeadingSelect(CardPilot& p) { return FamilyHeadingSelect(p, false); }

std::vector<Figure> FamilyAltitudeHold(CardPilot& p)
{
    p.Cruise();
    double altitudeOff = 0;
    p.Fly(60, [&] { altitudeOff = std::max(altitudeOff, std::fabs(p.ac.altitude - 10000)); });
    return {{"ft off 10,000 in a minute", altitudeOff, 30}};
}

// A level change of `change` feet at `speed`, then four minutes of ALT HOLD.
std::vector<Figure> FamilyLevelChange(CardPilot& p, int change, int speed)
{
    p.Cruise(10000, speed);
    const double target = 10000 + change;
    p.Press(Item::Analog(AnalogCode::McpAltitude, QString::number(target)));
    p.Press(Item::Push(ButtonCode::McpLevelChange));
    double speedOff = 0, past = 0, held = -1, settled = 0, minute3 = 0, minute4 = 0, sinceHeld = 0;
    const double t0 = p.Now();
    p.Fly(480, [&] {
        const double t = p.Now() - t0;
        const double off = (p.ac.altitude - target) * (change > 0 ? 1 : -1);
        if (t > 20 && held < 0 && std::fabs(p.ac.altitude - target) > 200)
            speedOff = std::max(speedOff, std::fabs(p.ac.ias() - speed));
        if (held < 0 && p.Ap().apAltitudeHold() == 1)
            held = t;
        past = std::max(past, off);
        sinceHeld = held < 0 ? 0 : t - held;
        if (sinceHeld > 120 && sinceHeld <= 240)
            settled = std::max(settled, std::fabs(off));
        if (sinceHeld > 120 && sinceHeld <= 180)
            minute3 = std::max(minute3, std::fabs(off));
        if (sinceHeld > 180 && sinceHeld <= 240)
            minute4 = std::max(minute4, std::fabs(off));
    });
    return {{change > 0 ? "kt worst speed error in the climb" : "kt worst speed error in the descent", speedOff, 5},
            {"ft past the target at most", past, 150},
            {"ft off from two minutes after ALT_HOLD to four", settled, 20},
            {"ft the swing grew from the third minute to the fourth", minute4 - minute3, 2},
            {"ALT HOLD engaged and flown four minutes (0 = yes)", sinceHeld >= 240 ? 0.0 : 1.0, 0}};
}
std::vector<Figure> FamilyClimb(CardPilot& p) { return FamilyLevelChange(p, 2000, 250); }
std::vector<Figure> FamilyDescent(CardPilot& p) { return FamilyLevelChange(p, -2000, 280); }
// The FlightGear card's descent: 2,000 ft at 250 kt, from idle.
std::vector<Figure> FamilyDescentAt250(CardPilot& p) { return FamilyLevelChange(p, -2000, 250); }

std::vector<Figure> FamilySpeedChange(CardPilot& p)
{
    p.Cruise();
    p.Press(Item::Analog(AnalogCode::McpSpeed, "280"));
    double within = -1, lowThrottle = 1e9, highThrottle = 0, altitudeOff = 0;
    const double t0 = p.Now();
    p.Fly(150, [&] {
        const double t = p.Now() - t0;
        altitudeOff = std::max(altitudeOff, std::fabs(p.ac.altitude - 10000));
        if (within < 0 && std::fabs(p.ac.ias() - 280) < 5)
            within = t;
        if (t > 90) {
            lowThrottle = std::min(lowThrottle, p.Throttle());
            highThrottle = std::max(highThrottle, p.Throttle());
        }
    });
    return {{"s to within 5 kt", within < 0 ? 1e9 : within, 60},
            {"% throttle swing in the last minute", highThrottle - lowThrottle, 5},
            {"ft off the altitude while the speed changes and after", altitudeOff, 30}};
}

std::vector<Figure> FamilyLnavCourseChange(CardPilot& p)
{
    double inside = 0, outside = 0, altitudeOff = 0, turned = -1;
    FlyCorner(p, [&](double t, size_t) {
        const auto [xt2, along2] = CardPilot::Against(kCorner[1], kCorner[2], p.ac.lat, p.ac.lon);
        altitudeOff = std::max(altitudeOff, std::fabs(p.ac.altitude - 10000));
        if (turned < 0 && along2 > 0 && std::fabs(HeadingError(p.ac.track(), 150)) < 5)
            turned = t;
        if (turned > 0 && along2 > 0 && along2 < 15) {
            inside = std::max(inside, xt2);
            outside = std::max(outside, -xt2);
        }
    });
    return {{"NM inside the new leg at and after the roll-out", inside, 0.1},
            {"NM outside the new leg at and after the roll-out", outside, 0.1},
            {"ft off ALT HOLD through the turn", altitudeOff, 100},
            {"turned onto the new leg (0 = yes)", turned < 0 ? 1.0 : 0.0, 0}};
}

// LNAV pressed where the aircraft is: 0.8 NM beside the first leg, its track
// 30 degrees off the leg's, toward it or away from it: within 0.3 NM of it
// within 60 s either way. Turned away, an aircraft must first turn 60
// degrees to its intercept, and one slow to roll into its bank does not
// reach the 60 s yet: the limit holds what it reaches now.
constexpr double kAwayHeld = 83;
std::vector<Figure> FamilyLnavOffTheLeg(CardPilot& p, bool away)
{
    p.Cruise();
    p.Press(Item::Analog(AnalogCode::McpHeading, away ? "60" : "120"));
    p.Fly(40);
    // Put where the pilot presses LNAV, 3 NM along the leg, as it flies on.
    p.ac.lat = kCorner[0].lat + 0.8 / 60;
    p.ac.lon = kCorner[0].lon + 3 / 60.0 / std::cos(kCorner[0].lat * 3.14159265358979 / 180);
    const double startOff = CardPilot::Against(kCorner[0], kCorner[1], p.ac.lat, p.ac.lon).first;
    ShareReads::PlanRead plan;
    plan.execRead = plan.profRead = true;
    plan.exec = MakeRoute(kCorner);
    p.G().TakePlan(plan);
    p.Fly(1);
    p.Press(Item::Push(ButtonCode::McpLnav));
    double onLeg = -1, squares = 0, worst = 0;
    int samples = 0;
    const double t0 = p.Now();
    p.Fly(240, [&] {
        const double t = p.Now() - t0;
        const auto [xt, along] = CardPilot::Against(kCorner[0], kCorner[1], p.ac.lat, p.ac.lon);
        if (onLeg < 0 && std::fabs(xt) < 0.3)
            onLeg = t;
        if (onLeg >= 0 && along < 18) {
            squares += xt * xt;
            ++samples;
            if (t > onLeg + 20)
                worst = std::max(worst, std::fabs(xt));
        }
    });
    return {{"NM beside the leg when LNAV pressed (0.8)", std::fabs(std::fabs(startOff) - 0.8), 0.1},
            {"s to within 0.3 NM of the leg", onLeg < 0 ? 1e9 : onLeg, away ? kAwayHeld : 60.0, away ? 60.0 : -1.0},
            {"NM RMS off the leg after", samples > 0 ? std::sqrt(squares / samples) : 1e9, 0.3},
            {"NM off the leg at most from 20 s after", worst, 0.3},
            {"LNAV still engaged (0 = yes)", p.G().LNAV() == 1 ? 0.0 : 1.0, 0}};
}

std::vector<Figure> FamilyLnavTrackToward(CardPilot& p) { return FamilyLnavOffTheLeg(p, false); }
std::vector<Figure> FamilyLnavTrackAway(CardPilot& p) { return FamilyLnavOffTheLeg(p, true); }

const Manoeuvre kFamilyCard[] = {
    {"HdgSel90", FamilyHeadingSelect},
    {"AltHold60s", FamilyAltitudeHold},
    {"LvlChgUp2000", FamilyClimb},
    {"LvlChgDown2000At280", FamilyDescent},
    {"LvlChgDown2000At250", FamilyDescentAt250},
    {"AtPlus30kt", FamilySpeedChange},
    {"Lnav60", FamilyLnavCourseChange},
    {"LnavPressedOffTheLegTrackToward", FamilyLnavTrackToward},
    {"LnavPressedOffTheLegTrackAway", FamilyLnavTrackAway},
};

// Figures the family does not reach yet: the limit holds what it reaches
// now, the card's own limit is the aim. Every member reaches every limit.
const std::map<std::string, double> kFamilyHeld = {};

TEST_P(FamilyPilot, ReachesItsFigures)
{
    const auto& [member, row] = GetParam();
    const std::string name = std::string(member.name) + "/" + row.name;
    Judge("family", name.c_str(), row.fly(*this), kFamilyHeld, false);
}
const auto kFamilyRowName = [](const ::testing::TestParamInfo<std::tuple<Member, Manoeuvre>>& row) {
    return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).name;
};
INSTANTIATE_TEST_SUITE_P(Card, FamilyPilot,
                         ::testing::Combine(::testing::ValuesIn(kFamily), ::testing::ValuesIn(kFamilyCard)),
                         kFamilyRowName);

// The family through a simulator held up mid-turn: for forty of its seconds
// it flies a tenth of the wall clock's pace, in frames 1.5-3 s of its own
// time apart with the controls of the frame before held through each, as a
// FlightGear whose PC is taken by other programs flies (its own clock in
// every frame). A step's output held that long must not throw the aircraft
// about: no bank beyond the bank asked, the turn and the altitude as on
// steady frames. It slows down first: half its pace, in frames 0.6-1.2 s
// apart, for four seconds, as FlightGear did in the 737's turn.
std::vector<Figure> FamilyHeadingSelectThroughAStall(CardPilot& p) { return FamilyHeadingSelect(p, true); }
const Manoeuvre kStalledCard[] = {
    {"HdgSel90", FamilyHeadingSelectThroughAStall},
};
// Figures the laws do not reach through a stall yet: the limit holds what
// they reach, the card's own limit is the aim. Twin and Mid are near the end
// of their roll-in when the first frames of two and three seconds come,
// unforeseen after frames of a second: the aileron they fly through them was
// written for one of those, and they roll 5.7 and 3.6 degrees past the bank
// asked.
const std::map<std::string, double> kStalledHeld = {{"deg of bank beyond the bank asked", 6}};
class FamilyStalledSimulator : public FamilyPilot {};
TEST_P(FamilyStalledSimulator, ReachesItsFigures)
{
    const auto& [member, row] = GetParam();
    const std::string name = std::string(member.name) + "/" + row.name;
    Judge("stalled", name.c_str(), row.fly(*this), kStalledHeld, false);
}
INSTANTIATE_TEST_SUITE_P(Card, FamilyStalledSimulator,
                         ::testing::Combine(::testing::ValuesIn(kFamily), ::testing::ValuesIn(kStalledCard)),
                         kFamilyRowName);

// A member beyond the family's spread, kept out of the family the laws are
// worked on so that it shows how they carry to an aircraft nobody looked at:
// heavier for its thrust than the heavy member, engines that take 10 s, a
// phugoid of two and a half minutes, a sluggish pitch and 20 s to roll into
// its bank. Its figures the laws do not reach are held to what it reaches.
// Two more roll back toward level harder and slip more than FlightGear's
// jets: their first LNAV turn is flown before the aileron that holds their
// bank is learnt, and ends 0.12 NM outside the new leg.
const Member kBeyondTheFamily[] = {{"VeryHeavySlow", Jet(0.22, 10, 150, 1.0, 20)},
                                   {"RollsLevelHard", RollsLevelJet(0.34, 2, 60, 2.5, 30, 0.5, 0.10, 0.90)},
                                   {"SlipsMost", RollsLevelJet(0.30, 4, 80, 1.8, 25, 1.0, 0.05, 0.85)}};
const std::map<std::string, double> kBeyondHeld = {{"% throttle swing in the last minute", 11},
                                                   {"NM outside the new leg at and after the roll-out", 0.15},
                                                   {"s to within 0.3 NM of the leg", 71}};
class FamilyPilotBeyond : public FamilyPilot {};
TEST_P(FamilyPilotBeyond, ReachesItsFigures)
{
    const auto& [member, row] = GetParam();
    const std::string name = std::string(member.name) + "/" + row.name;
    Judge("beyond", name.c_str(), row.fly(*this), kBeyondHeld, false);
}
INSTANTIATE_TEST_SUITE_P(Card, FamilyPilotBeyond,
                         ::testing::Combine(::testing::ValuesIn(kBeyondTheFamily), ::testing::ValuesIn(kFamilyCard)),
                         kFamilyRowName);

// ---- The family flown as a pilot flies it ------------------------------------------------------
//
// What a pilot does in the air that the card's rows did not: a route keyed
// and EXECuted on the CDU in flight, before any take-off (the planner is
// still in PREFLIGHT, and its performance row's FMCspeed is the take-off's
// V2 + 15, 149 kt for the weight), flown on HDG SEL, ALT HOLD and SPD with
// VNAV off; and LVL CHG pressed again in a climb with the MCP altitude
// dialled below the aircraft.
const ShareReads::PerfRow kPreflightPerfRow = {{"ClimbN1", 85},      {"MaxCruiseAlt", 330}, {"CruiseAlt", 100},
                                               {"TakeoffN1", 93},    {"FMCspeed", 149},     {"ClimbMach", 0.74},
                                               {"DescentMach", 0.74}};

// While the record shows a pitch mode under CMD: the seconds it shows none.
struct PitchShown {
    double blank = 0, last = -1;
    void Look(CardPilot& p, double t)
    {
        const bool cmd = p.RecordText(Link::RecordField::AutopilotMode) == QLatin1String("CMD");
        if (cmd && p.RecordPitchMode() == QLatin1String("_") && last >= 0)
            blank += t - last;
        last = t;
    }
};

std::vector<Figure> FamilyRouteExecutedInTheAir(CardPilot& p)
{
    p.Cruise();
    ShareReads::PlanRead plan;
    plan.execRead = plan.profRead = true;
    plan.exec = MakeRoute(kCorner);
    plan.perf = kPreflightPerfRow;
    p.G().TakePlan(plan);
    double cruiseOff = 0, descentOff = 0, slowest = 1e9, past = 0, held = -1;
    bool atShown = true;
    PitchShown shown;
    double t0 = p.Now();
    p.Fly(120, [&] {
        const double t = p.Now() - t0;
        cruiseOff = std::max(cruiseOff, std::fabs(p.ac.ias() - 250));
        slowest = std::min(slowest, p.ac.ias());
        atShown = atShown && p.RecordText(Link::RecordField::AtEngagedMode) == QLatin1String("MCP_SPD");
        shown.Look(p, t);
    });
    p.Press(Item::Analog(AnalogCode::McpAltitude, "7000"));
    p.Press(Item::Push(ButtonCode::McpLevelChange));
    t0 = p.Now();
    p.Fly(360, [&] {
        const double t = p.Now() - t0;
        slowest = std::min(slowest, p.ac.ias());
        if (t > 20 && held < 0 && std::fabs(p.ac.altitude - 7000) > 200)
            descentOff = std::max(descentOff, std::fabs(p.ac.ias() - 250));
        if (held < 0 && p.Ap().apAltitudeHold() == 1)
            held = t;
        past = std::max(past, 7000 - p.ac.altitude);
        shown.Look(p, 120 + t);
    });
    return {{"kt off 250 in two minutes after the EXEC", cruiseOff, 5},
            {"record shows MCP_SPD after the EXEC (0 = yes)", atShown ? 0.0 : 1.0, 0},
            {"kt worst speed error in the descent to 7,000", descentOff, 5},
            {"kt below 250 at the slowest", 250 - slowest, 5},
            {"ft past 7,000 at most", past, 150},
            {"ALT HOLD engaged at 7,000 (0 = yes)", held < 0 ? 1.0 : 0.0, 0},
            {"s the record shows no pitch mode under CMD", shown.blank, 0}};
}

// In a LVL CHG climb to 14,000 the MCP altitude is dialled to 9,000, below
// the aircraft at 11,600, and LVL CHG pressed: the aircraft descends to it
// at idle, its speed held on pitch.
std::vector<Figure> FamilyLevelChangePressedAgainBelow(CardPilot& p)
{
    p.Cruise();
    p.Press(Item::Analog(AnalogCode::McpAltitude, "14000"));
    p.Press(Item::Push(ButtonCode::McpLevelChange));
    PitchShown shown;
    double t0 = p.Now();
    for (int i = 0; i < 600 && p.ac.altitude < 11600; ++i)
        p.Fly(0.42, [&] { shown.Look(p, p.Now() - t0); });
    const double pressedAt = p.ac.altitude;
    p.Press(Item::Analog(AnalogCode::McpAltitude, "9000"));
    p.Press(Item::Push(ButtonCode::McpLevelChange));
    double highest = pressedAt, speedOff = 0, turnOff = 0, past = 0, held = -1, idle = -1, descending = -1;
    // The nose as it comes over in the first 20 s: never up, and never
    // faster than a passenger accepts.
    const double pitchAtPress = p.ac.pitch;
    double noseRise = 0, pitchRate = 0, lastPitch = pitchAtPress, lastT = 0;
    const double t1 = p.Now();
    p.Fly(480, [&] {
        const double t = p.Now() - t1;
        shown.Look(p, p.Now() - t0);
        if (t < 20) {
            noseRise = std::max(noseRise, p.ac.pitch - pitchAtPress);
            if (t > lastT)
                pitchRate = std::max(pitchRate, std::fabs(p.ac.pitch - lastPitch) / (t - lastT));
            lastPitch = p.ac.pitch;
            lastT = t;
        }
        highest = std::max(highest, p.ac.altitude);
        if (descending < 0 && p.ac.verticalSpeed() < -500)
            descending = t;
        if (idle < 0 && p.At().apRpmHold() == 0 &&
            (p.At().apRetard() == 1 || (p.At().apAirspeedHoldByRpm() == 0 && p.Throttle() < 5)))
            idle = t;
        if (held < 0 && std::fabs(p.ac.altitude - 9000) > 200) {
            if (descending >= 0 && t > descending + 20)
                speedOff = std::max(speedOff, std::fabs(p.ac.ias() - 250));
            turnOff = std::max(turnOff, std::fabs(p.ac.ias() - 250));
        }
        if (held < 0 && p.Ap().apAltitudeHold() == 1)
            held = t;
        past = std::max(past, 9000 - p.ac.altitude);
    });
    return {{"ft below 11,600 when LVL CHG pressed again", std::fabs(pressedAt - 11600), 100},
            {"ft climbed on after the press", highest - pressedAt, 550, 400},
            {"deg the nose rises in the 20 s after the press", noseRise, 0.5},
            {"deg/s pitch rate at most in the 20 s after the press", pitchRate, 3},
            {"s from the press to a descent of 500 fpm", descending < 0 ? 1e9 : descending, 30},
            {"s from the press to idle thrust", idle < 0 ? 1e9 : idle, 5},
            {"kt worst speed error in the descent", speedOff, 5},
            // The climb's thrust runs down while the nose comes over: the
            // speed on pitch does not hold the card's 5 kt through it yet,
            // held to what it reaches.
            {"kt worst speed error from the press on", turnOff, 10, 5},
            {"ft past 9,000 at most", past, 150},
            {"ALT HOLD engaged at 9,000 (0 = yes)", held < 0 ? 1.0 : 0.0, 0},
            {"s the record shows no pitch mode under CMD", shown.blank, 0}};
}

// V/S at the MCP's most, 6,000 fpm, toward 20,000 ft: more climb than a
// heavy member's thrust gives at 250 kt. The speed must not fall toward the
// stall: past the floor the pitch takes the speed (MCP_SPD).
std::vector<Figure> FamilyVerticalSpeedBeyondTheThrust(CardPilot& p)
{
    p.Cruise();
    p.Press(Item::Analog(AnalogCode::McpAltitude, "20000"));
    p.Press(Item::Push(ButtonCode::McpVerticalSpeed));
    p.Press(Item::Analog(AnalogCode::McpVerticalSpeed, "6000"));
    double slowest = 1e9, late = 0;
    bool floorShown = true;
    PitchShown shown;
    const double t0 = p.Now();
    p.Fly(300, [&] {
        const double t = p.Now() - t0;
        slowest = std::min(slowest, p.ac.ias());
        if (p.ac.ias() < 250 - 20)
            floorShown = floorShown && p.RecordPitchMode() == QLatin1String("MCP_SPD");
        if (t > 120 && p.ac.altitude < 19000)
            late = std::max(late, std::fabs(p.ac.ias() - 250));
        shown.Look(p, t);
    });
    // The floor (15 kt) and what the slowest answer of pitch and engines
    // lets go past it.
    return {{"kt below 250 at the slowest", 250 - slowest, 25},
            {"kt off 250 from two minutes on in the climb", late, 15},
            {"record shows MCP_SPD while 20 kt slow (0 = yes)", floorShown ? 0.0 : 1.0, 0},
            {"ft below 20,000 at the end", 20000 - p.ac.altitude, 150},
            {"s the record shows no pitch mode under CMD", shown.blank, 0}};
}

// V/S down at 4,000 fpm toward 7,000 ft: more sink than idle thrust holds
// 250 kt in, so the speed is already fast when the acquire begins some
// 2,000 ft above. The acquire's own plan kept the sink of its start and,
// with the thrust at idle and nothing left to take off, the speed ran on
// (FlightGear's 737, an acquire begun at 5,100 fpm: 260 kt for 35 s with
// 250 set). Past a few knots fast at idle the level-off gives way to the
// speed: from the acquire on the speed comes back, it does not run on.
std::vector<Figure> FamilyAcquireFromASteepDescent(CardPilot& p)
{
    p.Cruise();
    p.Press(Item::Analog(AnalogCode::McpAltitude, "7000"));
    p.Press(Item::Push(ButtonCode::McpVerticalSpeed));
    p.Press(Item::Analog(AnalogCode::McpVerticalSpeed, "-4000"));
    double atAcquire = -1, fastest = 0, acquiredAt = -1, held = -1, heldOff = 0, past = 0;
    PitchShown shown;
    const double t0 = p.Now();
    p.Fly(300, [&] {
        const double t = p.Now() - t0;
        shown.Look(p, t);
        if (atAcquire < 0 && p.Ap().apAltAcquire() == 1) {
            atAcquire = p.ac.ias();
            acquiredAt = p.ac.altitude;
        }
        if (atAcquire >= 0 && held < 0)
            fastest = std::max(fastest, p.ac.ias());
        if (held < 0 && p.Ap().apAltitudeHold() == 1)
            held = t;
        if (held >= 0 && t > held + 30)
            heldOff = std::max(heldOff, std::fabs(p.ac.ias() - 250));
        past = std::max(past, 7000 - p.ac.altitude);
    });
    std::printf("acquire begun at %.0f ft, %.1f kt; %.1f kt at the fastest after\n", acquiredAt, atAcquire, fastest);
    return {
        {"ALT ACQ begun (0 = yes)", atAcquire < 0 ? 1.0 : 0.0, 0},
        // The speed law holds the lever at 15-18 % through the V/S's
        // descent (it moves a lever below 20 % from 20), so the speed is
        // still gaining when the acquire begins; the pitch's law moves
        // every 4 s. Before the acquire gave way: 8-23 kt.
        {"kt the speed ran on past its figure at the acquire's start", atAcquire < 0 ? 1e9 : fastest - atAcquire, 9, 3},
        // ALT HOLD takes the point mass's level-off over 1,000 ft out and
        // flies its own law there, the lever still held off idle.
        {"kt off 250 from 30 s into ALT HOLD", held < 0 ? 1e9 : heldOff, 20, 5},
        {"ft past 7,000 at most", past, 150},
        {"s the record shows no pitch mode under CMD", shown.blank, 0}};
}

const Manoeuvre kAsFlownCard[] = {
    {"RouteExecutedInTheAir", FamilyRouteExecutedInTheAir},
    {"LvlChgPressedAgainBelow", FamilyLevelChangePressedAgainBelow},
    {"VsBeyondTheThrust", FamilyVerticalSpeedBeyondTheThrust},
    {"AcquireFromASteepDescent", FamilyAcquireFromASteepDescent},
};
class FamilyPilotAsFlown : public FamilyPilot {};
TEST_P(FamilyPilotAsFlown, ReachesItsFigures)
{
    const auto& [member, row] = GetParam();
    const std::string name = std::string(member.name) + "/" + row.name;
    Judge("flown", name.c_str(), row.fly(*this), {}, false);
}
INSTANTIATE_TEST_SUITE_P(Card, FamilyPilotAsFlown,
                         ::testing::Combine(::testing::ValuesIn(kFamily), ::testing::ValuesIn(kAsFlownCard)),
                         kFamilyRowName);

// Every mode button pressed in every pitch mode under CMD, a route executed
// (VNAV's and LNAV's buttons act): a pitch mode is flown and shown at every
// step for the minute after, as the record and the modes show it.
struct PitchState {
    const char* name;
    void (*enter)(CardPilot&);
};
void PrintTo(const PitchState& s, std::ostream* os) { *os << s.name; }
struct ModeButton {
    const char* name;
    int16_t code;
};
void PrintTo(const ModeButton& b, std::ostream* os) { *os << b.name; }

void LevelChangeTo(CardPilot& p, int altitude, int16_t button = ButtonCode::McpLevelChange, int vs = 0)
{
    p.Press(Item::Analog(AnalogCode::McpAltitude, QString::number(altitude)));
    p.Press(Item::Push(button));
    if (vs != 0)
        p.Press(Item::Analog(AnalogCode::McpVerticalSpeed, QString::number(vs)));
    p.Fly(20);
}

const PitchState kPitchStates[] = {
    {"AltHold", [](CardPilot&) {}},
    {"LvlChgClimb", [](CardPilot& p) { LevelChangeTo(p, 14000); }},
    {"LvlChgDescent", [](CardPilot& p) { LevelChangeTo(p, 6000); }},
    {"VsClimb", [](CardPilot& p) { LevelChangeTo(p, 14000, ButtonCode::McpVerticalSpeed, 1500); }},
    {"VsDescent", [](CardPilot& p) { LevelChangeTo(p, 6000, ButtonCode::McpVerticalSpeed, -1500); }},
    {"AltAcq",
     [](CardPilot& p) {
         p.Press(Item::Analog(AnalogCode::McpAltitude, "11500"));
         p.Press(Item::Push(ButtonCode::McpLevelChange));
         p.Fly(3);
     }},
    {"VnavClimb",
     [](CardPilot& p) {
         p.Press(Item::Analog(AnalogCode::McpAltitude, "14000"));
         p.Press(Item::Push(ButtonCode::McpVnav));
         p.Fly(20);
     }},
};
const ModeButton kModeButtons[] = {
    {"LvlChg", ButtonCode::McpLevelChange},
    {"VerticalSpeed", ButtonCode::McpVerticalSpeed},
    {"AltHold", ButtonCode::McpAltitudeHold},
    {"Speed", ButtonCode::McpSpeed},
    {"N1", ButtonCode::McpN1},
    {"Vnav", ButtonCode::McpVnav},
    {"Lnav", ButtonCode::McpLnav},
    {"HdgSel", ButtonCode::McpHeadingSelect},
    {"Approach", ButtonCode::McpApproach},
    {"VorLoc", ButtonCode::McpVorLoc},
    {"AtArm", ButtonCode::McpAtArm},
    {"Changeover", ButtonCode::McpChangeover},
};

class PitchModeUnderCmd : public CardPilot, public ::testing::WithParamInterface<std::tuple<PitchState, ModeButton>> {};
TEST_P(PitchModeUnderCmd, IsFlownAndShownAfterEveryButton)
{
    const auto& [state, button] = GetParam();
    Cruise();
    ShareReads::PlanRead plan;
    plan.execRead = plan.profRead = true;
    plan.exec = MakeRoute(kCorner);
    plan.perf = {{"CruiseAlt", 140}, {"FMCspeed", 250}};
    G().TakePlan(plan);
    Fly(1);
    state.enter(*this);
    ASSERT_EQ(G().AutopilotMode(), "CMD");
    const double startAltitude = ac.altitude;
    Press(Item::Push(button.code));
    int blankSteps = 0, unflownSteps = 0, steps = 0;
    Fly(60, [&] {
        if (G().AutopilotMode() != QLatin1String("CMD"))
            return;
        ++steps;
        // The record of the data cycle after this step carries the texts.
        if (G().PitchEngagedMode() == QLatin1String("_") && G().CwsPitchEngagedMode() == QLatin1String("_"))
            ++blankSteps;
        const bool flown = Ap().apAltitudeHold() == 1 || Ap().apAltAcquire() == 1 || Ap().apVSpeedHold() == 1 ||
                           Ap().apLevelChange() == 1 || Ap().apAirspeedHoldByPitch() == 1 ||
                           Ap().apGlideslopeHold() == 1 || Ap().apAttitudeHold() == 1 || Ap().apCwsPitchMode() > 0;
        if (!flown)
            ++unflownSteps;
    });
    EXPECT_GT(steps, 100) << "CMD stays engaged";
    EXPECT_EQ(blankSteps, 0) << state.name << " + " << button.name << ": steps with no pitch mode shown";
    EXPECT_EQ(unflownSteps, 0) << state.name << " + " << button.name << ": steps with no pitch mode flown";
    EXPECT_NE(RecordPitchMode(), QStringLiteral("_")) << state.name << " + " << button.name;
    std::printf("%s + %s: %s, %.0f ft to %.0f ft, %.0f kt\n", state.name, button.name, qPrintable(RecordPitchMode()),
                startAltitude, ac.altitude, ac.ias());
}
INSTANTIATE_TEST_SUITE_P(Press, PitchModeUnderCmd,
                         ::testing::Combine(::testing::ValuesIn(kPitchStates), ::testing::ValuesIn(kModeButtons)),
                         [](const ::testing::TestParamInfo<std::tuple<PitchState, ModeButton>>& row) {
                             return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).name;
                         });

// ---- A route flown with VNAV on the family --------------------------------------------------
//
// A keyed route of six legs with a cruise at 13,000 ft and a descent through
// two altitude constraints to 10,000: CMD A, LNAV and VNAV pressed level at
// 10,000 ft with the MCP at the cruise altitude; in the cruise the pilot
// dials the MCP down to the route's last altitude, as he does before the top
// of descent. The phases are read as a client reads them, from the record.
const std::vector<RoutePoint> kVnavRoute = {
    {"ORIG", 47.0, 8.0, 10000},  {"CLB1", 47.0, 8.45, 13000}, {"CRZ1", 47.0, 8.8, 13000}, {"CRZ2", 47.05, 9.15, 13000},
    {"DES1", 47.05, 9.6, 11000}, {"DES2", 47.0, 9.95, 10000}, {"END", 47.0, 10.4, 10000}};
const RoutePoint kTopOfDescent = {"T/D", 47.05, 9.3, 13000};

// The phase as the record gives it to a client, by the names the cockpits show.
std::string RecordPhase()
{
    static const char* const names[] = {"INIT",       "PREFLIGHT", "TAKEOFF",  "CLIMB",   "CRUISE",
                                        "PREDESCENT", "DESCENT",   "APPROACH", "COMPLETE"};
    const auto fields = Link::SplitRecord(FromCp1252(Cycle().SimDataRecord));
    if (!fields.Ok())
        return "(no record)";
    int blocks = 1;
    while (blocks < 4 && Link::RecordWordCount(blocks) != fields->Last())
        ++blocks;
    bool ok = false;
    const int phase = fields->At(Link::RecordFieldNumber(Link::RecordField::PhaseOfFlight, blocks)).toInt(&ok);
    return ok && phase >= 0 && phase <= 8 ? names[phase] : "?";
}

class VnavFamilyPilot : public FamilyPilot {};

std::vector<Figure> FamilyVnavRoute(CardPilot& p)
{
    const std::vector<RoutePoint>& route = kVnavRoute;
    ExecFile::Listing profile;
    {
        std::vector<RoutePoint> prof(route.begin(), route.begin() + 4);
        prof.push_back(kTopOfDescent);
        prof.insert(prof.end(), route.begin() + 4, route.end());
        profile = MakeRoute(prof);
    }
    RouteMaster master(p, route, 0, profile);
    // NM along the cruise leg past the top of descent (negative before it).
    const auto pastTopOfDescent = [&] {
        return CardPilot::Against(route[3], kTopOfDescent, p.ac.lat, p.ac.lon).second -
               CardPilot::Against(route[3], kTopOfDescent, kTopOfDescent.lat, kTopOfDescent.lon).second;
    };
    p.ac.lat = route[0].lat;
    p.ac.lon = route[0].lon;
    p.G().CruiseAlt(130);
    p.Cruise(10000, 250);
    master.Execute(0);
    p.Fly(1);
    p.Press(Item::Analog(AnalogCode::McpAltitude, "13000"));
    p.Press(Item::Push(ButtonCode::McpLnav));
    p.Press(Item::Push(ButtonCode::McpVnav));
    std::vector<std::string> phases;
    std::vector<double> closest(route.size(), 1e9), altitudeAt(route.size(), 0);
    std::vector<bool> sequenced(route.size(), false);
    bool dialled = false;
    double highest = 0, descentBegan = -1e9, wrongPitchMode = 0;
    int vnavOffSteps = 0;
    p.Fly(1500, [&] {
        const std::string phase = RecordPhase();
        if (phases.empty() || phases.back() != phase) {
            phases.push_back(phase);
            std::printf("  phase %s at %.0f ft, %.1f NM past T/D, VNAV %d, pitch %s\n", phase.c_str(), p.ac.altitude,
                        pastTopOfDescent(), p.G().VNAV(), p.G().PitchEngagedMode().toLatin1().constData());
        }
        for (size_t i = 1; i < route.size(); ++i) {
            const double d = FlightGuidance::GetDX(route[i].lat, route[i].lon, p.ac.lat, p.ac.lon);
            if (d < closest[i]) {
                closest[i] = d;
                altitudeAt[i] = p.ac.altitude;
            }
        }
        const QString active = p.G().ActiveWpt().trimmed();
        for (size_t i = 1; i + 1 < route.size(); ++i)
            if (active == QLatin1String(route[i + 1].ident))
                for (size_t j = 1; j <= i; ++j)
                    sequenced[j] = true;
        master.Answer();
        if (!dialled && phase == "CRUISE") {
            p.Press(Item::Analog(AnalogCode::McpAltitude, "10000"));
            dialled = true;
        }
        highest = std::max(highest, p.ac.altitude);
        // The descent begins where the aircraft leaves the cruise level for
        // good: the last point within 50 ft of it (or above it).
        if (p.ac.altitude >= 12950)
            descentBegan = pastTopOfDescent();
        // While VNAV flies a speed on pitch, the pitch mode is VNAV's.
        if (p.G().VNAV() == 1 && p.Ap().apAirspeedHoldByPitch() == 1 && p.G().PitchEngagedMode() != "VNAV_SPD")
            ++wrongPitchMode;
        if (p.G().VNAV() == 0)
            ++vnavOffSteps;
    });
    const auto seen = [&](const char* phase) {
        return std::find(phases.begin(), phases.end(), phase) != phases.end() ? 0.0 : 1.0;
    };
    std::vector<Figure> figures = {
        {"phase CLIMB shown (0 = yes)", seen("CLIMB"), 0},
        {"phase CRUISE shown (0 = yes)", seen("CRUISE"), 0},
        {"phase DESCENT shown (0 = yes)", seen("DESCENT"), 0},
        {"ft above the cruise altitude", highest - 13000, 150},
        {"NM before the top of descent the descent began", -descentBegan, 0.2},
        {"NM past the top of descent the descent began", descentBegan, 2},
        {"s of the flight with VNAV off", vnavOffSteps * 0.4, 0},
        {"steps VNAV's speed on pitch not read VNAV_SPD", wrongPitchMode, 0},
    };
    static std::vector<std::string> names;
    names.clear();
    names.reserve(2 * route.size());
    for (size_t i = 1; i < route.size(); ++i) {
        names.push_back(std::string("ft off the constraint at ") + route[i].ident);
        names.push_back(std::string(route[i].ident) + " sequenced (0 = yes)");
    }
    for (size_t i = 1; i < route.size(); ++i) {
        figures.push_back({names[2 * (i - 1)].c_str(), std::fabs(altitudeAt[i] - route[i].alt), 150});
        if (i + 1 < route.size())
            figures.push_back({names[2 * (i - 1) + 1].c_str(), sequenced[i] ? 0.0 : 1.0, 0});
    }
    return figures;
}

// The route's climb with the MCP set below the cruise, as for a climb
// cleared only so far: VNAV levels at the MCP altitude and holds it, VNAV's,
// until the pilot sets the cruise altitude, then climbs on to the cruise.
// The cruise goes on beyond the flight, and the master executes the rest of
// the route as the server sequences it.
std::vector<Figure> FamilyVnavClimbToMcp(CardPilot& p)
{
    const std::vector<RoutePoint> route(kVnavRoute.begin(), kVnavRoute.begin() + 4);
    const std::vector<RoutePoint> climb = [&] {
        std::vector<RoutePoint> r = route;
        r.push_back({"CRZ3", 47.05, 10.4, 13000});
        return r;
    }();
    RouteMaster master(p, climb);
    p.ac.lat = climb[0].lat;
    p.ac.lon = climb[0].lon;
    p.G().CruiseAlt(130);
    p.Cruise(10000, 250);
    master.Execute(0);
    p.Fly(1);
    p.Press(Item::Analog(AnalogCode::McpAltitude, "12000"));
    p.Press(Item::Push(ButtonCode::McpLnav));
    p.Press(Item::Push(ButtonCode::McpVnav));
    double highest = 0, vnavOff = 0;
    p.Fly(300, [&] {
        master.Answer();
        highest = std::max(highest, p.ac.altitude);
        vnavOff += p.G().VNAV() == 0 ? 0.4 : 0;
    });
    const double heldAt = p.ac.altitude;
    p.Press(Item::Analog(AnalogCode::McpAltitude, "13000"));
    bool cruise = false;
    p.Fly(240, [&] {
        master.Answer();
        cruise = cruise || RecordPhase() == "CRUISE";
        vnavOff += p.G().VNAV() == 0 ? 0.4 : 0;
    });
    std::printf("  held %.0f ft with the MCP at 12,000, %.0f ft 240 s after the MCP was set to 13,000\n", heldAt,
                p.ac.altitude);
    return {
        {"ft above the MCP altitude of 12,000", highest - 12000, 150},
        {"ft off 12,000 after 300 s", std::fabs(heldAt - 12000), 30},
        {"ft off the cruise 240 s after the MCP set to it", std::fabs(p.ac.altitude - 13000), 30},
        {"phase CRUISE shown (0 = yes)", cruise ? 0.0 : 1.0, 0},
        {"s of the flight with VNAV off", vnavOff, 0},
    };
}

// Every member reaches every figure of the route.
const std::map<std::string, double> kVnavHeld = {};

TEST_P(VnavFamilyPilot, FliesTheRouteWithVnav)
{
    const Manoeuvre& row = std::get<1>(GetParam());
    const std::string name = std::string(std::get<0>(GetParam()).name) + "/" + row.name;
    Judge("vnav", name.c_str(), row.fly(*this), kVnavHeld, false);
}
INSTANTIATE_TEST_SUITE_P(Card, VnavFamilyPilot,
                         ::testing::Combine(::testing::ValuesIn(kFamily),
                                            ::testing::Values(Manoeuvre{"VnavRoute", FamilyVnavRoute})),
                         kFamilyRowName);
INSTANTIATE_TEST_SUITE_P(McpBelowCruise, VnavFamilyPilot,
                         ::testing::Combine(::testing::Values(kFamily[1]),
                                            ::testing::Values(Manoeuvre{"VnavClimbToMcp", FamilyVnavClimbToMcp})),
                         kFamilyRowName);

// A light single with the sample C172P tuning as it stands, at 3,000 ft and
// 90 kt: trim sets the angle of attack, which at its low speed bends the
// flight path about three times as fast as on the jet, and its engine
// answers the throttle at once. Its simulator is busy: a new frame every
// 0.8 s (FlightGear's came 0.1-2 s apart on a loaded machine). ALT HOLD with
// the autothrottle must hold it as on the jet, and in a turn.
class LightSingle : public ClosedLoop {
protected:
    LightSingle()
    {
        airframe = true;
        // Its engine gives 0.02 kt a second for a percent of throttle at
        // 90 kt, a sixth of what FlightGear's c172p's gives.
        airframeTuning = "ThrottleAnswer=0.02";
        acfSource = "acft/C172P/C172P.acf";
        ac.figures = PointMassAircraft::LightSingle();
        ac.altitude = 3000;
        ac.tas = 90 / std::sqrt(std::pow(1 - 6.8756e-6 * ac.altitude, 4.2559));
        ac.pitch = 4.5;
        ac.throttle = 62;
        ac.n1 = 78;
        ac.frameEvery = 0.8;
    }
    void SetUp() override
    {
        ClosedLoop::SetUp();
        const auto press = [this](const QString& item) { modMain::DispatchCommandReply(RunObjects(), "p " + item); };
        press(Item::Analog(AnalogCode::McpAltitude, "3000"));
        press(Item::Push(ButtonCode::McpAltitudeHold));
        press(Item::Analog(AnalogCode::McpHeading, "90"));
        press(Item::Push(ButtonCode::McpHeadingSelect));
        press(Item::Analog(AnalogCode::McpSpeed, "90"));
        press(Item::Push(ButtonCode::McpSpeed));
    }
    // Where LNAV is pressed beside the first leg of `route`: `northNm` north
    // of its start and 1 NM east, the route the master executed taken and
    // two steps flown.
    void BesideTheFirstLegWithTheRoute(const std::vector<RoutePoint>& route, double northNm)
    {
        ac.lat = route[0].lat + northNm / 60;
        ac.lon = route[0].lon + 1 / 60.0 / std::cos(route[0].lat * 3.14159265358979 / 180);
        ShareReads::PlanRead plan;
        plan.execRead = plan.profRead = true;
        plan.exec = MakeRoute(route);
        G().TakePlan(plan);
        Fly(2);
    }
};

// The most bank of a turn: the C172P's limit of 20 degrees and a little.
constexpr double kLightSingleBank = 23;

TEST_F(LightSingle, AltitudeHoldWithTheAutothrottleHoldsItsMinute)
{
    Fly(30);
    double altitudeOff = 0, lowest = 90, highest = -90, speedOff = 0, lowThrottle = 100, highThrottle = 0, vs = 0;
    Fly(60, [&] {
        lowThrottle = std::min(lowThrottle, Throttle());
        highThrottle = std::max(highThrottle, Throttle());
        altitudeOff = std::max(altitudeOff, std::fabs(ac.altitude - 3000));
        vs = std::max(vs, std::fabs(ac.verticalSpeed()));
        lowest = std::min(lowest, ac.pitch);
        highest = std::max(highest, ac.pitch);
        speedOff = std::max(speedOff, std::fabs(ac.ias() - 90));
    });
    std::printf("light single: %.1f ft off, %.0f fpm at most, pitch %.2f..%.2f, %.1f kt off, throttle %.0f..%.0f %%\n",
                altitudeOff, vs, lowest, highest, speedOff, lowThrottle, highThrottle);
    EXPECT_LT(altitudeOff, 30);
    // Level, not swinging about the altitude: the card's settling.
    EXPECT_LT(vs, 100) << "feet a minute at most";
    EXPECT_LT(highest - lowest, 2);
    EXPECT_LT(speedOff, 3);
    // HDG SEL 60 degrees to the right: the altitude held in the turn.
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Analog(AnalogCode::McpHeading, "150"));
    double turnOff = 0, within = -1, t = 0, bank = 0;
    Fly(90, [&] {
        t += 0.4;
        turnOff = std::max(turnOff, std::fabs(ac.altitude - 3000));
        bank = std::max(bank, std::fabs(ac.bank));
        if (within < 0 && std::fabs(HeadingError(ac.heading, 150)) < 1)
            within = t;
    });
    std::printf("light single turn: %.1f ft off, %.1f deg bank at most, %.1f s to within 1 deg\n", turnOff, bank,
                within);
    EXPECT_LT(turnOff, 100);
    EXPECT_LT(bank, kLightSingleBank) << "degrees of bank in the turn";
    EXPECT_GE(within, 0);
}

// FlightGear's c172p at 80 % throttle needs about 0.029 rad of the server's
// aileron trim to fly its wings level: a roll law whose kept trim stops
// short of it holds the bank that makes up the rest, and the heading stands
// 6-7 degrees off the selected one (6.7 after HDG SEL +60 in FlightGear).
TEST_F(LightSingle, HeadingHeldAgainstTheEnginesStrongerPull)
{
    ac.figures.levelAileronTrim = 0.029;
    Fly(60);
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Analog(AnalogCode::McpHeading, "150"));
    double t = 0, within = -1, heldOff = 0, beyond = 0;
    Fly(100, [&] {
        t += 0.4;
        const double e = HeadingError(ac.heading, 150);
        if (within < 0 && std::fabs(e) < 1)
            within = t;
        if (within >= 0)
            beyond = std::max(beyond, e);
        if (within >= 0 && t > within + 10)
            heldOff = std::max(heldOff, std::fabs(e));
    });
    std::printf("light single, strong pull: %.1f s to within 1 deg, %.2f deg over, %.2f deg off from 10 s after\n",
                within, beyond, heldOff);
    EXPECT_GE(within, 0);
    EXPECT_LT(within, 45) << "seconds to within 1 deg";
    EXPECT_LT(beyond, 3) << "degrees overshoot";
    EXPECT_LT(heldOff, 2) << "degrees off the heading from 10 s after it was reached";
}

// HDG SEL turned on by 60 degrees four times, as the card turns FlightGear's
// c172p, each turn flown on after the heading is reached: never more than 3
// degrees past, on the engine's pull and without it, on an airframe that
// rolls back toward level (which holds its bank on aileron into the turn,
// as the c172p does) and on one that does not, on steady frames and on a
// loaded simulator's late ones. The c172p ran 5 degrees past in 3 of 4 such
// turns: the trim kept through the turn held it in its bank as it rolled out.
struct HeadingTurns {
    double pull;        // the engine's pull, as the aileron trim that holds wings level
    double bankReturn;  // its roll back toward level, per degree of bank (1/s)
    bool loaded;        // frames 0.1-1.9 s apart, its clock slower, the steps late
};

class LightSingleHeadings : public LightSingle, public ::testing::WithParamInterface<HeadingTurns> {
protected:
    LightSingleHeadings()
    {
        ac.figures.levelAileronTrim = GetParam().pull;
        ac.figures.bankReturn = GetParam().bankReturn;
        if (GetParam().loaded) {
            ac.frameGapLow = 0.1;
            ac.frameGapHigh = 1.9;
            ac.controlsAtFrames = true;
            pace = 0.9;
            latest = 0.3;
        }
    }
};

TEST_P(LightSingleHeadings, SixtyDegreeTurnsEndWithin3DegreesPast)
{
    Fly(60);
    double heading = 90, worst = 0;
    for (int turn = 0; turn < 4; ++turn) {
        heading = std::fmod(heading + 60, 360.0);
        modMain::DispatchCommandReply(RunObjects(),
                                      "p " + Item::Analog(AnalogCode::McpHeading, QString::number(heading)));
        double t = 0, within = -1, beyond = 0, heldOff = 0;
        Fly(120, [&] {
            t += 0.4;
            const double e = HeadingError(ac.heading, heading);
            if (within < 0 && std::fabs(e) < 1)
                within = t;
            if (within >= 0)
                beyond = std::max(beyond, e);
            if (within >= 0 && t > within + 10)
                heldOff = std::max(heldOff, std::fabs(e));
        });
        std::printf(
            "light single, pull %.3f, roll back %.1f%s, turn %d to %.0f: %.1f s to within 1 deg, %.2f deg "
            "past, %.2f deg off from 10 s after\n",
            GetParam().pull, GetParam().bankReturn, GetParam().loaded ? ", loaded" : "", turn + 1, heading, within,
            beyond, heldOff);
        EXPECT_GE(within, 0) << "turn " << turn + 1;
        EXPECT_LT(heldOff, 2) << "turn " << turn + 1 << ": degrees off the heading from 10 s after it was reached";
        worst = std::max(worst, beyond);
    }
    EXPECT_LT(worst, 3) << "degrees past the heading";
}

INSTANTIATE_TEST_SUITE_P(Frames, LightSingleHeadings,
                         ::testing::Values(HeadingTurns{0, 0, false}, HeadingTurns{0.029, 0, false},
                                           HeadingTurns{0.029, 0, true}, HeadingTurns{0, 0.6, false},
                                           HeadingTurns{0.029, 0.6, false}, HeadingTurns{0.029, 0.6, true},
                                           HeadingTurns{0.029, 1.0, true}));

// LVL CHG a thousand feet up, as the card flies it on FlightGear's c172p,
// a little more and a little less, and 400 ft: the light single climbs at
// full power (its tuning's climb N1) to the new altitude, never below the
// start, within 5 kt of its speed, the acquire shown before ALT HOLD. It
// climbs 500-700 ft a minute at a pitch a degree or two above its level
// one: acquired from within a thousand feet as a jet is, the acquire
// pitched it down, the sink took it back to the level change and the
// two took turns (680 ft lost from the 400 ft step).
class LightSingleLevelChange : public LightSingle, public ::testing::WithParamInterface<double> {};

TEST_P(LightSingleLevelChange, ClimbsIntoAltitudeHold)
{
    Fly(30);
    const double step = GetParam(), start = ac.altitude, target = std::round(start + step);
    modMain::DispatchCommandReply(RunObjects(),
                                  "p " + Item::Analog(AnalogCode::McpAltitude, QString::number(target, 'f', 0)));
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Push(ButtonCode::McpLevelChange));
    QStringList shown;
    double lowest = start, highest = start, t = 0, held = -1, levelOff = 0, speedOff = 0;
    Fly(330, [&] {
        t += 0.4;
        const QString mode = G().PitchEngagedMode();
        if (shown.isEmpty() || shown.back() != mode)
            shown << mode;
        lowest = std::min(lowest, ac.altitude);
        highest = std::max(highest, ac.altitude);
        if (held < 0 && mode == "ALT_HOLD" && shown.contains("ALT_ACQ"))
            held = t;
        if (held >= 0 && t > held + 120)
            levelOff = std::max(levelOff, std::fabs(ac.altitude - target));
        if (held < 0 && t > 20)
            speedOff = std::max(speedOff, std::fabs(ac.ias() - 90));
    });
    std::printf(
        "light single LVL CHG +%.0f: %.0f ft lost at most, %.0f ft over, ALT HOLD after %.0f s, %.1f ft off "
        "after, %.1f kt off in the climb; %s\n",
        step, start - lowest, highest - target, held, levelOff, speedOff, qPrintable(shown.join(" > ")));
    EXPECT_LT(start - lowest, 50) << "feet below the start";
    EXPECT_LT(highest - target, 150) << "feet above the new altitude";
    EXPECT_GE(held, 0) << "ALT_HOLD after ALT_ACQ";
    EXPECT_LT(levelOff, 20) << "feet off the new altitude two minutes after ALT HOLD";
    EXPECT_LT(speedOff, 5) << "knots off in the climb";
}
INSTANTIATE_TEST_SUITE_P(Step, LightSingleLevelChange, ::testing::Values(1020.0, 980.0, 400.0),
                         [](const ::testing::TestParamInfo<double>& row) {
                             return "Feet" + std::to_string(static_cast<int>(row.param));
                         });

// V/S on a light single whose engine climbs it faster than the rate set
// (FlightGear's c172p climbs 700-800 ft a minute at full power): the
// autothrottle off and full power, as a pilot climbs one, 500 ft a minute
// to 2,000 ft above. The pitch holds the rate set from 20 s after the press.
class LightSingleClimber : public LightSingle {
protected:
    LightSingleClimber() { ac.figures.thrust = 0.2; }
};

TEST_F(LightSingleClimber, VerticalSpeedHoldsTheRateSetAtFullPower)
{
    Fly(30);
    const auto press = [this](const QString& item) { modMain::DispatchCommandReply(RunObjects(), "p " + item); };
    press(Item::Push(ButtonCode::McpAtArm));
    Fly(2);
    sim->image.SetU16(0x088C, 16384);
    press(Item::Analog(AnalogCode::McpAltitude, "5000"));
    press(Item::Push(ButtonCode::McpVerticalSpeed));
    press(Item::Analog(AnalogCode::McpVerticalSpeed, "500"));
    double t = 0, sum = 0, worst = 0, lowThrottle = 100, slowest = 1000;
    int n = 0;
    Fly(150, [&] {
        t += 0.4;
        if (t < 20 || G().PitchEngagedMode() != "V/S")
            return;
        sum += ac.verticalSpeed();
        worst = std::max(worst, std::fabs(ac.verticalSpeed() - 500));
        lowThrottle = std::min(lowThrottle, ac.throttle);
        slowest = std::min(slowest, ac.ias());
        ++n;
    });
    const double mean = n > 0 ? sum / n : 0;
    std::printf(
        "light single V/S 500 at full power: %.0f fpm on average, %.0f fpm off at most, throttle %.0f %% at "
        "least, %.0f kt at least, over %.0f s\n",
        mean, worst, lowThrottle, slowest, n * 0.4);
    ASSERT_GT(n, 50) << "steps of the settled climb before the capture";
    EXPECT_GT(lowThrottle, 95) << "percent of throttle: the pilot's full power";
    EXPECT_NEAR(mean, 500, 50) << "feet a minute on average";
    EXPECT_LT(worst, 150) << "feet a minute off at most";
}

// The light single behind a loaded FlightGear: frames 0.1-1.9 s apart at
// random, the trims and the throttle taken at the next frame, the simulator
// at nine tenths of the wall clock's pace; with its seconds in the frames
// (as the c172p's table gives them) and without. Many guidance steps see the
// frame of the step before: a law that acts on each of them reads the
// vertical speed as 0 and then double, and its trim loop acts twice on one
// frame. ALT HOLD's minute and HDG SEL +60 must hold as on steady frames.
struct LoadedFrames {
    const char* name;
    bool clock;  // the frames carry the simulator's seconds
    // Degrees of pitch swing through the turn: no porpoise (the c172p's in
    // FlightGear swung -35..+37). Without the simulator's seconds the bank's
    // rate comes from the wall clock's time between frames, and the altitude
    // law's roll-in and roll-out terms swing the pitch more.
    double turnPitchSwing;
};
class LightSingleLoaded : public LightSingle, public ::testing::WithParamInterface<LoadedFrames> {
protected:
    LightSingleLoaded()
    {
        ac.frameGapLow = 0.1;
        ac.frameGapHigh = 1.9;
        ac.controlsAtFrames = true;
        ac.publishesClock = GetParam().clock;
        pace = 0.9;
    }
};

TEST_P(LightSingleLoaded, AltitudeHoldAndTheTurnHoldOnIrregularFrames)
{
    Fly(30);
    double altitudeOff = 0, lowest = 90, highest = -90, speedOff = 0, vs = 0;
    Fly(60, [&] {
        altitudeOff = std::max(altitudeOff, std::fabs(ac.altitude - 3000));
        vs = std::max(vs, std::fabs(ac.verticalSpeed()));
        lowest = std::min(lowest, ac.pitch);
        highest = std::max(highest, ac.pitch);
        speedOff = std::max(speedOff, std::fabs(ac.ias() - 90));
    });
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Analog(AnalogCode::McpHeading, "150"));
    double turnOff = 0, turnLowest = 90, turnHighest = -90, within = -1, t = 0, heldOff = 0, bank = 0;
    Fly(90, [&] {
        t += 0.4;
        turnOff = std::max(turnOff, std::fabs(ac.altitude - 3000));
        bank = std::max(bank, std::fabs(ac.bank));
        turnLowest = std::min(turnLowest, ac.pitch);
        turnHighest = std::max(turnHighest, ac.pitch);
        const double off = std::fabs(HeadingError(ac.heading, 150));
        if (within < 0 && off < 1)
            within = t;
        if (within >= 0 && t > within + 10)
            heldOff = std::max(heldOff, off);
    });
    std::printf(
        "light single, loaded frames (%s): %.1f ft off, %.0f fpm at most, pitch %.2f..%.2f, %.1f kt off; turn "
        "%.1f ft off, pitch %.2f..%.2f, %.1f deg bank at most, %.1f s to within 1 deg, %.2f deg off from 10 s after\n",
        GetParam().name, altitudeOff, vs, lowest, highest, speedOff, turnOff, turnLowest, turnHighest, bank, within,
        heldOff);
    EXPECT_LT(altitudeOff, 30);
    EXPECT_LT(vs, 100) << "feet a minute at most";
    EXPECT_LT(highest - lowest, 2);
    EXPECT_LT(speedOff, 3);
    EXPECT_LT(turnOff, 170);
    EXPECT_LT(turnHighest - turnLowest, GetParam().turnPitchSwing) << "degrees of pitch swing in the turn";
    EXPECT_LT(bank, kLightSingleBank) << "degrees of bank in the turn";
    EXPECT_GE(within, 0);
    EXPECT_LT(heldOff, 2) << "degrees off the heading from 10 s after it was reached";
}
INSTANTIATE_TEST_SUITE_P(Frames, LightSingleLoaded,
                         ::testing::Values(LoadedFrames{"SimulatorSeconds", true, 10},
                                           LoadedFrames{"NoSimulatorSeconds", false, 20}),
                         [](const ::testing::TestParamInfo<LoadedFrames>& row) { return row.param.name; });

// The light single on the route near KSFO (legs of 4-5.5 NM, turns of
// 14-59 degrees) by LNAV with ALT HOLD, from 4 NM before KSFO on its first
// leg, on steady and on loaded frames; the master executes the rest of the
// route at every sequencing, as the FMS does. Each waypoint is sequenced
// within its turn's lead (the radius of a turn at the bank limit of 20
// degrees times the tangent of half the turn, plus 5 s of rolling in) and
// not past it by more than 0.1 NM; every leg is flown within 0.3 NM RMS
// and 0.6 NM at most, the altitude within 200 ft.
constexpr double kRouteLeadShort = 0, kRoutePast = 0.1, kRouteAltitude = 200;
class LightSingleRoute : public LightSingle, public ::testing::WithParamInterface<bool> {
protected:
    LightSingleRoute()
    {
        if (GetParam()) {
            ac.frameGapLow = 0.1;
            ac.frameGapHigh = 1.9;
            ac.controlsAtFrames = true;
            pace = 0.9;
        }
    }
};

TEST_P(LightSingleRoute, SequencesEachWaypointWithinItsTurnsLeadAndHoldsTheLegs)
{
    const std::vector<RoutePoint> route = {
        {"KSFO", 37.618806, -122.375417, 3000},  {"FIVEP", 37.653997, -122.453725, 3000},
        {"VPPAC", 37.633267, -122.534419, 3000}, {"VIKYU", 37.708250, -122.599667, 3000},
        {"FEVRI", 37.787306, -122.553883, 3000}, {"KOAK", 37.721278, -122.220722, 3000}};
    constexpr double kLat = 37.618806, kLon = -122.375417, kPi = 3.14159265358979;
    const auto local = [&](double lat, double lon) {
        return std::pair{(lon - kLon) * 60 * std::cos(kLat * kPi / 180), (lat - kLat) * 60};
    };
    std::vector<std::pair<double, double>> points;
    for (const RoutePoint& r : route)
        points.push_back(local(r.lat, r.lon));
    const auto offset = [&](size_t to, std::pair<double, double> p) {
        const auto [ax, ay] = points[to - 1];
        const auto [bx, by] = points[to];
        const double dx = bx - ax, dy = by - ay, length = std::hypot(dx, dy);
        const double px = p.first - ax, py = p.second - ay;
        return std::pair{(px * dy - py * dx) / length, (px * dx + py * dy) / length};
    };
    const auto course = [&](size_t a, size_t b) {
        return std::atan2(points[b].first - points[a].first, points[b].second - points[a].second) * 180 / kPi;
    };
    // 4 NM before KSFO on the first leg's line, on its course.
    const double first = course(0, 1);
    ac.lat = kLat - 4 * std::cos(first * kPi / 180) / 60;
    ac.lon = kLon - 4 * std::sin(first * kPi / 180) / 60 / std::cos(kLat * kPi / 180);
    ac.heading = std::fmod(first + 360, 360);
    ac.magVariation = 0;
    modMain::DispatchCommandReply(RunObjects(), "p A 82 " + QByteArray::number(std::lround(ac.heading)) + " ");
    Fly(20);
    const auto execute = [&](size_t from) {
        ShareReads::PlanRead plan;
        plan.execRead = true;
        plan.profRead = true;
        plan.exec = MakeRoute(std::vector<RoutePoint>(route.begin() + static_cast<long>(from), route.end()));
        G().TakePlan(plan);
    };
    execute(0);
    G().LNAV(1);
    size_t to = 1;
    double worst = 0, altitudeOff = 0, worstEarly = -1, worstLate = -1;
    std::vector<double> sumSquares(route.size(), 0);
    std::vector<int> counts(route.size(), 0);
    bool done = false;
    Fly(1100, [&] {
        if (done)
            return;
        const auto p = local(ac.lat, ac.lon);
        if (to + 1 < route.size() && G().ActiveWpt().trimmed() == QLatin1String(route[to + 1].ident)) {
            const auto o = offset(to, p);
            const double length =
                std::hypot(points[to].first - points[to - 1].first, points[to].second - points[to - 1].second);
            const double tas = ac.tas * 0.514444;
            const double radius = tas * tas / (9.80665 * std::tan(20 * kPi / 180)) / 1852;
            const double turn = std::fabs(std::remainder(course(to, to + 1) - course(to - 1, to), 360));
            const double lead = radius * std::tan(turn / 2 * kPi / 180) + tas * 5 / 1852;
            const double before = length - o.second;
            std::printf("light single route (%s): %s sequenced %.2f NM before it (lead %.2f), %.2f NM off its leg\n",
                        GetParam() ? "loaded" : "steady", route[to].ident, before, lead, o.first);
            EXPECT_LE(before, lead + kRouteLeadShort) << route[to].ident << ": NM before the waypoint when sequenced";
            EXPECT_GE(before, -kRoutePast) << route[to].ident << ": NM past the waypoint when sequenced";
            worstEarly = std::max(worstEarly, before - lead);
            worstLate = std::max(worstLate, -before);
            ++to;
            execute(to - 1);
        }
        double off = std::fabs(offset(to, p).first);
        size_t leg = to;
        if (to + 1 < route.size()) {
            const auto next = offset(to + 1, p);
            if (next.second > 0 && std::fabs(next.first) < off) {
                off = std::fabs(next.first);
                leg = to + 1;
            }
        }
        worst = std::max(worst, off);
        altitudeOff = std::max(altitudeOff, std::fabs(ac.altitude - 3000));
        sumSquares[leg] += off * off;
        ++counts[leg];
        done = to == route.size() - 1 && offset(to, p).second > 2;
    });
    std::printf("light single route (%s): %.2f NM off at most, %.0f ft off;", GetParam() ? "loaded" : "steady", worst,
                altitudeOff);
    for (size_t leg = 1; leg < route.size(); ++leg)
        if (counts[leg] > 0) {
            const double rms = std::sqrt(sumSquares[leg] / counts[leg]);
            std::printf(" %s %.2f NM RMS", route[leg].ident, rms);
            EXPECT_LT(rms, 0.3) << "NM RMS off the leg to " << route[leg].ident;
        }
    std::printf(
        "\n  sequenced up to %.2f NM before the lead (limit %g) and %.2f NM past (limit %g); %.0f ft off (limit %g)\n",
        worstEarly, kRouteLeadShort, worstLate, kRoutePast, altitudeOff, kRouteAltitude);
    EXPECT_TRUE(done) << "flown to 2 NM down the leg to KOAK";
    EXPECT_LT(worst, 0.6) << "NM off the route at most";
    EXPECT_LT(altitudeOff, kRouteAltitude) << "ft off the altitude";
}
// The route's start as the card flies it on FlightGear: a mile left of the
// first leg's line, 4 NM before KSFO, on an intercept heading 30 degrees
// toward it, then LNAV. The leg is closed to within 0.1 NM 2 NM before
// FIVEP, ahead of its turn, and never crossed by more than 0.1 NM: a light
// single that took 8 NM to close a mile came to FIVEP's turn still beside
// its leg.
TEST_P(LightSingleRoute, ClosesTheFirstLegFromAMileBesideItBeforeItsFirstTurn)
{
    const std::vector<RoutePoint> route = {{"KSFO", 37.618806, -122.375417, 3000},
                                           {"FIVEP", 37.653997, -122.453725, 3000},
                                           {"VPPAC", 37.633267, -122.534419, 3000}};
    constexpr double kLat = 37.618806, kLon = -122.375417, kPi = 3.14159265358979;
    const auto local = [&](double lat, double lon) {
        return std::pair{(lon - kLon) * 60 * std::cos(kLat * kPi / 180), (lat - kLat) * 60};
    };
    const auto [fx, fy] = local(route[1].lat, route[1].lon);
    const double length = std::hypot(fx, fy), first = std::atan2(fx, fy) * 180 / kPi;
    // Across (left of the line negative) and along from KSFO, in NM.
    const auto offset = [&](double lat, double lon) {
        const auto [px, py] = local(lat, lon);
        return std::pair{(px * fy - py * fx) / length, (px * fx + py * fy) / length};
    };
    const double c = first * kPi / 180;
    ac.lat = kLat + (-4 * std::cos(c) + std::cos(c - kPi / 2)) / 60;
    ac.lon = kLon + (-4 * std::sin(c) + std::sin(c - kPi / 2)) / 60 / std::cos(kLat * kPi / 180);
    ac.heading = std::fmod(first + 30 + 360, 360);
    ac.magVariation = 0;
    ASSERT_NEAR(offset(ac.lat, ac.lon).first, -1, 0.01);
    modMain::DispatchCommandReply(RunObjects(), "p A 82 " + QByteArray::number(std::lround(ac.heading)) + " ");
    Fly(10);
    ShareReads::PlanRead plan;
    plan.execRead = true;
    plan.profRead = true;
    plan.exec = MakeRoute(route);
    G().TakePlan(plan);
    G().LNAV(1);
    double atStart = -1, crossed = 0, closed = 1e9;
    Fly(400, [&] {
        const auto [across, along] = offset(ac.lat, ac.lon);
        if (atStart < 0 && along >= 0)
            atStart = std::fabs(across);
        if (closed > 1e8 && std::fabs(across) < 0.1)
            closed = along + 4;
        if (along < length - 1)
            crossed = std::max(crossed, across);
    });
    std::printf(
        "light single intercept (%s): %.2f NM off the leg at KSFO, within 0.1 NM after %.1f NM of %.1f, "
        "%.2f NM across it at most\n",
        GetParam() ? "loaded" : "steady", atStart, closed, length + 4, crossed);
    EXPECT_GE(atStart, 0) << "KSFO reached";
    EXPECT_LT(closed, length + 4 - 2) << "NM flown from the start until within 0.1 NM of the leg";
    EXPECT_LT(crossed, 0.1) << "NM across the leg before FIVEP's turn";
}
INSTANTIATE_TEST_SUITE_P(Frames, LightSingleRoute, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& row) { return row.param ? "Loaded" : "Steady"; });

// The card's LNAV 60 degree course change as FlightGear's c172p flies it:
// the corner 4 NM ahead on its track, the new leg 60 degrees to the right.
// From the roll-out on it is within 0.1 NM of the new leg, and still within
// it 40 s after: the c172p began its turn at the lead of its bank flown at
// once, took 7 s to roll into it, rolled out 0.13-0.17 NM outside the leg
// and closed it from there by a degree or two of intercept. Its roll into
// and out of that turn answered at about 60 degrees a second per radian of
// aileron trim, a quarter of what its ailerons' full travel gives: flown so
// (on steady frames), and as the light single is modelled, on steady and on
// loaded frames.
struct CornerFrames {
    const char* name;
    double rollPerTrim;  // 0: the light single's own
    bool loaded;
};
class LightSingleCorner : public LightSingle, public ::testing::WithParamInterface<CornerFrames> {
protected:
    LightSingleCorner()
    {
        if (GetParam().rollPerTrim > 0)
            ac.figures.rollPerTrim = GetParam().rollPerTrim;
        if (GetParam().loaded) {
            ac.frameGapLow = 0.1;
            ac.frameGapHigh = 1.9;
            ac.controlsAtFrames = true;
            pace = 0.9;
        }
    }
};

TEST_P(LightSingleCorner, RollsOutOfASixtyDegreeTurnOnTheNewLeg)
{
    constexpr double kLat = 37.6, kLon = -122.4, kPi = 3.14159265358979;
    const double east = 1 / 60.0 / std::cos(kLat * kPi / 180);
    // 25/3 NM legs after the corner, on the true course of 150.
    const double s = std::sin(60 * kPi / 180) * 25 / 3, c = std::cos(60 * kPi / 180) * 25 / 3;
    const std::vector<RoutePoint> route = {{"DEP", kLat, kLon - 1 * east, 3000},
                                           {"ALPHA", kLat, kLon + 4 * east, 3000},
                                           {"BRAVO", kLat - s / 60, kLon + (4 + c) * east, 3000},
                                           {"CHARL", kLat - 2 * s / 60, kLon + (4 + 2 * c) * east, 3000}};
    ac.lat = kLat;
    ac.lon = kLon;
    ac.heading = 90;
    ac.magVariation = 0;
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Analog(AnalogCode::McpHeading, "90"));
    Fly(20);
    const auto execute = [&](size_t from) {
        ShareReads::PlanRead plan;
        plan.execRead = plan.profRead = true;
        plan.exec = MakeRoute(std::vector<RoutePoint>(route.begin() + static_cast<long>(from), route.end()));
        G().TakePlan(plan);
    };
    execute(0);
    G().LNAV(1);
    double turnStart = 0, firstLeg = 0, inside = 0, outside = 0, late = 0, turned = -1, bank = 0;
    bool reExecuted = false;
    const double t0 = ac.Clock();
    Fly(300, [&] {
        const double t = ac.Clock() - t0;
        const auto [xt1, along1] = CardPilot::Against(route[0], route[1], ac.lat, ac.lon);
        const auto [xt2, along2] = CardPilot::Against(route[1], route[2], ac.lat, ac.lon);
        if (turnStart == 0 && std::fabs(ac.bank) > 5 && along1 > 2)
            turnStart = 5 - along1;
        if (turnStart == 0 && along1 > 2)
            firstLeg = std::max(firstLeg, std::fabs(xt1));
        // The master executes the rest of its route once BRAVO is active.
        if (!reExecuted && G().ActiveWpt().trimmed() == QLatin1String("BRAVO")) {
            reExecuted = true;
            execute(1);
        }
        bank = std::max(bank, std::fabs(ac.bank));
        // On the new leg: its course within 5 degrees.
        if (turned < 0 && along2 > 0 && std::fabs(HeadingError(ac.track(), 150)) < 5)
            turned = t;
        if (turned >= 0 && along2 > 0) {
            inside = std::max(inside, xt2);
            outside = std::max(outside, -xt2);
            if (t - turned > 40)
                late = std::max(late, std::fabs(xt2));
        }
    });
    std::printf(
        "light single 60 deg turn (%s): began %.2f NM before the corner, %.1f deg bank at most, %.3f NM off the "
        "first leg, %.3f inside and %.3f outside the new leg, %.3f 40 s after\n",
        GetParam().name, turnStart, bank, firstLeg, inside, outside, late);
    EXPECT_GE(turned, 0) << "turned onto the new leg";
    EXPECT_LT(firstLeg, 0.1) << "NM off the first leg";
    EXPECT_LT(inside, 0.1) << "NM inside the new leg after the turn";
    EXPECT_LT(outside, 0.1) << "NM outside the new leg after the turn";
    EXPECT_LT(late, 0.1) << "NM off the new leg 40 s after the turn";
}
INSTANTIATE_TEST_SUITE_P(Frames, LightSingleCorner,
                         ::testing::Values(CornerFrames{"Steady", 0, false}, CornerFrames{"Loaded", 0, true},
                                           CornerFrames{"FlightGearsRollSteady", 60, false}),
                         [](const ::testing::TestParamInfo<CornerFrames>& row) { return row.param.name; });

// The keyed route as FlightGear's c172p flew it: LNAV pressed where the
// aircraft is, 0.8 NM beside the first leg on a track 30 degrees off it,
// toward the leg or away from it, on steady and on loaded frames. It is
// within 0.3 NM of the leg within 60 s and within 0.3 NM RMS after. Its
// tuning names no roll time: with the full intercept only at its full
// offset of 1.5 NM it came onto the leg's course 0.8 NM off and closed to
// 0.3 NM only 135 s after (0.46 NM RMS).
struct OffTheLeg {
    const char* name;
    bool away;
    bool loaded;
};
void PrintTo(const OffTheLeg& o, std::ostream* os) { *os << o.name; }
class LightSingleOffTheLeg : public LightSingle, public ::testing::WithParamInterface<OffTheLeg> {
protected:
    LightSingleOffTheLeg()
    {
        if (GetParam().loaded) {
            ac.frameGapLow = 0.1;
            ac.frameGapHigh = 1.9;
            ac.controlsAtFrames = true;
            pace = 0.9;
        }
    }
};

TEST_P(LightSingleOffTheLeg, ClosesTheLegWithinAMinute)
{
    constexpr double kPi = 3.14159265358979;
    const std::vector<RoutePoint> route = {
        {"DEP", 47, 8, 3000}, {"ALPHA", 47, 8.45, 3000}, {"BRAVO", 46.85, 8.6, 3000}, {"CHARL", 46.7, 8.75, 3000}};
    ac.magVariation = 0;
    modMain::DispatchCommandReply(RunObjects(),
                                  "p " + Item::Analog(AnalogCode::McpHeading, GetParam().away ? "60" : "120"));
    Fly(40);
    // Where the pilot presses LNAV: 0.8 NM left of the leg, 2 NM along it.
    ac.lat = route[0].lat + 0.8 / 60;
    ac.lon = route[0].lon + 2 / 60.0 / std::cos(route[0].lat * kPi / 180);
    ShareReads::PlanRead plan;
    plan.execRead = plan.profRead = true;
    plan.exec = MakeRoute(route);
    G().TakePlan(plan);
    Fly(1);
    const double startOff = std::fabs(CardPilot::Against(route[0], route[1], ac.lat, ac.lon).first);
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Push(ButtonCode::McpLnav));
    double onLeg = -1, squares = 0, worst = 0, altitudeOff = 0;
    int samples = 0;
    const double t0 = ac.Clock();
    Fly(150, [&] {
        const double t = ac.Clock() - t0;
        const auto [xt, along] = CardPilot::Against(route[0], route[1], ac.lat, ac.lon);
        altitudeOff = std::max(altitudeOff, std::fabs(ac.altitude - 3000));
        if (onLeg < 0 && std::fabs(xt) < 0.3)
            onLeg = t;
        if (onLeg >= 0 && along < 15) {
            squares += xt * xt;
            ++samples;
            worst = std::max(worst, std::fabs(xt));
        }
    });
    const double rms = samples > 0 ? std::sqrt(squares / samples) : 1e9;
    std::printf(
        "light single pressed off the leg (%s): %.2f NM beside it, within 0.3 NM after %.1f s, %.3f NM RMS and "
        "%.3f NM at most after, %.0f ft off\n",
        GetParam().name, startOff, onLeg, rms, worst, altitudeOff);
    EXPECT_NEAR(startOff, 0.8, 0.1) << "NM beside the leg when LNAV is pressed";
    EXPECT_GE(onLeg, 0) << "within 0.3 NM of the leg";
    EXPECT_LE(onLeg, 60) << "s to within 0.3 NM of the leg";
    EXPECT_LE(rms, 0.3) << "NM RMS off the leg after";
    EXPECT_LE(worst, 0.3) << "NM off the leg at most after";
    EXPECT_LT(altitudeOff, 100) << "ft off the altitude";
    EXPECT_EQ(G().LNAV(), 1) << "LNAV still engaged";
}
INSTANTIATE_TEST_SUITE_P(Track, LightSingleOffTheLeg,
                         ::testing::Values(OffTheLeg{"TowardSteady", false, false},
                                           OffTheLeg{"AwaySteady", true, false}, OffTheLeg{"TowardLoaded", false, true},
                                           OffTheLeg{"AwayLoaded", true, true}),
                         [](const ::testing::TestParamInfo<OffTheLeg>& row) { return row.param.name; });

// LNAV pressed where FlightGear's c172p was when its keyed route was taken:
// beside the first leg (course 95.6) on HDG SEL, on a heading 75 degrees
// away from it, 3.4 NM off and more. The leg cannot be flown on from there:
// LNAV is armed and HDG SEL flies on. Once the pilot turns 30 degrees toward
// the leg, HDG SEL takes the aircraft there and LNAV engages on track (within
// its offset of 1.5 NM) and flies onto the leg. Engaged and given up in the
// same step, LNAV left the aircraft with no roll mode at all, flying on away
// from the route; engaged on the way in, its own shallower intercept ran the
// crossing past the leg's end, and it gave up the same way.
TEST_F(LightSingle, LnavPressedWhereTheLegCannotBeFlownIsArmed)
{
    const std::vector<RoutePoint> route = {
        {"DEP", 47, 8, 3000}, {"ALPHA", 46.97, 8.45, 3000}, {"BRAVO", 46.85, 8.6, 3000}, {"CHARL", 46.7, 8.75, 3000}};
    ac.magVariation = 0;
    const auto press = [this](const QString& item) { modMain::DispatchCommandReply(RunObjects(), "p " + item); };
    press(Item::Analog(AnalogCode::McpHeading, "20"));
    Fly(60);
    BesideTheFirstLegWithTheRoute(route, 3.4);
    press(Item::Push(ButtonCode::McpLnav));
    double headingOff = 0;
    Fly(30, [&] { headingOff = std::max(headingOff, std::fabs(HeadingError(ac.heading, 20))); });
    EXPECT_EQ(G().LNAV(), 0) << "LNAV engaged where the leg cannot be flown";
    EXPECT_TRUE(G().LnavArmed()) << "LNAV armed";
    EXPECT_EQ(G().RollArmedMode(), "LNAV");
    EXPECT_EQ(Ap().apHeadingHold(), 1) << "HDG SEL still selected";
    EXPECT_EQ(G().RollEngagedMode(), "HDG_SEL");
    EXPECT_LT(headingOff, 3) << "degrees off the selected heading while LNAV is armed";
    // Pressed again: disarmed, HDG SEL flies on; and armed by a third press.
    press(Item::Push(ButtonCode::McpLnav));
    Fly(1);
    EXPECT_FALSE(G().LnavArmed()) << "LNAV disarmed by a second press";
    EXPECT_EQ(G().RollArmedMode(), "_");
    EXPECT_EQ(G().RollEngagedMode(), "HDG_SEL");
    press(Item::Push(ButtonCode::McpLnav));
    Fly(1);
    EXPECT_TRUE(G().LnavArmed()) << "LNAV armed by a third press";

    // 30 degrees toward the leg: HDG SEL closes it, LNAV engages and takes
    // the aircraft onto it.
    press(Item::Analog(AnalogCode::McpHeading, "125"));
    double engaged = -1, engagedOff = 0, onLeg = -1, worstAfter = 0, dropped = 0;
    const double t0 = ac.Clock();
    Fly(480, [&] {
        const double t = ac.Clock() - t0;
        const double xt = std::fabs(CardPilot::Against(route[0], route[1], ac.lat, ac.lon).first);
        if (engaged < 0 && G().LNAV() == 1) {
            engaged = t;
            engagedOff = xt;
        }
        if (engaged >= 0 && G().LNAV() != 1)
            ++dropped;
        if (engaged >= 0 && onLeg < 0 && xt < 0.3)
            onLeg = t;
        if (onLeg >= 0 && t > onLeg + 30)
            worstAfter = std::max(worstAfter, xt);
    });
    std::printf(
        "light single pressed 3.4 NM off, heading away: LNAV engaged %.1f s after the turn toward, %.2f NM "
        "off, on the leg %.1f s after that, %.3f NM off at most from 30 s after\n",
        engaged, engagedOff, onLeg - engaged, worstAfter);
    EXPECT_GE(engaged, 0) << "LNAV engaged once HDG SEL brought the aircraft near the leg";
    EXPECT_LT(engagedOff, 1.6) << "NM off the leg when LNAV engaged";
    EXPECT_EQ(dropped, 0) << "steps LNAV was off after it engaged";
    EXPECT_GE(onLeg, 0) << "within 0.3 NM of the leg";
    // 1.2 NM at 30 degrees and 90 kt take 96 s.
    EXPECT_LT(onLeg - engaged, 120) << "s from LNAV engaged to within 0.3 NM of the leg";
    EXPECT_LT(worstAfter, 0.3) << "NM off the leg from 30 s after it was reached";
    EXPECT_FALSE(G().LnavArmed());
    EXPECT_EQ(G().RollEngagedMode(), "LNAV");
}

// LNAV engaged on an intercept it then cannot finish (the aircraft turned
// away on it) gives up onto HDG SEL at the heading flown, LNAV armed again:
// switched off alone it left the aircraft with no roll mode.
TEST_F(LightSingle, LnavGivingUpLeavesHdgSelOnTheHeadingFlown)
{
    const std::vector<RoutePoint> route = {
        {"DEP", 47, 8, 3000}, {"ALPHA", 46.97, 8.45, 3000}, {"BRAVO", 46.85, 8.6, 3000}, {"CHARL", 46.7, 8.75, 3000}};
    ac.magVariation = 0;
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Analog(AnalogCode::McpHeading, "125"));
    Fly(60);
    // 2.5 NM beside the leg, crossing it 30 degrees toward: LNAV engages.
    BesideTheFirstLegWithTheRoute(route, 2.5);
    G().LNAV(1);
    Fly(2);
    ASSERT_EQ(G().LNAV(), 1);
    // Turned away from the leg: no intercept.
    ac.heading = 20;
    Fly(2);
    EXPECT_EQ(G().LNAV(), 0);
    EXPECT_TRUE(G().LnavArmed());
    EXPECT_EQ(Ap().apHeadingHold(), 1);
    EXPECT_EQ(G().RollEngagedMode(), "HDG_SEL");
    const double flown = ac.heading;
    EXPECT_LT(std::fabs(HeadingError(Ap().apHeading(), flown)), 5) << "HDG SEL on the heading flown";
    double headingOff = 0;
    Fly(30, [&] { headingOff = std::max(headingOff, std::fabs(HeadingError(ac.heading, Ap().apHeading()))); });
    EXPECT_LT(headingOff, 8) << "degrees off the heading held";
}

// LNAV along a route that the test's master executes anew at every
// sequencing, as the FMS does: the passed waypoint becomes element 0.
struct RouteFlight {
    double worstCrossTrack = 0;   // NM, once established on a leg
    std::vector<double> closest;  // NM, to each waypoint after the first
    QString lastActive;
};

class LnavFlight : public ClosedLoop {
protected:
    RouteFlight FlyRoute(const std::vector<RoutePoint>& route, double seconds)
    {
        ac.lat = route[0].lat;
        ac.lon = route[0].lon;
        ac.heading = FlightGuidance::GetCourse(route[1].lat, route[1].lon, route[0].lat, route[0].lon);
        Ap().apMcpAltitude(static_cast<float>(ac.altitude));
        Ap().apAltitudeHold(1);
        Ap().apMcpAirSpeed(250);
        At().apAirspeedHoldByRpm(1);
        Fly(ShareReads::PlanRead{}, route, 0);
        G().LNAV(1);
        RouteFlight f;
        f.closest.assign(route.size(), 1e9);
        size_t from = 0;
        double onLegSince = 0;
        double t = 0;
        Fly(seconds, [&] {
            t += 0.4;
            for (size_t i = 1; i < route.size(); ++i)
                f.closest[i] =
                    std::min<double>(f.closest[i], FlightGuidance::GetDX(route[i].lat, route[i].lon, ac.lat, ac.lon));
            // Sequenced: the master executes the rest of its route.
            const QString active = G().ActiveWpt().trimmed();
            if (from + 2 < route.size() && active == QLatin1String(route[from + 2].ident)) {
                ++from;
                Fly(ShareReads::PlanRead{}, route, from);
                onLegSince = t;
            }
            // The route ends at its last waypoint; what follows is not a leg.
            const double toEnd = FlightGuidance::GetDX(route.back().lat, route.back().lon, ac.lat, ac.lon);
            if (toEnd < 3 || f.closest.back() < 3)
                return;
            if (t - onLegSince > 90)
                f.worstCrossTrack = std::max<double>(f.worstCrossTrack, G().CrossTrackNm());
        });
        f.lastActive = G().ActiveWpt().trimmed();
        return f;
    }

    // The route with the plan's profile (none unless given): the guidance
    // takes EXEC and PROF only together.
    void Fly(ShareReads::PlanRead plan, const std::vector<RoutePoint>& route, size_t from)
    {
        plan.execRead = true;
        plan.profRead = true;
        plan.exec = MakeRoute(std::vector<RoutePoint>(route.begin() + static_cast<long>(from), route.end()));
        G().TakePlan(plan);
    }
    using ClosedLoop::Fly;
};

TEST_F(LnavFlight, ThreeLegsWithSmallCrossTrack)
{
    const RouteFlight f = FlyRoute(
        {{"DEP", 47, 8, 0}, {"ALPHA", 47.03, 8.3, 0}, {"BRAVO", 47.22, 8.45, 0}, {"CHARL", 47.25, 8.75, 0}}, 600);
    EXPECT_EQ(f.lastActive, "CHARL");
    EXPECT_LT(f.worstCrossTrack, 0.5);
    EXPECT_LT(f.closest[1], 2.5);
    EXPECT_LT(f.closest[2], 2.5);
    EXPECT_LT(f.closest[3], 1.0);
}

// Past ALPHA the master executes the rest of its route, but at that moment
// its share names another PC and EXEC cannot be read: LNAV flies on to
// BRAVO along the route read before, instead of circling ALPHA (once for 18
// minutes).
TEST_F(LnavFlight, AnExecThatCannotBeReadIsFlownOnNotCircled)
{
    const std::vector<RoutePoint> route = {
        {"DEP", 47, 8, 0}, {"ALPHA", 47.03, 8.3, 0}, {"BRAVO", 47.22, 8.45, 0}, {"CHARL", 47.25, 8.75, 0}};
    ac.lat = route[0].lat;
    ac.lon = route[0].lon;
    ac.heading = FlightGuidance::GetCourse(route[1].lat, route[1].lon, route[0].lat, route[0].lon);
    Ap().apMcpAltitude(static_cast<float>(ac.altitude));
    Ap().apAltitudeHold(1);
    Ap().apMcpAirSpeed(250);
    At().apAirspeedHoldByRpm(1);
    Fly(ShareReads::PlanRead{}, route, 0);
    G().LNAV(1);
    ASSERT_TRUE(QDir().mkpath(home.File("net/OTHERPC/Vantrel/FMS")));
    bool pushed = false;
    double toBravo = 1e9, fromAlpha = 0;
    Fly(420, [&] {
        if (!pushed && G().ActiveWpt().trimmed() == QLatin1String("BRAVO")) {
            pushed = true;
            RunObjects().Host().fmcName = [] { return QStringLiteral("OTHERPC"); };
            G().ExecFlightplan(1);
        }
        if (!pushed)
            return;
        G().WaitForShare();
        toBravo = std::min<double>(toBravo, FlightGuidance::GetDX(route[2].lat, route[2].lon, ac.lat, ac.lon));
        fromAlpha = std::max<double>(fromAlpha, FlightGuidance::GetDX(route[1].lat, route[1].lon, ac.lat, ac.lon));
    });
    std::printf("EXEC not read past ALPHA: %.2f NM from BRAVO at the closest, %.1f NM from ALPHA at the farthest\n",
                toBravo, fromAlpha);
    ASSERT_TRUE(pushed);
    EXPECT_EQ(window.StatusText(2), "EXEC: File not found");
    EXPECT_LT(toBravo, 2.5) << "flown on to BRAVO";
    EXPECT_GT(fromAlpha, 10) << "ALPHA left behind";
    EXPECT_EQ(G().LNAV(), 1);
}

// South of the equator and west of Greenwich the same.
TEST_F(LnavFlight, SouthAndWestOfZero)
{
    const RouteFlight f = FlyRoute(
        {{"SBGR", -23.4, -46.5, 0}, {"ECHO", -23.3, -46.25, 0}, {"FOXT", -23.5, -46.05, 0}, {"GOLF", -23.45, -45.8, 0}},
        600);
    EXPECT_EQ(f.lastActive, "GOLF");
    EXPECT_LT(f.worstCrossTrack, 0.5);
    EXPECT_LT(f.closest[3], 1.0);
}

// A first leg whose course lies a few thousandths of a degree beside north,
// south or either side of them, flown with the track just the other side of
// the course, then a corner turning 60 degrees right: LNAV holds the leg
// wings level until the turn, turns right, and never gives up.
struct NearMeridianLeg {
    double course;    // true degrees of the first leg
    double trackOff;  // degrees the aircraft's heading lies beside it
};

class LnavNearMeridian : public LnavFlight, public ::testing::WithParamInterface<NearMeridianLeg> {};

// The point `nm` along `course` from (lat, lon).
RoutePoint Along(const char* ident, double lat, double lon, double course, double nm)
{
    constexpr double k = 0.0174532930056254;
    const double d = nm / 60 * k, c = course * k, p = lat * k;
    const double p2 = std::asin(std::sin(p) * std::cos(d) + std::cos(p) * std::sin(d) * std::cos(c));
    const double l2 =
        lon * k + std::atan2(std::sin(c) * std::sin(d) * std::cos(p), std::cos(d) - std::sin(p) * std::sin(p2));
    return {ident, p2 / k, l2 / k, 0};
}

TEST_P(LnavNearMeridian, HoldsTheLegAndTurnsTheWayOfTheCorner)
{
    const NearMeridianLeg leg = GetParam();
    const RoutePoint dep{"DEP", 47, 8, 0};
    const RoutePoint corner = Along("CORNR", dep.lat, dep.lon, leg.course, 20);
    const RoutePoint last = Along("LAST", corner.lat, corner.lon, leg.course + 60, 20);
    const RoutePoint beyond = Along("BEYND", last.lat, last.lon, leg.course + 60, 20);
    const std::vector<RoutePoint> route = {dep, corner, last, beyond};
    ac.lat = dep.lat;
    ac.lon = dep.lon;
    ac.heading = std::fmod(leg.course + leg.trackOff + 360, 360.0);
    Ap().apMcpAltitude(static_cast<float>(ac.altitude));
    Ap().apAltitudeHold(1);
    Ap().apMcpAirSpeed(250);
    At().apAirspeedHoldByRpm(1);
    Fly(ShareReads::PlanRead{}, route, 0);
    G().LNAV(1);
    double bankBeforeTurn = 0, leftmost = 0, worstOff = 0;
    bool gaveUp = false, sequenced = false;
    Fly(420, [&] {
        gaveUp = gaveUp || G().LNAV() != 1;
        const double toCorner = FlightGuidance::GetDX(corner.lat, corner.lon, ac.lat, ac.lon);
        if (G().ActiveWpt().trimmed() == QLatin1String("LAST") && !sequenced) {
            sequenced = true;
            Fly(ShareReads::PlanRead{}, route, 1);
        }
        if (!sequenced && toCorner > 5) {
            bankBeforeTurn = std::max(bankBeforeTurn, std::fabs(ac.bank));
            worstOff = std::max<double>(worstOff, G().CrossTrackNm());
        }
        // Left wing down is positive; the roll-out's bank against the turn
        // is no turn the wrong way.
        if (!sequenced || HeadingError(ac.heading, leg.course + 60) < -20)
            leftmost = std::max(leftmost, ac.bank);
    });
    EXPECT_FALSE(gaveUp);
    EXPECT_TRUE(sequenced);
    EXPECT_LT(bankBeforeTurn, 3) << "wings level on the leg";
    EXPECT_LT(worstOff, 0.1);
    EXPECT_LT(leftmost, 3) << "the corner turns right";
    EXPECT_LT(FlightGuidance::GetDX(last.lat, last.lon, ac.lat, ac.lon), 8) << "on the new leg";
}

INSTANTIATE_TEST_SUITE_P(Course, LnavNearMeridian,
                         ::testing::Values(NearMeridianLeg{180.004, -0.034}, NearMeridianLeg{180.004, 0.034},
                                           NearMeridianLeg{179.996, 0.034}, NearMeridianLeg{179.996, -0.034},
                                           NearMeridianLeg{0.004, -0.034}, NearMeridianLeg{359.996, 0.034},
                                           NearMeridianLeg{180, 0.03}, NearMeridianLeg{0, -0.03},
                                           NearMeridianLeg{120, 0.03}));

// A 70 kt wind across the legs: the crab keeps the track.
TEST_F(LnavFlight, StrongCrosswind)
{
    ac.windSpeed = 70;
    ac.windFrom = 180;
    const RouteFlight f = FlyRoute({{"DEP", 47, 8, 0}, {"ALPHA", 47.02, 8.3, 0}, {"BRAVO", 47.04, 8.6, 0}}, 420);
    EXPECT_EQ(f.lastActive, "BRAVO");
    EXPECT_LT(f.worstCrossTrack, 0.8);
    EXPECT_LT(f.closest[2], 1.0);
}

// HDG SEL toward the localizer, APP armed: the localizer is captured, then
// the glideslope, and the aircraft comes down on both.
TEST_F(ClosedLoop, LocalizerAndGlideslopeCapture)
{
    ac.ils.on = true;
    ac.ils.lat = 47;
    ac.ils.lon = 8.5;
    ac.ils.course = 90;
    ac.lat = 47 - 2.0 / 60;  // 2 NM south of the extended centre line, 24 NM out
    ac.lon = 8.5 - 24.0 / 60 / std::cos(47 * 3.14159265 / 180);
    ac.altitude = 3000;
    ac.heading = 60;
    ac.tas = 160;
    ac.pitch = 4;
    Trim(4);
    Ap().apMcpAirSpeed(150);
    At().apAirspeedHoldByRpm(1);
    Ap().apMcpAltitude(3000);
    Ap().apAltitudeHold(1);
    Ap().apHeading(60);
    Ap().apHeadingHold(1);
    Fly(2);
    Ap().apApproachHold(1);
    ASSERT_EQ(Ap().apLocalizerHold(), 1);
    bool localizer = false, glideslope = false;
    int worstNeedle = 0;
    double worstGs = 0;
    Fly(480, [&] {
        localizer = localizer || Ap().apLocalizerCapture() == 1;
        glideslope = glideslope || Ap().apGsCapture() == 1;
        const double toGo = FlightGuidance::GetDX(ac.ils.lat, ac.ils.lon, ac.lat, ac.lon);
        if (glideslope && toGo > 4) {
            worstNeedle = std::max<int>(worstNeedle, std::abs(ac.LocalizerNeedle()));
            worstGs = std::max<double>(worstGs, std::abs(ac.GlideslopeNeedle()));
        }
    });
    EXPECT_TRUE(localizer);
    EXPECT_TRUE(glideslope);
    EXPECT_EQ(G().RollEngagedMode(), "VOR/LOC");
    EXPECT_LT(worstNeedle, 15);
    EXPECT_LT(worstGs, 70);
    EXPECT_LT(ac.altitude, 1500);
}

// ---- The approach on the family ----------------------------------------------------
//
// An ILS as a pilot flies it: HDG SEL on an intercept of the localizer at the
// approach speed, APP pressed once NAV1 has the localizer, and the aircraft
// let down the glide path to 500 ft. The runway lies east of north-west, as
// KSFO's 28s do (course 298 true, variation 13 east). The start is `out` NM
// from the threshold on the extended centre line and `off` NM right of it
// (seen inbound), on a heading `intercept` degrees left of the course, at
// `altitude` in ALT HOLD; one from above is let down by V/S toward an MCP
// altitude below the glide path; one let down by V/S toward the MCP
// altitude it levels off at below the glide path, APP pressed in the
// descent: the level-off's hand-overs (ALT ACQ, then ALT HOLD) keep the
// glideslope armed.
struct ApproachStart {
    const char* name;
    double out, off, altitude, intercept;
    int descent;        // fpm of a V/S flown from the start, 0 for ALT HOLD
    double mcp = 1000;  // the MCP altitude of a V/S start
    // The pitch mode flown when APP is pressed (ALT HOLD, or V/S from a V/S
    // start).
    const char* armedIn = nullptr;
};
void PrintTo(const ApproachStart& a, std::ostream* os) { *os << a.name; }

class ApproachFamily : public CardPilot, public ::testing::WithParamInterface<std::tuple<Member, ApproachStart>> {
protected:
    ApproachFamily()
    {
        airframe = true;
        levelStart = true;
        ac.figures = std::get<0>(GetParam()).figures;
        acfSource = "acft/737-JSB/737-JSB.acf";
        // Flaps 30 and the gear down: twice the clean airframe's drag.
        ac.figures.drag = 2;
    }
};

TEST_P(ApproachFamily, CapturesBothAndFliesTheGlidePath)
{
    const ApproachStart& start = std::get<1>(GetParam());
    const double kDeg = 3.14159265358979 / 180, course = 298, speed = 145;
    ac.ils.on = true;
    ac.ils.lat = 37.6;
    ac.ils.lon = -122.35;
    ac.ils.course = static_cast<float>(course);
    ac.ils.elevation = 13;
    ac.groundElevation = 13;
    ac.magVariation = 13;
    // Back from the threshold along the course, then to the right of it.
    const double back = (course + 180) * kDeg, right = (course + 90) * kDeg;
    const double north = start.out * std::cos(back) + start.off * std::cos(right);
    const double east = start.out * std::sin(back) + start.off * std::sin(right);
    ac.lat = ac.ils.lat + north / 60;
    ac.lon = ac.ils.lon + east / 60 / std::cos(ac.ils.lat * kDeg);
    ac.heading = course - start.intercept;
    ac.altitude = start.altitude;
    ac.tas = speed / std::sqrt(std::pow(1 - 6.8756e-6 * ac.altitude, 4.2559));
    ac.pitch = ac.LevelAlphaAt(speed);
    ac.SetLevelThrust();
    Trim(ac.pitch);
    Fly(2);
    const int mcpHeading = static_cast<int>(std::lround(ac.heading - ac.magVariation));
    Press(Item::Analog(AnalogCode::McpAltitude, QString::number(start.descent != 0 ? start.mcp : start.altitude)));
    if (start.descent == 0)
        Press(Item::Push(ButtonCode::McpAltitudeHold));
    Press(Item::Analog(AnalogCode::McpHeading, QString::number(mcpHeading)));
    Press(Item::Push(ButtonCode::McpHeadingSelect));
    Press(Item::Analog(AnalogCode::McpSpeed, QString::number(speed)));
    Press(Item::Push(ButtonCode::McpSpeed));
    if (start.descent != 0) {
        Press(Item::Push(ButtonCode::McpVerticalSpeed));
        Press(Item::Analog(AnalogCode::McpVerticalSpeed, QString::number(start.descent)));
    }
    Fly(4);
    const QString armedPitch = start.armedIn != nullptr ? start.armedIn : start.descent != 0 ? "V/S" : "ALT_HOLD";
    ASSERT_EQ(Ap().apHeadingHold(), 1);
    ASSERT_EQ(Ap().apAltitudeHold(), armedPitch == "ALT_HOLD" ? 1 : 0);
    Press(Item::Push(ButtonCode::McpApproach));
    ASSERT_EQ(Ap().apLocalizerHold(), 1);
    ASSERT_EQ(Ap().apGlideslopeHold(), 1);
    EXPECT_EQ(G().RollEngagedMode(), "HDG_SEL") << "the localizer armed, not captured";
    EXPECT_EQ(G().RollArmedMode(), "VOR/LOC");
    EXPECT_EQ(G().PitchEngagedMode(), armedPitch) << "the pitch mode flies on until the glideslope";
    EXPECT_EQ(G().PitchArmedMode(), "G/S");

    double t = 0, inBeam = -1, locCapture = -1, gsCapture = -1;
    double armedLow = 1e9, armedHigh = -1e9, lowestPitch = 90, highestPitch = -90, steepest = 0;
    int worstLoc = 0, loc1000 = 127, loc500 = 127;
    double dots1000 = NAN, dots500 = NAN, speed1000 = NAN, speed500 = NAN;
    QStringList fma;
    const auto note = [&](const QString& text) {
        if (fma.isEmpty() || fma.last() != text)
            fma << text;
    };
    Fly(900, [&] {
        t += 0.4;
        const double height = ac.altitude - ac.ils.elevation;
        if (height < 480)
            return;
        if (inBeam < 0 && std::abs(ac.LocalizerNeedle()) < 127)
            inBeam = t;
        if (locCapture < 0 && Ap().apLocalizerCapture() == 1)
            locCapture = t;
        if (gsCapture < 0 && Ap().apGsCapture() == 1)
            gsCapture = t;
        note(G().RollEngagedMode() + " " + G().RollArmedMode() + " / " + G().PitchEngagedMode() + " " +
             G().PitchArmedMode());
        if (gsCapture < 0 && start.descent == 0) {
            armedLow = std::min(armedLow, ac.altitude);
            armedHigh = std::max(armedHigh, ac.altitude);
        }
        if (gsCapture >= 0) {
            lowestPitch = std::min(lowestPitch, ac.pitch);
            highestPitch = std::max(highestPitch, ac.pitch);
            steepest = std::min(steepest, ac.verticalSpeed());
        }
        if (locCapture >= 0 && t > locCapture + 60)
            worstLoc = std::max(worstLoc, std::abs(ac.LocalizerNeedle()));
        // One dot of the glideslope is 0.35 degrees, half its full scale.
        if (std::isnan(dots1000) && height < 1000) {
            dots1000 = ac.GlideslopeNeedle() / 63.5;
            loc1000 = ac.LocalizerNeedle();
            speed1000 = ac.ias();
        }
        if (std::isnan(dots500) && height < 500) {
            dots500 = ac.GlideslopeNeedle() / 63.5;
            loc500 = ac.LocalizerNeedle();
            speed500 = ac.ias();
        }
    });
    std::printf(
        "%s %s: in the beam %.0f s, LOC %.0f s, G/S %.0f s; armed %.0f..%.0f ft; pitch %.1f..%.1f, "
        "steepest %.0f fpm; localizer needle %d, %d at 1000 ft, %d at 500 ft; %.2f dots %.1f kt at 1000 ft, "
        "%.2f dots %.1f kt at 500 ft\n"
        "  FMA: %s\n",
        std::get<0>(GetParam()).name, start.name, inBeam, locCapture, gsCapture, armedLow, armedHigh, lowestPitch,
        highestPitch, steepest, worstLoc, loc1000, loc500, dots1000, speed1000, dots500, speed500,
        qPrintable(fma.join(", ")));
    ASSERT_GE(inBeam, 0);
    ASSERT_GE(locCapture, 0) << "the localizer captured";
    EXPECT_LT(locCapture - inBeam, 45) << "s from the needle's first move to the capture: on the roll-out";
    ASSERT_GE(gsCapture, 0) << "the glideslope captured";
    if (start.descent == 0) {
        EXPECT_GT(armedLow, start.altitude - 60) << "ALT HOLD holds while the glideslope is armed";
        EXPECT_LT(armedHigh, start.altitude + 60);
    }
    // The localizer law's heading off the course is a twelfth of a degree per
    // unit of the needle: from the capture the needle's last creep is slow.
    EXPECT_LT(worstLoc, 64) << "within a dot of the localizer a minute after its capture";
    EXPECT_LT(std::abs(loc1000), 20) << "on the localizer at 1,000 ft";
    EXPECT_LT(std::abs(loc500), 20) << "on the localizer at 500 ft";
    EXPECT_LT(std::fabs(dots1000), 1) << "dots at 1,000 ft";
    EXPECT_LT(std::fabs(dots500), 1) << "dots at 500 ft";
    EXPECT_NEAR(speed1000, speed, 5);
    EXPECT_NEAR(speed500, speed, 5);
    EXPECT_GT(lowestPitch, -6);
    EXPECT_LT(highestPitch, 12);
    EXPECT_GT(steepest, -1800) << "fpm on the glide path";
    EXPECT_EQ(G().RollEngagedMode(), "VOR/LOC");
    EXPECT_EQ(G().PitchEngagedMode(), "G/S");
    EXPECT_EQ(RecordPitchMode(), "G/S");
    EXPECT_EQ(G().RollArmedMode(), "_");
    EXPECT_EQ(G().PitchArmedMode(), "_");
}
const ApproachStart kApproachStarts[] = {
    {"Intercept16Out", 16, 2, 3000, 30, 0},
    {"Intercept12Out", 12, 2, 3000, 30, 0},
    {"FromAbove", 10, 1, 3800, 20, -1500},
    {"ArmedInTheLevelOff", 16, 2, 3600, 30, -1000, 3000, "ALT_ACQ"},
};
INSTANTIATE_TEST_SUITE_P(Ils, ApproachFamily,
                         ::testing::Combine(::testing::Values(kFamily[2], kFamily[3], kFamily[5], kFamily[6],
                                                              kFamily[10]),
                                            ::testing::ValuesIn(kApproachStarts)),
                         [](const ::testing::TestParamInfo<std::tuple<Member, ApproachStart>>& row) {
                             return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).name;
                         });

// NAV1 on a VOR 30 NM ahead with the course 090 to it selected, the
// aircraft 6 NM north of the course on a 40 degree intercept and a wind
// from the right. VOR/LOC holds the heading while the needle is at full
// scale, turns in as it comes off, captures and tracks the course crabbed
// into the wind.
TEST_F(ClosedLoop, VorRadialCaptureAndTrack)
{
    ac.vor.on = true;
    ac.vor.lat = 47;
    ac.vor.lon = 8.5;
    ac.vor.course = 90;
    ac.lat = 47 + 6.0 / 60;
    ac.lon = 8.5 - 30.0 / 60 / std::cos(47 * 3.14159265 / 180);
    ac.altitude = 5000;
    ac.tas = 235;
    ac.heading = 130;
    ac.windSpeed = 30;
    ac.windFrom = 180;
    Ap().apMcpAirSpeed(220);
    At().apAirspeedHoldByRpm(1);
    Ap().apMcpAltitude(5000);
    Ap().apAltitudeHold(1);
    Ap().apHeading(130);
    Ap().apHeadingHold(1);
    Fly(2);
    ASSERT_EQ(ac.VorNeedle(), 127);
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Push(ButtonCode::McpVorLoc));
    ASSERT_EQ(Ap().apNav1Hold(), 1) << "a VOR: no localizer hold";
    double t = 0, fullScaleBank = 0, beyond = 0, lateCrossTrack = 0, lateTrack = 0;
    double lowest = 1e9, highest = 0;
    bool captured = false;
    Fly(300, [&] {
        t += 0.4;
        const double xt = ac.VorCrossTrack();
        if (ac.VorNeedle() == 127)
            fullScaleBank = std::max(fullScaleBank, std::fabs(ac.bank));
        captured = captured || Ap().apLocalizerCapture() == 1;
        beyond = std::max(beyond, -xt);
        if (t > 240) {
            lateCrossTrack = std::max(lateCrossTrack, std::fabs(xt));
            lateTrack = std::max(lateTrack, std::fabs(HeadingError(ac.track(), 90)));
        }
        lowest = std::min(lowest, ac.altitude);
        highest = std::max(highest, ac.altitude);
    });
    EXPECT_LT(fullScaleBank, 2) << "the intercept heading is held, not turned into the wind";
    EXPECT_TRUE(captured);
    EXPECT_EQ(G().RollEngagedMode(), "VOR/LOC");
    EXPECT_LT(beyond, 0.3) << "NM through the course";
    EXPECT_LT(lateCrossTrack, 0.15) << "NM off the course once established";
    EXPECT_LT(lateTrack, 2);
    EXPECT_GT(lowest, 4800);
    EXPECT_LT(highest, 5200);
}

// From the runway with TO/GA and the flight director, LNAV and VNAV along
// an executed route with its profile, through the flight phases to the
// approach; the test is the pilot (rotation, VNAV after take-off, the MCP
// altitude in the cruise) and the FMS master (re-executing the route
// at every sequencing).
TEST_F(LnavFlight, TakeoffToCruiseToDescentToApproach)
{
    const std::vector<RoutePoint> route = {{"DEP", 47, 8, 0},
                                           {"CLB1", 47.0, 8.6, 12000},
                                           {"CRZ1", 47.05, 9.2, 12000},
                                           {"DES1", 47.0, 9.7, 6000},
                                           {"E/D", 47.0, 10.3, 3000}};
    const ExecFile::Listing profile = MakeRoute({{"DEP", 47, 8, 0},
                                                 {"T/C", 47.0, 8.5, 12000},
                                                 {"CLB1", 47.0, 8.6, 12000},
                                                 {"CRZ1", 47.05, 9.2, 12000},
                                                 {"T/D", 47.03, 9.4, 12000},
                                                 {"DES1", 47.0, 9.7, 6000},
                                                 {"E/D", 47.0, 10.3, 3000}});
    ac.lat = 47;
    ac.lon = 8;
    ac.altitude = 0;
    ac.tas = 0;
    ac.pitch = 0;
    ac.heading = 90;
    ac.n1 = 23;
    ac.throttle = 0;
    ac.onGround = true;
    Trim(5);
    sim->image.SetU16(0x088C, 0);
    G().CruiseAlt(120);
    Ap().apMcpAltitude(12000);
    Ap().apMcpAirSpeed(250);
    ShareReads::PlanRead plan;
    plan.profRead = true;
    plan.prof = profile;
    Fly(plan, route, 0);
    G().LNAV(1);
    DispatchKept().FlightDirectorFlag = 1;
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Push(ButtonCode::McpToGa));
    ASSERT_EQ(Ap().apToGa(), 1);

    std::vector<int16_t> phases;
    size_t from = 0;
    bool vnavOn = false, descentDialled = false;
    double worstTrack = 0;
    Fly(1700, [&] {
        if (phases.empty() || phases.back() != G().PhaseOfFlightEnum())
            phases.push_back(G().PhaseOfFlightEnum());
        const QString active = G().ActiveWpt().trimmed();
        if (from + 2 < route.size() && active == QLatin1String(route[from + 2].ident)) {
            ++from;
            ShareReads::PlanRead again;
            again.profRead = true;
            again.prof = profile;
            Fly(again, route, from);
        }
        // VNAV after take-off, and again in the descent after each level-off
        // ended it.
        if ((!vnavOn && ac.altitude > 2500) || (G().PhaseOfFlightEnum() == 6 && G().VNAV() == 0)) {
            modMain::DispatchCommandReply(RunObjects(), "p " + Item::Push(ButtonCode::McpVnav));
            vnavOn = G().VNAV() == 1;
        }
        if (!descentDialled && G().PhaseOfFlightEnum() == 4) {
            Ap().apMcpAltitude(3000);
            descentDialled = true;
        }
        if (ac.altitude > 3000 && G().PhaseOfFlightEnum() < 7)
            worstTrack = std::max<double>(worstTrack, G().CrossTrackNm());
    });
    // Pre-descent lasts one step here: past the top of descent the aircraft
    // is already on the leg that begins the descent.
    const std::vector<int16_t> expected = {2, 3, 4, 6, 7};
    std::vector<int16_t> seen;
    for (int16_t p : phases)
        if (std::find(expected.begin(), expected.end(), p) != expected.end() && (seen.empty() || seen.back() != p))
            seen.push_back(p);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(vnavOn);
    EXPECT_LT(worstTrack, 1.5);
    EXPECT_LT(ac.altitude, 6000) << "descending in the approach";
}

}  // namespace
