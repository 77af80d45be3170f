// The ND's moving map on a built panel: the first map at the build, the
// update through the real control, and mode codes that name no gauge file.
#include <gtest/gtest.h>
#include <QDirIterator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include "TestSupport.h"
#include "client/commands/EfisState.h"
#include "client/display/NdMapData.h"
#include "client/display/NdMapUpdate.h"
#include "client/display/NdShareReader.h"
#include "client/display/TridomoNdMap.h"
#include "client/panel/PanelNdMap.h"
#include "client/panel/PanelTestHost.h"
#include "client/panel/frmPanel.h"
#include "client/planning/RouteLegs.h"
#include "client/state/ClientGlobals.h"
#include "client/state/RecordBuilder.h"
#include "common/link/RecordField.h"
#include "common/navdb/MemoryNavMapSource.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/shares/Shares.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/RecordingDevice.h"

namespace {

class PanelNdMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserTridomo::SetDeviceFactory([](QSize size) { return std::make_unique<RecordingDevice>(size); });
        previous = SetDialogs(std::make_unique<ScriptedDialogs>());
        CopyTree(FixturePath("panel/Cockpits"), home.File("Cockpits"));
        CopyTree(DataPath("Vantrel/GBmp"), home.File("GBmp"));
        CopyTree(DataPath("Vantrel/MBmp"), home.File("MBmp"));
        QByteArray nd = home.Read("Cockpits/Twin/gauges1/ND1.ini");
        nd.replace("HasMap=False", "HasMap=True\r\nNavLabelOffsetX=0\r\nNavLabelOffsetY=-6");
        home.Write("Cockpits/Twin/gauges1/ND1.ini", nd);
        ProgramPaths::SetProgramFolder(home.Path());
        Globals() = ClientGlobals{};
        Globals().CockpitName = "Twin";
        Globals().CockpitDir = home.File("Cockpits/Twin/");
        Globals().PanelFileName = "panel1";
        Globals().GaugesFolder = "gauges1";
        Globals().MainWindowLoaded = true;
        nav.NavTables["Navaids"] =
            NavRecordset::FromRows({"id", "Type", "Lat", "Lon", "range"}, {{"ABC", "VOR", 0.02, 0.0, 40}});
        host.connected = true;
        panel = std::make_unique<frmPanel>(&host);
        panel->NdMap().SetSource(&nav);
        panel->NdMap().Stations = true;
    }
    void TearDown() override
    {
        panel.reset();
        SetDialogs(std::move(previous));
        UserTridomo::SetDeviceFactory({});
    }
    TempFolder home;
    PanelTestHost host;
    MemoryNavMapSource nav;
    std::unique_ptr<frmPanel> panel;
    std::unique_ptr<IDialogs> previous;
};

TEST_F(PanelNdMapTest, TheBuildHandsTheFirstMapToTheNd)
{
    ASSERT_TRUE(panel->InitPanel());
    UserTridomo* nd = panel->Gauge3D("ND");
    ASSERT_NE(nd, nullptr);
    EXPECT_EQ(nav.MapQueries, 1);
    EXPECT_EQ(nd->Symbols(), 1);
    EXPECT_EQ(nd->MapLabels(), 1);
    EXPECT_FALSE(host.status.join("\n").contains("InitNavData")) << host.status.join("\n").toStdString();
}

TEST_F(PanelNdMapTest, EachTickMovesTheMapAndARequestRebuildsIt)
{
    ASSERT_TRUE(panel->InitPanel());
    UserTridomo* nd = panel->Gauge3D("ND");
    host.status.clear();  // what the fixture's other gauges say of themselves
    panel->SetUpdateMap(true);
    panel->NdMap().UpdateNdMap(*nd);
    EXPECT_FALSE(panel->UpdateMap());
    EXPECT_EQ(nav.MapQueries, 2);
    panel->NdMap().UpdateNdMap(*nd);  // no movement, no rebuild
    EXPECT_EQ(nav.MapQueries, 2);
    EXPECT_NEAR(panel->NdMap().Update().MapRange(), 5 * 30.0 / 22, 1e-4);
    EXPECT_TRUE(host.status.isEmpty()) << host.status.join("\n").toStdString();
}

TEST_F(PanelNdMapTest, ModeCodesThatNameNoGaugeFileAreRefused)
{
    ASSERT_TRUE(panel->InitPanel());
    host.master.clear();
    for (const char* code : {"../../x", "8", "", "1\\..\\ND4"}) {
        panel->SwitchMode(code);
        EXPECT_TRUE(host.master.isEmpty()) << code;
    }
    EXPECT_TRUE(host.status.last().startsWith("SwitchMode: no ND mode: ")) << host.status.last().toStdString();
    EXPECT_EQ(panel->GetNdModeCode(), "1");
    panel->SwitchMode(" 4 ");
    EXPECT_EQ(panel->GetNdModeCode(), "4");
    EXPECT_EQ(host.master.last(), "NDMODE=4");
}

// Two cockpits on one share root: the master MASTERPC and this PC. The
// master files of each go where its panel's share says.
class TwoCockpits : public PanelNdMapTest {
protected:
    class SharingHost : public PanelTestHost {
    public:
        explicit SharingHost(frmPanel* const* panel) : panel_(panel) {}
        void WriteMasterFile(const QString& file, const QString& value) override
        {
            PanelTestHost::WriteMasterFile(file, value);
            QFile f(QDir(Shares::MapUnc((*panel_)->FMCShare())).filePath(file));
            if (f.open(QIODevice::WriteOnly))
                f.write(value.toLatin1() + "\r\n");
        }

    private:
        frmPanel* const* panel_;
    };
    void SetUp() override
    {
        PanelNdMapTest::SetUp();
        Shares::SetShareRoot(home.File("net"));
        QDir().mkpath(home.File("net/MASTERPC/Vantrel/FMS"));
        // This PC follows the master.
        panel->SetFMC("MASTERPC");
        panel->SetHasMaster(true);
        master = std::make_unique<frmPanel>(&masterHost);
        master->SetFMC("MASTERPC");
        master->SetHasMaster(true);
        master->SetIsMaster(true);
        master->NdMap().SetSource(&nav);
        masterPanel = master.get();
        RouteLegs().assign(1, RouteRecord());
    }
    void TearDown() override
    {
        RouteLegs().assign(1, RouteRecord());
        master.reset();
        PanelNdMapTest::TearDown();
    }
    QString Shared(const QString& name) const { return home.File("net/MASTERPC/Vantrel/FMS/" + name); }
    void Plant(const QString& name, const QByteArray& bytes) const
    {
        QFile f(Shared(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Ticks of this PC's map until the shared folder has been read and applied.
    void Ticks(UserTridomo& nd)
    {
        for (int i = 0; i < 3; ++i) {
            panel->NdMap().UpdateNdMap(nd);
            ASSERT_TRUE(panel->NdMap().Update().Reader().WaitForResult(5000));
        }
    }
    frmPanel* masterPanel = nullptr;
    SharingHost masterHost{&masterPanel};
    std::unique_ptr<frmPanel> master;
};

TEST_F(TwoCockpits, ThePlanExecutedOnTheMasterReachesThisNd)
{
    ASSERT_TRUE(panel->InitPanel());
    UserTridomo* nd = panel->Gauge3D("ND");
    Plant("EXEC",
          "2\r\n"
          "AAA,A,,0,0,0,10,0,0,0,0,0,0,0,0,0,0,0,0,0,INT,255,0.001,0.001,0,0\r\n"
          "BBB,B,,0,0,0,20,0,0,0,0,0,0,0,0,0,0,0,0,0,INT,255,0.01,0.001,0,0\r\n"
          "CCC,C,,0,0,0,30,0,0,0,0,0,0,0,0,0,0,0,0,0,INT,255,0.015,0.005,0,0\r\n");
    Plant(panel->NDFile(), " 1 \r\n");
    Ticks(*nd);
    EXPECT_EQ(NdShareReader::FlagValue(home.Read("net/MASTERPC/Vantrel/FMS/" + panel->NDFile())), 0);
    ASSERT_EQ(RouteLegs().size(), 3u);
    EXPECT_TRUE(panel->NdMap().Executed);
    // The ND's line table holds the two legs.
    EXPECT_GE(nd->Lines(), 2);
    EXPECT_EQ(panel->NdMap().Data().Arrays().LineId.value(1), "BBB  ");
}

TEST_F(TwoCockpits, AStepOnOneCockpitMovesTheOthersPlanCentre)
{
    ASSERT_TRUE(panel->InitPanel());
    Plant("EXEC",
          "2\r\n"
          "P0,A,,0,0,0,10,0,0,0,0,0,0,0,0,0,0,0,0,0,INT,255,10,20,0,0\r\n"
          "P1,B,,0,0,0,20,0,0,0,0,0,0,0,0,0,0,0,0,0,INT,255,11,21,0,0\r\n"
          "P2,C,,0,0,0,30,0,0,0,0,0,0,0,0,0,0,0,0,0,INT,255,12,22,0,0\r\n");
    Plant(panel->NDFile(), "1\r\n");
    Ticks(*panel->Gauge3D("ND"));
    ASSERT_EQ(panel->NdMap().Data().MapRoute().size(), 3u);

    // The master draws its own legs; its command steps the plan and shares the step.
    TridomoModel masterNd;
    masterNd.SetHasNavMap(true);
    TridomoNdMap masterMap(masterNd);
    master->SetUpdateMap(true);
    PanelNdMap& masterMapHost = master->NdMap();
    masterMapHost.Apply(masterMapHost.Update().UpdateNdMap(masterMap, masterMapHost.View()));
    master->CycleWaypoints(1);
    EXPECT_FLOAT_EQ(master->PlanLat(), 11);
    EXPECT_EQ(home.Read("net/MASTERPC/Vantrel/FMS/STEP").trimmed(), "1");

    for (int i = 0; i < 3 && panel->PlanLat() != 11; ++i) {
        panel->NdMap().PlanStepTick();
        ASSERT_TRUE(panel->NdMap().Update().Reader().WaitForResult(5000));
    }
    EXPECT_FLOAT_EQ(panel->PlanLat(), 11);
    EXPECT_FLOAT_EQ(panel->PlanLon(), 21);
}

TEST_F(TwoCockpits, TheMastersTripDatabaseIsReadFromALocalCopy)
{
    // The master's trip database: a plan of three points and its airports.
    QDir().mkpath(Shared("db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "trip");
        db.setDatabaseName(Shared("db/temp.mdb"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(
            q.exec("CREATE TABLE Waypoints (id TEXT, name TEXT, Freq REAL, var REAL, Type TEXT, "
                   "Color INTEGER, Lat REAL, Lon REAL, Hdg REAL, lgt REAL, IsMod INTEGER, IsDisc INTEGER)"));
        ASSERT_TRUE(
            q.exec("INSERT INTO Waypoints (id, Type, Lat, Lon, Hdg, Color) VALUES ('AAA', 'INT', 0.001, 0, 0, 1), "
                   "('BBB', 'INT', 0.01, 0, 0, 2), ('CCC', 'INT', 0.02, 0, 0, 3)"));
        ASSERT_TRUE(
            q.exec("CREATE TABLE Runways (id TEXT, name TEXT, rwy TEXT, Lat REAL, Lon REAL, var INTEGER, "
                   "Hdg INTEGER, Elev INTEGER, Len INTEGER, IsDisc INTEGER, IsMod INTEGER)"));
        ASSERT_TRUE(q.exec("INSERT INTO Runways (id) VALUES ('EBBR'), ('EHAM'), ('EBOS')"));
        db.close();
    }
    QSqlDatabase::removeDatabase("trip");
    panel->NdMap().SetSource(nullptr);  // the panel's own data
    ASSERT_TRUE(panel->InitPanel());
    UserTridomo* nd = panel->Gauge3D("ND");
    for (int i = 0; i < 3 && panel->NdMap().Data().MapRoute().size() < 3; ++i) {
        panel->SetUpdateMap(true);
        Ticks(*nd);
    }
    ASSERT_EQ(panel->NdMap().Data().MapRoute().size(), 3u);
    EXPECT_EQ(panel->NdMap().Data().MapRoute()[2].Ident, "CCC  ");
    EXPECT_EQ(panel->NdMap().Data().TripAirports()[1].AptIcao, "EHAM");
}

TEST_F(TwoCockpits, OneServersRecordsKeepBothNdsTogether)
{
    // The plan display of this cockpit, made from its map display.
    QByteArray plan = home.Read("Cockpits/Twin/gauges1/ND1.ini");
    plan.replace("Mode=APP", "Mode=PLAN").replace("DispType=EXP", "DispType=1");
    home.Write("Cockpits/Twin/gauges1/ND7.ini", plan);
    ASSERT_TRUE(master->InitPanel());
    ASSERT_TRUE(panel->InitPanel());
    masterHost.connected = true;
    const auto tick = [](frmPanel& p, int ndMode) {
        const QString sent = RecordBuilder(2).Set(Link::RecordField::SwitchState5, ndMode).Text();
        p.StartPanel(sent);
    };
    // The master's ND mode reaches the other cockpit in field 193; the
    // master keeps its own.
    tick(*master, 7);
    tick(*panel, 7);
    EXPECT_EQ(master->Gauge3D("ND")->Mode(), "APP");
    EXPECT_EQ(panel->Gauge3D("ND")->Mode(), "PLAN");
    EXPECT_EQ(panel->Efis().NdModeCode, 7);

    // The master's executed plan and this PC's flag: taken on the ticks.
    Plant("EXEC",
          "2\r\n"
          "P0,A,,0,0,0,10,0,0,0,0,0,0,0,0,0,0,0,0,0,INT,255,10,20,0,0\r\n"
          "P1,B,,0,0,0,20,0,0,0,0,0,0,0,0,0,0,0,0,0,INT,255,11,21,0,0\r\n"
          "P2,C,,0,0,0,30,0,0,0,0,0,0,0,0,0,0,0,0,0,INT,255,12,22,0,0\r\n");
    Plant(panel->NDFile(), "1\r\n");
    // The master keeps its trip database in step with the plan: the rebuilds
    // after the pick-up draw the plan from it.
    nav.HasMaster = true;
    nav.TripRows = 3;
    nav.ExchangeTables["Waypoints"] = NavRecordset::FromRows(
        {"id", "name", "Type", "Lat", "Lon", "Color"},
        {{"P0", "A", "INT", 10, 20, 255}, {"P1", "B", "INT", 11, 21, 255}, {"P2", "C", "INT", 12, 22, 255}});
    // Until the plan is picked up into the legs, which the master's plan
    // display is drawn from.
    for (int i = 0; i < 6 && (RouteLegs().size() < 3 || panel->NdMap().Data().MapRoute().size() < 3); ++i) {
        tick(*panel, 7);
        ASSERT_TRUE(panel->NdMap().Update().Reader().WaitForResult(5000));
    }
    EXPECT_EQ(NdShareReader::FlagValue(home.Read("net/MASTERPC/Vantrel/FMS/" + panel->NDFile())), 0);
    ASSERT_EQ(panel->NdMap().Data().MapRoute().size(), 3u);
    EXPECT_EQ(panel->NdMap().Data().Arrays().LineId.value(1), "P1   ");

    // A step on the master moves this cockpit's plan centre on its ticks.
    master->SwitchMode("7");
    tick(*master, 7);
    master->CycleWaypoints(1);
    EXPECT_EQ(home.Read("net/MASTERPC/Vantrel/FMS/STEP").trimmed(), "1");
    for (int i = 0; i < 6 && panel->PlanLat() != 11; ++i) {
        tick(*panel, 7);
        ASSERT_TRUE(panel->NdMap().Update().Reader().WaitForResult(5000));
    }
    EXPECT_FLOAT_EQ(panel->PlanLat(), 11);
    EXPECT_FLOAT_EQ(panel->PlanLon(), 21);
}

}  // namespace
