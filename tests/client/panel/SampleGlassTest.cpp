// The sample cockpit's glass displays and navigation instruments on records
// of a flight: every gauge file provides the elements its display writes, so
// a connected panel moves them all without a failure to tell.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QWindow>
#include "TestSupport.h"
#include "client/display/NdMapData.h"
#include "client/display/NdMapUpdate.h"
#include "client/display/NdShareReader.h"
#include "client/panel/PanelNdMap.h"
#include "client/panel/PanelTestHost.h"
#include "client/panel/frmPanel.h"
#include "client/planning/RouteLegs.h"
#include "client/state/ClientGlobals.h"
#include "client/state/RecordBuilder.h"
#include "common/link/RecordField.h"
#include "common/navdb/MemoryNavMapSource.h"
#include "common/navdb/NavRecordset.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/shares/Shares.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/RecordingDevice.h"

namespace {

using F = Link::RecordField;

class Planner : public IPfdPlanner {
public:
    bool ReadPerformanceData(NavRecordset& rows, int16_t& count) override
    {
        rows = NavRecordset::FromRows({"Velocity1", "Velocity2", "VelocityR", "VelocityRef", "vft0", "vft1", "vft2",
                                       "vft5", "vft10", "vft15", "VGD", "ClimbN1", "TakeoffN1"},
                                      {{140, 150, 145, 130, 210, 190, 180, 170, 160, 150, 220, 90, 95}});
        count = 1;
        return true;
    }
    int16_t VelocityStall() const override { return 110; }
    void SetN1(float, float) override {}
    float DestinationRunwayElevation() const override { return 0; }
};

class ConnectedHost : public PanelTestHost {
public:
    ConnectedHost() { connected = true; }
};

// A program folder with one sample cockpit and the pictures it uses, the
// gauges drawn by recording devices and every box answered by a script;
// the folder and the globals are the cockpit's for the test's life.
class SampleCockpitHome {
public:
    explicit SampleCockpitHome(const QString& cockpit) : previous_(SetDialogs(std::make_unique<ScriptedDialogs>()))
    {
        UserTridomo::SetDeviceFactory([](QSize size) { return std::make_unique<RecordingDevice>(size); });
        CopyTree(DataPath("Vantrel/Cockpits/" + cockpit), home.File("Cockpits/" + cockpit));
        CopyTree(DataPath("Vantrel/GBmp"), home.File("GBmp"));
        CopyTree(DataPath("Vantrel/MBmp"), home.File("MBmp"));
        UseCockpit(home.Path(), cockpit);
    }
    ~SampleCockpitHome()
    {
        SetDialogs(std::move(previous_));
        UserTridomo::SetDeviceFactory({});
    }
    TempFolder home;

private:
    std::unique_ptr<IDialogs> previous_;
};

TEST(SampleGlass, TheSampleCockpitsDisplaysMoveWithoutAFailure)
{
    SampleCockpitHome sample(QStringLiteral("Default"));
    ConnectedHost host;
    {
        frmPanel panel(&host);
        ASSERT_TRUE(panel.InitPanel());
        for (const char* name : {"PFD", "ND", "HSInd", "Vor1", "AdfInd", "DirInd"})
            ASSERT_NE(panel.Gauge3D(name), nullptr) << name;
        host.status.clear();
        for (int i = 0; i < 3; ++i) {
            const QString sent = RecordBuilder(2)
                                     .Set(F::IndicatedAirspeed, 180 + i)
                                     .Set(F::Heading, 90 + 10 * i)
                                     .Set(F::Altitude, 3500)
                                     .Set(F::Obs1, 45)
                                     .Set(F::SwitchState3, 10)
                                     .Text();
            panel.StartPanel(sent);
        }
        for (const QString& s : host.status) {
            EXPECT_FALSE(s.contains("DisplayPFD") || s.contains("DisplayNav") || s.contains("DisplayCDU") ||
                         s.contains("UpdateNdMap") || s.startsWith("Kordex data Error: Subscript"))
                << s.toStdString();
        }
        // The recalculation's phase set-up: V1 for the take-off, shown on
        // the next pass within 55 kt of the airspeed.
        Planner planner;
        panel.SetPfdPlanner(&planner);
        const QString sent = RecordBuilder(2)
                                 .Set(F::IndicatedAirspeed, 120)
                                 .Set(F::PhaseOfFlight, 2)
                                 .Set(F::Obs1, 45)
                                 .Set(F::SwitchState3, 10)
                                 .Text();
        panel.StartPanel(sent);
        UserTridomo* pfd = panel.Gauge3D("PFD");
        pfd->SetBugID(4);
        EXPECT_FALSE(pfd->BugOn());  // no speeds yet: V1 stands at 0 kt
        panel.SetPfdForFlightPhase();
        EXPECT_EQ(panel.Glass().Speeds.V1, 140);
        EXPECT_EQ(panel.Glass().PfdPhase, 2);
        panel.StartPanel(sent);
        pfd->SetBugID(4);
        EXPECT_TRUE(pfd->BugOn());
        panel.SetPfdPlanner(nullptr);
        pfd->SetCaptionID(17);
        EXPECT_EQ(pfd->Caption(), "CRS 045");
        UserTridomo* nd = panel.Gauge3D("ND");
        nd->SetCaptionID(28);
        EXPECT_EQ(nd->Caption(), "5");
        UserTridomo* hsi = panel.Gauge3D("HSInd");
        hsi->SetCaptionID(6);
        EXPECT_EQ(hsi->Caption(), "VOR1");
    }
}

// A record that moves the map, the PFD and the dials shows the map first:
// its painting waits for no other gauge's drawing (a software OpenGL draws
// in the order it is asked). The others follow in the same pass.
TEST(SampleGlass, TheMapIsPaintedFirstOnARecordThatMovesTheMapThePfdAndTheDials)
{
    SampleCockpitHome sample(QStringLiteral("Default"));
    ConnectedHost host;
    {
        frmPanel panel(&host);
        ASSERT_TRUE(panel.InitPanel());
        panel.show();
        QElapsedTimer waited;
        waited.start();
        while (!(panel.windowHandle() && panel.windowHandle()->isExposed()) && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(panel.windowHandle()->isExposed());
        const QStringList others = {"Asi", "Alti", "PFD"};
        UserTridomo* nd = panel.Gauge3D("ND");
        ASSERT_TRUE(nd && nd->Pic1()->isVisible());
        std::vector<UserTridomo*> watched = {nd};
        for (const QString& name : others) {
            UserTridomo* g = panel.Gauge3D(name);
            ASSERT_TRUE(g && g->Pic1()->isVisible()) << name.toStdString();
            watched.push_back(g);
        }
        struct Paints : QObject {
            QStringList order;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    order << o->parent()->objectName();
                return false;
            }
        } paints;
        const auto tick = [&](int step) {
            const QString sent = RecordBuilder(2)
                                     .Set(F::IndicatedAirspeed, 180 + 10 * step)
                                     .Set(F::Heading, 40 * step)
                                     .Set(F::Altitude, 3500 + 100 * step)
                                     .Text();
            panel.StartPanel(sent);
        };
        tick(0);
        QCoreApplication::processEvents();
        for (UserTridomo* g : watched)
            g->Pic1()->installEventFilter(&paints);
        for (int step = 1; step <= 2; ++step) {
            paints.order.clear();
            tick(step);
            // All within the pass, the map first.
            ASSERT_FALSE(paints.order.isEmpty()) << step;
            EXPECT_EQ(paints.order.front(), "ND") << paints.order.join(' ').toStdString();
            QStringList after = paints.order.mid(1);
            after.sort();
            QStringList expected = others;
            expected.sort();
            EXPECT_EQ(after, expected) << paints.order.join(' ').toStdString();
            QCoreApplication::processEvents();
        }
        for (UserTridomo* g : watched)
            g->Pic1()->removeEventFilter(&paints);
    }
}

// The sample cockpit C172P: every file of its panel is read without a
// refusal, and on a record of the aircraft in cruise its engine dials read
// the engine's figures.
TEST(SampleGlass, TheC172pPanelBuildsWithoutARefusalAndItsEngineDialsReadTheEngine)
{
    SampleCockpitHome sample(QStringLiteral("C172P"));
    ConnectedHost host;
    {
        frmPanel panel(&host);
        ASSERT_TRUE(panel.InitPanel());
        EXPECT_TRUE(host.status.isEmpty()) << host.status.join("; ").toStdString();
        for (const char* name : {"Asi", "Hori", "Alti", "Turnc", "DirInd", "Verti", "Clock1", "Vor1", "AdfInd"})
            EXPECT_NE(panel.Gauge3D(name), nullptr) << name;
        for (const char* name : {"PFD", "ND", "CDU"})
            EXPECT_EQ(panel.Gauge3D(name), nullptr) << name;
        // 2300 RPM is 85.2 % of 2700.
        const auto record = RecordBuilder(1)
                                .Set(F::BatterySwitch, 1)
                                .Set(F::IndicatedAirspeed, 105)
                                .Set(F::Altitude, 3000)
                                .Set(F::N1Rpm, 2300.0 / 27)
                                .Set(F::ManifoldPressure, 22)
                                .Set(F::OilPressure, 75)
                                .Set(F::OilTemperature, 80)
                                .Set(F::Egt, 730)
                                .Set(F::FuelFlow, 51)
                                .Set(F::FuelWeightPerGallon, 6)
                                .Set(F::TurnRate, -512)
                                .Set(F::TimeHours, 8)
                                .Set(F::TimeMinutes, 30)
                                .Set(F::TimeSeconds, 15)
                                .Text();
        for (int i = 0; i < 3; ++i) {
            panel.StartPanel(record);
        }
        EXPECT_TRUE(host.status.isEmpty()) << host.status.join("; ").toStdString();
        // A needle keeps its value as the angle from its scale's zero, over
        // the dials' 270 degrees.
        const struct {
            const char* gauge;
            double value, range;
        } dials[] = {{"RpmIn", 2300, 3500}, {"ManPress", 22, 25}, {"OilPress", 75, 120},
                     {"OilTemp", 80, 150},  {"Egtemp", 7.3, 7},   {"FFlow", 8.5, 20}};
        for (const auto& d : dials) {
            UserTridomo* g = panel.Gauge3D(d.gauge, 0);
            ASSERT_NE(g, nullptr) << d.gauge;
            g->SetNeedleID(0);
            EXPECT_NEAR(g->NeedleValue() * d.range / 4.71238898, d.value, d.value * 0.01) << d.gauge;
        }
        // A standard-rate turn to the left puts the little aircraft's wing
        // on the mark 18 degrees above level; the clock's hands show 8:30:15
        // on their twelve-hour face, the minute hand moved on with the
        // seconds. Angles from each scale's 0.
        const double degree = 3.14159265358979 / 180;
        const struct {
            const char* gauge;
            int needle;
            double angle;
        } hands[] = {{"Turnc", 0, -18 * degree},
                     {"Clock1", 1, 8.5 * 30 * degree},
                     {"Clock1", 0, 30.25 * 6 * degree},  // the minute hand a quarter past the 30
                     {"Clock1", 2, 3 * 30 * degree}};
        for (const auto& h : hands) {
            UserTridomo* g = panel.Gauge3D(h.gauge, 0);
            ASSERT_NE(g, nullptr) << h.gauge;
            g->SetNeedleID(static_cast<int16_t>(h.needle));
            EXPECT_NEAR(g->NeedleValue(), h.angle, 0.01) << h.gauge << " needle " << h.needle;
        }
    }
}

}  // namespace

namespace {

// The sample cockpit as the FMS master with a plan of ten points, its ND in
// each of the seven modes in turn.
class SampleNdModes : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserTridomo::SetDeviceFactory([](QSize size) { return std::make_unique<RecordingDevice>(size); });
        previous = SetDialogs(std::make_unique<ScriptedDialogs>());
        CopyTree(DataPath("Vantrel/Cockpits/Default"), home.File("Cockpits/Default"));
        CopyTree(DataPath("Vantrel/GBmp"), home.File("GBmp"));
        CopyTree(DataPath("Vantrel/MBmp"), home.File("MBmp"));
        ProgramPaths::SetProgramFolder(home.Path());
        Shares::SetShareRoot(home.File("net"));
        QDir().mkpath(home.File("net/THISPC/Vantrel/FMS"));
        Globals() = ClientGlobals{};
        Globals().CockpitName = "Default";
        Globals().CockpitDir = home.File("Cockpits/Default/");
        Globals().PanelFileName = "panel1";
        Globals().GaugesFolder = "gauges1";
        Globals().MainWindowLoaded = true;
        // Ten points north of the aircraft, a tenth of a degree apart.
        std::vector<RouteRecord>& legs = RouteLegs();
        legs.assign(10, RouteRecord());
        for (size_t i = 0; i < legs.size(); ++i) {
            legs[i].Ident = QStringLiteral("WP%1 ").arg(i);
            legs[i].Type = QStringLiteral("INT");
            legs[i].Lat = 50.0f + 0.1f * static_cast<float>(i);
            legs[i].Lon = 4.0f;
            legs[i].Color = 0xFF00FF;
        }
        // The last a profile point (T/D), which the map draws as its own
        // symbol, not as a bare square.
        legs[9].Ident = QStringLiteral("T/D  ");
        legs[9].Type = QStringLiteral("PRF");
        // The master's trip database holds the same points.
        QVector<QVector<QVariant>> rows;
        for (const RouteRecord& r : legs)
            rows.push_back({r.Ident.trimmed(), r.Ident.trimmed(), 0, 0, r.Type, r.Color, r.Lat, r.Lon, 0, 0, 0, 0});
        nav.ExchangeTables["Waypoints"] = NavRecordset::FromRows(
            {"id", "name", "Freq", "var", "Type", "Color", "Lat", "Lon", "Hdg", "lgt", "IsMod", "IsDisc"}, rows);
        nav.HasMaster = true;
        nav.TripRows = 3;
        panel = std::make_unique<frmPanel>(&host);
        panel->SetFMC("THISPC");
        panel->SetHasMaster(true);
        panel->SetIsMaster(true);
        panel->NdMap().SetSource(&nav);
        ASSERT_TRUE(panel->InitPanel());
        nd = panel->Gauge3D("ND");
        ASSERT_NE(nd, nullptr);
    }
    void TearDown() override
    {
        panel.reset();
        RouteLegs().assign(1, RouteRecord());
        SetDialogs(std::move(previous));
        UserTridomo::SetDeviceFactory({});
    }
    void Tick()
    {
        const QString sent = RecordBuilder(2)
                                 .Set(F::IndicatedAirspeed, 200)
                                 .Set(F::Heading, 10)
                                 .Set(F::Latitude, 50)
                                 .Set(F::Longitude, 4)
                                 .Set(F::SwitchState3, 40)  // ND range
                                 .Text();
        panel->StartPanel(sent);
    }
    // The symbols the ND holds, where it holds them.
    QList<QPointF> Symbols() const
    {
        QList<QPointF> places;
        for (int i = 0; i < nd->Symbols(); ++i) {
            const clsShapes3D& symbol = *nd->SymbolElements().Slot(i);
            places << QPointF(symbol.QuadD3DX, symbol.QuadD3DY);
        }
        return places;
    }
    void Step(const char* index)
    {
        QFile f(home.File("net/THISPC/Vantrel/FMS/STEP"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(index) + "\r\n");
        f.close();
        // The STEP file is read off the window thread; a tick applies it.
        for (int i = 0; i < 3; ++i) {
            Tick();
            ASSERT_TRUE(panel->NdMap().Update().Reader().WaitForResult(5000));
        }
        Tick();
    }

    TempFolder home;
    ConnectedHost host;
    MemoryNavMapSource nav;
    std::unique_ptr<IDialogs> previous;
    std::unique_ptr<frmPanel> panel;
    UserTridomo* nd = nullptr;
};

TEST_F(SampleNdModes, EveryModeDrawsItsFirstPassWithoutAFailure)
{
    for (const char* mode : {"1", "2", "3", "4", "5", "6", "7", "1"}) {
        SCOPED_TRACE(mode);
        host.status.clear();
        panel->SwitchMode(mode);
        EXPECT_EQ(panel->GetNdModeCode(), mode);
        Tick();
        Tick();
        EXPECT_TRUE(host.status.isEmpty()) << host.status.join("\n").toStdString();
    }
}

TEST_F(SampleNdModes, ThePlanDisplayFollowsTheSharedStep)
{
    panel->SwitchMode("7");
    ASSERT_EQ(nd->Mode(), "PLAN");
    host.status.clear();
    Step("2");
    EXPECT_FLOAT_EQ(panel->PlanLat(), 50.2f);
    const QList<QPointF> second = Symbols();
    ASSERT_FALSE(second.isEmpty());
    Step("9");
    // Point 9 lies beyond the last point that may be stepped to: point 0.
    EXPECT_FLOAT_EQ(panel->PlanLat(), 50.0f);
    const QList<QPointF> first = Symbols();
    Step("5");
    EXPECT_FLOAT_EQ(panel->PlanLat(), 50.5f);
    const QList<QPointF> fifth = Symbols();
    EXPECT_NE(second, first);
    EXPECT_NE(second, fifth);
    EXPECT_TRUE(host.status.isEmpty()) << host.status.join("\n").toStdString();
    // Every symbol the map handed over has its picture in the map library,
    // the profile point's too.
    bool profile = false;
    for (int i = 0; i < nd->Symbols(); ++i) {
        nd->SetSymbolID(static_cast<int16_t>(i));
        nd->SetMapLabelID(static_cast<int16_t>(i));
        profile = profile || nd->MapLabel().trimmed() == "T/D";
        EXPECT_TRUE(nd->HasSymbolImage()) << i << " " << nd->SymbolImage().toStdString();
    }
    EXPECT_TRUE(profile);
    // The aircraft symbol stands where the aircraft is, south of the point.
    nd->SetIconID(2);
    EXPECT_TRUE(nd->IconOn());
    EXPECT_NEAR(nd->IconX(), 0, 1e-3);
    EXPECT_LT(nd->IconY(), 0);
}

}  // namespace
