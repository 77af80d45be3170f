#include "GuidanceTestSupport.h"
#include "common/classic/RuntimeError.h"

namespace {

constexpr double kDegToRad = 0.0174532930056254;

// ---- Roll laws ------------------------------------------------------------------------

// Engaged, gain 1 below 10 000 ft, full bank 25 at 30 degrees off, level
// wings, no wind: the flight director bar then shows the bank target itself.
class RollLaws : public GuidanceTest {
protected:
    void SetUp() override
    {
        GuidanceTest::SetUp();
        Engage();
        Ap().apRollControlFactor(1);
        Ap().apBankLimit(30);
        Ap().apBank(25);
        Ap().apMaxBankCourseDeviation(30);
        S().CurrentIndicatedAirspeed = 200;
        S().CurrentAltitude = 5000;
    }
};

TEST_F(RollLaws, HeadingErrorGivesBankTargetTheShortWay)
{
    const struct {
        float heading, target, bank;
    } cases[] = {
        {90, 100, -8.3333f},  // the bar asks for the other side
        {10, 350, 16.6667f},  // across north
        {90, 150, -25},       // beyond the full-bank deviation
        {90, 90.05f, 0},      // under 0.1 degrees
    };
    for (const auto& c : cases) {
        S().Heading = c.heading;
        S().Bank = 0;
        Ap().apHeading(c.target);
        Ap().HoldHeading();
        EXPECT_NEAR(S().FdBank, c.bank, 0.001) << c.heading << " " << c.target;
    }
}

TEST_F(RollLaws, BankErrorBandsGainAndTheEngagedWrite)
{
    const struct {
        float bank, target, altitude;
        double trim;  // radians
    } cases[] = {
        {10, 0, 5000, 10 * kDegToRad},
        {0.05f, 0, 5000, -0.05 * kDegToRad},  // inside 0.02..0.1 the sign turns
        {0.01f, 0, 5000, 0},
        {10, 0, 26000, 7.5 * kDegToRad},
        {10, 0, 42000, 5 * kDegToRad},
        {350, 0, 5000, -10 * kDegToRad},  // 350 is 10 to the other side
        {-10, 0, 5000, -10 * kDegToRad},  // and so is X-Plane's -10
    };
    for (const auto& c : cases) {
        S().Bank = c.bank;
        S().CurrentAltitude = c.altitude;
        Ap().HoldBank(c.target);
        EXPECT_NEAR(AileronTrim(), c.trim, 1e-6) << c.bank << " " << c.altitude;
    }
    modMain::ToggleCmd(RunObjects(), 1);
    sim->image.SetF64(0x2EB0, 0);
    S().Bank = 20;
    Ap().HoldBank(0);
    EXPECT_EQ(AileronTrim(), 0) << "disengaged: no aileron trim";
}

// The kept share of the trim: summed over each step's time (a step of
// 0.4 s at scale 1, of 1.2 s at 3) on top of the proportional trim, held
// at the trim of thirty degrees off, and gone with the roll mode's neutral
// trim. Without the key the trim is the proportional one alone.
TEST_F(RollLaws, TheKeptTrimSumsOverTheStepsTimeAndGoesWithTheMode)
{
    const double p = 2 * kDegToRad;  // 2 degrees off at gain 1
    S().Bank = 2;
    Ap().HoldBank(0);
    EXPECT_NEAR(AileronTrim(), p, 1e-6) << "without the key";
    Ap().apRollTrimIntegral(0.5f);
    const struct {
        float scale;
        double held;  // radians, after the step
    } steps[] = {{1, p * 0.2}, {1, p * 0.4}, {3, p * 1.0}, {1, p * 1.2}};
    for (const auto& c : steps) {
        Ap().StepValues(90, 0, c.scale);
        Ap().HoldBank(0);
        EXPECT_NEAR(Ap().HeldAileronTrim(), c.held, 1e-6) << c.scale;
        EXPECT_NEAR(AileronTrim(), p + c.held, 1e-6) << c.scale;
    }
    for (int i = 0; i < 100; ++i)
        Ap().HoldBank(0);
    EXPECT_NEAR(Ap().HeldAileronTrim(), 30 * kDegToRad, 1e-6) << "held at thirty degrees' trim";
    S().Bank = -2;
    Ap().HoldBank(0);
    EXPECT_NEAR(AileronTrim(), -p + Ap().HeldAileronTrim(), 1e-6) << "the other side takes off what was kept";
    EXPECT_LT(Ap().HeldAileronTrim(), 30 * kDegToRad);
    Ap().apHeadingHold(1);
    Ap().apHeadingHold(0);
    EXPECT_EQ(Ap().HeldAileronTrim(), 0) << "the mode's end sets the trim to neutral";
    EXPECT_EQ(AileronTrim(), 0);
}

// An airframe that rolls back toward wings level holds a bank only on
// aileron into the turn: held steady 5 degrees short of the bank asked, the
// aileron written then, per degree of the bank, is given with every bank
// asked from then on. Measured once a steady bank, not again while the
// aircraft has yet to answer it; not within a degree of the bank asked;
// never where the tuning keeps a share of the trim.
TEST_F(RollLaws, TheAileronABankIsHeldOnIsMeasuredOnceItIsSteady)
{
    const double p = 5 * kDegToRad;  // 5 degrees short at gain 1
    const auto step = [&](float bank, float target) {
        S().Bank = bank;
        Ap().StepValues(90, 0, 1);
        Ap().HoldBank(target);
        return AileronTrim();
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(step(25, 30), -p, 1e-6) << "steady for " << i * 0.4 << " s";
    const double held = -(p + p * 30 / 25);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(step(25, 30), held, 1e-6) << "not answered yet, step " << i;
    EXPECT_NEAR(step(30, 30), -p * 30 / 25, 1e-6) << "the bank asked, held on the measured aileron alone";
    for (int i = 0; i < 10; ++i)
        step(29.5f, 30);
    EXPECT_NEAR(step(29.5f, 30), -(0.5 * kDegToRad + p * 30 / 25), 1e-6) << "half a degree short: kept";
    EXPECT_NEAR(step(330, -30), p * 30 / 25, 1e-6) << "the other side";
    EXPECT_NEAR(step(30, 0), 30 * kDegToRad, 1e-6) << "wings level asks none";

    Ap().apRollTrimIntegral(0.5f);
    EXPECT_NEAR(step(30, 30), Ap().HeldAileronTrim(), 1e-6) << "the kept share holds the bank instead";
}

TEST_F(RollLaws, RadioNeedleSteersAroundTheReferenceCourse)
{
    const struct {
        bool localizer;
        int16_t needle;
        float dme, heading;
    } cases[] = {
        {false, 25, 20, 100 + 15},                         // OBS 100 + 30 x 25 / 50
        {false, 25, 80, 100 + 18},                         // beyond 60 NM the needle counts 1.2 times
        {false, 0, 20, 100},       {false, 125, 20, 150},  // fixed intercept
        {false, -126, 20, 50},     {false, 127, 20, 77},   // full scale: present heading
        {true, 60, 5, 270 + 5},                            // localizer 270: 2.5 x 60 / 30
        {true, -126, 5, 270 - 30},
    };
    for (const auto& c : cases) {
        NavReceiver& nav1 = S().NavReceiverTable[1];
        nav1.Course = 100;
        nav1.Heading = 85;  // inverse runway heading, true
        S().MagVariation = -5;
        nav1.Needle = c.needle;
        nav1.DmeDistance = c.dme;
        S().Heading = 77;
        if (c.localizer)
            Ap().HoldLocalizer();
        else
            Ap().HoldNav1();
        EXPECT_NEAR(Ap().apHeading(), c.heading, 0.001) << c.localizer << " " << c.needle;
    }
    S().CurrentIndicatedAirspeed = 0;  // paused: the radio laws keep the heading
    S().NavReceiverTable[1].Needle = 0;
    Ap().HoldNav1();
    EXPECT_NEAR(Ap().apHeading(), 240, 0.001);
    // At full scale in a crosswind the present heading already carries the
    // crab: it is not corrected again.
    S().CurrentIndicatedAirspeed = 200;
    S().WindSpeed = 30;
    S().WindDirection = 180;
    S().NavReceiverTable[1].Needle = 127;
    Ap().HoldNav1();
    EXPECT_NEAR(Ap().apHeading(), 77, 0.001);
}

// The roll time an aircraft shows: each roll from wings level is timed
// from 3 to 12 degrees of bank and scaled to 25 degrees, the last one kept,
// whichever side it rolls to and however the looks fall between; a roll
// that stops short of 12 degrees or reverses through level times nothing.
TEST_F(RollLaws, RollTimeShownInFlight)
{
    const struct {
        const char* what;
        std::vector<float> banks;  // looks at the bank, 0.4 s apart
        float rollTime;            // 0: none measured
    } cases[] = {
        {"3 degrees a second to the right",
         {0, 1.2f, 2.4f, 3.6f, 4.8f, 6, 7.2f, 8.4f, 9.6f, 10.8f, 12, 13.2f},
         25 / 3.0f},
        {"to the left, half as fast",
         {0,     -0.6f, -1.2f, -1.8f, -2.4f, -3,    -3.6f,  -4.2f,  -4.8f,  -5.4f, -6,
          -6.6f, -7.2f, -7.8f, -8.4f, -9,    -9.6f, -10.2f, -10.8f, -11.4f, -12,   -12.6f},
         25 / 1.5f},
        {"a quick roll seen in three looks", {1, 7, 13}, 25 / 15.0f},
        {"stopped at 10 degrees", {0, 4, 8, 10, 10, 10}, 0},
        {"through level to the other side", {8, 4, 0, -6, -13}, 0},
        {"from a bank held beyond 3 degrees", {5, 8, 13}, 0},
    };
    EXPECT_FLOAT_EQ(Ap().KnownRollTime(), 17) << "s counted before any roll";
    for (const auto& c : cases) {
        const float before = Ap().FlownRollTime();
        for (const float b : c.banks)
            Ap().NoteBank(b, 0.4f);
        EXPECT_NEAR(Ap().FlownRollTime(), c.rollTime > 0 ? c.rollTime : before, 0.01) << c.what;
    }
    EXPECT_NEAR(Ap().KnownRollTime(), 25 / 15.0f, 0.01) << "the one flown last";
    Ap().apRollTime(8);
    EXPECT_FLOAT_EQ(Ap().KnownRollTime(), 8) << "the tuning's before the one flown";
    Ap().apRollTime(0);
}

TEST_F(RollLaws, TrackOffsetAndWind)
{
    Ap().apMaxTrackOffset(3);
    Ap().apIntCourseDeflectionWpt(30);
    S().MagVariation = 2;
    S().TrueHeading = 45;
    const double nm = 1 / 60.0 / 57.295777918682;  // one NM of arc in radians
    const struct {
        double dx;
        int16_t side;
        float heading;
    } cases[] = {
        {1.5 * nm, 1, 90 + 15 - 2},
        {1.5 * nm, -1, 90 - 15 - 2},
        {0, 1, 90 - 2},
        {4 * nm, 1, 45 - 2},  // beyond the full offset: as flown now
    };
    for (const auto& c : cases) {
        float dx = static_cast<float>(c.dx);
        Ap().HoldWpt(90, dx, c.side);
        EXPECT_NEAR(Ap().apHeading(), c.heading, 0.001) << c.dx / nm;
        EXPECT_NEAR(dx, c.dx / nm, 1e-4) << "the caller gets nautical miles";
    }
    // With a roll time, the full angle comes where the aircraft closes in 12 s
    // and its roll time at it, at least half a mile off: a jet at 250 kt
    // rolling in 8 s has it at 0.69 NM, one at 90 kt rolling in 1 s at 0.5 NM.
    // Without one, at the distance of the roll time it has shown in flight,
    // or of a 17 s roll before it has rolled (at least 0.3 NM off); within
    // 0.1 NM of the leg still at the slope of the full angle at the full
    // offset.
    const struct {
        int16_t groundSpeed;
        float rollTime;
        double dx;
        float heading;
    } moving[] = {
        {250, 8, 0.5, static_cast<float>(90 + 30 * 0.5 / (250 / 3600.0 * 20 * 0.5) - 2)},
        {250, 8, 1.0, 90 + 30 - 2},
        {90, 1, 0.25, 90 + 15 - 2},
        {90, 1, 0.6, 90 + 30 - 2},
        {250, 0, 1.5, 90 + 30 - 2},
        {250, 0, 0.5, static_cast<float>(90 + 30 * 0.4 / (250 / 3600.0 * 29 * 0.5 - 0.1) - 2)},
        {250, 0, 0.05, static_cast<float>(90 + 30 * 0.05 / 3 - 2)},
        {90, 0, 0.4, 90 + 30 - 2},
        {90, 0, 0.2, static_cast<float>(90 + 30 * 0.1 / (90 / 3600.0 * 29 * 0.5 - 0.1) - 2)},
    };
    for (const auto& c : moving) {
        S().GroundSpeed = c.groundSpeed;
        Ap().apRollTime(c.rollTime);
        float dx = static_cast<float>(c.dx * nm);
        Ap().HoldWpt(90, dx, 1);
        EXPECT_NEAR(Ap().apHeading(), c.heading, 0.01) << c.groundSpeed << " kt, " << c.dx << " NM";
    }
    S().GroundSpeed = 0;
    Ap().apRollTime(0);
    // A 30 kt wind from the south on a course of 090 at 200 kt: crab right.
    S().WindSpeed = 30;
    S().WindDirection = 180;
    float dx = 0;
    Ap().HoldWpt(90, dx, 1);
    EXPECT_NEAR(Ap().apHeading(), 90 + std::asin(30.0 / 200) * 57.2958 - 2, 0.01);
    // Wind stronger than the airspeed: full crab into it rather than north.
    S().WindSpeed = 250;
    Ap().HoldWpt(90, dx, 1);
    EXPECT_NEAR(Ap().apHeading(), 180 - 2, 0.01);
    S().WindDirection = 0;
    Ap().HoldWpt(90, dx, 1);
    EXPECT_NEAR(Ap().apHeading(), 0 - 2, 0.01);
    // Beyond the full offset the heading flown already holds the crab: it is
    // kept, not corrected for the wind a second time.
    S().WindSpeed = 30;
    S().WindDirection = 180;
    dx = static_cast<float>(4 * nm);
    Ap().HoldWpt(90, dx, 1);
    EXPECT_NEAR(Ap().apHeading(), 45 - 2, 0.001);
}

// ---- Pitch laws ------------------------------------------------------------------------

class PitchLaws : public GuidanceTest {
protected:
    void SetUp() override
    {
        GuidanceTest::SetUp();
        Engage();
        Ap().apVspeedSensitivity(1);
        Ap().apVspeedSensitivityFix(1);
        Ap().apPitchSensitivityDyn(100);
        Ap().apVertSpeedMax(100000);
        Ap().apPitchControlfactor(10);
    }

    // From a trim of 1000 the target is set, and the pitch goes to `second`
    // and then to `third`, the trim loop running at each.
    void PitchMovesToward(float target, float second, float third)
    {
        S().ElevatorTrim = 1000;
        Ap().apPitch(target);
        Ap().KeepPitch4();
        S().Pitch = second;
        Ap().KeepPitch4();  // not yet seen moving: trim added either way
        S().Pitch = third;
        Ap().KeepPitch4();
    }

    // The trim loop once out of ALT HOLD and then twice on target under
    // `altitudeHold` from a trim of 1000, `before` changing the aircraft
    // ahead of the first of those steps and `after` ahead of the second.
    template <class Before, class After>
    void OnTargetAcross(int16_t altitudeHold, Before before, After after)
    {
        S().Pitch = 0;
        Ap().apPitch(0);
        Ap().apAltitudeHold(0);
        Ap().KeepPitch4();
        Ap().apAltitudeHold(altitudeHold);
        S().ElevatorTrim = 1000;
        S().Pitch = 2;
        Ap().apPitch(2);
        before();
        Ap().KeepPitch4();
        after();
        Ap().KeepPitch4();
    }
};

TEST_F(PitchLaws, AltitudeLawBands)
{
    const struct {
        float altDiff, dIas, measured;
        double targetVs;
        int16_t tick;  // the cadence counter afterwards (7 = untouched)
    } cases[] = {
        {1000, 0, 0, 50.1187, 7},
        {-1000, 0, 0, -50.1187, 7},
        // Between 50 and 300 ft never more than the band above gives at
        // 300 ft: no faster again as a level-off passes into it.
        {200, 0, 0, std::pow(300, 1.9) / 10000, 7},
        {299, 0, 0, std::pow(300, 1.9) / 10000, 7},
        {301, 0, 0, std::pow(301, 1.9) / 10000, 7},
        {200, 0.5f, 0, 3.1955, 7},
        {200, 2.0f, 0, std::pow(200 - 0.8 * 110, 1.9) / 4000, 7},  // trend limited to 0.8
        {40, 0, 0, std::pow(40, 1.9) / 7000, 3},
        {-40, 0, 0, -std::pow(40, 1.9) / 7000, 3},
        {0, 0, 400, -400.0 * 400 / 14000, 7},
        {10, 0, -200, 200.0 * 200 / 7200, 7},
    };
    for (const auto& c : cases) {
        G().ResetRelay(7);
        S().Bank = 0;
        Ap().StepValues(250, c.measured);
        Ap().HoldAltitude(c.altDiff, c.dIas, 0);
        EXPECT_NEAR(Ap().TargetVerticalSpeed(), c.targetVs, 0.01 * std::fabs(c.targetVs) + 1e-3) << c.altDiff;
        EXPECT_EQ(G().PitchLawTick(), c.tick) << c.altDiff;
    }
    Ap().apVertSpeedMax(1500);
    S().Pitch = 2;
    Ap().StepValues(250, 500);
    Ap().HoldAltitude(10000, 0, 0);
    EXPECT_EQ(Ap().TargetVerticalSpeed(), 1500);
    EXPECT_FLOAT_EQ(Ap().apPitch(), 2 + (1500 - 500) / 100.0f);
}

TEST_F(PitchLaws, AltitudeLawLeavesFastLevelOffsAndCompensatesBank)
{
    Ap().apPitch(3);
    Ap().StepValues(250, 700);
    Ap().HoldAltitude(5, 0, 0);
    EXPECT_EQ(Ap().apPitch(), 3) << "inside 20 ft at 700 fpm nothing changes";
    G().ResetRelay(7);
    S().Bank = 3;
    Ap().StepValues(250, 0);
    Ap().HoldAltitude(0, 0, 0);
    EXPECT_EQ(G().PitchLawTick(), 5);
    S().Bank = -30;  // X-Plane's left bank counts as much as a right one
    S().Pitch = 1;
    Ap().HoldAltitude(0, 0, 0);
    EXPECT_NEAR(Ap().apPitch(), 1 + std::tan(30 * kDegToRad) * 350 / 100, 1e-4);
}

// With a level-off time the law asks the vertical speed that closes the
// error in that time within 50 ft, and up to 300 ft while the aircraft moves
// away from its altitude; closing on it from there, the band's own.
TEST_F(PitchLaws, LevelOffTimeTakesBackAnAircraftMovingAway)
{
    const struct {
        float altDiff, vs, levelOffTime, expected;
    } cases[] = {
        {-40, 0, 20, -40 * 3 - std::pow(40.0f, 1.9f) / 7000},       // within 50 ft
        {-100, 200, 20, -100 * 3 - std::pow(100.0f, 1.9f) / 4000},  // above and climbing away
        {-100, -200, 20, -std::pow(100.0f, 1.9f) / 4000},           // above and closing: the band's
        {100, -200, 20, 100 * 3 + std::pow(100.0f, 1.9f) / 4000},   // below and sinking away
        {-100, 200, 0, -std::pow(100.0f, 1.9f) / 4000},             // no level-off time: the band's
    };
    for (const auto& c : cases) {
        S().Pitch = 2;
        S().Bank = 0;
        Ap().apLevelOffTime(c.levelOffTime);
        Ap().StepValues(250, c.vs);
        Ap().HoldAltitude(c.altDiff, 0, 0);
        EXPECT_NEAR(Ap().apPitch(), (c.expected - c.vs) / 100 + 2, 1e-3) << c.altDiff << " " << c.vs;
    }
}

TEST_F(PitchLaws, VerticalSpeedLawTurnTerms)
{
    Ap().apVertSpeed(1000);
    S().Pitch = 2;
    const struct {
        float bank, rate;
        double extra, scale;
    } cases[] = {{0, 0, 0, 1.2},
                 {20, 0.5f, std::tan(45 * kDegToRad) * 330, 1.2},
                 {20, -0.5f, std::tan(5 * kDegToRad) * 330, 0.8},
                 {20, 0, std::tan(20 * kDegToRad) * 330, 1.2}};
    for (const auto& c : cases) {
        S().Bank = c.bank;
        Ap().StepValues(250, 800);
        Ap().HoldVspeed(c.rate, 700);
        const double base = 1000 - (800 - 700) * 3 - 800;
        EXPECT_NEAR(Ap().apPitch(), (base + c.extra) * c.scale / 100 + 2, 1e-3) << c.bank << " " << c.rate;
    }
}

TEST_F(PitchLaws, SpeedOnPitchAndMachHoldKeepsTheWindow)
{
    S().Pitch = 5;
    Ap().apAirspeedHoldByPitch(1);  // memories take the pitch
    Ap().apAirSpeed(250);
    Ap().StepValues(247.5f, 0);
    Ap().apPitch(1);
    Ap().HoldAirspeedByPitch(0);  // 2.5 kt slow is small, and not climbing: unchanged
    EXPECT_EQ(Ap().apPitch(), 1);
    Ap().StepValues(240, 0);
    Ap().HoldAirspeedByPitch(1);  // large, both memories set: from the fast memory
    EXPECT_FLOAT_EQ(Ap().apPitch(), 5 + 5);
    Ap().HoldAirspeedByPitch(0.2f);
    EXPECT_FLOAT_EQ(Ap().apPitch(), 5 - 10 / 20.0f);

    Ap().ApMachNumber(0.78f);
    At().apMachNumberHoldByRpm(1);
    S().CurrentMach = 0.80f;
    S().CurrentIndicatedAirspeed = 280;
    Ap().HoldAirspeedByPitch(0);
    EXPECT_NEAR(Ap().apAirSpeed(), 280 - 50 * 0.02, 1e-3);
    EXPECT_FLOAT_EQ(Ap().ApMachNumber(), 0.78f) << "the Mach window stays";
    EXPECT_FLOAT_EQ(At().ApMachNumber(), 0.78f);
}

// With a lead the speed law builds on its own last target, held within the
// lead of the pitch, and inside its small band also corrects a speed that
// runs away from the target; without one, as the law is built.
TEST_F(PitchLaws, SpeedOnPitchWithALeadBuildsOnItsTarget)
{
    // Degrees of pitch per knot a second of indicated airspeed at a true
    // airspeed 290/250 of it.
    const float kDegreesPerKnotSecond = 290.0f / 250 / (9.80665f / 0.514444f) * 180 / 3.14159265f;
    const struct {
        float lead, ias, trend, target, expected;
    } cases[] = {
        {0, 253, 0.1f, 7.0f, 6.8f + 3 / 20.0f},  // large, on the pitch
        // Large, with a lead: from the energy, on the pitch flown whatever
        // the target, to stop the trend and close the 3 kt in 15 s; a degree
        // of flight path trades g sin(1 degree) of true airspeed a second.
        {2, 253, 0.1f, 7.0f, 6.8f + kDegreesPerKnotSecond * (0.1f + 3 / 15.0f)},
        {2, 253, 0.1f, 10.0f, 6.8f + kDegreesPerKnotSecond * (0.1f + 3 / 15.0f)},
        {2, 246, -0.3f, 7.0f, 6.8f + kDegreesPerKnotSecond * (-0.3f - 4 / 15.0f)},
        {0, 252, 0.1f, 7.0f, 7.0f},                        // small, fast and gaining: unchanged
        {2, 252, 0.1f, 7.0f, 7.0f + (2 + 0.1f * 7) / 7},   // small, fast and gaining: up
        {2, 248, -0.1f, 7.0f, 7.0f - (2 + 0.1f * 7) / 7},  // small, slow and losing: down
        {2, 248, 0.1f, 7.0f, 7.0f},                        // small, slow and closing, not climbing: unchanged
    };
    for (const auto& c : cases) {
        S().Pitch = 6.8f;
        S().CurrentIndicatedAirspeed = 250;
        S().TrueAirspeed = 290;
        Ap().apAirspeedHoldByPitch(1);
        Ap().apAirspeedHoldByPitch(0);  // nothing pending from the level change
        Ap().apSpeedPitchLead(c.lead);
        Ap().apAirSpeed(250);
        Ap().StepValues(c.ias, 0);
        Ap().apPitch(c.target);
        Ap().HoldAirspeedByPitch(c.trend);
        EXPECT_NEAR(Ap().apPitch(), c.expected, 1e-4) << c.lead << " " << c.ias << " " << c.trend << " " << c.target;
    }
}

TEST_F(PitchLaws, GlideslopeLawEdges)
{
    const struct {
        int16_t last, needle;
        float pitch, expected;
    } cases[] = {
        {0, -50, 9, 8.8f},   // below the slope at 9 degrees up: ease
        {0, 50, 3, 3.2f},    // above it at 3 degrees: ease up
        {0, -130, 5, 7.0f},  // beyond full scale: unchanged
        {-50, -40, 2, -10 * (7 + 40 / 30.0f) + 2 + 1},
        {0, 60, 5, 3.5f - 60 * 7},  // the needle's step since the last run
    };
    for (const auto& c : cases) {
        Ap().apPitch(7);
        S().NavReceiverTable[1].GsNeedle = c.last;
        Ap().FlyGS();
        Ap().apPitch(7);
        S().NavReceiverTable[1].GsNeedle = c.needle;
        S().Pitch = c.pitch;
        Ap().FlyGS();
        EXPECT_NEAR(Ap().apPitch(), c.expected, 1e-4) << c.last << " " << c.needle;
    }
}

TEST_F(PitchLaws, TrimLoopSeedsMovesAndLimitsBeforeWriting)
{
    S().ElevatorTrim = 1000;
    S().Pitch = 0;
    Ap().apPitch(2);
    Ap().KeepPitch4();  // seeded from the simulator's trim, then + 2 x 10 x 2
    EXPECT_EQ(ElevatorTrim(), 1040);
    EXPECT_FLOAT_EQ(S().FdPitch, -2);
    S().Pitch = 0.5f;
    Ap().KeepPitch4();  // not yet seen moving: more trim
    EXPECT_EQ(ElevatorTrim(), 1070);
    EXPECT_FLOAT_EQ(Ap().PitchLoop().PitchStep, 0.5f);
    S().Pitch = 1;
    sim->image.SetU16(0x0BC0, 0);
    Ap().KeepPitch4();  // moving toward the target: coarse trim kept, still written
    EXPECT_EQ(ElevatorTrim(), 1070);
    S().Pitch = 1.9f;
    Ap().KeepPitch4();  // inside the band: fine trim below the coarse one
    EXPECT_NEAR(ElevatorTrim(), 1070 - 0.5 * (0.4 - 0.1) * 100 * 28, 1);

    Ap().apPitchControlfactor(5000);
    S().ElevatorTrim = 16000;
    S().Pitch = 0;
    Ap().apPitch(10);
    Ap().KeepPitch4();
    EXPECT_EQ(ElevatorTrim(), 16383) << "never past the simulator's range";
    EXPECT_EQ(Ap().PitchLoop().LastTarget, 99);
}

// A pitch that creeps toward its target is trimmed on under speed on pitch
// only; one closing fast keeps its trim there too.
TEST_F(PitchLaws, TrimLoopTrimsOnACreepingPitchUnderSpeedOnPitch)
{
    const struct {
        int16_t speedOnPitch;
        float second, third;  // pitch at the second and third run
        double trim;
        const char* what;
    } cases[] = {
        {0, 0.1f, 0.2f, 1118, "creeping, no speed on pitch: trim kept"},
        {1, 0.1f, 0.2f, 1174, "creeping under speed on pitch: 2.8 x 10 x 2 more"},
        {1, 1.0f, 1.5f, 1100, "closing a fifth of the error or more per run: trim kept"},
    };
    for (const auto& c : cases) {
        Ap().apAirspeedHoldByPitch(c.speedOnPitch);
        S().Pitch = 0;
        Ap().apPitch(0);
        Ap().KeepPitch4();  // on target: the loop starts from rest
        PitchMovesToward(3, c.second, c.third);
        EXPECT_NEAR(ElevatorTrim(), c.trim, 1) << c.what;
    }
}

// Under ALT HOLD a pitch that creeps toward its target the way the speed's
// trim moves it (down as the speed gains, up as it loses) is trimmed on by
// the creep share while that trim runs (the speed more than its band off the
// target): the speed's trim drags the pitch toward a target the altitude law
// keeps setting beyond it, and a loop that waits leaves the climb the speed
// brings standing. A creep the other way is the loop's own, and it waits, as
// it does around the target and without the share.
TEST_F(PitchLaws, TrimLoopTrimsOnAPitchTheSpeedsTrimDrags)
{
    const struct {
        float creep, ias, target;
        float second, third;  // pitch at the second and third run
        double trim;
        const char* what;
    } cases[] = {
        {0.5f, 250, -3, -0.1f, -0.2f, 882 - 28, "gaining, creeping down: half of 2.8 x 10 x 2 more"},
        {0.5f, 310, 3, 0.1f, 0.2f, 1118 + 28, "losing, creeping up: half of 2.8 x 10 x 2 more"},
        {0.5f, 250, 3, 0.1f, 0.2f, 1118, "gaining, creeping up: the loop's own creep, trim kept"},
        {0.5f, 279, -3, -0.1f, -0.2f, 882, "within the band: trim kept"},
        {0, 250, -3, -0.1f, -0.2f, 882, "without the share: trim kept"},
        {0.5f, 250, -3, -1.0f, -1.5f, 900, "closing a fifth of the error or more per run: trim kept"},
    };
    Ap().apSpeedTrim(20);
    Ap().apSpeedTrimBand(2);
    Ap().apAirSpeed(280);
    for (const auto& c : cases) {
        Ap().apCreepTrim(c.creep);
        Ap().apAltitudeHold(0);
        S().Pitch = 0;
        Ap().apPitch(0);
        Ap().StepValues(c.ias, 0);
        Ap().KeepPitch4();  // out of ALT HOLD, on target: the loop starts from rest
        Ap().apAltitudeHold(1);
        Ap().KeepPitch4();  // the speed's trim takes up the speed
        PitchMovesToward(c.target, c.second, c.third);
        EXPECT_NEAR(ElevatorTrim(), c.trim, 1) << c.what;
    }
}

// Under ALT HOLD the trim follows the speed on its way to the target, not in
// the last knots around it: there a trim that follows the speed takes away
// the lift that brings the phugoid back, and the aircraft swings.
TEST_F(PitchLaws, TrimFollowsTheSpeedOnItsWayToTheTarget)
{
    const struct {
        float from, to;
        float band;
        double trim;
        const char* what;
    } cases[] = {
        {250, 251, 2, 1000 - 20, "29 kt to go and gaining: a knot's trim off"},
        {251, 250, 2, 1000 + 20, "30 kt to go and losing: a knot's trim on"},
        {279, 280, 2, 1000, "within 2 kt of the target: kept"},
        {281, 282, 2, 1000, "2 kt past it: kept"},
        {279, 280, 0, 1000 - 20, "no band: followed to the target"},
    };
    Ap().apPitchFineTrim(0);
    Ap().apSpeedTrim(20);
    Ap().apAltitudeHold(1);
    Ap().apAirSpeed(280);
    for (const auto& c : cases) {
        Ap().apSpeedTrimBand(c.band);
        S().Pitch = 0;
        Ap().apPitch(0);
        Ap().StepValues(0, 0);
        Ap().KeepPitch4();  // no speed: nothing followed
        S().ElevatorTrim = 1000;
        S().Pitch = 2;
        Ap().apPitch(2);
        Ap().StepValues(c.from, 0);
        Ap().KeepPitch4();  // on target: the trim as it is
        Ap().StepValues(c.to, 0);
        Ap().KeepPitch4();
        EXPECT_NEAR(ElevatorTrim(), c.trim, 0.5) << c.what;
    }
}

// Under ALT HOLD the trim follows the thrust on the speed's way to its
// target: an autothrottle's speed change at full thrust pitches a jet with
// its engines below the wing up, and the trim takes off what the thrust puts
// on, and gives it back as the thrust comes down. Near the target the
// throttle moves for a level-off at the speed it has: left. Without an
// N1-to-throttle curve the thrust is the lever's. The speed never at its
// target here, the thrust of the moment stands for the level's.
TEST_F(PitchLaws, TrimTakesOffWhatTheThrustPitchesUp)
{
    const struct {
        float from, to;
        int16_t altitudeHold;
        float ias, band;
        double trim;
        const char* what;
    } cases[] = {
        {60, 100, 1, 250, 2, 1000 - 4 * (100 * 100 - 60 * 60) / 200.0, "40 % more throttle 30 kt slow: 128 units off"},
        {100, 60, 1, 250, 2, 1000 + 4 * (100 * 100 - 60 * 60) / 120.0, "40 % less: 213 units on"},
        {60, 60, 1, 250, 2, 1000, "the throttle standing: nothing"},
        {60, 100, 0, 250, 2, 1000, "not under ALT HOLD: nothing"},
        {80, 60, 1, 279, 2, 1000, "within 2 kt of the target: left"},
        {80, 60, 1, 279, 0, 1000 + 4 * (80 * 80 - 60 * 60) / 120.0, "no band: followed to the target"},
    };
    Ap().apPitchFineTrim(0);
    Ap().apThrustTrim(4);
    Ap().apAirSpeed(280);
    for (const auto& c : cases) {
        Ap().apSpeedTrimBand(c.band);
        Ap().StepValues(c.ias, 0);
        Ap().apAltitudeHold(c.altitudeHold);
        // Out of ALT HOLD the throttle is not followed; on target the trim
        // stays as it is until the throttle moves.
        OnTargetAcross(
            c.altitudeHold, [&] { S().EngineStateTable.at(1).Throttle = c.from; },
            [&] { S().EngineStateTable.at(1).Throttle = c.to; });
        EXPECT_NEAR(ElevatorTrim(), c.trim, 0.5) << c.what;
    }
}

// Engines above the wing line pitch the nose down with their thrust: the
// recipe measures a `ThrustTrim` below 0, and the trim goes the other way.
TEST_F(PitchLaws, TrimPutsOnWhatTheThrustOfHighEnginesPitchesDown)
{
    const struct {
        float from, to;
        double trim;
        const char* what;
    } cases[] = {
        {60, 100, 1000 + 15 * (100 * 100 - 60 * 60) / 200.0, "40 % more throttle: 480 units on"},
        {100, 60, 1000 - 15 * (100 * 100 - 60 * 60) / 120.0, "40 % less: 800 units off"},
    };
    Ap().apPitchFineTrim(0);
    Ap().apThrustTrim(-15);
    Ap().apAirSpeed(280);
    Ap().apSpeedTrimBand(2);
    for (const auto& c : cases) {
        Ap().StepValues(250, 0);
        Ap().apAltitudeHold(1);
        OnTargetAcross(
            1, [&] { S().EngineStateTable.at(1).Throttle = c.from; },
            [&] { S().EngineStateTable.at(1).Throttle = c.to; });
        EXPECT_NEAR(ElevatorTrim(), c.trim, 0.5) << c.what;
    }
}

// With the aircraft file's N1-to-throttle curve the trim follows the thrust
// the engines give, the N1 as the throttle that gives it, not the lever: the
// autothrottle's lever runs seconds ahead of the spooling engines, and the
// pitch of a thrust not yet given was taken off, then put back as the lever
// came down while the thrust still stood.
TEST_F(PitchLaws, TrimFollowsTheThrustTheEnginesGive)
{
    // N1 = 30 + 0.7 x throttle, as FlightGear's jets.
    G().N1ToThrottle(0, 1.4285714f, -42.857143f);
    const struct {
        float leverFrom, leverTo, n1From, n1To;
        double trim;
        const char* what;
    } cases[] = {
        {60, 100, 72, 72, 1000, "the lever at full, the N1 still standing: nothing"},
        {100, 100, 72, 100, 1000 - 4 * (100 * 100 - 60 * 60) / 200.0,
         "the N1 spooled from 60 % of throttle's to full: 128 units off"},
        {100, 60, 100, 100, 1000, "the lever back while the thrust still stands: nothing yet"},
        {60, 60, 100, 72, 1000 + 4 * (100 * 100 - 60 * 60) / 120.0, "the N1 back to 60 %'s: 213 units on"},
    };
    Ap().apPitchFineTrim(0);
    Ap().apThrustTrim(4);
    Ap().apAirSpeed(280);
    Ap().apSpeedTrimBand(2);
    for (const auto& c : cases) {
        Ap().StepValues(250, 0);
        OnTargetAcross(
            1,
            [&] {
                S().EngineStateTable.at(1).Throttle = c.leverFrom;
                S().EngineStateTable.at(1).N1Rpm = c.n1From;
            },
            [&] {
                S().EngineStateTable.at(1).Throttle = c.leverTo;
                S().EngineStateTable.at(1).N1Rpm = c.n1To;
            });
        EXPECT_NEAR(ElevatorTrim(), c.trim, 0.5) << c.what;
    }
}

// A jet's thrust grows with the square of its spool's way from idle: once
// the level flight's thrust is known (the speed at its target), each percent
// above it takes off more than the level's trim per percent, each below it
// less, as the thrust's moment grows. A level held near idle counts as 10 %.
TEST_F(PitchLaws, TrimWeighsEachPercentByTheThrustsGrowth)
{
    const struct {
        float level, by, to;
        double trim;
        const char* what;
    } cases[] = {
        {50, 100, 100, 1000 - 4 * (100 * 100 - 50 * 50) / 100.0, "full thrust from the level's 50 %: 300 units off"},
        {50, 100, 50, 1000, "full thrust and back to the level's: nothing"},
        {50, 25, 25, 1000 + 4 * (50 * 50 - 25 * 25) / 100.0, "half the level's: 75 units on"},
        {5, 15, 15, 1000 - 4 * (15 * 15 - 5 * 5) / 20.0, "from a level near idle: as from 10 %"},
    };
    Ap().apPitchFineTrim(0);
    Ap().apThrustTrim(4);
    Ap().apAirSpeed(280);
    Ap().apSpeedTrimBand(2);
    for (const auto& c : cases) {
        S().Pitch = 0;
        Ap().apPitch(0);
        Ap().apAltitudeHold(0);
        Ap().KeepPitch4();
        Ap().apAltitudeHold(1);
        S().ElevatorTrim = 1000;
        S().Pitch = 2;
        Ap().apPitch(2);
        // Level at the target speed, then the target 30 kt away and the
        // thrust by one value to the last.
        Ap().StepValues(280, 0);
        S().EngineStateTable.at(1).Throttle = c.level;
        Ap().KeepPitch4();
        Ap().StepValues(250, 0);
        for (float thrust : {c.by, c.to}) {
            S().EngineStateTable.at(1).Throttle = thrust;
            Ap().KeepPitch4();
        }
        EXPECT_NEAR(ElevatorTrim(), c.trim, 0.5) << c.what;
    }
}

// Under ALT HOLD the trim follows the load factor a bank asks: put on as
// the aircraft rolls into a turn, to either side, and taken off as it rolls
// out, before the pitch shows it. Out of ALT HOLD, or without the key,
// nothing.
TEST_F(PitchLaws, TrimFollowsTheLoadABankAsks)
{
    const double load25 = 1 / std::cos(25 * kDegToRad) - 1;
    const double load10 = 1 / std::cos(10 * kDegToRad) - 1;
    const struct {
        float from, to;
        int16_t altitudeHold;
        float key;
        double trim;
        const char* what;
    } cases[] = {
        {0, 25, 1, 8000, 1000 + 8000 * load25, "rolled into 25 degrees: put on"},
        {0, -25, 1, 8000, 1000 + 8000 * load25, "to the left as to the right"},
        {0, 335, 1, 8000, 1000 + 8000 * load25, "and in the simulator's 0..360"},
        {25, 10, 1, 8000, 1000 - 8000 * (load25 - load10), "rolling out: taken off"},
        {25, 25, 1, 8000, 1000, "the bank standing: nothing"},
        {0, 25, 0, 8000, 1000, "not under ALT HOLD: nothing"},
        {0, 25, 1, 0, 1000, "no key: nothing"},
    };
    Ap().apPitchFineTrim(0);
    for (const auto& c : cases) {
        Ap().apBankTrim(c.key);
        Ap().apAltitudeHold(c.altitudeHold);
        OnTargetAcross(
            c.altitudeHold, [&] { S().Bank = c.from; }, [&] { S().Bank = c.to; });
        EXPECT_NEAR(ElevatorTrim(), c.trim, 0.5) << c.what;
    }
}

// Near its target the trim loop's fine term is left out under ALT HOLD when
// the key says so: the coarse loop adds the error up there as it does
// further off. In the other modes, or without the key, the fine term stays.
TEST_F(PitchLaws, AltitudeHoldRunsTheCoarseLoopAllTheWayInWhenKeyed)
{
    // On target from a trim of 1000, then 0.15 degrees below it: the coarse
    // loop adds 0.15 x 10 x 2; the fine term of a pitch that had not moved
    // stays at the coarse trim.
    const struct {
        int16_t altitudeHold;
        float key;
        double trim;
        const char* what;
    } cases[] = {
        {1, 0, 1003, "keyed under ALT HOLD: the coarse loop"},
        {0, 0, 1000, "keyed, another mode: the fine term"},
        {1, 1, 1000, "no key: the fine term"},
    };
    for (const auto& c : cases) {
        NewGuidance();
        Engage();
        Ap().apPitchControlfactor(10);
        Ap().apAltHoldFineTrim(c.key);
        Ap().apAltitudeHold(c.altitudeHold);
        S().ElevatorTrim = 1000;
        S().Pitch = 2;
        Ap().apPitch(2);
        Ap().KeepPitch4();
        S().Pitch = 1.85f;
        Ap().KeepPitch4();
        EXPECT_NEAR(ElevatorTrim(), c.trim, 0.5) << c.what;
    }
}

TEST_F(PitchLaws, ZeroSensitivityFailsTheLawAndWritesNothing)
{
    Ap().apPitchSensitivityDyn(0);
    Ap().apPitch(4);
    EXPECT_THROW(Ap().HoldAltitude(1000, 0, 0), RuntimeError);
    EXPECT_THROW(Ap().HoldVspeed(0, 0), RuntimeError);
    EXPECT_EQ(Ap().apPitch(), 4);
}

}  // namespace
