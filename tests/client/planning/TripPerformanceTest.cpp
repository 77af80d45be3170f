#include <gtest/gtest.h>
#include <QProcess>
#include "PlanningFixture.h"
#include "client/planning/clsAcft.h"
#include "client/planning/clsCfg.h"
#include "client/planning/clsTrip.h"
#include "common/ini/IniDocument.h"
#include "platform/dialogs/ScriptedDialogs.h"

namespace {

// The sample program folder's trip and aircraft, ready to calculate.
class TripPerformance : public ::testing::Test {
protected:
    void SetUp() override
    {
        share.CopySample();
        for (const char* s : {"General", "Company", "Flight", "Units", "Position"})
            cfg.ReadCfgSection(share.context.share + QStringLiteral("plan.cfg"), QLatin1String(s));
        ASSERT_TRUE(trip.Init(cfg.CfgTrip));
        Attach();
    }
    void Attach() { trip.Acft().SetSources(trip.Sources()); }
    clsAcft& Acft() { return trip.Acft(); }
    bool Run(int32_t trx = 243, int32_t adx = 0)
    {
        Attach();
        return Acft().Flightpars(trx, adx, r, 0);
    }
    void SetKey(const char* section, const char* key, const QString& value)
    {
        const QString file = share.AircraftFile(QStringLiteral("737-300"), QStringLiteral("acf"));
        IniDocument doc;
        doc.Load(file);
        doc.Set(QLatin1String(section), QLatin1String(key), value);
        doc.Store(file);
        trip.LoadAircraft(file);
    }
    void SetTable(const char* ext, const QByteArray& text)
    {
        share.WriteAircraftFile(QStringLiteral("737-300"), QLatin1String(ext), text);
    }

    PlanningShare share;
    ScopedScriptedDialogs dialogs;
    clsCfg cfg{&share.context};
    clsTrip trip{&cfg, &share.context};
    TripResults r;
};

TEST_F(TripPerformance, SampleTripGivesPlausibleFigures)
{
    ASSERT_TRUE(Run());
    clsAcft& a = Acft();
    EXPECT_EQ(a.FPCalculated(), QStringLiteral("True"));
    EXPECT_EQ(a.MaxCruiseFL(), 270);
    EXPECT_EQ(a.FinalCruiseFL(), 270);
    EXPECT_FLOAT_EQ(a.ZeroFuelWeight(), 42000);
    EXPECT_NEAR(a.TakeoffWeight(), 45218, 1);
    EXPECT_NEAR(a.TripFuel(), 2499, 1);
    EXPECT_NEAR(r.CLX + a.DistanceToTD() + r.DDX, 243, 1);
    EXPECT_GT(a.Velocity1(), 120);
    EXPECT_LE(a.Velocity1(), a.VelocityR());
    EXPECT_EQ(a.VelocityFmc, a.TakeoffSpeedVGD);  // flaps up
}

TEST_F(TripPerformance, ZeroTripDistanceFails)
{
    EXPECT_FALSE(Run(0));
    EXPECT_EQ(Acft().FPCalculated(), QStringLiteral("False"));
    EXPECT_TRUE(share.LogText().contains(QStringLiteral("Flightpars: Division by zero (trip distance)")));
}

TEST_F(TripPerformance, CruiseLevelRounding)
{
    // A weight limit far above: the estimate stands.
    SetTable("cwl", "1,2\n40000\n-10,450\n10,450\n");
    for (const auto& [initial, level] : {std::pair{"355", 360}, std::pair{"345", 340}}) {
        SetKey("Limits", "MaxInitialCruiseLevel", QLatin1String(initial));
        ASSERT_TRUE(Run(700));
        EXPECT_EQ(Acft().MaxCruiseFL(), level) << initial;
    }
    // The weight limit: 334.6 gives 340, 334.4 gives 330 (halves up).
    SetKey("Limits", "MaxInitialCruiseLevel", QStringLiteral("350"));
    for (const auto& [table, level] :
         {std::pair{"1,2\n40000\n-30,334\n20,335\n", 340}, std::pair{"1,2\n40000\n-20,334\n30,335\n", 330}}) {
        SetTable("cwl", table);
        ASSERT_TRUE(Run(700));
        EXPECT_EQ(Acft().MaxCruiseFL(), level);
        EXPECT_EQ(Acft().FinalCruiseFL(), level);
    }
}

TEST_F(TripPerformance, WarmDepartureLengthensTheClimb)
{
    SetKey("Climb", "CorFacClimbDistanceForTemp", QStringLiteral("0"));
    ASSERT_TRUE(Run());
    const float plain = r.CLX;
    SetKey("Climb", "CorFacClimbDistanceForTemp", QStringLiteral("0.01"));
    ASSERT_TRUE(Run());
    EXPECT_FLOAT_EQ(r.CLX, plain);  // at sea level the correction stays off
    trip.dep().RwElev = 2000;
    SetKey("Climb", "CorFacClimbDistanceForTemp", QStringLiteral("0"));
    ASSERT_TRUE(Run());
    const float high = r.CLX;
    SetKey("Climb", "CorFacClimbDistanceForTemp", QStringLiteral("0.01"));
    ASSERT_TRUE(Run());
    // The deviation at the cruise level, counted in hundreds of feet.
    const clsApt& dep = trip.dep();
    const double FL = Acft().MaxCruiseFL();
    const double lapse = (dep.AptTempLL - dep.AptTempFL) / (30 - (2.0 + 3));
    const double d = dep.AptTempLL - (FL / 10 - (2.0 + 3)) * lapse - (15 - 2 * FL / 10);
    EXPECT_NEAR(r.CLX, high * (1 + d * 0.01), 0.01);
    EXPECT_NE(r.CLX, high);
}

TEST_F(TripPerformance, FinalTakeoffWeightIsNotCapped)
{
    SetKey("Limits", "MaxTakeoff", QStringLiteral("40000"));
    ASSERT_TRUE(Run());
    EXPECT_GT(Acft().TakeoffWeight(), 40000);
}

TEST_F(TripPerformance, DeratesAndTakeoffFlaps)
{
    ASSERT_TRUE(Run());
    const auto base = Acft().TableVSpeeds;
    share.context.derateTakeoff = 3;
    ASSERT_TRUE(Run());
    EXPECT_FLOAT_EQ(Acft().TableVSpeeds[0], base[0] + 4);
    EXPECT_FLOAT_EQ(Acft().TableVSpeeds[1], base[1] + 4);
    EXPECT_FLOAT_EQ(Acft().TableVSpeeds[2], base[2]);
    share.context.derateTakeoff = 2;
    ASSERT_TRUE(Run());
    EXPECT_FLOAT_EQ(Acft().TableVSpeeds[1], base[1] + 2);

    share.context.derateTakeoff = 1;
    trip.ToFlap = 1;
    ASSERT_TRUE(Run());
    const float flap1V1 = Acft().TableVSpeeds[1];
    trip.ToFlap = 7;  // none of the three: flap-1 coefficients
    ASSERT_TRUE(Run());
    EXPECT_NEAR(Acft().TableVSpeeds[1], flap1V1, 0.01);
    EXPECT_NE(Acft().TableVSpeeds[1], base[1]);
}

TEST_F(TripPerformance, FmsAndStallSpeedByFlapLever)
{
    // Nine detents: detent k is lever k times the travel of one detent.
    const int16_t travel = share.context.detents[1].LeverPosition;
    struct Case {
        int detent;
        int additive;  // index of AddManSpeedFlap
    } cases[] = {{0, -1}, {3, 3}, {5, 5}};
    for (const Case& c : cases) {
        share.context.flapIndex = static_cast<int16_t>(c.detent * travel);
        ASSERT_TRUE(Run());
        clsAcft& a = Acft();
        const double q = std::sqrt(a.TakeoffWeight() / a.TableWeightHigh);
        if (c.detent == 0) {
            EXPECT_EQ(a.VelocityFmc, a.TakeoffSpeedVGD);
            EXPECT_EQ(a.VelocityStall(), static_cast<int16_t>(std::lround(q * a.CStallIas)));
            continue;
        }
        const double angle = share.context.detents[static_cast<size_t>(c.detent)].FlapAngle;
        const double stall = a.AStallIas * angle * angle + a.BStallIas * angle + a.CStallIas;
        EXPECT_EQ(a.VelocityStall(), static_cast<int16_t>(std::lround(stall * q))) << c.detent;
        EXPECT_EQ(a.VelocityFmc,
                  static_cast<int16_t>(std::lround(a.AddManSpeedFlap(c.additive) +
                                                   1.3 * q * (a.AStallIas * 1600 + a.BStallIas * 40 + a.CStallIas))))
            << c.detent;
    }
}

TEST_F(TripPerformance, RunwayWindComponents)
{
    trip.dep().RwAzim = 235;
    trip.dep().AptWSG = 20;
    struct Case {
        int16_t direction;
        float head, cross;
    } cases[] = {{235, 20, 0}, {55, -20, 0}, {325, 0, 20}};
    for (const Case& c : cases) {
        trip.dep().AptWDG = c.direction;
        ASSERT_TRUE(Run());
        EXPECT_NEAR(r.THW, c.head, 0.01) << c.direction;
        EXPECT_NEAR(r.TCW, c.cross, 0.01) << c.direction;
    }
}

TEST_F(TripPerformance, ProfileRowsAreCorrectedForTemperature)
{
    trip.dep().AptTempMSL = 25;
    SetTable("clsp", "2,0\n100,300,300\n410,480,480\n");
    ASSERT_TRUE(Run());
    const auto& t = Acft().ClimbProfileTable;
    EXPECT_FLOAT_EQ(t[1][1], 100);
    EXPECT_FLOAT_EQ(t[1][2], 304);
    EXPECT_FLOAT_EQ(t[2][3], 480);  // at 36,000 ft and above: kept
    EXPECT_FLOAT_EQ(t[2][4], 0.84f);
    EXPECT_EQ(r.Clbgemtas, 392);  // (480 + 304) / 2
}

TEST_F(TripPerformance, ShortOrGarbledTablesFailNamingTheTable)
{
    struct Case {
        const char* ext;
        QByteArray text;
        const char* logged;
    } cases[] = {
        {"clsp", "2,0\n100,300,300\n200,330,330\n", "climb profile below cruise level"},
        {"clsp", "18,0\n" + QByteArray("10,250,250\n").repeated(18), "737-300.clsp"},
        {"ffh", "6,3\n100,200\n", "737-300.ffh"},
        {"csp", "6,0\n100,x\n", "737-300.csp"},
    };
    for (const Case& c : cases) {
        share.CopySample();
        SetTable(c.ext, c.text);
        EXPECT_FALSE(Run()) << c.ext;
        EXPECT_TRUE(share.LogText().contains(QLatin1String(c.logged))) << c.logged;
    }
    share.CopySample();
    QFile::remove(share.AircraftFile(QStringLiteral("737-300"), QStringLiteral("cwl")));
    EXPECT_FALSE(Run());
    EXPECT_TRUE(share.LogText().contains(QStringLiteral("737-300.cwl")));
}

TEST_F(TripPerformance, TripShorterThanClimbAndDescentFlyLower)
{
    ASSERT_TRUE(Run(60));
    EXPECT_GE(Acft().DistanceToTD(), 0);
    EXPECT_GE(Acft().TimeToTD(), 0);
    EXPECT_LT(Acft().MaxCruiseFL(), 270);
    EXPECT_NEAR(r.CLX + r.DDX, 60, 12);
    EXPECT_GT(Acft().TripFuel(), 0);
}

TEST(Perfcalc, SampleProgramFolderPrintsTheGoldenResult)
{
    QProcess p;
    p.start(QStringLiteral(KX_PERFCALC), {DataPath(QStringLiteral("Vantrel"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile golden(FixturePath(QStringLiteral("planning/perfcalc_default.txt")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(p.readAllStandardOutput()), QString::fromLatin1(golden.readAll()));
}

// The sample C172P: the sample trip (243 NM) planned for it gives what a
// Skyhawk flies: a low level, a light single's weights and fuel.
TEST(Perfcalc, TheSampleC172pPlansATripAsALightSingleFliesIt)
{
    TempFolder home;
    CopyTree(DataPath(QStringLiteral("Vantrel/FMS")), home.File(QStringLiteral("FMS")));
    QFile cfg(home.File(QStringLiteral("FMS/plan.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    QByteArray text = cfg.readAll();
    cfg.close();
    text.replace("Aircraft=737-300", "Aircraft=C172P").replace("Payload=10000", "Payload=200");
    ASSERT_TRUE(text.contains("Aircraft=C172P"));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cfg.write(text);
    cfg.close();
    QProcess p;
    p.start(QStringLiteral(KX_PERFCALC), {home.Path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromLatin1(p.readAllStandardOutput());
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString() << out.toStdString();
    const auto number = [&out](const char* label) {
        for (const QString& line : out.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String(label)))
                return line.mid(23).split(QLatin1Char(' ')).front().toDouble();
        ADD_FAILURE() << label << " not printed:\n" << out.toStdString();
        return -1.0;
    };
    const struct {
        const char* label;
        double low, high;
    } rows[] = {
        {"Trip fuel kg", 40, 80},           // about 8.5 US gallons an hour for two hours and more
        {"Zero fuel weight kg", 945, 945},  // 745 kg empty with the pilot, 200 kg payload
        {"Takeoff weight kg", 990, 1089},   // at most the Skyhawk's 2,400 lb
        {"Max cruise FL", 40, 95},
        {"Initial cruise IAS", 95, 120},
        {"T/C NM", 5, 25},
        {"Cruise time h", 1.5, 2.5},
        {"VREF", 50, 70},
    };
    for (const auto& r : rows) {
        const double v = number(r.label);
        EXPECT_GE(v, r.low) << r.label;
        EXPECT_LE(v, r.high) << r.label;
    }
    EXPECT_TRUE(out.contains(QLatin1String("C172P"))) << out.toStdString();
}

}  // namespace
