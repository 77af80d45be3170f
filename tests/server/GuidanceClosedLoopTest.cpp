#include "GuidanceTestSupport.h"
#include "PointMassAircraft.h"
#include <QFile>
#include <cstdio>
#include <functional>

namespace {

// The sample aircraft flies the point mass: its plan.cfg and aircraft file
// come from data/ through the master's share, the real data cycle runs every
// 60 ms and the guidance step every 400 ms on the test's clock.
class ClosedLoop : public GuidanceTest {
protected:
    void SetUp() override
    {
        GuidanceTest::SetUp();
        ServeMaster();
        PutData("plan.cfg");
        PutData("acft/737-300/737-300.acf");
        ac.lat = 47;
        ac.lon = 8;
        ac.Install(*sim);
        Trim(ac.pitch);
        modMain::InitGuidance(RunObjects());
        G().WaitForShare();
        modMain::AfdsTimerProc(RunObjects());
        ASSERT_FLOAT_EQ(Ap().apPitchSensitivityFix(), 440) << "the sample aircraft's tuning";
        Engage();
        At().apAutoThrottle(1);
    }

    void PutData(const QString& relative)
    {
        QFile f(DataPath("Vantrel/FMS/" + relative));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << relative.toStdString();
        PutText(relative, f.readAll());
    }

    // The elevator trim that holds `pitch`, as a pilot leaves it.
    void Trim(double pitch) { sim->image.SetU16(0x0BC0, static_cast<uint16_t>(std::lround(pitch / 20 * 16383) & 0xFFFF)); }

    // Flies `seconds`; `each` runs after every guidance step.
    void Fly(double seconds, const std::function<void()>& each = {})
    {
        const int cycles = static_cast<int>(seconds / 0.06);
        for (int i = 0; i < cycles; ++i) {
            ac.Advance(0.06);
            clock_ += 0.06;
            modMain::RunDataCycle(RunObjects());
            if (clock_ >= nextStep_) {
                nextStep_ += 0.4;
                modMain::AfdsTimerProc(RunObjects());
                if (each)
                    each();
            }
        }
    }

    void Trace(const char* what)
    {
        std::printf("%s t=%.0f alt=%.0f vs=%.0f ias=%.1f hdg=%.1f bank=%.1f pitch=%.2f thr=%.1f n1=%.1f lat=%.4f lon=%.4f "
                    "mode=%s/%s/%s\n",
                    what, clock_, ac.altitude, ac.verticalSpeed(), ac.ias(), ac.heading, ac.bank, ac.pitch, ac.throttle,
                    ac.n1, ac.lat, ac.lon, qPrintable(G().RollEngagedMode()), qPrintable(G().PitchEngagedMode()),
                    qPrintable(G().ATEngagedMode()));
    }

    PointMassAircraft ac;
    double clock_ = 0, nextStep_ = 0.4;
};

double HeadingError(double a, double b)
{
    return std::fmod(a - b + 540, 360.0) - 180;
}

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
    modMain::DispatchCommandReply(RunObjects(), "p P 167 0 ");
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
    modMain::DispatchCommandReply(RunObjects(), "p P 175 0 ");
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
    modMain::DispatchCommandReply(RunObjects(), "p P 165 0 ");
    Fly(20);
    modMain::DispatchCommandReply(RunObjects(), "p A 84 280 ");
    Fly(90);
    EXPECT_EQ(G().ATEngagedMode(), "MCP_SPD");
    EXPECT_NEAR(ac.ias(), 280, 5);
    EXPECT_NEAR(ac.altitude, 10000, 200);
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
    modMain::DispatchCommandReply(RunObjects(), "p P 167 0 ");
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

TEST_F(ClosedLoop, Explore)
{
    Ap().apMcpAltitude(10000);
    Ap().apHeading(90);
    Ap().apHeadingHold(1);
    Ap().apAltitudeHold(1);
    Ap().apAltitude(10000);
    Ap().apMcpAirSpeed(250);
    At().apAirspeedHoldByRpm(1);
    int n = 0;
    Fly(60, [&] { if (++n % 10 == 0) Trace("hold"); });
    Ap().apHeading(180);
    n = 0;
    Fly(90, [&] { if (++n % 5 == 0) Trace("turn"); });
}

}  // namespace
