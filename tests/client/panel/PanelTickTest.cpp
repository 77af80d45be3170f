// The panel tick on a small twin cockpit: a record moves the gauges and the
// main window's AP frame, what the record asks is done (day and night, ND
// mode, display power, remote switching), and a bad record leaves the last
// good one on the panel with one line in the status bar.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QWindow>
#include <functional>
#include "TestSupport.h"
#include "client/commands/EfisState.h"
#include "client/commands/PanelReadings.h"
#include "client/panel/IFmsLink.h"
#include "client/panel/PanelInstruments.h"
#include "client/panel/PanelNdMap.h"
#include "client/panel/PanelTestHost.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "client/state/RecordBuilder.h"
#include "common/classic/RuntimeError.h"
#include "common/link/RecordField.h"
#include "common/paths/ProgramPaths.h"
#include "platform/agauge/IAGauge.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/GaugeRenderer.h"
#include "tridomo/render/RecordingDevice.h"

namespace {

using F = Link::RecordField;

class TickHost : public PanelTestHost {
public:
    TickHost() { connected = true; }
    void SetNight() override { calls << "night"; }
    void SetDay() override { calls << "day"; }
    void DoFlaps() override { calls << "flaps"; }
    void ReCalcFlightplanAndperfdata() override { calls << "recalc"; }
    void SelectSubPanel(int index) override { calls << QString("subpanel %1").arg(index); }
    void SelectSubpanelByAxis(int value) override { calls << QString("axis %1").arg(value); }
    void ShowAutopilot(const AutopilotBoxes& b) override { boxes = b; }
    void PanelTick() override { ++ticks; }
    int ticks = 0;
    QStringList calls;
    AutopilotBoxes boxes;
};

class PanelTick : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserTridomo::SetDeviceFactory([](QSize size) { return std::make_unique<RecordingDevice>(size); });
        previous = SetDialogs(std::make_unique<ScriptedDialogs>());
        CopyTree(FixturePath("panel/Cockpits"), home.File("Cockpits"));
        CopyTree(DataPath("Vantrel/GBmp"), home.File("GBmp"));
        // The readouts' factor, as the sample cockpit's files give it; the
        // second engine's readout as the first's.
        const QString gauges = home.File("Cockpits/Twin/gauges1/");
        {
            QFile f(gauges + "dgN11.cfg");
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("\"Scalar: \",1\r\n");
        }
        QFile::remove(gauges + "dgN12.cfg");
        ASSERT_TRUE(QFile::copy(gauges + "dgN11.cfg", gauges + "dgN12.cfg"));
        ProgramPaths::SetProgramFolder(home.Path());
        Globals() = ClientGlobals{};
        Globals().CockpitName = "Twin";
        Globals().CockpitDir = home.File("Cockpits/Twin/");
        Globals().PanelFileName = "panel1";
        Globals().GaugesFolder = "gauges1";
        panel = std::make_unique<frmPanel>(&host);
        ASSERT_TRUE(panel->InitPanel());
        // This cockpit's EGT dials have no band 4, which the engine pass
        // needs; hidden, the pass leaves the kind alone.
        panel->Control("Egtemp", 0)->hide();
        host.status.clear();
    }
    void TearDown() override
    {
        panel.reset();
        SetDialogs(std::move(previous));
        UserTridomo::SetDeviceFactory({});
    }
    void Tick(const QString& record) { panel->StartPanel(record); }
    QString ReadoutOf(int engine)
    {
        auto* g = dynamic_cast<IAGauge*>(panel->Control("dgN1", engine));
        g->SetCaptionID(0);
        return g->Caption();
    }

    TempFolder home;
    TickHost host;
    std::unique_ptr<IDialogs> previous;
    std::unique_ptr<frmPanel> panel;
};

RecordBuilder Twin() { return RecordBuilder(2); }

TEST_F(PanelTick, ARecordMovesTheGaugesAndTheAutopilotFrame)
{
    Tick(Twin()
             .Set(F::IndicatedAirspeed, 250)
             .Set(F::ApFlags1, 34)
             .Set(F::ApAltitude, 12000)
             .Engine(1, F::N1Rpm, 81.4)
             .Engine(2, F::N1Rpm, 82.6)
             .Text());
    EXPECT_EQ(panel->State().LiveEngineCount, 2);
    EXPECT_FLOAT_EQ(panel->State().CurrentIAS, 250);
    EXPECT_EQ(panel->RecordFields()[16], "250");
    EXPECT_EQ(ReadoutOf(0), "81");
    EXPECT_EQ(ReadoutOf(1), "83");
    const auto checked = [this](const QString& caption) {
        for (const auto& [c, on] : host.boxes.Checks)
            if (c == caption)
                return on;
        return false;
    };
    EXPECT_TRUE(checked("Alt"));
    EXPECT_TRUE(checked("HdgSel"));
    EXPECT_FALSE(checked("ApConn"));
    EXPECT_EQ(host.boxes.Texts.front(), (std::pair<QString, QString>{"txtMcpAlt", "12000"}));
    // This airspeed indicator's file has two captions, so the TAS window
    // (caption 2 and 4) fails: told once, the other gauges go on.
    Tick(Twin().Set(F::IndicatedAirspeed, 251).Text());
    EXPECT_EQ(host.status, QStringList{"Kordex data Error: Asi: Subscript out of range"});
}

TEST_F(PanelTick, ARecordIsTickedForAtOnceButNeverMoreOftenThanTheInterval)
{
    // An interval longer than the test, and records asked for as seldom:
    // only a record can bring a tick.
    Globals().PanelTickInterval = 300000;
    Globals().TalkToFsInterval = 300000;
    panel->StartTick();
    auto* timer = panel->findChild<QTimer*>(QStringLiteral("PanelTick"));
    ASSERT_TRUE(timer);
    panel->RecordArrived();
    QElapsedTimer waited;
    waited.start();
    while (host.ticks == 0 && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(host.ticks, 1) << "the record waited for the interval";
    // The tick put the interval back, and a second record inside it waits.
    EXPECT_GT(timer->remainingTime(), 200000);
    panel->RecordArrived();
    EXPECT_GT(timer->remainingTime(), 200000);
    EXPECT_EQ(host.ticks, 1);
    // A stopped tick stays stopped.
    panel->StopTick();
    panel->RecordArrived();
    EXPECT_FALSE(timer->isActive());
    Globals().TalkToFsInterval = 100;
}

// The client asks the server for its records at its own pace: a record at
// that pace is ticked for at once, even where the panel's interval is longer.
TEST_F(PanelTick, ARecordAtThePaceAskedForIsTickedAtOnceWhateverThePanelsInterval)
{
    Globals().PanelTickInterval = 300000;
    Globals().TalkToFsInterval = 1;
    panel->StartTick();
    auto* timer = panel->findChild<QTimer*>(QStringLiteral("PanelTick"));
    ASSERT_TRUE(timer);
    for (int record = 1; record <= 3; ++record) {
        panel->RecordArrived();
        EXPECT_LT(timer->remainingTime(), 1000) << "record " << record << " waits for the panel's interval";
        QElapsedTimer waited;
        waited.start();
        while (host.ticks < record && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(host.ticks, record);
    }
    Globals().TalkToFsInterval = 100;
}

// The map is on the screen as soon as it is drawn: painted before the
// displays after it in the pass are drawn, not once the whole pass is done.
TEST_F(PanelTick, TheNavigationDisplayIsPaintedBeforeTheRestOfThePass)
{
    panel->show();
    QElapsedTimer waited;
    waited.start();
    while (!(panel->windowHandle() && panel->windowHandle()->isExposed()) && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(panel->windowHandle()->isExposed());
    UserTridomo* nd = panel->Gauge3D(QStringLiteral("ND"));
    ASSERT_TRUE(nd);
    ASSERT_TRUE(nd->isEnabled() && nd->Pic1()->isVisible());
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++count;
            return false;
        }
    } paints;
    nd->Pic1()->installEventFilter(&paints);
    int paintedBeforeNav = -1;
    panel->DisplayNav = [&] { paintedBeforeNav = paints.count; };
    Tick(Twin().Set(F::Heading, 200).Text());
    EXPECT_EQ(paintedBeforeNav, 1);
}

// The gauges a record moves are on the screen before the pass goes on to the
// next group of displays: the map and then the dials (the airspeed dial),
// whose frames wait while the map is drawn, before the radios.
TEST_F(PanelTick, TheDialsAndTheMapArePaintedBeforeThePassGoesOn)
{
    panel->show();
    QElapsedTimer waited;
    waited.start();
    while (!(panel->windowHandle() && panel->windowHandle()->isExposed()) && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(panel->windowHandle()->isExposed());
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++count;
            return false;
        }
    };
    const struct {
        const char* gauge;
        int index;
        std::function<void()> frmPanel::*next;  // the display drawn after it
    } cases[] = {
        {"Asi", 0, &frmPanel::DisplayNav},
        {"ND", 0, &frmPanel::DisplayNav},
    };
    int step = 0;
    for (const auto& c : cases) {
        UserTridomo* g = panel->Gauge3D(QString::fromLatin1(c.gauge), c.index);
        ASSERT_TRUE(g) << c.gauge;
        ASSERT_TRUE(g->Pic1()->isVisible()) << c.gauge;
        Paints paints;
        g->Pic1()->installEventFilter(&paints);
        int paintedBeforeNext = -1;
        const std::function<void()> was = (*panel).*(c.next);
        (*panel).*(c.next) = [&] {
            paintedBeforeNext = paints.count;
            if (was)
                was();
        };
        ++step;
        Tick(Twin().Set(F::IndicatedAirspeed, 150 + 20 * step).Set(F::Heading, 40 * step).Text());
        (*panel).*(c.next) = was;
        g->Pic1()->removeEventFilter(&paints);
        EXPECT_EQ(paintedBeforeNext, 1) << c.gauge;
        QCoreApplication::processEvents();
    }
}

// The dials are drawn after the map, but a dial whose drawing fails is told
// as before: with the same text, within the pass, and in the pass's order
// among what the pass tells (before the map's failure).
TEST_F(PanelTick, ADialDrawnAfterTheMapTellsItsFailureInThePassAndInItsPlace)
{
    class FailingDevice : public RecordingDevice {
    public:
        FailingDevice(QSize size, std::function<void()> drawn) : RecordingDevice(size), drawn_(std::move(drawn)) {}
        void DrawTriangleStrip(const GaugeVertex*, int) override
        {
            drawn_();
            throw RuntimeError(ErrDeviceIo, QStringLiteral("the OpenGL context was lost"));
        }

    private:
        std::function<void()> drawn_;
    };
    UserTridomo* nd = panel->Gauge3D(QStringLiteral("ND"));
    UserTridomo* custom = panel->Gauge3D(QStringLiteral("Custom"), 0);
    ASSERT_TRUE(nd && nd->isEnabled() && custom);
    auto* ndDevice = dynamic_cast<RecordingDevice*>(nd->Renderer().Device());
    ASSERT_TRUE(ndDevice);
    qsizetype ndCallsWhenCustomDrew = -1;
    custom->Renderer().SetDevice(
        std::make_unique<FailingDevice>(QSize(64, 64), [&] { ndCallsWhenCustomDrew = ndDevice->Calls().size(); }));
    const std::function<void()> nav = panel->DisplayND;
    panel->DisplayND = [nav] {
        nav();
        throw RuntimeError(ErrSubscript);
    };
    QStringList toldBeforeNav;
    panel->DisplayNav = [&] { toldBeforeNav = host.status; };
    const qsizetype ndCallsBefore = ndDevice->Calls().size();
    Tick(Twin().Set(F::Heading, 200).Text());
    // The airspeed dial's TAS window fails before it is drawn (see above).
    const QStringList told{"Kordex data Error: Asi: Subscript out of range",
                           "Kordex data Error: Custom1: the OpenGL context was lost",
                           "Kordex data Error: Subscript out of range"};
    EXPECT_EQ(toldBeforeNav, told);
    EXPECT_EQ(host.status, told);
    EXPECT_GT(ndCallsWhenCustomDrew, ndCallsBefore) << "the dial was drawn before the map";
    EXPECT_EQ(ndDevice->Calls().back(), "Present");
}

// Drawings put off keep their order with what is told between them, and a
// gauge reached again before they are drawn is drawn first, as it was asked.
TEST_F(PanelTick, APutOffDrawingIsDrawnInItsPlaceOrWhenItsGaugeIsReachedAgain)
{
    PanelInstruments instruments(*panel);
    UserTridomo* nd = panel->Gauge3D(QStringLiteral("ND"));
    UserTridomo* custom = panel->Gauge3D(QStringLiteral("Custom"), 0);
    ASSERT_TRUE(nd && custom);
    auto* ndDevice = dynamic_cast<RecordingDevice*>(nd->Renderer().Device());
    auto* customDevice = dynamic_cast<RecordingDevice*>(custom->Renderer().Device());
    ASSERT_TRUE(ndDevice && customDevice);
    QStringList order;
    const IInstrumentGauges::Failed failed = [&](const std::exception&) { order << "failed"; };
    const auto presents = [](const RecordingDevice* d) { return d->Calls().count(QStringLiteral("Present")); };
    const qsizetype customBefore = presents(customDevice), ndBefore = presents(ndDevice);

    instruments.PutOffDrawing(nd);
    instruments.Render(*custom, failed);
    instruments.TellLater([&] { order << QString("told after %1").arg(presents(customDevice) - customBefore); });
    instruments.Render(*nd, failed);
    EXPECT_EQ(presents(ndDevice), ndBefore + 1) << "the gauge drawn now waited";
    EXPECT_EQ(presents(customDevice), customBefore) << "the dial was drawn at once";
    EXPECT_TRUE(order.isEmpty());
    // Reached again: drawn before its values change; what was told after
    // it stays in its place.
    EXPECT_EQ(instruments.Dial(QStringLiteral("Custom"), 0), custom);
    EXPECT_EQ(presents(customDevice), customBefore + 1);
    EXPECT_TRUE(order.isEmpty());
    instruments.Render(*custom, failed);
    instruments.DrawPutOff();
    EXPECT_EQ(presents(customDevice), customBefore + 2);
    EXPECT_EQ(order, QStringList{"told after 1"});
    // Nothing put off any more: drawn and told at once.
    instruments.TellLater([&] { order << "told at once"; });
    EXPECT_EQ(order, (QStringList{"told after 1", "told at once"}));
}

TEST(PanelTickDelay, ARecordAtTheServersPaceIsTickedAtOnceAFasterOneWaits)
{
    const struct {
        qint64 since, interval;
        int delay;
    } cases[] = {
        {99, 100, 0},                   // a server pace a little shorter than the tick: at once, no creeping delay
        {100, 100, 0},                  // the whole interval
        {5000, 100, 0},                 // long after
        {80, 100, 0},                   // jitter of a fifth of the interval
        {75, 100, 0},   {50, 100, 25},  // twice as fast as the tick: held back
        {0, 100, 75},   {0, 300000, 225000}, {-1, 100, 75},  // a clock that went back holds no longer than that
    };
    for (const auto& c : cases)
        EXPECT_EQ(frmPanel::TickDelayForRecord(c.since, c.interval), c.delay) << c.since << " of " << c.interval;
}

TEST_F(PanelTick, ABadRecordKeepsTheLastGoodOneAndIsToldWhileConnected)
{
    Tick(Twin().Set(F::IndicatedAirspeed, 250).Text());
    host.status.clear();
    Tick(Twin().Set(F::IndicatedAirspeed, "fast").Text());
    EXPECT_FLOAT_EQ(panel->State().CurrentIAS, 250);
    EXPECT_EQ(host.status, QStringList{"Kordex data Error: Type mismatch"});
    host.connected = false;
    Tick("Data 2 1 2 3");
    EXPECT_EQ(host.status.size(), 1);
    // A stop request is no record: the tick ends without decoding it.
    host.connected = true;
    host.status.clear();
    Tick("Xterm");
    EXPECT_TRUE(host.status.isEmpty());
    EXPECT_FLOAT_EQ(panel->State().CurrentIAS, 250);
}

TEST_F(PanelTick, APassOfTheRepaintTimerTellsAFailureAsTheTickDoes)
{
    Tick(Twin().Text());
    host.status.clear();
    int passes = 0;
    panel->DisplayNav = [&passes] {
        ++passes;
        throw RuntimeError(ErrSubscript);
    };
    panel->State().EngN1[1] = 55;
    panel->display();
    EXPECT_EQ(host.status, QStringList{"Kordex data Error: Subscript out of range"});
    // The instruments after it still ran.
    EXPECT_EQ(ReadoutOf(0), "55");
    host.connected = false;
    panel->display();
    EXPECT_EQ(host.status.size(), 1);
    EXPECT_EQ(passes, 2);
}

TEST_F(PanelTick, AFailureMetWhileTheLinkIsDownIsToldOnceItIsUp)
{
    const QStringList told{"Kordex data Error: Asi: Subscript out of range"};
    host.connected = false;
    Tick(Twin().Set(F::IndicatedAirspeed, 250).Text());
    panel->display();
    EXPECT_TRUE(host.status.isEmpty());
    host.connected = true;
    panel->display();
    panel->display();
    EXPECT_EQ(host.status, told);
}

TEST_F(PanelTick, NightAndDayFollowThePanelLights)
{
    Tick(Twin().Set(F::PanelLights, 1).Text());
    Tick(Twin().Set(F::PanelLights, 1).Text());
    Tick(Twin().Set(F::PanelLights, 0).Text());
    EXPECT_EQ(host.calls, (QStringList{"night", "day"}));
}

TEST_F(PanelTick, OtherClientsFollowTheMastersNdModeInItsSafeForm)
{
    Tick(Twin().Set(F::SwitchState5, 4).Text());
    EXPECT_EQ(panel->State().NdMode, 4);
    EXPECT_TRUE(host.master.contains("NDMODE=4"));
    host.master.clear();
    Tick(Twin().Set(F::SwitchState5, "../../x").Text());
    Tick(Twin().Set(F::SwitchState5, 9).Text());
    EXPECT_TRUE(host.master.isEmpty());
    EXPECT_EQ(panel->State().NdMode, 4);
}

TEST_F(PanelTick, RemoteSwitchingIsQueuedOutsideTheTick)
{
    Globals().PanelSwitchingOn = 1;
    Tick(Twin().Set(F::PanelSwap, 3).Text());
    EXPECT_TRUE(host.calls.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(host.calls, QStringList{"subpanel 1"});
    host.calls.clear();
    Tick(Twin().Set(F::PanelSwap, 1).Text());
    Tick(Twin().Set(F::PanelSwap, 20000).Text());
    QCoreApplication::processEvents();
    EXPECT_EQ(host.calls, QStringList{"axis 20000"});
    Globals().PanelSwitchingOn = 0;
    host.calls.clear();
    Tick(Twin().Set(F::PanelSwap, 3).Text());
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(PanelTick, BlackCockpitBlanksThePanelWithTheBattery)
{
    QWidget* readout = panel->Control("dgN1", 0);
    const QRect placed = readout->geometry();
    Tick(Twin().Set(F::BatterySwitch, 0).Text());
    EXPECT_TRUE(readout->isVisible() || !readout->isHidden());  // without the setting only the state changes
    EXPECT_EQ(readout->geometry(), placed);
    panel->BlackCockpit = 1;
    Tick(Twin().Set(F::BatterySwitch, 1).Text());
    Tick(Twin().Set(F::BatterySwitch, 0).Text());
    EXPECT_TRUE(readout->isHidden());
    EXPECT_EQ(readout->y(), -999);
    EXPECT_EQ(panel->Gauge3D("Asi")->RenderBlank(), panel->Gauge3D("Asi")->BlackGaugeEnabled());
    Tick(Twin().Set(F::BatterySwitch, 1).Text());
    EXPECT_FALSE(readout->isHidden());
    EXPECT_EQ(readout->geometry(), placed);
    EXPECT_EQ(panel->Gauge3D("Asi")->RenderBlank(), 0);
}

TEST_F(PanelTick, ANewFlapIncrementWithoutAFlapIndicatorOnlyChangesTheStep)
{
    Tick(Twin().Set(F::FlapDetentIncrement, 4096).Text());
    EXPECT_EQ(Globals().FlapStep, 4096);
    EXPECT_FALSE(host.calls.contains("flaps"));
}

TEST_F(PanelTick, ANewFlapIncrementReloadsTheFlapIndicator)
{
    // The twin again, with a flap indicator.
    panel.reset();
    const QString cockpit = home.File("Cockpits/Twin/");
    QFile::copy(cockpit + "gauges1/Asi.ini", cockpit + "gauges1/FlapInd.ini");
    QByteArray ini = [&] {
        QFile f(cockpit + "panel1.ini");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ini.replace("FlapInd=0", "FlapInd=1");
    {
        QFile f(cockpit + "panel1.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    panel = std::make_unique<frmPanel>(&host);
    ASSERT_TRUE(panel->InitPanel());
    UserTridomo* flaps = panel->Gauge3D("FlapInd");
    ASSERT_NE(flaps, nullptr);
    ASSERT_TRUE(flaps->ControlInitialised());
    Tick(Twin().Set(F::FlapDetentIncrement, 4096).Text());
    EXPECT_EQ(Globals().FlapStep, 4096);
    EXPECT_EQ(host.calls, QStringList{"flaps"});
    EXPECT_TRUE(flaps->ControlInitialised());
    EXPECT_TRUE(flaps->property("built").toBool());
    // The same increment again changes nothing.
    Tick(Twin().Set(F::FlapDetentIncrement, 4096).Text());
    EXPECT_EQ(host.calls, QStringList{"flaps"});
}

TEST_F(PanelTick, EveryClientFollowsTheFlapLeverAndOnlyTheMasterRecalculates)
{
    Tick(Twin().Set(F::Flaps, 4096).Text());
    EXPECT_EQ(panel->FlapIndex(), 4096);
    EXPECT_TRUE(host.calls.isEmpty());
    panel->SetIsMaster(true);
    Tick(Twin().Set(F::Flaps, 8192).Set(F::ActiveWaypoint, "").Text());
    EXPECT_EQ(host.calls, QStringList{"recalc"});
}

}  // namespace

TEST_F(PanelTick, EachRecordRenewsTheEfisMirrorsAndTheReadBackValues)
{
    Tick(Twin()
             .Set(F::SwitchState1, 2)
             .Set(F::SwitchState2, 1)
             .Set(F::SwitchState3, 80)
             .Set(F::SwitchState4, 1)
             .Set(F::SwitchState5, 6)
             .Set(F::SwitchState6, 1)
             .Set(F::SwitchState12, "True")
             .Set(F::SwitchState14, "True")
             .Set(F::ApFlags2, 18)
             .Set(F::ApHeading, 275)
             .Set(F::Obs1, 120)
             .Set(F::Obs2, 240)
             .Set(F::FdActive, 1)
             .Set(F::Minimums, 650)
             .Set(F::AltitudeSet, 1009)
             .Set(F::Nav1, "110.3")
             .Set(F::Adf2Frequency, 415)
             .Text());
    const EfisState& e = panel->Efis();
    EXPECT_EQ(e.NavSwitchLeft, 2);
    EXPECT_EQ(e.NavSwitchRight, 1);
    EXPECT_EQ(e.NdRange, 80);
    EXPECT_EQ(e.EfisSelector106, 1);
    EXPECT_EQ(e.NdModeCode, 6);  // this PC is not the master: it follows
    EXPECT_EQ(e.Switch69, 1);
    EXPECT_TRUE(e.NdShowStations);
    EXPECT_TRUE(e.Switch71);
    EXPECT_FALSE(e.NdShowAirports);
    const PanelReadings& r = panel->Readings();
    EXPECT_EQ(r.ApFlags[1], 18);
    EXPECT_FLOAT_EQ(r.McpHeading, 275);
    EXPECT_FLOAT_EQ(r.Course1, 120);
    EXPECT_FLOAT_EQ(r.Course2, 240);
    EXPECT_FLOAT_EQ(r.FlightDirector, 1);
    EXPECT_FLOAT_EQ(r.Minimums, 650);
    EXPECT_FLOAT_EQ(r.AltimeterHpa, 1009);
    EXPECT_FLOAT_EQ(r.Nav1, 110.3f);
    EXPECT_FLOAT_EQ(r.Adf2, 415);
    EXPECT_TRUE(panel->NdMap().Stations);

    // The master's own ND mode is its own: the record does not move it.
    panel->SetIsMaster(true);
    panel->Efis().NdModeCode = 3;
    Tick(Twin().Set(F::SwitchState5, 5).Text());
    EXPECT_EQ(panel->Efis().NdModeCode, 3);
}
