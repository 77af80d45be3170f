// The MCP driver as it runs: the scripted unit on a pseudo-terminal, the real
// pelorin, and the client's side of the hardware interface, either served by
// the test itself (with a recording panel) or by the real client that starts
// and ends the driver.
#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <csignal>
#include "SystemTestSupport.h"
#include "client/hardware/FakePanelCommands.h"
#include "client/hardware/HardwareService.h"
#include "common/link/RecordField.h"
#include "common/link/RecordText.h"
#include "platform/hwrpc/HwRpcServer.h"

using namespace SystemTest;

namespace {

// The unit: started with a script, its device path and what it received.
class Unit {
public:
    // `pressedByTheTest`: the test presses keys as it goes (Press).
    explicit Unit(const TempFolder& folder, const QByteArray& script, bool pressedByTheTest = false) : folder_(folder)
    {
        folder_.Write("unit.txt", script);
        QStringList arguments{"--script", folder_.File("unit.txt"), "--link",    folder_.File("pty"),
                              "--log",    folder_.File("unit.log"), "--run-for", "300000"};
        if (pressedByTheTest)
            arguments << "--steps-on-stdin";
        started = program.Start(KX_MCPUNIT, arguments);
        // The whole line of the device's name, not the file: the unit
        // creates the file before it writes the line.
        WaitFor([&] { return folder_.Exists("pty") && folder_.Read("pty").endsWith('\n'); }, 60000);
        device = QString::fromLocal8Bit(folder_.Read("pty")).trimmed();
    }
    bool Received(const QByteArray& message, int ms)
    {
        return WaitFor([&] { return Log().contains("recv " + message + "\n"); }, ms);
    }
    QByteArray Log() const { return folder_.Exists("unit.log") ? folder_.Read("unit.log") : QByteArray(); }
    void Press(const QByteArray& key) { program.Write("0 send " + key + "\n"); }

    Program program;
    bool started = false;
    QString device;

private:
    const TempFolder& folder_;
};

// The client's MCP driver is the real driver, on the unit's device.
bool DriveTheUnit(Site& site, const Unit& unit)
{
    QDir().mkpath(site.File("Vantrel/childapps"));
    site.clientKeys = {{"MCP_Driver", "pelorin"}, {"MCP_COM", "3"}, {"MCP_Device", unit.device.toLocal8Bit()}};
    return QFile::link(KX_PELORIN, site.File("Vantrel/childapps/pelorin"));
}

// The stand-in, the server and the client, the client's traffic through the relay.
bool StartBehind(const Relay& relay, Site& site)
{
    return relay.Bound() && site.StartStandin() && site.StartServer() && site.StartClient();
}

void WriteTables(const TempFolder& folder, const QString& txt)
{
    folder.Write(txt + "/butsort.txt", "\"Command\",0\r\n\"MCP_ALTHLD\",137\r\n\"MCP_VS\",146\r\n");
    folder.Write(txt + "/localsort.txt", "\"EFIS_Mins\",2059\r\n");
    folder.Write(txt + "/anasort.txt", "\"MCP_SPD_SET\",84\r\n");
}

class McpDriverAlone : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("KX_HW_DIR", folder.File("hw").toLocal8Bit());
        WriteTables(folder, "txt");
        QString error;
        ASSERT_TRUE(server.Listen(folder.File("hw/hardware"), &error)) << error.toStdString();
    }
    void TearDown() override
    {
        qunsetenv("KX_HW_DIR");
        if (HasFailure())
            std::printf("--- pelorin\n%s\n--- unit log\n%s\n--- client log\n%s\n", qPrintable(pelorin.Output()),
                        folder.Exists("unit.log") ? folder.Read("unit.log").constData() : "",
                        qPrintable(log.join('\n')));
    }
    bool StartPelorin(const QString& device)
    {
        folder.Write("Vantrel.ini", "[Vantrel]\r\nMCP_Device=" + device.toLocal8Bit() + "\r\n");
        return pelorin.Start(KX_PELORIN, {"--home", folder.Path()});
    }

    TempFolder folder;
    FakePanelCommands panel;
    QStringList log;
    HardwareService service{folder.File("txt"), [this] { return &panel; }, [this](const QString& l) { log.append(l); }};
    HwRpcServer server{service, [this](const QString& l) { log.append(l); }};
    Program pelorin;
};

}  // namespace

TEST_F(McpDriverAlone, KeysBecomeCommandsFlagWordsBecomeLampsAndTermSwitchesTheUnitOff)
{
    panel.params["Get_MCP_COM"] = 3;
    Unit unit(folder, "1500 send K030\n1600 raw V022\n1700 raw 50\\0garbage\\0K031\\0\n");
    ASSERT_TRUE(unit.started && !unit.device.isEmpty());
    ASSERT_TRUE(StartPelorin(unit.device));
    ASSERT_TRUE(unit.Received("Q001", 30000));
    EXPECT_TRUE(WaitFor([&] { return panel.calls.size() >= 3; }, 60000));
    EXPECT_EQ(panel.calls, (QStringList{"P 137", "A 84 250", "P 146"}));
    EXPECT_EQ(service.Connectors().Count(), 1);

    panel.params["Get_ParamSet1"] = 2;  // altitude hold
    EXPECT_TRUE(unit.Received("L0130", 30000));
    panel.params["Get_ParamSet1"] = 0;
    EXPECT_TRUE(unit.Received("L1130", 30000));

    // Ended while the test goes on serving it, as the client does.
    pelorin.EndBySignal(SIGTERM, 0);
    EXPECT_TRUE(WaitFor([&] { return !pelorin.Running(); }, 60000));
    EXPECT_EQ(pelorin.WaitForEnd(0), 0);
    EXPECT_TRUE(unit.Received("K999", 30000));
    EXPECT_TRUE(WaitFor([&] { return service.Connectors().Count() == 0; }, 60000));
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

TEST_F(McpDriverAlone, AMissingTableRefusesTheDriverAndTheClientServesOn)
{
    QFile::remove(folder.File("txt/anasort.txt"));
    panel.params["Get_MCP_COM"] = 3;
    Unit unit(folder, "");
    ASSERT_TRUE(StartPelorin(unit.device));
    EXPECT_TRUE(WaitFor([&] { return !pelorin.Running(); }, 10000));
    EXPECT_EQ(pelorin.WaitForEnd(0), 1);
    EXPECT_EQ(log, QStringList{folder.File("txt/anasort.txt") + " not found"});
    EXPECT_FALSE(unit.Log().contains("Q001"));
    WriteTables(folder, "txt");
    ASSERT_TRUE(StartPelorin(unit.device));
    EXPECT_TRUE(unit.Received("Q001", 30000));
}

TEST(McpDriverOfTheClient, TheClientStartsOneDriverAndItsExitEndsIt)
{
    Site site;
    qputenv("KX_HW_DIR", site.File("hw").toLocal8Bit());
    TempFolder unitFolder;
    Unit unit(unitFolder, "");
    ASSERT_TRUE(unit.started);
    ASSERT_TRUE(DriveTheUnit(site, unit));
    // The button and local tables come with the panel's commands; the driver needs all three.
    if (!QFile::exists(site.File("Vantrel/txt/butsort.txt"))) {
        QFile(site.File("Vantrel/txt/butsort.txt")).open(QIODevice::WriteOnly);
        QFile(site.File("Vantrel/txt/localsort.txt")).open(QIODevice::WriteOnly);
    }
    // Long enough for the driver to be up on a loaded machine: the client's
    // start and its panel take seconds there before the driver is answered.
    ASSERT_TRUE(site.StartClient(30000));
    EXPECT_TRUE(site.ClientLog().WaitForLine("MCP driver started on port 3", 30000));
    EXPECT_TRUE(unit.Received("Q001", 30000));
    EXPECT_EQ(site.client.WaitForEnd(60000), 0);
    EXPECT_TRUE(unit.Received("K999", 30000));
    EXPECT_TRUE(site.ClientLog().WaitForLine("MCP driver closed", 60000));
    qunsetenv("KX_HW_DIR");
    site.TellIfFailed();
}

// The whole road from the unit to the server and back: a key pressed on the
// unit goes through the driver and the client's panel into the client's next
// reply, and the lamp follows the server's autopilot.
TEST(McpDriverOfTheClient, AKeyOnTheUnitReachesTheServerAndItsLampFollowsTheAutopilot)
{
    Site site{1, kBehindRelay};
    qputenv("KX_HW_DIR", site.File("hw").toLocal8Bit());
    TempFolder unitFolder;
    // ALT HOLD pressed every two seconds once the driver has greeted the unit
    // (with every core busy the client's panel takes half a minute and more
    // to serve it), until its lamp is lit.
    QByteArray script = "after Q001\nuntil L0130\n";
    for (int ms = 2000; ms <= 120000; ms += 2000)
        script += QByteArray::number(ms) + " send K030\n";
    Unit unit(unitFolder, script);
    ASSERT_TRUE(unit.started);
    ASSERT_TRUE(DriveTheUnit(site, unit));
    Relay relay(site.Port(), kBehindRelay);
    ASSERT_TRUE(StartBehind(relay, site));
    EXPECT_TRUE(unit.Received("Q001", 30000));
    EXPECT_TRUE(WaitFor(
        [&] {
            return std::any_of(relay.fromClient.begin(), relay.fromClient.end(),
                               [](const Relay::Datagram& d) { return d.data.contains(" P 174 "); });
        },
        30000));
    // The server's autopilot holds the altitude; its flag word comes back in
    // the records and lights the unit's ALT HOLD lamp.
    EXPECT_TRUE(unit.Received("L0130", 60000)) << unit.Log().constData();
    qunsetenv("KX_HW_DIR");
    site.TellIfFailed();
}

// The run command's unit (data/mcpunit/run.txt) on the run command's
// stand-in flight (data/standin/climb.txt): what the unit engages on the
// server's autopilot is what the records show the aircraft flying, as a
// cockpit builder reads the run's pictures. Altitude hold lit while the
// aircraft climbs, or a vertical speed mode whose target is not the climb,
// or an MCP altitude on the wrong side of the climb, tell two stories.
TEST(McpDriverOfTheClient, TheRunCommandsUnitEngagesWhatTheStandinFlies)
{
    Site site{1, kBehindRelay};
    qputenv("KX_HW_DIR", site.File("hw").toLocal8Bit());
    TempFolder unitFolder;
    QFile script(DataPath("mcpunit/run.txt"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    Unit unit(unitFolder, script.readAll());
    ASSERT_TRUE(unit.started);
    ASSERT_TRUE(DriveTheUnit(site, unit));
    Relay relay(site.Port(), kBehindRelay);
    ASSERT_TRUE(StartBehind(relay, site));
    EXPECT_TRUE(unit.Received("Q001", 60000));
    // The pictures are taken once the unit has made its last step, the V/S
    // wheel set to the climb's 2000 (its log says it sent it, and the
    // server's records carry it): from that record on every record is
    // judged, until the aircraft has flown 100 ft up or down under the
    // modes. Before it, on a busy machine, the records still carry the V/S
    // the server starts with while the wheel's step is on its way.
    using F = Link::RecordField;
    size_t read = 0;
    QString story, lampStory;
    double engagedAt = std::nan("");
    bool flown = false;
    const auto judged = [&] {
        if (!unit.Log().contains("sent V0502000\n"))
            return false;
        for (; read < relay.fromServer.size() && !flown; ++read) {
            const Relay::Datagram& d = relay.fromServer[read];
            if (!d.data.startsWith("Data "))
                continue;
            const auto fields = Link::SplitRecord(QString::fromLatin1(d.data));
            if (!fields.Ok())
                continue;
            const int blocks = std::clamp(fields->At(static_cast<int>(F::EngineCount)).toInt(), 1, 4);
            const auto at = [&](F f) { return fields->At(Link::RecordFieldNumber(f, blocks)).toDouble(); };
            const bool altitudeHold = (int(at(F::ApFlags1)) & 2) != 0;
            const bool verticalSpeed = (int(at(F::ApFlags2)) & 32) != 0;
            const double vs = at(F::VerticalSpeed), altitude = at(F::Altitude);
            const double target = at(F::ApVerticalSpeed), selected = at(F::ApAltitude);
            if (std::isnan(engagedAt)) {
                if ((!altitudeHold && !verticalSpeed) || target != 2000)
                    continue;
                engagedAt = altitude;
            }
            const bool agrees = altitudeHold    ? std::fabs(vs) < 200
                                : verticalSpeed ? std::fabs(target - vs) < 100 && (vs > 0) == (selected > altitude)
                                                : false;
            if (!agrees && story.isEmpty())
                story = QStringLiteral("%1 at %2 ft, %3 fpm, the V/S target %4 fpm, the MCP altitude %5 ft")
                            .arg(altitudeHold    ? QStringLiteral("ALT HOLD")
                                 : verticalSpeed ? QStringLiteral("V/S")
                                                 : QStringLiteral("no vertical mode"))
                            .arg(altitude, 0, 'f', 0)
                            .arg(vs, 0, 'f', 0)
                            .arg(target, 0, 'f', 0)
                            .arg(selected, 0, 'f', 0);
            // The lamps and the PFD's annunciation tell one story: the SPD
            // lamp with an autothrottle speed mode, "CMD" with a CMD channel.
            const QString atMode = fields->At(Link::RecordFieldNumber(F::AtEngagedMode, blocks));
            const QString apMode = fields->At(Link::RecordFieldNumber(F::AutopilotMode, blocks));
            const bool speedLamp = (int(at(F::ApFlags1)) & 128) != 0;
            const bool cmd = (int(at(F::ApFlags2)) & (2 | 8)) != 0;
            if (lampStory.isEmpty() && speedLamp != (atMode == "MCP_SPD" || atMode == "FMC_SPD"))
                lampStory = QStringLiteral("SPD lamp %1 with the autothrottle's \"%2\"")
                                .arg(speedLamp ? QStringLiteral("lit") : QStringLiteral("dark"), atMode);
            if (lampStory.isEmpty() && cmd != (apMode == "CMD"))
                lampStory = QStringLiteral("CMD channel %1 with the annunciation \"%2\"")
                                .arg(cmd ? QStringLiteral("engaged") : QStringLiteral("off"), apMode);
            flown = std::fabs(altitude - engagedAt) >= 100;
        }
        return flown || !story.isEmpty();
    };
    // The unit's presses reach the server through the client's panel: on
    // a busy machine the panel takes half a minute and more to serve the
    // driver.
    WaitFor(judged, 120000);
    EXPECT_FALSE(std::isnan(engagedAt)) << "no vertical mode engaged with the unit's V/S of 2000; the unit's log:\n"
                                        << unit.Log().constData();
    EXPECT_TRUE(story.isEmpty()) << "the modes engaged and the flight disagree: " << story.toStdString();
    EXPECT_TRUE(flown || !story.isEmpty()) << "the aircraft did not move 100 ft under the modes";
    EXPECT_TRUE(lampStory.isEmpty()) << lampStory.toStdString();
    qunsetenv("KX_HW_DIR");
    site.TellIfFailed();
}

// The unit's A/T arm switch arms the server's own autothrottle: armed, the
// flag word comes back with its bit set; disarmed, the driver sees the bit
// clear again and puts the A/T lamp out, which it does only after a set bit.
TEST(McpDriverOfTheClient, TheAtArmSwitchArmsTheServersOwnAutothrottle)
{
    Site site{1, kBehindRelay};
    qputenv("KX_HW_DIR", site.File("hw").toLocal8Bit());
    TempFolder unitFolder;
    // The test sets the switch as a pilot would, from what it sees.
    Unit unit(unitFolder, "", true);
    ASSERT_TRUE(unit.started);
    ASSERT_TRUE(DriveTheUnit(site, unit));
    Relay relay(site.Port(), kBehindRelay);
    ASSERT_TRUE(StartBehind(relay, site));
    const auto sent = [&](const QByteArray& item) {
        return std::any_of(relay.fromClient.begin(), relay.fromClient.end(),
                           [&](const Relay::Datagram& d) { return d.data.contains(item); });
    };
    // How long the server's records have said armed (ms, relay time): -1
    // before the first that does.
    size_t recordsRead = 0;
    qint64 firstArmed = -1, lastArmed = -1;
    const auto armedFor = [&]() -> qint64 {
        for (; recordsRead < relay.fromServer.size(); ++recordsRead) {
            const Relay::Datagram& d = relay.fromServer[recordsRead];
            if (!d.data.startsWith("Data "))
                continue;
            const auto fields = Link::SplitRecord(QString::fromLatin1(d.data));
            if (!fields.Ok())
                continue;
            const int blocks = std::clamp(fields->At(static_cast<int>(Link::RecordField::EngineCount)).toInt(), 1, 4);
            if ((fields->At(Link::RecordFieldNumber(Link::RecordField::ApFlags3, blocks)).toInt() & 1) == 0)
                continue;
            if (firstArmed < 0)
                firstArmed = d.at;
            lastArmed = d.at;
        }
        return firstArmed < 0 ? -1 : lastArmed - firstArmed;
    };
    const auto disarmTold = [&] { return unit.Log().contains("recv L0097\n"); };
    EXPECT_TRUE(unit.Received("Q001", 60000));
    // Set to arm each second until the server's records have said armed for
    // ten seconds (the client's panel may take a minute to serve the driver
    // on a busy machine; the driver looks at the lamps every half second), as
    // a pilot holds the switch.
    QElapsedTimer pressing;
    pressing.start();
    while (armedFor() < 10000 && pressing.elapsed() < 240000) {
        unit.Press("K019");
        WaitFor([&] { return armedFor() >= 10000; }, 1000);
    }
    EXPECT_GE(armedFor(), 10000) << unit.Log().constData();
    EXPECT_TRUE(sent(" T 68 1 "));
    EXPECT_FALSE(disarmTold()) << "the driver told a disarm while the autothrottle was armed";
    // Set to off each second until the driver tells the unit of the disarm.
    pressing.restart();
    while (!disarmTold() && pressing.elapsed() < 120000) {
        unit.Press("K020");
        WaitFor(disarmTold, 1000);
    }
    EXPECT_TRUE(disarmTold()) << unit.Log().constData();
    EXPECT_TRUE(sent(" T 68 0 "));
    EXPECT_FALSE(sent(" T 16 ")) << "the simulator's autothrottle is not the unit's";
    qunsetenv("KX_HW_DIR");
    site.TellIfFailed();
}
