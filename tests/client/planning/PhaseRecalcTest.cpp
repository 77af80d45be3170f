#include <gtest/gtest.h>
#include "PlanningFixture.h"
#include "client/planning/clsAcft.h"
#include "client/planning/clsCfg.h"
#include "client/planning/clsTrip.h"
#include "platform/dialogs/ScriptedDialogs.h"

namespace {

// The sample trip calculated before takeoff; the recalculations continue
// from there.
class PhaseRecalc : public ::testing::Test {
protected:
    void SetUp() override
    {
        share.CopySample();
        for (const char* s : {"General", "Company", "Flight", "Units", "Position"})
            cfg.ReadCfgSection(share.context.share + QStringLiteral("plan.cfg"), QLatin1String(s));
        ASSERT_TRUE(trip.Init(cfg.CfgTrip));
        trip.Acft().SetSources(trip.Sources());
        ASSERT_TRUE(trip.Acft().Flightpars(kTrip, 0, r, 0));
        share.context.grossWeight = Pounds{100000};
    }
    void SetTransitionLevel(int level)
    {
        trip.TransAltitude = level * 100;
        trip.Acft().SetSources(trip.Sources());
    }
    // Flap lever at detent k of the sample lever (nine detents).
    void Lever(int k) { share.context.flapIndex = static_cast<int16_t>(k * share.context.detents[1].LeverPosition); }

    static constexpr int32_t kTrip = 243;
    PlanningShare share;
    ScopedScriptedDialogs dialogs;
    clsCfg cfg{&share.context};
    clsTrip trip{&cfg, &share.context};
    TripResults r;
};

TEST_F(PhaseRecalc, ClimbAveragesTheClimbRateWithThePreviousOne)
{
    clsAcft& a = trip.Acft();
    ASSERT_EQ(a.MaxCruiseFL(), 270);
    a.ActualCruiseFL = 200;
    struct Step {
        int16_t rate;
        float mean;
    } steps[] = {{1800, 900}, {1600, 1700}};
    for (const Step& s : steps) {
        a.ClimbRate = s.rate;
        ASSERT_TRUE(a.FlightparsClimb(kTrip, r));
        EXPECT_NEAR(a.TimeToTC(), 70.0 * 100 / s.mean / 60, 1e-5) << s.rate;
    }
    const float clx = r.CLX, time = a.TimeToTC();
    a.ClimbRate = 0;
    ASSERT_TRUE(a.FlightparsClimb(kTrip, r));  // mean 800: still a fresh estimate
    a.ClimbRate = 0;
    ASSERT_TRUE(a.FlightparsClimb(kTrip, r));  // mean 0: kept
    const float kept = r.CLX;
    EXPECT_NE(kept, clx);
    EXPECT_NE(a.TimeToTC(), time);
    ASSERT_TRUE(a.FlightparsClimb(kTrip, r));
    EXPECT_FLOAT_EQ(r.CLX, kept);
}

TEST_F(PhaseRecalc, ClimbDistanceStandsUntilTheTopOfClimbIsBehind)
{
    clsAcft& a = trip.Acft();
    const float planned = a.PlannedClimbDistance;
    a.ActualCruiseFL = 150;
    a.ClimbRate = 2000;
    share.context.beyondTC = false;
    ASSERT_TRUE(a.FlightparsClimb(kTrip, r));
    EXPECT_EQ(a.DistanceToTC(), static_cast<int16_t>(std::lround(planned)));
    share.context.beyondTC = true;
    ASSERT_TRUE(a.FlightparsClimb(kTrip, r));
    EXPECT_FLOAT_EQ(a.DistanceToTC(), static_cast<int16_t>(std::lround(r.CLX)));
}

TEST_F(PhaseRecalc, ClimbWeighsThePoundsOfTheRecordAsKilograms)
{
    // 100,000 lb are 45,300 kg: between the two table weights, so the climb
    // fuel lies between the two tables' values at that level.
    clsAcft& a = trip.Acft();
    a.ActualCruiseFL = 200;
    a.ClimbRate = 1500;
    ASSERT_TRUE(a.FlightparsClimb(kTrip, r));
    EXPECT_GE(a.ClimbFuel, 700);
    EXPECT_LE(a.ClimbFuel, 1050);
}

TEST_F(PhaseRecalc, TransitionLevelSelectsSpeedColumnAndSegment)
{
    clsAcft& a = trip.Acft();
    SetTransitionLevel(180);
    a.ClimbRate = 1500;
    a.ActualCruiseFL = 150;
    ASSERT_TRUE(a.FlightparsClimb(kTrip, r));
    EXPECT_EQ(a.VelocityFmc, a.ClimbIasLowSegment);
    a.ActualCruiseFL = 180;
    ASSERT_TRUE(a.FlightparsClimb(kTrip, r));
    EXPECT_EQ(a.VelocityFmc, a.ClimbIasHighSegment);
}

TEST_F(PhaseRecalc, DescentTargetByMachOf280Knots)
{
    clsAcft& a = trip.Acft();
    SetTransitionLevel(180);
    a.ActualCruiseFL = 300;  // Mach 0.78: the IAS segment
    ASSERT_TRUE(a.FlightparsDescent(r));
    EXPECT_EQ(a.VelocityFmc, a.DescentIasHighSegment);
    EXPECT_NEAR(r.DDX, 3 * (300 - 21) / 10.0, 0.01);
    a.ActualCruiseFL = 350;  // Mach 0.89: the profile's true airspeed as IAS
    ASSERT_TRUE(a.FlightparsDescent(r));
    float mach = 0;
    const float tas = a.DescentProfileTable[5][2];  // the row at 350
    EXPECT_EQ(a.VelocityFmc, static_cast<int16_t>(std::lround(clsAcft::IasFromTas(15, 350, tas, mach))));
    EXPECT_FLOAT_EQ(a.LandingWeight(), static_cast<float>(100000 * 0.453));
}

TEST_F(PhaseRecalc, DescentWalkStopsAtTheLastProfileRow)
{
    share.WriteAircraftFile(QStringLiteral("737-300"), QStringLiteral("dsp"), "2,0\n300,430,420\n350,450,440\n");
    clsAcft& a = trip.Acft();
    ASSERT_TRUE(a.Flightpars(kTrip, 0, r, 0));
    a.ActualCruiseFL = 390;  // every row at or below: the walk ends with the file
    ASSERT_TRUE(a.FlightparsDescent(r));
    EXPECT_FLOAT_EQ(a.VelocityMachFmc, a.DescentProfileTable[2][4]);
}

TEST_F(PhaseRecalc, ApproachSpeedByFlapAngle)
{
    clsAcft& a = trip.Acft();
    ASSERT_TRUE(a.FlightparsCruise(kTrip, r));
    Lever(8);  // 30 degrees
    ASSERT_TRUE(a.FlightparsApproach(r));
    EXPECT_EQ(a.VelocityFmc, a.LandingSpeed2);
    Lever(7);  // 25 degrees: additive of detent 7 on the reference speed
    ASSERT_TRUE(a.FlightparsApproach(r));
    EXPECT_EQ(a.VelocityFmc, static_cast<int16_t>(std::lround(a.AddManSpeedFlap(7) + a.VelocityRef())));
    share.context.flapIndex = 0;
    ASSERT_TRUE(a.FlightparsApproach(r));
    EXPECT_EQ(a.VelocityFmc, a.TakeoffSpeedVGD);
}

TEST_F(PhaseRecalc, ApproachWithoutLandingWeightTakesThePresentWeight)
{
    clsAcft& a = trip.Acft();
    ASSERT_FLOAT_EQ(a.LandingWeight(), 0);
    ASSERT_TRUE(a.FlightparsApproach(r));
    EXPECT_GT(a.VelocityRef(), 90);
    EXPECT_GT(a.LandingSpeedFinal, a.WindCorrection);
}

TEST_F(PhaseRecalc, FailuresReturnFalse)
{
    clsAcft fresh(&share.context);
    fresh.SetSources(trip.Sources());
    EXPECT_FALSE(fresh.FlightparsCruise(kTrip, r));  // no cruise level yet
    EXPECT_FLOAT_EQ(fresh.TimeToTD(), 0);
    EXPECT_TRUE(share.LogText().contains(QStringLiteral("FlightparsCruise: Division by zero (MaxCruiseFL)")));

    clsAcft& a = trip.Acft();
    r.CRTI = 0;
    r.CRTF = 0;
    EXPECT_FALSE(a.FlightparsCruise(kTrip, r));
    EXPECT_TRUE(share.LogText().contains(QStringLiteral("mean cruise speed")));
    const int16_t travel = share.context.detents[1].LeverPosition;
    share.context.detents[1].LeverPosition = 0;
    share.context.flapIndex = 100;
    EXPECT_FALSE(a.FlightparsApproach(r));
    share.context.detents[1].LeverPosition = travel;
    Lever(10);  // beyond the speed additives
    EXPECT_FALSE(a.FlightparsApproach(r));
    EXPECT_TRUE(share.LogText().contains(QStringLiteral("speed additive 10")));
}

}  // namespace
