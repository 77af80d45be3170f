#include <gtest/gtest.h>
#include "PlanningFixture.h"
#include "client/planning/clsApt.h"
#include "client/planning/clsCfg.h"
#include "client/planning/clsTrip.h"
#include "common/ini/IniDocument.h"
#include "platform/dialogs/ScriptedDialogs.h"

namespace {

const char* const kSections[] = {"General", "Company", "Flight", "Units", "Position"};

void ReadAll(clsCfg& cfg, const QString& file)
{
    for (const char* s : kSections)
        cfg.ReadCfgSection(file, QLatin1String(s));
}

TEST(PlanCfg, MissingKeysTakeTheirDefaults)
{
    PlanningShare share;
    const QString file = share.context.share + QStringLiteral("plan.cfg");
    share.folder.Write(QStringLiteral("FMS/plan.cfg"), "[Flight]\nPayload=0\n[Company]\nTRA=1500.5\n");
    clsCfg cfg(&share.context);
    ReadAll(cfg, file);
    EXPECT_EQ(cfg.CfgTrip, QStringLiteral("Default"));
    EXPECT_EQ(cfg.AcftPld, 0);  // a present 0 is no empty value
    EXPECT_EQ(cfg.Aircraft(), QStringLiteral("Bo7373"));
    EXPECT_EQ(cfg.AircraftFile(), share.context.share + QStringLiteral("acft/Bo7373/Bo7373.acf"));
    EXPECT_DOUBLE_EQ(cfg.WgtFac, 1);
    EXPECT_FLOAT_EQ(cfg.TFuelResPerc, 7);
    EXPECT_FLOAT_EQ(cfg.HoldTime, 45);
    EXPECT_FLOAT_EQ(cfg.ThRedAltitude(), 1500);  // half to even
    EXPECT_FLOAT_EQ(cfg.LastLatitude, 38.71111f);
    EXPECT_FLOAT_EQ(cfg.LastLongitude, 77.75111f);
    EXPECT_EQ(cfg.UWgt, QStringLiteral("LB"));
    EXPECT_EQ(cfg.UAlt, QStringLiteral("MSL"));
    EXPECT_EQ(cfg.UMs, QStringLiteral("ON"));
    EXPECT_TRUE(cfg.UProf.isEmpty());
    share.folder.Write(QStringLiteral("FMS/plan.cfg"), "[Company]\nTRA=1501.5\nHoldingTime=abc\n");
    cfg.ReadCfgSection(file, QStringLiteral("Company"));
    EXPECT_FLOAT_EQ(cfg.ThRedAltitude(), 1502);
    EXPECT_FLOAT_EQ(cfg.HoldTime, 45);  // garbled reads as its default
}

TEST(PlanCfg, SectionNamesAreComparedExactly)
{
    PlanningShare share;
    share.folder.Write(QStringLiteral("FMS/plan.cfg"), "[Position]\nLatitude=10\nLongitude=20\n");
    clsCfg cfg(&share.context);
    cfg.ReadCfgSection(share.context.share + QStringLiteral("plan.cfg"), QStringLiteral("position"));
    EXPECT_FLOAT_EQ(cfg.LastLatitude, 0);
    cfg.ReadCfgSection(share.context.share + QStringLiteral("plan.cfg"), QStringLiteral("Position"));
    EXPECT_FLOAT_EQ(cfg.LastLatitude, 10);
}

TEST(PlanCfg, WritersKeepUnwrittenKeysAndTakeTheMapCentre)
{
    PlanningShare share;
    const QString file = share.context.share + QStringLiteral("plan.cfg");
    share.folder.Write(QStringLiteral("FMS/plan.cfg"), "[Company]\nTRA=2000\n[Units]\nWeight=KG\n");
    clsCfg cfg(&share.context);
    ReadAll(cfg, file);
    share.context.mapLat = 51.5;
    share.context.mapLon = -0.25;
    for (const char* s : kSections)
        ASSERT_TRUE(cfg.WriteCfgSection(file, QLatin1String(s)));
    IniDocument doc;
    doc.Load(file);
    EXPECT_EQ(doc.Get(QStringLiteral("Company"), QStringLiteral("TRA")), QStringLiteral("2000"));
    EXPECT_EQ(doc.Get(QStringLiteral("Company"), QStringLiteral("HoldingTime")), QStringLiteral("45"));
    EXPECT_EQ(doc.Get(QStringLiteral("Position"), QStringLiteral("Latitude")), QStringLiteral("51.5"));
    EXPECT_EQ(doc.Get(QStringLiteral("Position"), QStringLiteral("Longitude")), QStringLiteral("-0.25"));
    EXPECT_EQ(doc.Get(QStringLiteral("Flight"), QStringLiteral("Aircraft")), QStringLiteral("Bo7373"));
    EXPECT_TRUE(doc.GetSection(QStringLiteral("Units")).contains(QStringLiteral("Profile=")));
}

TEST(PlanCfg, AnAircraftNameThatIsNoPlainNameGivesNoFile)
{
    PlanningShare share;
    clsCfg cfg(&share.context);
    cfg.SetAircraft(QStringLiteral("737-400"));
    EXPECT_EQ(cfg.AircraftFile(), share.context.share + QStringLiteral("acft/737-400/737-400.acf"));
    for (const char* bad : {"../../etc", "a/b", "..", "C:x", ""}) {
        cfg.SetAircraft(QLatin1String(bad));
        EXPECT_TRUE(cfg.AircraftFile().isEmpty()) << bad;
    }
    EXPECT_TRUE(share.LogText().contains(QStringLiteral("refused aircraft name")));
}

TEST(Airport, NewRecordTakesTemperaturesFromThePanel)
{
    FixedPlanningContext context;
    struct Case {
        float oat, alt;
        int gl, msl, ll, fl;
    } cases[] = {{12, 1200, 12, 14, 8, -57}, {15, 0, 15, 15, 9, -57}};
    for (const Case& c : cases) {
        context.oat = c.oat;
        context.alt = c.alt;
        const clsApt apt(&context);
        EXPECT_EQ(apt.AptTempGL, c.gl);
        EXPECT_EQ(apt.AptTempMSL, c.msl);
        EXPECT_EQ(apt.AptTempLL, c.ll);
        EXPECT_EQ(apt.AptTempFL, c.fl);
    }
    clsApt apt(&context);
    apt.SetAptBaro(1013);
    EXPECT_EQ(apt.AptBaro(), 1013);
    EXPECT_EQ(apt.AptIcao, QStringLiteral("Icao"));
    EXPECT_EQ(apt.Color, 0xFF00FF);
}

TEST(Airport, SectionDefaultsRunwayNumbersAndTextKeys)
{
    FixedPlanningContext context;
    clsApt apt(&context);
    apt.AptTempGL = 33;
    apt.IsDisc = -1;
    IniDocument doc;
    doc.Parse("[Departure]\nRwNumber=9\nILSFreq=110.30\nAtis=128.10\n");
    apt.ReadAptSection(doc, QStringLiteral("Departure"));
    EXPECT_EQ(apt.RwAzim, 0);
    EXPECT_EQ(apt.RwLgt, 3000);
    EXPECT_EQ(apt.AptIcao, QStringLiteral("XXXX"));
    EXPECT_EQ(apt.RwNr, QStringLiteral("09"));
    EXPECT_EQ(apt.RwFreq, QStringLiteral("110.30"));  // kept as written
    EXPECT_EQ(apt.AptAtis, QStringLiteral("128.10"));
    EXPECT_EQ(apt.AptTempGL, 33);
    EXPECT_EQ(apt.IsDisc, -1);
    const std::pair<const char*, const char*> numbers[] = {{"27L", "27L"}, {"", "None"}, {"09", "09"}};
    for (const auto& [in, out] : numbers) {
        doc.Parse(QByteArray("[Departure]\nRwNumber=") + in + "\n");
        apt.ReadAptSection(doc, QStringLiteral("Departure"));
        EXPECT_EQ(apt.RwNr, QLatin1String(out)) << in;
    }
    IniDocument written;
    apt.RwFreq = QStringLiteral("110.30");
    apt.WriteAptSection(written, QStringLiteral("Destination"));
    EXPECT_EQ(written.Get(QStringLiteral("Destination"), QStringLiteral("ILSFreq")), QStringLiteral("110.30"));
}

class TripFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        share.CopySample();
        ReadAll(cfg, share.context.share + QStringLiteral("plan.cfg"));
    }
    PlanningShare share;
    clsCfg cfg{&share.context};
    ScopedScriptedDialogs dialogs;
};

TEST_F(TripFiles, SampleTripLoadsWithItsAircraft)
{
    clsTrip trip(&cfg, &share.context);
    ASSERT_TRUE(trip.Init(QStringLiteral("Default")));
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(trip.name, QStringLiteral("Default"));
    EXPECT_EQ(trip.NumOfWaypts, 4);
    ASSERT_EQ(TripWaypointList().size(), 5u);
    EXPECT_EQ(TripWaypointList()[4].ID, QStringLiteral("HAM"));
    EXPECT_EQ(trip.TransAltitude, 3000);
    EXPECT_EQ(trip.dep().AptIcao, QStringLiteral("EHAM"));
    EXPECT_EQ(trip.Des().RwFreq, QStringLiteral("110.50"));
    EXPECT_EQ(trip.Acft().name, QStringLiteral("737-300"));
    EXPECT_EQ(trip.Acft().DryOperatingWeight, 32000);
}

TEST_F(TripFiles, RoundTripKeepsEveryValueAndBlanksStaleWaypoints)
{
    clsTrip trip(&cfg, &share.context);
    ASSERT_TRUE(trip.Init(QStringLiteral("Default")));
    share.context.derateTakeoff = 2;
    share.context.derateClimb = 3;
    trip.SetTrpDb(QStringLiteral("route1.mdb"));
    EXPECT_EQ(trip.TrpDb(), QStringLiteral("route1.mdb"));
    TripWaypointList().resize(3);  // two waypoints left of four
    ASSERT_TRUE(trip.Save(QStringLiteral("Copy")));
    EXPECT_EQ(trip.NumOfWaypts, 2);
    IniDocument doc;
    doc.Load(share.context.share + QStringLiteral("plan/Copy.trp"));
    EXPECT_EQ(doc.Get(QStringLiteral("General"), QStringLiteral("Database")), QStringLiteral("route1"));
    EXPECT_EQ(doc.Get(QStringLiteral("General"), QStringLiteral("Waypoints")), QStringLiteral("4"));
    EXPECT_EQ(doc.Get(QStringLiteral("Waypoints"), QStringLiteral("ID2")), QStringLiteral("REFSO"));
    EXPECT_TRUE(doc.Get(QStringLiteral("Waypoints"), QStringLiteral("ID3")).isEmpty());
    EXPECT_TRUE(doc.GetSection(QStringLiteral("Waypoints")).contains(QStringLiteral("Via4=")));

    share.context.derateTakeoff = share.context.derateClimb = 1;
    ASSERT_TRUE(trip.Save(QStringLiteral("Copy")));  // count now matches the list
    clsTrip back(&cfg, &share.context);
    ASSERT_TRUE(back.Init(QStringLiteral("Copy")));
    EXPECT_EQ(back.NumOfWaypts, 2);
    EXPECT_EQ(TripWaypointList().size(), 3u);
    EXPECT_FLOAT_EQ(TripWaypointList()[2].Lat, 53.0631f);
    EXPECT_EQ(back.ZeroFw, 42000);
    EXPECT_EQ(back.ToFlap, 5);
    EXPECT_EQ(back.LdFlap, 30);
    EXPECT_EQ(back.FltDate, QStringLiteral("2026-06-01"));
    EXPECT_EQ(back.dep().RwNr, QStringLiteral("24"));
    EXPECT_EQ(back.Des().AptTower, QStringLiteral("121.275"));
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(TripFiles, SaveReplacesTheWholeFile)
{
    share.folder.Write(QStringLiteral("FMS/plan/Old.trp"), "[General]\nStale=1\n[Extra]\nKey=2\n");
    clsTrip trip(&cfg, &share.context);
    ASSERT_TRUE(trip.Save(QStringLiteral("Old")));
    IniDocument doc;
    doc.Load(share.context.share + QStringLiteral("plan/Old.trp"));
    EXPECT_TRUE(doc.Get(QStringLiteral("General"), QStringLiteral("Stale")).isEmpty());
    EXPECT_FALSE(doc.HasSection(QStringLiteral("Extra")));
}

TEST_F(TripFiles, GeneralAndWaypointCounts)
{
    clsTrip trip(&cfg, &share.context);
    IniDocument doc;
    doc.Parse(
        "[General]\nTripName=T\nZeroFuelWeight=1\nAlternateFuel=2\nFAFDistance=3\nTakeoffFlap=5\n"
        "LandingFlap=30\nWaypoints=3\nDerateTakeoff=2\nDerateClimb=3\n"
        "[Waypoints]\nID1=A\nID2=B\nLat2=\nID3=C\nID4=D\nID5=E\n");
    ASSERT_TRUE(trip.ReadTripSection(doc, QStringLiteral("General")));
    ASSERT_TRUE(trip.ReadTripSection(doc, QStringLiteral("Waypoints")));
    EXPECT_EQ(trip.TransAltitude, 10000);
    EXPECT_EQ(share.context.derateTakeoff, 2);
    EXPECT_EQ(share.context.derateClimb, 3);
    EXPECT_EQ(TripWaypointList().size(), 4u);
    EXPECT_EQ(TripWaypointList()[3].ID, QStringLiteral("C"));
    EXPECT_FLOAT_EQ(TripWaypointList()[2].Lat, 0);

    doc.Parse(
        "[General]\nTripName=T\nZeroFuelWeight=1\nAlternateFuel=2\nFAFDistance=3\nTakeoffFlap=5\n"
        "LandingFlap=30\nWaypoints=0\n");
    ASSERT_TRUE(trip.ReadTripSection(doc, QStringLiteral("General")));
    ASSERT_TRUE(trip.ReadTripSection(doc, QStringLiteral("Waypoints")));
    EXPECT_EQ(trip.NumOfWaypts, 0);
    EXPECT_EQ(TripWaypointList().size(), 2u);
    EXPECT_TRUE(dialogs->messages.empty());

    // Counts no route comes near, or below 0, are garbled data.
    for (const char* count : {"501", "-1", "lots"}) {
        doc.Parse(QByteArray("[General]\nTripName=T\nZeroFuelWeight=1\nAlternateFuel=2\nFAFDistance=3\nTakeoffFlap=5\n"
                             "LandingFlap=30\nWaypoints=") +
                  count + "\n");
        EXPECT_FALSE(trip.ReadTripSection(doc, QStringLiteral("General"))) << count;
        EXPECT_EQ(trip.NumOfWaypts, 0) << count;
    }
}

TEST_F(TripFiles, MissingDataStopsTheSectionAndSaysSo)
{
    clsTrip trip(&cfg, &share.context);
    trip.LdFlap = 99;
    trip.WxSeason = QStringLiteral("before");
    trip.NumOfWaypts = 7;
    IniDocument doc;
    doc.Parse(
        "[General]\nTripName=Gap\nDatabase=db\nZeroFuelWeight=1\nAlternateFuel=2\nFAFDistance=3\n"
        "FlightRules=IFR\nFlightDate=today\nTakeoffFlap=\nLandingFlap=30\nSeason=Winter\nWaypoints=2\n");
    EXPECT_FALSE(trip.ReadTripSection(doc, QStringLiteral("General"), QStringLiteral("gap.trp")));
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("Missing data in Gap"));
    EXPECT_EQ(dialogs->messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(trip.FltRules, QStringLiteral("IFR"));
    EXPECT_EQ(trip.LdFlap, 99);
    EXPECT_EQ(trip.WxSeason, QStringLiteral("before"));
    EXPECT_EQ(trip.NumOfWaypts, 7);
    EXPECT_TRUE(share.LogText().contains(QStringLiteral("gap.trp [General] TakeoffFlap")));

    // A missing file stops at the first required key, before any name.
    clsTrip empty(&cfg, &share.context);
    EXPECT_TRUE(empty.Init(QStringLiteral("Nothing")));
    EXPECT_EQ(dialogs->messages.back().text, QStringLiteral("Missing data in "));
}

TEST_F(TripFiles, TripNamesThatAreNoPlainNameAreRefused)
{
    clsTrip trip(&cfg, &share.context);
    for (const char* bad : {"../plan.cfg", "..", "x/y", ""}) {
        EXPECT_FALSE(trip.Init(QLatin1String(bad))) << bad;
        EXPECT_FALSE(trip.Save(QLatin1String(bad))) << bad;
    }
    EXPECT_TRUE(share.LogText().contains(QStringLiteral("refused trip name")));
}

}  // namespace
