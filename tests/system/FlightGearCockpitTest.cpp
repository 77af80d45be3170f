// The server's autopilot flown as a cockpit builder flies it: FlightGear's
// 737 (JSBSim's, from ../shared/fdm, linked, never copied) behind the
// adapter with its jet table, the server, and the real client of the
// Default cockpit, whose MCP driver drives the scripted MCP unit and whose
// CDU is keyed by the client's own key script. Every switch and window is
// set on the unit, the route is keyed and EXECuted on the CDU in the air,
// and the flight is judged from FlightGear's own properties and from the
// records the client receives (the relay between the client and the server
// keeps them): the annunciation the PFD shows, the lamps the unit shows.
// One FlightGear start; the flight prints its figures, reached or not.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>
#include "FlightGearSupport.h"
#include "KsfoNavigation.h"
#include "common/fmsfiles/FmsLineFile.h"
#include "common/link/RecordField.h"
#include "common/link/RecordText.h"

using namespace SystemTest;

namespace {

// One figure of the flight: the measured value must not exceed the limit.
struct Figure {
    const char* what;
    double measured;
    double limit;
};

// What FlightGear says at one moment (its own simulated seconds).
struct Sample {
    double time = 0, altitude = 0, ias = 0, vs = 0, pitch = 0, heading = 0, throttle = 0;
};
const QStringList kSampled = {"/sim/time/elapsed-sec",
                              "/position/altitude-ft",
                              "/instrumentation/airspeed-indicator/indicated-speed-kt",
                              "/velocities/vertical-speed-fps",
                              "/orientation/pitch-deg",
                              "/orientation/heading-magnetic-deg",
                              "/controls/engines/engine/throttle"};

// What the newest record of the server shows the cockpit.
struct Shown {
    int flags1 = 0, flags2 = 0, flags3 = 0;
    QString pitch, roll, at, autopilot, phase;
    double altitude = 0, heading = 0, airspeed = 0;
    bool Cmd() const { return (flags2 & 2) != 0; }
};

// The scripted unit on its pseudo-terminal, its keys and windows set by the
// test as it goes, as a pilot sets them.
class Unit {
public:
    Unit(const TempFolder& folder, int runForMs) : folder_(folder)
    {
        started = program.Start(KX_MCPUNIT, {"--link", folder_.File("pty"), "--log", folder_.File("unit.log"),
                                             "--run-for", QString::number(runForMs), "--steps-on-stdin"});
        WaitFor([&] { return folder_.Exists("pty") && folder_.Read("pty").endsWith('\n'); }, 60000);
        device = QString::fromLocal8Bit(folder_.Read("pty")).trimmed();
    }
    QByteArray Log() const { return folder_.Exists("unit.log") ? folder_.Read("unit.log") : QByteArray(); }
    void Send(const QByteArray& message) { program.Write("0 send " + message + "\n"); }
    // The lamp as the driver last told it: 1 lit, 0 dark, -1 never told.
    int Lamp(int lamp) const
    {
        const QByteArray log = Log(), number = QByteArray::number(lamp).rightJustified(3, '0');
        const qsizetype lit = log.lastIndexOf("recv L0" + number + "\n"),
                        dark = log.lastIndexOf("recv L1" + number + "\n");
        return lit < 0 && dark < 0 ? -1 : lit > dark ? 1 : 0;
    }

    Program program;
    bool started = false;
    QString device;

private:
    const TempFolder& folder_;
};

// The unit's keys and the lamps the driver lights (the flag words' bits).
constexpr const char* kAtArm = "K019";
constexpr const char* kSpd = "K022";
constexpr const char* kLvlChg = "K024";
constexpr const char* kHdgSel = "K025";
constexpr const char* kAltHold = "K030";
constexpr const char* kCmdA = "K032";
constexpr int kLampAltHold = 130, kLampHdgSel = 125, kLampSpd = 122, kLampCmdA = 132, kLampLvlChg = 124;

QByteArray SpeedWindow(int knots) { return "V02" + QByteArray::number(knots).rightJustified(3, '0'); }
QByteArray HeadingWindow(int degrees) { return "V03" + QByteArray::number(degrees).rightJustified(3, '0'); }
QByteArray AltitudeWindow(int feet) { return "V04" + QByteArray::number(feet).rightJustified(5, '0'); }

class CockpitChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (FgfsPath().isEmpty())
            GTEST_SKIP() << "FlightGear is not installed (bash scripts/test.sh installs it)";
        if (!QFileInfo::exists(QStringLiteral(KX_FDM_737) + "/737.xml"))
            GTEST_SKIP() << "the 737's flight model is not at " << KX_FDM_737;
        RunAboveTheRestOfTheMachine();
        ASSERT_TRUE(relay.Bound());
        const int framePort = FreeFlightGearPort(), propertyPort = FreeFlightGearPort();
        ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));

        // FlightGear's folders: the aircraft folder (the set file of our own
        // beside links to the flight model's files), the data folder with
        // the protocol files and a home with the build's navigation cache.
        const QString base =
            QStringLiteral(KX_FG_HOME_DEFAULT) + "-cockpit/" + QString::number(QCoreApplication::applicationPid());
        QDir(base).removeRecursively();
        fgBase = base;
        ASSERT_TRUE(QDir().mkpath(base + "/data/Protocol") && QDir().mkpath(base + "/home"));
        ASSERT_TRUE(LinkJetAircraft(base + "/aircraft", "737", KX_FDM_737, DataPath("fglink/jsb737/737-set.xml")));
        CopyNavigationCache(base + "/home");
        Program make;
        ASSERT_TRUE(make.Start(KX_FGLINK, {"--mapping", DataPath("fglink/jet.map"), "--make-protocol",
                                           base + "/data/Protocol/kordexcockpit.xml"}));
        ASSERT_EQ(make.WaitForEnd(20000), 0) << make.Output().toStdString();
        QFile probeXml(base + "/data/Protocol/kordexprobe.xml");
        ASSERT_TRUE(probeXml.open(QIODevice::WriteOnly));
        QByteArray xml =
            "<?xml version=\"1.0\"?>\n<PropertyList>\n <generic>\n  <output>\n"
            "   <binary_mode>false</binary_mode>\n   <line_separator>newline</line_separator>\n"
            "   <var_separator>,</var_separator>\n";
        for (const QString& node : kSampled)
            xml += "   <chunk><node>" + node.toLatin1() + "</node><type>double</type><format>%.9g</format></chunk>\n";
        probeXml.write(xml + "  </output>\n </generic>\n</PropertyList>\n");
        probeXml.close();

        // The client is the FMS master: FlightGear's navigation data near
        // KSFO, the 737's tuning in its plan, the CDU's keys bound for the
        // key script, its folder shared under its PC's own name; its MCP
        // driver is the real driver on the unit's device.
        ASSERT_NO_FATAL_FAILURE(ImportKsfoNavigation(site, base));
        QFile planFile(site.File("Vantrel/FMS/plan.cfg"));
        ASSERT_TRUE(planFile.open(QIODevice::ReadOnly));
        const QByteArray plan = WithKey(planFile.readAll(), "Aircraft", "737-JSB");
        planFile.close();
        site.WriteClientFile("FMS/plan.cfg", plan);
        site.WriteClientFile("txt/keyconfig.txt", CduKeyConfig());
        const QString host = QHostInfo::localHostName();
        QDir().mkpath(site.File("net/" + host));
        ASSERT_TRUE(QFile::link(site.File("Vantrel"), site.File("net/" + host + "/Vantrel")));
        unit = std::make_unique<Unit>(unitFolder, (kFlightSeconds + 60) * 1000);
        ASSERT_TRUE(unit->started && !unit->device.isEmpty());
        QDir().mkpath(site.File("Vantrel/childapps"));
        ASSERT_TRUE(QFile::link(KX_PELORIN, site.File("Vantrel/childapps/pelorin")));
        site.clientKeys = {{"FMC", host.toLatin1()},
                           {"KeyCommandsOn", "1"},
                           {"MCP_Driver", "pelorin"},
                           {"MCP_COM", "3"},
                           {"MCP_Device", unit->device.toLocal8Bit()}};

        fg.home = base + "/home";
        fg.protocol = "kordexcockpit";
        fg.seconds = kFlightSeconds;
        fg.aircraft =
            QStringList{QStringLiteral("--generic=socket,out,10,127.0.0.1,%1,udp,kordexprobe").arg(probe.localPort())} +
            JetInCruise(base + "/data", base + "/aircraft", "737");
        site.serverArguments = {"--run-for", QString::number((kFlightSeconds + 60) * 1000)};
        ASSERT_TRUE(fg.StartWithScreen(framePort, propertyPort));
        adapterLog = base + "/fglink.log";
        ASSERT_TRUE(adapter.Start(
            KX_FGLINK, {"--name", site.File("sim.sock"), "--mapping", DataPath("fglink/jet.map"), "--frame-port",
                        QString::number(framePort), "--property-port", QString::number(propertyPort), "--quiet",
                        "--log", adapterLog, "--gone-after", "600000"}));
        ASSERT_TRUE(AdapterListens(adapter, adapterSaid))
            << "the adapter did not listen: " << adapterSaid.toStdString();
        ASSERT_TRUE(site.StartServer());
        ASSERT_TRUE(WaitFor(
            [&] {
                adapterSaid += adapter.Output();
                return adapterSaid.contains("FlightGear connected");
            },
            240000))
            << "FlightGear did not come up";
        ASSERT_TRUE(props.Connect(propertyPort));
        ASSERT_TRUE(site.ServerLog().WaitForLine("FS Ready", 90000));
        ASSERT_NO_FATAL_FAILURE(Trim());
    }
    void TearDown() override
    {
        if (HasFailure()) {
            QFile log(adapterLog);
            std::printf("--- the unit\n%s--- adapter\n%s\n--- its log\n%s--- FlightGear\n%s\n",
                        unit ? unit->Log().right(4000).constData() : "", qPrintable(adapterSaid + adapter.Output()),
                        log.open(QIODevice::ReadOnly) ? log.readAll().right(3000).constData() : "(no log)",
                        qPrintable(fg.Output()));
        }
        site.TellIfFailed();
        site.client.Kill();
        site.server.Kill();
        adapter.Kill();
        fg.Kill();
        qunsetenv("KX_HW_DIR");
        // A failed flight's FlightGear folders are kept for the reader.
        if (!HasFailure() && !fgBase.isEmpty())
            QDir(fgBase).removeRecursively();
    }

    // Level at 10,000 ft and 250 kt by JSBSim's own trim, the gear up, as
    // the jet card starts its rows; settled once a 20 s window is level
    // and steady.
    void Trim()
    {
        ASSERT_TRUE(WaitFor(
            [&] {
                const std::vector<double> v = props.Numbers(
                    {"/gear/gear/position-norm", "/gear/gear[1]/position-norm", "/gear/gear[2]/position-norm",
                     "/surface-positions/flap-pos-norm", "/sim/time/elapsed-sec"});
                return v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0 && v[4] > 40;
            },
            240000))
            << "the gear did not come up";
        const QStringList trim = {
            "set /fdm/jsbsim/ic/vc-kts 250",           "set /fdm/jsbsim/ic/h-sl-ft 10000",
            "set /fdm/jsbsim/ic/gamma-deg 0",          "set /fdm/jsbsim/simulation/do_simple_trim 1",
            "get /fdm/jsbsim/fcs/pitch-trim-cmd-norm", "get /fdm/jsbsim/fcs/elevator-cmd-norm",
            "get /fdm/jsbsim/fcs/throttle-cmd-norm",   "get /fdm/jsbsim/fcs/throttle-cmd-norm[1]"};
        for (int pass = 0; pass < 2; ++pass) {
            const QStringList got = props.Run(trim);
            ASSERT_EQ(got.size(), 4) << got.join(' ').toStdString();
            props.Run({"set /controls/flight/elevator-trim " +
                           QString::number(got[0].toDouble() + got[1].toDouble(), 'g', 10),
                       "set /controls/flight/elevator 0", "set /controls/flight/aileron 0",
                       "set /controls/engines/engine/throttle " + got[2],
                       "set /controls/engines/engine[1]/throttle " + got[3]});
        }
        props.Run(trim);
        std::vector<Sample> window;
        double waited = 0, vs = 0, pitchSwing = 0, speedOff = 0;
        for (; waited < 240; waited += 5) {
            ASSERT_TRUE(Fly(5, [&](const Sample& s) { window.push_back(s); }));
            while (window.back().time - window.front().time > 20)
                window.erase(window.begin());
            if (waited < 20)
                continue;
            vs = 0, speedOff = 0;
            double low = 90, high = -90;
            for (const Sample& s : window) {
                vs = std::max(vs, std::fabs(s.vs * 60));
                low = std::min(low, s.pitch);
                high = std::max(high, s.pitch);
                speedOff = std::max(speedOff, std::fabs(s.ias - 250));
            }
            pitchSwing = high - low;
            if (vs < 200 && pitchSwing < 0.5 && speedOff < 4)
                break;
        }
        std::printf("trimmed after %.0f s: over 20 s %.0f fpm at most, a pitch swing of %.2f, %.1f kt off 250\n",
                    waited, vs, pitchSwing, speedOff);
        ASSERT_LT(vs, 200) << "not trimmed: feet per minute";
        ASSERT_LT(pitchSwing, 0.5) << "not trimmed: pitch swing";
        ASSERT_LT(speedOff, 4) << "not trimmed: knots off the cruise speed";
    }

    // Flies `seconds` of FlightGear's time (a busy machine slows FlightGear
    // down, not the figures), calling `each` with every sample, or until
    // `done` holds after one; false when FlightGear's time did not get that
    // far within three times as long. The relay and the records go on
    // meanwhile.
    bool Fly(double seconds, const std::function<void(const Sample&)>& each, const std::function<bool()>& done = {})
    {
        QElapsedTimer wall;
        wall.start();
        double start = -1;
        while (wall.elapsed() < seconds * 3000 + 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            TakeRecords();
            if (!probe.hasPendingDatagrams() && !probe.waitForReadyRead(50))
                continue;
            QByteArray line;
            while (probe.hasPendingDatagrams())
                line = probe.receiveDatagram(65536).data().trimmed();
            const QList<QByteArray> fields = line.split(',');
            if (fields.size() != kSampled.size())
                continue;
            std::vector<double> v;
            for (const QByteArray& f : fields) {
                bool ok = false;
                v.push_back(f.toDouble(&ok));
                if (!ok || !std::isfinite(v.back()))
                    break;
            }
            if (static_cast<qsizetype>(v.size()) != fields.size())
                continue;
            Sample s{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
            if (start < 0)
                start = s.time;
            if (s.time - start > seconds)
                return true;
            if (static_cast<int>(s.time) / 5 != lastLogged || Modes() != lastModes) {
                lastLogged = static_cast<int>(s.time) / 5;
                lastModes = Modes();
                flight += QStringLiteral("%1 s: alt %2 IAS %3 V/S %4 pitch %5 hdg %6 thr %7 %8 (%9 s of wall time)\n")
                              .arg(s.time, 0, 'f', 0)
                              .arg(s.altitude, 0, 'f', 0)
                              .arg(s.ias, 0, 'f', 1)
                              .arg(s.vs * 60, 0, 'f', 0)
                              .arg(s.pitch, 0, 'f', 1)
                              .arg(s.heading, 0, 'f', 1)
                              .arg(s.throttle, 0, 'f', 3)
                              .arg(lastModes)
                              .arg(sinceStart.elapsed() / 1000.0, 0, 'f', 0);
            }
            if (engaged) {
                slowest = std::min(slowest, s.ias);
                headingOff = std::max(headingOff, Difference(s.heading, shown.heading));
            }
            lastTime = s.time;
            lastAltitude = s.altitude;
            each(s);
            if (done && done())
                return true;
        }
        return false;
    }
    // Flown until `done` holds, `seconds` at most.
    bool FlyUntil(double seconds, const std::function<bool()>& done)
    {
        return Fly(
                   seconds, [](const Sample&) {}, done) &&
               done();
    }
    QString Modes() const
    {
        return QStringLiteral("[%1 | %2 | %3 | %4] flags %5 %6 %7 MCP %8 kt %9 deg %10 ft")
            .arg(shown.at, shown.roll, shown.pitch, shown.autopilot)
            .arg(shown.flags1)
            .arg(shown.flags2)
            .arg(shown.flags3)
            .arg(shown.airspeed, 0, 'f', 0)
            .arg(shown.heading, 0, 'f', 0)
            .arg(shown.altitude, 0, 'f', 0);
    }
    // The server's records the relay passed to the client since the last
    // look: the newest shown, and every one with CMD lit and no pitch mode
    // counted.
    void TakeRecords()
    {
        using F = Link::RecordField;
        for (; recordsRead < relay.fromServer.size(); ++recordsRead) {
            const Relay::Datagram& d = relay.fromServer[recordsRead];
            if (!d.data.startsWith("Data "))
                continue;
            if (lastRecordAt >= 0 && d.at - lastRecordAt > longestRecordGap.first)
                longestRecordGap = {d.at - lastRecordAt, d.at};
            lastRecordAt = d.at;
            recordTimes.push_back(d.at);
            const auto fields = Link::SplitRecord(QString::fromLatin1(d.data));
            if (!fields.Ok())
                continue;
            const int blocks = std::clamp(fields->At(static_cast<int>(F::EngineCount)).toInt(), 1, 4);
            const auto at = [&](F f) { return fields->At(Link::RecordFieldNumber(f, blocks)).trimmed(); };
            shown.flags1 = at(F::ApFlags1).toInt();
            shown.flags2 = at(F::ApFlags2).toInt();
            shown.flags3 = at(F::ApFlags3).toInt();
            shown.pitch = at(F::PitchEngagedMode);
            shown.roll = at(F::RollEngagedMode);
            shown.at = at(F::AtEngagedMode);
            shown.autopilot = at(F::AutopilotMode);
            shown.altitude = at(F::ApAltitude).toDouble();
            shown.heading = at(F::ApHeading).toDouble();
            shown.airspeed = at(F::ApAirspeed).toDouble();
            shown.phase = at(F::PhaseOfFlight);
            if (pitchModes.isEmpty() || pitchModes.back() != shown.pitch)
                pitchModes << shown.pitch;
            if (engaged && shown.Cmd()) {
                ++cmdRecords;
                if (shown.pitch.isEmpty() || shown.pitch == "_") {
                    ++blankRecords;
                    if (firstBlank.isEmpty())
                        firstBlank = QStringLiteral("%1 ms: %2").arg(d.at).arg(Modes());
                }
                if (speedModeJudged && shown.at != "MCP_SPD")
                    notSpeed += QStringLiteral("%1 ms: %2\n").arg(d.at).arg(Modes());
            }
        }
    }
    // Sends `message` from the unit until the records show `on` (each send
    // given 15 s to show: a switch flips its mode, and a busy server's
    // records come late); false after six.
    bool Until(const QByteArray& message, const std::function<bool()>& on, const char* name)
    {
        int sends = 0;
        for (; sends < 6 && !on(); ++sends) {
            unit->Send(message);
            FlyUntil(15, on);
        }
        std::printf("%s: %s after %d sends from the unit\n", name, on() ? "shown" : "NOT shown", sends);
        return on();
    }

    // FlightGear's own bound, its start included; the server, the unit and
    // the client run a minute longer.
    static constexpr int kFlightSeconds = 840;
    // The route's keys start this long after the client's first record with
    // its panel shown: the unit's modes are engaged before them.
    static constexpr int kKeysAtMs = 60000;

    Site site{1, kBehindRelay};
    Relay relay{site.Port(), kBehindRelay};
    TempFolder unitFolder;
    std::unique_ptr<Unit> unit;
    FlightGear fg;
    Program adapter;
    Properties props;
    QUdpSocket probe;
    QString fgBase, adapterSaid, adapterLog, flight, lastModes, firstBlank, notSpeed;
    int lastLogged = -1;
    Shown shown;
    QStringList pitchModes;
    size_t recordsRead = 0;
    // The longest time between two of the server's records at the relay
    // (ms, and the relay's time at its end).
    qint64 lastRecordAt = -1;
    std::pair<qint64, qint64> longestRecordGap{0, 0};
    std::vector<qint64> recordTimes;  // of every record at the relay, in order
    bool engaged = false;
    // While the autothrottle must show MCP SPD: from the engagement to the
    // level change.
    bool speedModeJudged = false;
    double lastTime = 0, lastAltitude = 0;  // of the newest sample
    int cmdRecords = 0, blankRecords = 0;
    double slowest = 1e9, headingOff = 0;
    QElapsedTimer sinceStart = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
};

TEST_F(CockpitChain, TheUnitAndTheCduFlyThe737AtTheSelectedSpeedWithAPitchModeAlwaysShown)
{
    std::vector<Figure> figures;
    const auto report = [&] {
        for (const Figure& f : figures) {
            std::printf("%-70s %10.3f  (limit %g)\n", f.what, f.measured, f.limit);
            EXPECT_LE(f.measured, f.limit) << f.what;
        }
        std::printf("pitch modes shown: %s\n--- the flight\n%s", qPrintable(pitchModes.join(" > ")),
                    qPrintable(flight));
    };
    struct Report {
        std::function<void()> report;
        ~Report() { report(); }
    } atTheEnd{report};

    // The client with the route's keys: RTE, origin KSFO, destination KOAK,
    // FIVEP VPPAC VIKYU FEVRI, ACTIVATE, EXEC.
    int at = kKeysAtMs;
    const QString script = site.File("route.txt");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CduRouteKeys(at, "KSFO", "KOAK", {"FIVEP", "VPPAC", "VIKYU", "FEVRI"}));
    }
    site.clientArguments = {"--key-script", script};
    ASSERT_TRUE(site.StartClient((kFlightSeconds + 60) * 1000));
    ASSERT_TRUE(FlyUntil(120, [&] { return unit->Log().contains("recv Q001\n"); })) << "the driver never greeted";

    // Speed 250, the heading flown and 10,000 ft dialled on the unit; A/T
    // armed, CMD A, HDG SEL, ALT HOLD and SPD pressed, each until the
    // records show it (the client's panel may take half a minute to serve
    // the driver on a busy machine).
    const int heading = static_cast<int>(std::lround(props.Number("/orientation/heading-magnetic-deg"))) % 360;
    const auto windowsShown = [&] {
        return shown.airspeed == 250 && Difference(shown.heading, heading) < 0.5 && shown.altitude == 10000;
    };
    for (int i = 0; i < 12 && !windowsShown(); ++i) {
        unit->Send(SpeedWindow(250));
        unit->Send(HeadingWindow(heading));
        unit->Send(AltitudeWindow(10000));
        FlyUntil(10, windowsShown);
    }
    ASSERT_TRUE(windowsShown()) << "the unit's windows never reached the records: " << Modes().toStdString();
    ASSERT_TRUE(Until(
        kAtArm, [&] { return (shown.flags3 & 1) != 0; }, "A/T arm"));
    ASSERT_TRUE(Until(
        kCmdA, [&] { return shown.Cmd(); }, "CMD A"));
    ASSERT_TRUE(Until(
        kHdgSel, [&] { return (shown.flags1 & 32) != 0; }, "HDG SEL"));
    ASSERT_TRUE(Until(
        kAltHold, [&] { return (shown.flags1 & 2) != 0 || shown.pitch == "ALT_ACQ"; }, "ALT HOLD"));
    ASSERT_TRUE(Until(
        kSpd, [&] { return shown.at == "MCP_SPD"; }, "SPD"));
    engaged = true;
    speedModeJudged = true;
    const bool keysLate = site.ClientLog().WaitForLine("Key script: key 1117", 0);
    figures.push_back({"the CDU's keys began before the unit's modes were engaged (0 = no)", keysLate ? 1.0 : 0.0, 0});
    // The unit's lamps follow: CMD A, HDG SEL, ALT HOLD and SPD lit.
    const auto lit = [&](std::initializer_list<int> lamps) {
        return std::all_of(lamps.begin(), lamps.end(), [&](int l) { return unit->Lamp(l) == 1; });
    };
    FlyUntil(20, [&] { return lit({kLampCmdA, kLampHdgSel, kLampAltHold, kLampSpd}); });
    figures.push_back({"lamps CMD A, HDG SEL, ALT HOLD, SPD lit once engaged (0 = yes)",
                       lit({kLampCmdA, kLampHdgSel, kLampAltHold, kLampSpd}) ? 0.0 : 1.0, 0});

    // The route keyed on the CDU and EXECuted in the air: the server names
    // its first fix in ACTIVE once it has taken it.
    const QString active = site.File("Vantrel/FMS/ACTIVE");
    const bool taken = FlyUntil(240, [&] { return FmsLineFile::ReadFirstItem(active) == "FIVEP"; });
    ASSERT_TRUE(taken) << "the route keyed on the CDU was not taken; ACTIVE: "
                       << FmsLineFile::ReadFirstItem(active).toStdString();
    std::printf("the route taken by the server in the flight phase %s\n", qPrintable(shown.phase));
    // A minute after the EXEC: the selected 250 held, MCP SPD shown.
    double cruiseOff = 0;
    const bool cruised = Fly(60, [&](const Sample& s) { cruiseOff = std::max(cruiseOff, std::fabs(s.ias - 250)); });
    figures.push_back({"kt off 250 in the minute after the EXEC", cruised ? cruiseOff : 1e9, 5});
    figures.push_back({"records with the autothrottle not in MCP SPD since engaged", double(notSpeed.count('\n')), 0});
    speedModeJudged = false;

    // ALT 7,000 and LVL CHG, pressed once on the unit: the descent at the
    // selected speed, captured and held at 7,000.
    unit->Send(AltitudeWindow(7000));
    FlyUntil(20, [&] { return shown.altitude == 7000; });
    unit->Send(kLvlChg);
    FlyUntil(20, [&] { return (shown.flags3 & 64) != 0; });
    figures.push_back({"LVL CHG shown after one press on the unit (0 = yes)", (shown.flags3 & 64) != 0 ? 0.0 : 1.0, 0});
    FlyUntil(20, [&] { return unit->Lamp(kLampLvlChg) == 1; });
    figures.push_back({"LVL CHG lamp lit (0 = yes)", unit->Lamp(kLampLvlChg) == 1 ? 0.0 : 1.0, 0});
    pitchModes.clear();
    double descending = -1, descentOff = 0, below = 0, heldAt = -1, reached = -1, heldOff = 0, t0 = -1;
    const bool descended = Fly(
        300,
        [&](const Sample& s) {
            if (t0 < 0)
                t0 = s.time;
            if (descending < 0 && s.vs * 60 < -500)
                descending = s.time;
            if (heldAt < 0 && descending >= 0 && s.time > descending + 20 && s.altitude > 7200)
                descentOff = std::max(descentOff, std::fabs(s.ias - 250));
            below = std::max(below, 7000 - s.altitude);
            if (heldAt < 0 && pitchModes.contains("ALT_ACQ") &&
                pitchModes.lastIndexOf("ALT_HOLD") > pitchModes.indexOf("ALT_ACQ"))
                heldAt = s.time;
            // ALT_HOLD takes over from ALT_ACQ up to four times the
            // airspeed's feet away (1,000 ft at 250 kt) and flies the rest of
            // the way: held from the first sample within 50 ft of 7,000 on,
            // for 40 s, within the level change's overshoot either way.
            if (heldAt >= 0 && reached < 0 && std::fabs(s.altitude - 7000) < 50)
                reached = s.time;
            if (reached >= 0)
                heldOff = std::max(heldOff, std::fabs(s.altitude - 7000));
        },
        [&] { return reached >= 0 && lastTime > reached + 40; });
    std::printf("pitch modes shown in the descent: %s; ALT_HOLD shown %.0f s before 7,000 was reached\n",
                qPrintable(pitchModes.join(" > ")), reached - heldAt);
    figures.push_back({"s from the press to a descent of 500 fpm", descending < 0 ? 1e9 : descending - t0, 30});
    figures.push_back({"kt worst speed error in the descent", descending < 0 ? 1e9 : descentOff, 5});
    figures.push_back({"ft below 7,000 at most", below, 150});
    figures.push_back({"ALT_ACQ then ALT_HOLD shown at 7,000 (0 = yes)", descended && heldAt >= 0 ? 0.0 : 1.0, 0});
    figures.push_back({"ft off 7,000 in the 40 s from reaching it under ALT_HOLD", reached < 0 ? 1e9 : heldOff, 150});
    FlyUntil(20, [&] { return unit->Lamp(kLampAltHold) == 1 && unit->Lamp(kLampLvlChg) == 0; });
    figures.push_back({"ALT HOLD lamp lit and LVL CHG dark at 7,000 (0 = yes)",
                       unit->Lamp(kLampAltHold) == 1 && unit->Lamp(kLampLvlChg) == 0 ? 0.0 : 1.0, 0});

    // LVL CHG up to 9,000; on the way, 7,000 dialled below the aircraft
    // and LVL CHG pressed again: it must turn down and capture 7,000, a
    // pitch mode shown all the while.
    unit->Send(AltitudeWindow(9000));
    FlyUntil(20, [&] { return shown.altitude == 9000; });
    unit->Send(kLvlChg);
    double pressedAt = 0;
    FlyUntil(120, [&] {
        pressedAt = lastAltitude;
        return lastAltitude > 7800;
    });
    ASSERT_GT(pressedAt, 7800) << "the LVL CHG climb to 9,000 did not pass 7,800 ft";
    unit->Send(AltitudeWindow(7000));
    FlyUntil(20, [&] { return shown.altitude == 7000; });
    unit->Send(kLvlChg);
    pitchModes.clear();
    double highest = pressedAt, turned = -1, past = 0, again = -1, t1 = -1;
    const bool reflown = Fly(
        300,
        [&](const Sample& s) {
            if (t1 < 0)
                t1 = s.time;
            highest = std::max(highest, s.altitude);
            if (turned < 0 && s.vs * 60 < -500)
                turned = s.time - t1;
            past = std::max(past, 7000 - s.altitude);
            if (again < 0 && std::fabs(s.altitude - 7000) < 50 && shown.pitch == "ALT_HOLD")
                again = s.time;
        },
        [&] { return again >= 0 && lastTime > again + 20; });
    std::printf("pitch modes shown after LVL CHG pressed again: %s\n", qPrintable(pitchModes.join(" > ")));
    figures.push_back({"ft climbed on after LVL CHG pressed again", highest - pressedAt, 550});
    figures.push_back({"s from the second press to a descent of 500 fpm", turned < 0 ? 1e9 : turned, 30});
    figures.push_back({"ft below 7,000 at most after the second press", past, 150});
    figures.push_back({"ALT_HOLD within 50 ft of 7,000 again (0 = yes)", reflown && again >= 0 ? 0.0 : 1.0, 0});
    // The whole flight under CMD: a pitch mode in every record, never a
    // speed toward the stall.
    std::printf("%d records with CMD lit; the first without a pitch mode: %s\n", cmdRecords,
                qPrintable(firstBlank.isEmpty() ? QStringLiteral("none") : firstBlank));
    if (!notSpeed.isEmpty())
        std::printf("records not in MCP SPD:\n%s", qPrintable(notSpeed.left(3000)));
    figures.push_back({"records with CMD lit and no pitch mode shown", double(blankRecords), 0});
    figures.push_back({"kt below 250 at the slowest since engaged", 250 - slowest, 15});
    figures.push_back({"deg off the heading dialled on the unit since engaged", headingOff, 3});
    figures.push_back(
        {"server and adapter ended (0 = neither)", site.server.Running() && adapter.Running() ? 0.0 : 1.0, 0});
    // The panel's own mark of a lost link, as the client logs it, beside
    // the EXEC: never while the server's records keep coming. The client
    // marks its panel after 5 s without a record, so a mark with a record
    // passed on by the relay within 4 s before it (the log's clock and the
    // relay's read a few hundred ms apart at most) is a panel that says it
    // gets nothing while it does; a mark after a longer gap is the server
    // (or FlightGear behind it) standing still, and is right.
    TakeRecords();
    const QDateTime relayStart = QDateTime::currentDateTime().addMSecs(-relay.clock.elapsed());
    QFile clientLog(site.File("Vantrel/txt/log.txt"));
    QStringList marked;
    int wrongMarks = 0;
    if (clientLog.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromLatin1(clientLog.readAll()).split('\n')) {
            if (!line.contains("NO DATA FROM KORDEX") && !line.contains("Key script: key 1123"))
                continue;
            QString told = line.trimmed();
            const QDateTime loggedAt = QDateTime::fromString(line.left(23), Qt::ISODateWithMs);
            if (line.contains("NO DATA FROM KORDEX") && loggedAt.isValid()) {
                const qint64 atRelay = relayStart.msecsTo(loggedAt);
                const auto after = std::lower_bound(recordTimes.begin(), recordTimes.end(), atRelay);
                const qint64 since = after == recordTimes.begin() ? -1 : atRelay - *std::prev(after);
                if (since >= 0 && since < 4000) {
                    ++wrongMarks;
                    told += QStringLiteral("   <- a record came %1 ms before").arg(since);
                }
            }
            marked << told;
        }
    std::printf(
        "longest gap between the server's records at the relay: %lld ms, ended at %lld ms; the client's "
        "log:\n%s\n",
        static_cast<long long>(longestRecordGap.first), static_cast<long long>(longestRecordGap.second),
        qPrintable(marked.join('\n')));
    EXPECT_EQ(wrongMarks, 0) << "the panel marked NO DATA FROM KORDEX while the server's records kept coming";
    std::printf("wall time from the start: %.0f s\n", sinceStart.elapsed() / 1000.0);
}

}  // namespace
