// The test pilot's card on real jets: JSBSim's 737 and B747 (flight models
// nobody here wrote, from ../shared/fdm, linked into an aircraft folder made
// at the start, never copied) in FlightGear, behind the adapter with its jet
// table, commanded as a cockpit client commands the server's autopilot, and
// measured from FlightGear's own properties (its property server, its own
// simulated time). Each row is a test of its own with a FlightGear of its
// own, so that the rows fly side by side. Every row prints its figures,
// reached or not.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QTime>
#include <QUdpSocket>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include "CommandItems.h"
#include "FlightGearSupport.h"
#include "KsfoNavigation.h"
#include "common/fmsfiles/ExecFile.h"
#include "common/fmsfiles/FmsLineFile.h"
#include "common/link/RecordField.h"
#include "common/link/RecordText.h"

using namespace Commands;

using namespace SystemTest;

namespace {

// One figure of a row: the measured value must not exceed the limit. An
// open figure is one the laws do not reach in FlightGear yet: printed with
// its limit and what it reached, and not counted.
struct Figure {
    const char* what;
    double measured;
    double limit;
    bool open = false;
};

// What FlightGear says at one moment.
struct Sample {
    double time = 0;  // FlightGear's simulated seconds
    double altitude = 0, heading = 0, pitch = 0, bank = 0, ias = 0, throttle1 = 0, throttle2 = 0, vs = 0;
    double lat = 0, lon = 0, track = 0, elevatorTrim = 0, aileronTrim = 0;
    QString pitchMode, rollMode, atMode;  // the server's annunciation, from its record
};

const QStringList kSampled = {"/sim/time/elapsed-sec",
                              "/position/altitude-ft",
                              "/orientation/heading-magnetic-deg",
                              "/orientation/pitch-deg",
                              "/orientation/roll-deg",
                              "/instrumentation/airspeed-indicator/indicated-speed-kt",
                              "/controls/engines/engine/throttle",
                              "/controls/engines/engine[1]/throttle",
                              "/velocities/vertical-speed-fps",
                              "/position/latitude-deg",
                              "/position/longitude-deg",
                              "/orientation/track-magnetic-deg",
                              "/controls/flight/elevator-trim",
                              "/controls/flight/aileron-trim"};

// An aircraft of the card: FlightGear's, with the table, the guidance tuning
// and the cruise it is flown from.
struct Airframe {
    const char* name;  // as the figures print it
    const char* acf;   // the sample aircraft of its guidance tuning
    const char* map;   // the adapter's table
    double altitude, speed;
    double climb;      // the level change's step, feet
    double speedStep;  // the autothrottle's, knots
    double sink;       // the sinking row's vertical speed, feet a minute
    bool jet;
    double turn;     // the heading select's turn to the right, degrees
    double sinkGap;  // how far below the target the sinking row selects it, feet
    // The LNAV row's corner ahead, NM (the route's other lengths in
    // proportion), and its flight, s: time to reach it, roll out and fly on
    // well past 40 s.
    double corner, lnavFlight;
    // A jet's flight model: FlightGear's aircraft name (its flight model
    // file's), the folder that holds it, the set file of our own and the
    // engines it runs.
    const char* model = "";
    const char* fdm = "";
    const char* setFile = "";
    int engines = 1;
    // The approach's flaps (the lever's share of its travel) and speed, kt.
    double approachFlaps = 0, approachSpeed = 0;
};
const Airframe k737 = {"737", "737-JSB", "jet.map", 10000, 250, 2000,  30,         -2500,
                       true,  90,        1500,      12,    330, "737", KX_FDM_737, "fglink/jsb737/737-set.xml",
                       2,     0.875,     145};
const Airframe kB747 = {"B747", "B747", "b747.map", 10000, 250, 2000,   30,          -2500,
                        true,   90,     1500,       12,    330, "B747", KX_FDM_B747, "fglink/jsb747/B747-set.xml",
                        4,      0.5,    150};
const Airframe kC172p = {"c172p", "C172P", "c172p.map", 3000, 90, 1000, 10, -700, false, 60, 500, 4, 300};

// A FlightGear that sends no frame for this long is reported gone by the
// adapter, and the server ends: FlightGears starting beside a row on a busy
// machine held its frames for 90-270 s, and the row went on without its
// server. One that ends closes its property server and is lost at once.
constexpr int kGoneAfterMs = 600000;

class JetCard;
struct Row {
    const char* name;
    std::vector<Figure> (*fly)(JetCard&);
    const Airframe* airframe = &k737;
    // The row keys a route on a real client's CDU: the client is the FMS
    // master, and the c172p starts on the route's first leg, before it.
    bool keyedRoute = false;
    // The cockpit is the FMS master: it names its own address as the
    // master's, so that the server takes the plans it executes.
    bool master = false;
    // FlightGear's own bound for the row, seconds (0: the card's).
    int seconds = 0;
};
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

class JetCard : public ::testing::TestWithParam<Row> {
public:
    void SetUp() override
    {
        if (FgfsPath().isEmpty())
            GTEST_SKIP() << "FlightGear is not installed (bash scripts/test.sh installs it)";
        // FlightGear flies in real time and the flight is judged.
        RunAboveTheRestOfTheMachine();
        const QString fdm = QString::fromLatin1(af.fdm), model = QString::fromLatin1(af.model);
        if (af.jet) {
            ASSERT_TRUE(QFileInfo::exists(fdm + "/" + model + ".xml"))
                << "the jet's flight model is not at " << fdm.toStdString();
        }
        sinceStart.start();
        paceClock.start();
        framePort = FreeFlightGearPort();
        ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
        propertyPort = FreeFlightGearPort();

        // FlightGear's folders of this row: the aircraft folder (the set file
        // of our own beside links to the flight model's files), the data
        // folder with the protocol file the adapter makes from its table, and
        // a home of its own with the navigation cache of the build's.
        // KX_CARD_RUN names a run of its own, so that one row flies twice side by side.
        const QString row = QString::fromLatin1(af.name) + "-" + QString::fromLatin1(GetParam().name) +
                            qEnvironmentVariable("KX_CARD_RUN");
        const QString base = QStringLiteral(KX_FG_HOME_DEFAULT) + "-card/" + row;
        QDir(base).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(base + "/data/Protocol") && QDir().mkpath(base + "/home"));
        if (af.jet)
            ASSERT_TRUE(LinkJetAircraft(base + "/aircraft", model, fdm, DataPath(QString::fromLatin1(af.setFile))));
        else
            ASSERT_TRUE(QDir().mkpath(base + "/aircraft/c172p"));
        CopyNavigationCache(base + "/home");
        Program make;
        ASSERT_TRUE(make.Start(KX_FGLINK, {"--mapping", DataPath(QStringLiteral("fglink/") + af.map), "--make-protocol",
                                           base + "/data/Protocol/kordexcard.xml"}));
        ASSERT_EQ(make.WaitForEnd(20000), 0) << make.Output().toStdString();

        const QString acf = QString::fromLatin1(af.acf);
        if (GetParam().keyedRoute) {
            ASSERT_NO_FATAL_FAILURE(RouteMaster(base));
        } else {
            site.ShareMasterPc7();
            if (GetParam().master) {
                QDir().mkpath(site.File("net/" + MasterName()));
                QFile::link(site.File("master"), site.File("net/" + MasterName() + "/Vantrel"));
            }
            QFile plan(site.File("master/FMS/plan.cfg"));
            ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
            plan.write("[Flight]\r\nAircraft=" + acf.toLatin1() + "\r\n[Position]\r\n");
            plan.close();
            QDir().mkpath(site.File("master/FMS/Acft/" + acf));
            ASSERT_TRUE(QFile::copy(DataPath("Vantrel/FMS/acft/" + acf + "/" + acf + ".acf"),
                                    site.File("master/FMS/Acft/" + acf + "/" + acf + ".acf")));
        }

        fg.home = base + "/home";
        adapterLog = base + "/fglink.log";
        // The test's own frames of what it measures: FlightGear pushes them
        // ten times a second, however slowly its property server answers.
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
        fg.protocol = "kordexcard";
        // FlightGear's own bound covers its start, the trim and the whole
        // row on a busy machine, where a row's minutes of flight take half
        // as long again on the wall clock: at 560 s it was killed in the
        // middle of the LNAV row's leg after the turn.
        fg.seconds = GetParam().seconds > 0 ? GetParam().seconds : 1500;
        const QString probeOption =
            QStringLiteral("--generic=socket,out,10,127.0.0.1,%1,udp,kordexprobe").arg(probe.localPort());
        // Nothing here looks at FlightGear's picture: with the ground, the
        // models and the clouds drawn, its software renderer stopped its
        // frames for minutes over the sea west of KSFO on an idle machine
        // (the jet's route, 30 NM out).
        if (af.jet)
            fg.aircraft = QStringList{probeOption} + JetInCruise(base + "/data", base + "/aircraft", model);
        else
            fg.aircraft = {
                probeOption, "--data=" + base + "/data",       "--aircraft=c172p", "--altitude=3000", "--vc=95",
                "--in-air",  "--prop:/controls/flight/flaps=0"};
        // The route's c172p starts 4 NM before KSFO on its first leg's
        // extension and 1 NM left of it, flying parallel to it (300 true).
        if (!af.jet)
            fg.aircraft += GetParam().keyedRoute ? QStringList{"--lat=37.5715", "--lon=-122.3124", "--heading=300"}
                                                 : QStringList{"--airport=KSFO", "--heading=280"};
        // The c172p's textures take minutes on a busy machine's software
        // OpenGL.
        if (!af.jet)
            fg.seconds = GetParam().keyedRoute ? 1700 : 1000;
        // The server outlives FlightGear's own bound: the keyed route's took
        // more than its ten minutes, and the c172p flew on with its last
        // trims into a spiral.
        site.serverArguments = {"--run-for", QString::number((fg.seconds + 60) * 1000)};
        ASSERT_TRUE(fg.StartWithScreen(framePort, propertyPort));
        ASSERT_TRUE(adapter.Start(
            KX_FGLINK, {"--name", site.File("sim.sock"), "--mapping", DataPath(QStringLiteral("fglink/") + af.map),
                        "--frame-port", QString::number(framePort), "--property-port", QString::number(propertyPort),
                        "--quiet", "--log", adapterLog, "--gone-after", QString::number(kGoneAfterMs)}));
        ASSERT_TRUE(AdapterListens(adapter, adapterSaid))
            << "the adapter did not listen: " << adapterSaid.toStdString();
        if (af.jet) {
            ASSERT_TRUE(site.StartServer());
        }
        ASSERT_TRUE(WaitFor(
            [&] {
                adapterSaid += adapter.Output();
                return adapterSaid.contains("FlightGear connected");
            },
            af.jet ? 240000 : 400000))
            << "FlightGear did not come up";
        ASSERT_TRUE(props.Connect(propertyPort));
        if (af.jet) {
            ASSERT_TRUE(site.ServerLog().WaitForLine("FS Ready", 90000));
            ASSERT_TRUE(Serve());
            ASSERT_NO_FATAL_FAILURE(Trim());
        } else {
            ASSERT_NO_FATAL_FAILURE(Settle());
        }
    }
    void TearDown() override
    {
        if (HasFailure()) {
            QFile log(adapterLog);
            const QString logged = log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : "(no log)";
            std::printf("--- the flight\n%s--- adapter (%s)\n%s\n--- its log\n%s--- FlightGear\n%s\n",
                        qPrintable(flight),
                        adapter.Running() ? "running" : qPrintable("ended: " + QString::number(adapter.WaitForEnd(0))),
                        qPrintable(adapterSaid + adapter.Output()), qPrintable(logged), qPrintable(fg.Output()));
        }
        site.TellIfFailed();
        site.server.Kill();
        adapter.Kill();
        fg.Kill();
    }

    // Level at 10,000 ft and 250 kt, trimmed by JSBSim's own trim: asked in
    // one batch, so that FlightGear trims and is read in one frame before it
    // copies its own controls over the trim's; the trim's controls then
    // become FlightGear's, and a second trim starts the flight from them.
    // A property of engine `e` (from 0) as FlightGear numbers them.
    static QString EngineProperty(const QString& path, int e)
    {
        return e == 0 ? path : path + "[" + QString::number(e) + "]";
    }
    // JSBSim's own trim level at the cruise altitude and `speed` knots, and
    // the reads of what it trimmed to: the pitch trim and elevator commands,
    // then every engine's throttle command.
    QStringList TrimBatch(double speed, double gamma = 0) const
    {
        QStringList batch = {"set /fdm/jsbsim/ic/vc-kts " + QString::number(speed),
                             "set /fdm/jsbsim/ic/h-sl-ft " + QString::number(af.altitude),
                             "set /fdm/jsbsim/ic/gamma-deg " + QString::number(gamma),
                             "set /fdm/jsbsim/simulation/do_simple_trim 1",
                             "get /fdm/jsbsim/fcs/pitch-trim-cmd-norm",
                             "get /fdm/jsbsim/fcs/elevator-cmd-norm"};
        for (int e = 0; e < af.engines; ++e)
            batch << "get " + EngineProperty("/fdm/jsbsim/fcs/throttle-cmd-norm", e);
        return batch;
    }
    void Trim()
    {
        // The c172p starts in the air with full flaps and carburettor heat on.
        props.Run({"set /controls/flight/flaps 0", "set /controls/engines/current-engine/carb-heat 0",
                   "set /controls/engines/current-engine/mixture 1"});
        const QStringList trim = TrimBatch(af.speed);
        // FlightGear starts the jet with its gear down: retracted first.
        ASSERT_TRUE(WaitFor(
            [&] {
                const std::vector<double> gear = props.Numbers(
                    {"/gear/gear/position-norm", "/gear/gear[1]/position-norm", "/gear/gear[2]/position-norm",
                     "/surface-positions/flap-pos-norm", "/sim/time/elapsed-sec"});
                return gear[0] == 0 && gear[1] == 0 && gear[2] == 0 && gear[3] == 0 && gear[4] > 40;
            },
            240000))
            << "the gear did not come up";
        QStringList first;
        double elevatorTrim = 0;
        for (int pass = 0; pass < 2; ++pass) {
            first = props.Run(trim);
            ASSERT_EQ(first.size(), 2 + af.engines) << first.join(' ').toStdString();
            elevatorTrim = first[0].toDouble() + first[1].toDouble();
            QStringList controls = {"set /controls/flight/elevator-trim " + QString::number(elevatorTrim, 'g', 10),
                                    "set /controls/flight/elevator 0", "set /controls/flight/aileron 0"};
            for (int e = 0; e < af.engines; ++e)
                controls << "set " + EngineProperty("/controls/engines/engine", e) + "/throttle " + first[2 + e];
            props.Run(controls);
        }
        props.Run(trim);
        // Trimmed, from FlightGear's properties: a 20 s window level and
        // steady, waited for (the airspeed indicator lags the trim's new state
        // and what is left of the trim's transient dies out) within four
        // minutes of FlightGear's time.
        double vs = 0, pitchLow = 90, pitchHigh = -90, speedOff = 0, waited = 0;
        std::vector<Sample> window;
        for (; waited < 240; waited += 5) {
            ASSERT_TRUE(Fly(5, [&](Sample s) {
                s.time += waited;
                window.push_back(s);
            }));
            while (!window.empty() && window.back().time - window.front().time > 20)
                window.erase(window.begin());
            if (waited < 20)
                continue;
            vs = 0, pitchLow = 90, pitchHigh = -90, speedOff = 0;
            for (const Sample& s : window) {
                vs = std::max(vs, std::fabs(s.vs * 60));
                pitchLow = std::min(pitchLow, s.pitch);
                pitchHigh = std::max(pitchHigh, s.pitch);
                speedOff = std::max(speedOff, std::fabs(s.ias - af.speed));
            }
            if (vs < 200 && pitchHigh - pitchLow < 0.5 && speedOff < 4)
                break;
        }
        std::printf(
            "controls after the trim: %s\n",
            qPrintable(props
                           .Run({"get /controls/flight/elevator-trim", "get /controls/flight/elevator",
                                 "get /controls/flight/aileron-trim", "get /controls/flight/rudder-trim",
                                 "get /controls/flight/flaps", "get /controls/flight/speedbrake",
                                 "get /controls/flight/spoilers", "get /controls/gear/gear-down",
                                 "get /controls/flight/aileron", "get /controls/flight/rudder",
                                 "get /fdm/jsbsim/fcs/pitch-trim-cmd-norm", "get /fdm/jsbsim/inertia/weight-lbs"})
                           .join(' ')));
        std::printf(
            "trimmed: elevator trim %.4f, throttles %s %s; over 20 s: %.0f fpm at most, pitch %.2f..%.2f, "
            "%.1f kt off %.0f, after %.0f s of waiting\n",
            elevatorTrim, qPrintable(first[2]), qPrintable(first.mid(3).join(' ')), vs, pitchLow, pitchHigh, speedOff,
            af.speed, waited);
        ASSERT_LT(vs, 200) << "not trimmed: feet per minute";
        ASSERT_LT(pitchHigh - pitchLow, 0.5) << "not trimmed: pitch swing";
        ASSERT_LT(speedOff, 4) << "not trimmed: knots off the cruise speed";
    }

    // The client's folder as the FMS master's: FlightGear's navigation data
    // near KSFO (a small extract of FlightGear's own files, converted by the
    // adapter's converter and imported as the run command imports it), the
    // C172P in its plan, the CDU's keys bound for the key script, the
    // client the master under its PC's own name, on the server's second slot.
    void RouteMaster(const QString& base)
    {
        ASSERT_NO_FATAL_FAILURE(ImportKsfoNavigation(site, base));
        QFile planFile(site.File("Vantrel/FMS/plan.cfg"));
        ASSERT_TRUE(planFile.open(QIODevice::ReadOnly));
        const QByteArray plan = WithKey(planFile.readAll(), "Aircraft", af.acf);
        planFile.close();
        ASSERT_TRUE(planFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        planFile.write(plan);
        planFile.close();
        site.WriteClientFile("txt/keyconfig.txt", CduKeyConfig());
        // The client is the master when its settings name its own PC as the
        // FMC: one named after another PC executes for itself alone, and the
        // server never sees the plan. Its folder is shared under that name
        // from the start, as the client shares it, for the test's own
        // cockpit names the same master before the client runs.
        const QString host = QHostInfo::localHostName();
        QDir().mkpath(site.File("net/" + host));
        ASSERT_TRUE(QFile::link(site.File("Vantrel"), site.File("net/" + host + "/Vantrel")));
        site.clientKeys = {
            {"Port", QByteArray::number(site.Port() + 1)}, {"FMC", host.toLatin1()}, {"KeyCommandsOn", "1"}};
    }

    // The c172p in cruise, as the run command sets it up: flaps up, heat
    // off, mixture rich, throttle 0.8, set again until FlightGear reads them
    // back once its flight model runs (the aircraft's own start-up may set
    // them after a first set; JSBSim's trim does not converge on this
    // aircraft). The server starts and serves the cockpit from then on:
    // FlightGear still loading the c172p stops its frames for seconds on a
    // busy machine, and the adapter reports it gone and closes the server's
    // link. The server's autopilot then takes it, and the
    // start is the first 20 s window in a row level and steady under it
    // (within 100 fpm, a pitch swing of 1 degree and 3 kt of the cruise
    // speed), within four minutes of FlightGear's time.
    void Settle()
    {
        ASSERT_TRUE(WaitFor([&] { return props.Get("/sim/signals/fdm-initialized") == "true"; }, 120000))
            << "flight model";
        ASSERT_TRUE(WaitFor(
            [&] {
                props.Run({"set /controls/flight/flaps 0", "set /controls/engines/current-engine/carb-heat 0",
                           "set /controls/engines/current-engine/mixture 1",
                           "set /controls/engines/current-engine/throttle 0.8"});
                return WaitFor(
                    [&] {
                        const std::vector<double> v =
                            props.Numbers({"/controls/flight/flaps", "/controls/engines/current-engine/carb-heat",
                                           "/controls/engines/current-engine/throttle", "/engines/engine/rpm"});
                        return v[0] == 0 && v[1] == 0 && std::fabs(v[2] - 0.8) < 0.01 && v[3] > 1500;
                    },
                    2000);
            },
            60000))
            << "the cruise settings did not take";
        // FlightGear's own trim does not converge on the c172p either: it
        // starts out of trim and swings in pitch. Left to itself it settles
        // (a pitch swing under 1 degree over 10 s) before the autopilot takes
        // it, as a pilot engages in a settled aircraft.
        double ownSwing = 90, ownWaited = 0;
        std::vector<Sample> own;
        for (; ownWaited < 240 && ownSwing >= 1; ownWaited += 5) {
            ASSERT_TRUE(Fly(5, [&](Sample s) {
                s.time += ownWaited;
                own.push_back(s);
            }));
            while (own.back().time - own.front().time > 10)
                own.erase(own.begin());
            double low = 90, high = -90;
            for (const Sample& s : own) {
                low = std::min(low, s.pitch);
                high = std::max(high, s.pitch);
            }
            ownSwing = ownWaited >= 10 ? high - low : 90;
        }
        std::printf("settled by itself after %.0f s: pitch swing %.2f over 10 s, %.0f fpm, %.0f kt\n", ownWaited,
                    ownSwing, own.back().vs * 60, own.back().ias);
        ASSERT_TRUE(site.StartServer());
        ASSERT_TRUE(site.ServerLog().WaitForLine("FS Ready", 90000));
        ASSERT_TRUE(Serve());
        ASSERT_NO_FATAL_FAILURE(Engage());
        // Settled under the autopilot once it is also back on the altitude
        // ALT HOLD was pressed at: its roll-out from the bank it was taken in
        // carries the c172p some 20-30 ft above it, and a row begun then
        // would count that return as its own.
        double vs = 0, pitchLow = 90, pitchHigh = -90, speedOff = 0, altitudeOff = 0, waited = 0;
        std::vector<Sample> window;
        for (; waited < 240; waited += 5) {
            ASSERT_TRUE(Fly(5, [&](Sample s) {
                s.time += waited;
                window.push_back(s);
            }));
            while (!window.empty() && window.back().time - window.front().time > 20)
                window.erase(window.begin());
            if (waited < 20)
                continue;
            vs = 0, pitchLow = 90, pitchHigh = -90, speedOff = 0, altitudeOff = 0;
            for (const Sample& s : window) {
                vs = std::max(vs, std::fabs(s.vs * 60));
                pitchLow = std::min(pitchLow, s.pitch);
                pitchHigh = std::max(pitchHigh, s.pitch);
                speedOff = std::max(speedOff, std::fabs(s.ias - af.speed));
                altitudeOff = std::max(altitudeOff, std::fabs(s.altitude - held));
            }
            if (vs < 100 && pitchHigh - pitchLow < 1 && speedOff < 3 && altitudeOff < 10)
                break;
        }
        std::printf(
            "settled under the autopilot: over 20 s: %.0f fpm at most, pitch %.2f..%.2f, %.1f kt off %.0f, "
            "%.0f ft off the held %.0f, after %.0f s\n",
            vs, pitchLow, pitchHigh, speedOff, af.speed, altitudeOff, held, waited);
        ASSERT_LT(vs, 100) << "not settled: feet per minute";
        ASSERT_LT(pitchHigh - pitchLow, 1) << "not settled: pitch swing";
        ASSERT_LT(speedOff, 3) << "not settled: knots off the cruise speed";
        ASSERT_LT(altitudeOff, 10) << "not settled: feet off the held altitude";
    }

    // The cockpit's items to the server.
    void Send(const QString& items)
    {
        cockpit->Send("p0" + items.toLatin1(), kServerPc, site.Port());
        TakeRecords(300);
    }
    // CMD A with ALT HOLD where the aircraft is, HDG SEL on the heading of the
    // moment and the autothrottle at the cruise speed (or `speed`), as a pilot
    // sets them up. Engaged 100 kt below the speed in the MCP window, the
    // server's speed floor rightly pitches the aircraft down to gain it.
    void Engage(double speed = 0)
    {
        // The c172p's start engaged it already.
        if (engaged)
            return;
        engaged = true;
        heading = std::round(props.Number("/orientation/heading-magnetic-deg"));
        // The altitude dialled is the one it flies at, to the hundred feet:
        // the c172p left to itself climbs 500-600 ft before it settles.
        const double dialled = std::round(props.Number("/position/altitude-ft") / 100) * 100;
        Send(Item::Analog(AnalogCode::McpAltitude, QString::number(dialled, 'f', 0)) +
             Item::Analog(AnalogCode::McpHeading, QString::number(heading, 'f', 0)) +
             Item::Analog(AnalogCode::McpSpeed, QString::number(speed > 0 ? speed : af.speed, 'f', 0)));
        // Each switch flips its mode, and a press may be lost on its way: the
        // modes are pressed in turn, each checked in the records and pressed
        // again while off before the next. A row whose autopilot never took
        // CMD A would measure the aircraft flown by the autothrottle alone,
        // its trims never written; ALT HOLD pressed before CMD A had taken
        // (its first press lost) held the c172p at the altitude dialled, 30-45
        // ft from where it was pressed. ALT HOLD holds the altitude it is
        // pressed at; pressed near the dialled one it may acquire that first.
        const struct {
            QString press;
            const char* name;
            std::function<bool()> on;
        } kModes[] = {{Item::Push(ButtonCode::McpCmdA), "CMD A", [this] { return (apFlags2 & 2) != 0; }},
                      {Item::Push(ButtonCode::McpAltitudeHold), "ALT HOLD",
                       [this] { return (apFlags1 & 2) != 0 || pitchMode == "ALT_ACQ"; }},
                      {Item::Push(ButtonCode::McpHeadingSelect), "HDG SEL", [this] { return (apFlags1 & 32) != 0; }}};
        // A press flips its switch: one pressed again before the records
        // show the last press (a busy server's records come late) flips it
        // back, so each press is given 15 s to show.
        for (const auto& mode : kModes) {
            const auto press = [&] {
                if (mode.press == Item::Push(ButtonCode::McpAltitudeHold))
                    held = props.Number("/position/altitude-ft");
                Send(mode.press);
            };
            press();
            int presses = 1;
            for (RecordsUntil(mode.on, 15000); !mode.on() && presses < 6; ++presses) {
                press();
                RecordsUntil(mode.on, 15000);
            }
            std::printf("%s engaged after %d presses: %s\n", mode.name, presses, mode.on() ? "yes" : "no");
            ASSERT_TRUE(mode.on()) << mode.name << " did not engage";
        }
        Send(Item::Push(ButtonCode::McpAtArm));
        SpeedMode();
    }
    // The autothrottle's speed mode, as the cockpit shows it: the switch
    // flips the mode, and engaging the autopilot may have set it already.
    void SpeedMode()
    {
        for (int i = 0; i < 10 && atMode != "MCP_SPD"; ++i) {
            TakeRecords(500);
            if (atMode == "ARM" || atMode == "_")
                Send(Item::Push(ButtonCode::McpSpeed));
        }
    }
    // The server's records taken until `on` holds or `ms` have passed.
    void RecordsUntil(const std::function<bool()>& on, int ms)
    {
        QElapsedTimer waited;
        waited.start();
        TakeRecords(0);
        while (!on() && waited.elapsed() < ms)
            TakeRecords(200);
    }
    // Flies `seconds` of FlightGear's time (a busy machine slows FlightGear
    // down, not the figures), calling `each` with every sample, or until
    // `done` holds after one; false when FlightGear's time did not get that
    // far within three times as long.
    bool Fly(double seconds, const std::function<void(const Sample&)>& each, const std::function<bool()>& done = {})
    {
        QElapsedTimer wall;
        wall.start();
        double start = -1;
        qint64 lastFrame = -1;
        while (wall.elapsed() < seconds * 3000 + 30000) {
            const std::vector<double> v = Probe();
            TakeRecords(0);
            if (v.empty())
                continue;
            if (lastFrame >= 0 && wall.elapsed() - lastFrame > longestStallMs) {
                longestStallMs = wall.elapsed() - lastFrame;
                longestStallAt = v[0];
            }
            lastFrame = wall.elapsed();
            if (!pace.empty() && v[0] - pace.back().second > longestFlown)
                longestFlown = v[0] - pace.back().second;
            pace.push_back({paceClock.elapsed() / 1000.0, v[0]});
            Sample s;
            s.time = v[0];
            s.altitude = v[1];
            s.heading = v[2];
            s.pitch = v[3];
            s.bank = v[4];
            s.ias = v[5];
            s.throttle1 = v[6];
            s.throttle2 = v[7];
            s.vs = v[8];
            s.lat = v[9];
            s.lon = v[10];
            s.track = v[11];
            s.elevatorTrim = v[12];
            s.aileronTrim = v[13];
            s.pitchMode = pitchMode;
            s.rollMode = rollMode;
            s.atMode = atMode;
            if (start < 0)
                start = s.time;
            s.time -= start;
            if (s.time > seconds)
                return true;
            const QString modes = s.pitchMode + " " + s.rollMode + " " + s.atMode + " " + apState;
            if (static_cast<int>(s.time) / 5 != lastLogged || modes != lastModes || everySample) {
                lastModes = modes;
                lastLogged = static_cast<int>(s.time) / 5;
                flight += QStringLiteral(
                              "%1 s: alt %2 hdg %3 pitch %4 bank %5 IAS %6 thr %7 %8 V/S %9 %10 %11 trim %12 "
                              "aileron trim %13 track %14 at %15 %16 (%17 s, %18 s of wall time)\n")
                              .arg(s.time, 0, 'f', 0)
                              .arg(s.altitude, 0, 'f', 0)
                              .arg(s.heading, 0, 'f', 1)
                              .arg(s.pitch, 0, 'f', 1)
                              .arg(s.bank, 0, 'f', 1)
                              .arg(s.ias, 0, 'f', 1)
                              .arg(s.throttle1, 0, 'f', 3)
                              .arg(s.throttle2, 0, 'f', 3)
                              .arg(s.vs * 60, 0, 'f', 0)
                              .arg(s.pitchMode, s.rollMode + " " + s.atMode + " " + apState)
                              .arg(s.elevatorTrim, 0, 'f', 4)
                              .arg(s.aileronTrim, 0, 'f', 4)
                              .arg(s.track, 0, 'f', 1)
                              .arg(s.lat, 0, 'f', 6)
                              .arg(s.lon, 0, 'f', 6)
                              .arg(v[0], 0, 'f', 1)
                              .arg(sinceStart.elapsed() / 1000.0, 0, 'f', 1);
                // As it is flown, when asked for: a row that does not end
                // still shows its flight.
                if (streamed) {
                    std::fputs(qPrintable(flight.section('\n', -2)), stdout);
                    std::fputc('\n', stdout);
                    std::fflush(stdout);
                }
            }
            each(s);
            if (done && done())
                return true;
        }
        return false;
    }

    const Airframe& af = *GetParam().airframe;
    // The cockpit the test plays, and the client of the route's rows.
    Site site{2};
    QUdpSocket probe;
    FlightGear fg;
    Program adapter;
    Properties props;
    QString adapterSaid, adapterLog, flight, pitchMode, rollMode, atMode, apState;
    QStringList pitchModesShown;  // in the order the records showed them
    // The longest time between two of FlightGear's frames, by the wall clock.
    qint64 longestStallMs = 0;
    double longestStallAt = 0;  // FlightGear's time after it
    // The most of its own seconds FlightGear flew between two looks at it.
    double longestFlown = 0;
    // FlightGear's pace: the wall clock's seconds and FlightGear's own at
    // every frame of the test's.
    QElapsedTimer paceClock;
    std::vector<std::pair<double, double>> pace;
    std::unique_ptr<FakeClient> cockpit;
    quint16 framePort = 0, propertyPort = 0;
    double heading = 0, held = 0;
    int lastLogged = -1;
    QString lastModes;
    bool engaged = false;
    // The autopilot's flag words of the newest record: the modes engaged
    // (ALT HOLD 2, HDG SEL 32) and the switches (CMD A 2).
    int apFlags1 = 0, apFlags2 = 0;
    // The flight phase of the newest record, and every phase the records
    // showed, in order.
    int phase = -1;
    std::vector<int> phasesShown;
    // Each engine's fuel used and fuel flow in the newest record, and every
    // step of the fuel used the records showed: the pounds it grew by
    // against what the engine's flow burns in 30 s.
    struct FuelUsedStep {
        int engine;
        double grown, burnt;
    };
    std::array<double, 5> fuelUsed{}, fuelFlow{};
    std::vector<FuelUsedStep> fuelUsedSteps;
    // FlightGear's time against the wall clock's, from the row's start; every
    // sample logged when asked for, as when a law is tuned.
    QElapsedTimer sinceStart;
    const bool everySample = qEnvironmentVariableIsSet("KX_CARD_EVERY_SAMPLE");
    const bool streamed = qEnvironmentVariableIsSet("KX_CARD_STREAM");

private:
    // The newest frame of the test's own (empty when none came in 200 ms).
    std::vector<double> Probe()
    {
        // The newest: frames that queued up while the test was not looking
        // are past.
        if (!probe.hasPendingDatagrams() && !probe.waitForReadyRead(200))
            return {};
        QByteArray line;
        while (probe.hasPendingDatagrams())
            line = probe.receiveDatagram(65536).data().trimmed();
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() != kSampled.size())
            return {};
        std::vector<double> v;
        for (const QByteArray& f : fields) {
            bool ok = false;
            v.push_back(f.toDouble(&ok));
            if (!ok || !std::isfinite(v.back()))
                return {};
        }
        return v;
    }
    // The test's own cockpit names the master the keyed route's client is
    // (two clients naming two masters leave the server without an FMS).
    QString MasterName() const
    {
        if (GetParam().keyedRoute)
            return QHostInfo::localHostName();
        return GetParam().master ? kClientPc.toString() : QStringLiteral("PC7");
    }
    bool Serve()
    {
        cockpit = std::make_unique<FakeClient>(kClientPc, site.Port());
        return cockpit->Bound() &&
               !cockpit->Call("Connection on IP 127.0.0.1 50 " + MasterName().toLatin1(), kServerPc, site.Port(), 20000)
                    .isEmpty();
    }
    // The server's annunciation from the newest record within `ms`; every
    // pitch mode a record showed, however briefly, goes into the history.
    void TakeRecords(int ms)
    {
        if (!cockpit)
            return;
        for (const QByteArray& d : cockpit->Receive(ms))
            if (d.startsWith("Data "))
                TakeRecord(d);
    }
    void TakeRecord(const QByteArray& record)
    {
        const auto fields = Link::SplitRecord(QString::fromLatin1(record));
        if (!fields.Ok())
            return;
        const int blocks = std::clamp(fields->At(static_cast<int>(Link::RecordField::EngineCount)).toInt(), 1, 4);
        pitchMode = fields->At(Link::RecordFieldNumber(Link::RecordField::PitchEngagedMode, blocks)).trimmed();
        rollMode = fields->At(Link::RecordFieldNumber(Link::RecordField::RollEngagedMode, blocks)).trimmed();
        atMode = fields->At(Link::RecordFieldNumber(Link::RecordField::AtEngagedMode, blocks)).trimmed();
        if (pitchModesShown.isEmpty() || pitchModesShown.back() != pitchMode)
            pitchModesShown << pitchMode;
        bool phaseOk = false;
        const int phaseNow =
            fields->At(Link::RecordFieldNumber(Link::RecordField::PhaseOfFlight, blocks)).trimmed().toInt(&phaseOk);
        if (phaseOk) {
            phase = phaseNow;
            if (phasesShown.empty() || phasesShown.back() != phase)
                phasesShown.push_back(phase);
        }
        for (int e = 1; e <= blocks; ++e) {
            const size_t i = static_cast<size_t>(e);
            const double used = fields->At(Link::RecordFieldNumber(Link::RecordField::FuelUsed, blocks, e)).toDouble();
            const double flow = fields->At(Link::RecordFieldNumber(Link::RecordField::FuelFlow, blocks, e)).toDouble();
            if (used != fuelUsed[i] && fuelFlow[i] > 0)
                fuelUsedSteps.push_back({e, used - fuelUsed[i], fuelFlow[i] / 120});
            fuelUsed[i] = used;
            fuelFlow[i] = flow;
        }
        // The autopilot's flags and altitude target, as the cockpit reads them.
        apFlags1 = fields->At(Link::RecordFieldNumber(Link::RecordField::ApFlags1, blocks)).toInt();
        apFlags2 = fields->At(Link::RecordFieldNumber(Link::RecordField::ApFlags2, blocks)).toInt();
        apState = QStringLiteral("flags %1 %2 %3 alt %4")
                      .arg(fields->At(Link::RecordFieldNumber(Link::RecordField::ApFlags1, blocks)),
                           fields->At(Link::RecordFieldNumber(Link::RecordField::ApFlags2, blocks)),
                           fields->At(Link::RecordFieldNumber(Link::RecordField::ApFlags3, blocks)),
                           fields->At(Link::RecordFieldNumber(Link::RecordField::ApAltitude, blocks)));
    }
};

double HeadingOff(double a, double b) { return std::remainder(a - b, 360.0); }

// HDG SEL 90 degrees to the right (the c172p's 60).
std::vector<Figure> HeadingSelect(JetCard& c)
{
    c.Engage();
    c.Fly(20, [](const Sample&) {});
    const double target = std::fmod(c.heading + c.af.turn, 360);
    c.Send(Item::Analog(AnalogCode::McpHeading, QString::number(target, 'f', 0)));
    double within = -1, beyond = 0, altitudeOff = 0, bank = 0, offAfter = 0;
    const bool flown = c.Fly(110, [&](const Sample& s) {
        const double e = HeadingOff(s.heading, target);  // negative before the target
        if (within < 0 && std::fabs(e) < 1)
            within = s.time;
        if (within >= 0)
            beyond = std::max(beyond, e);
        if (within >= 0 && s.time > within + 10)
            offAfter = std::max(offAfter, std::fabs(e));
        altitudeOff = std::max(altitudeOff, std::fabs(s.altitude - c.held));
        bank = std::max(bank, s.bank);
    });
    std::vector<Figure> figures = {{"s to within 1 deg", within < 0 || !flown ? 1e9 : within, c.af.jet ? 75.0 : 45.0},
                                   {"deg overshoot", beyond, 3},
                                   {"ft altitude off in the turn", altitudeOff, 100},
                                   {"deg bank at most (shown, not judged)", bank, 90}};
    // The c172p reached its heading and turned off it again.
    if (!c.af.jet)
        figures.push_back({"deg off the heading 10 s after reaching it and later", within < 0 ? 1e9 : offAfter, 2});
    return figures;
}

// ALT HOLD for a minute.
std::vector<Figure> AltitudeHold(JetCard& c)
{
    c.Engage();
    c.Fly(30, [](const Sample&) {});
    double off = 0, low = 90, high = -90;
    const bool flown = c.Fly(60, [&](const Sample& s) {
        off = std::max(off, std::fabs(s.altitude - c.held));
        low = std::min(low, s.pitch);
        high = std::max(high, s.pitch);
    });
    // The engine display's fuel used, as the records carry it: every engine
    // counted in the row, each step what its fuel flow burns in 30 s (the
    // flow of the record before the step). An engine's first step is only
    // shown: the records that came before the row took them (while the jet
    // was trimmed) may have been lost, and the flow before it with them.
    std::set<int> counted;
    double stepOff = 0;
    for (const JetCard::FuelUsedStep& step : c.fuelUsedSteps) {
        const bool first = counted.insert(step.engine).second;
        std::printf("fuel used step: engine %d %.2f lb, its flow's 30 s %.2f lb%s\n", step.engine, step.grown,
                    step.burnt, first ? " (the first, not judged)" : "");
        if (!first)
            stepOff = std::max(stepOff, std::fabs(step.grown - step.burnt) / step.burnt * 100);
    }
    std::printf("fuel used: %zu steps; the last: engine 1 %.1f lb at %.0f pph\n", c.fuelUsedSteps.size(), c.fuelUsed[1],
                c.fuelFlow[1]);
    return {{"ft off the altitude in the minute", flown ? off : 1e9, 30},
            {"deg pitch swing in the minute", high - low, 2},
            {"engines whose fuel used the records never counted", double(c.af.engines - int(counted.size())), 0},
            {"% a fuel used step off the flow's 30 s", stepOff, 0.5}};
}

// LVL CHG by `step` feet from where the aircraft holds (up or down): the
// speed held on the way, how far past the new altitude it goes, and the
// level-off from two minutes after ALT_HOLD to four, where a phugoid the
// capture excited and the law does not damp shows as a swing that grows from
// the third minute to the fourth.
std::vector<Figure> LevelChangeBy(JetCard& c, double step)
{
    c.Engage();
    c.Fly(20, [](const Sample&) {});
    const double up = step > 0 ? 1 : -1;
    const double target = std::round((c.held + step) / 100) * 100;
    c.Send(Item::Analog(AnalogCode::McpAltitude, QString::number(target, 'f', 0)));
    c.pitchModesShown.clear();
    c.Send(Item::Push(ButtonCode::McpLevelChange));
    double speedOff = 0, acq = -1, hold = -1, past = -1e9, levelOff = 0, minute3 = 0, minute4 = 0, last = 0;
    int climbing = 0;  // samples of the climb or descent, whatever its pitch mode
    const auto flown4 = [&] { return hold >= 0 && last > hold + 240; };
    c.Fly(
        600,
        [&](const Sample& s) {
            if (s.time > 20 && up * (target - s.altitude) > 200 && hold < 0) {
                speedOff = std::max(speedOff, std::fabs(s.ias - c.af.speed));
                ++climbing;
            }
            // The acquire may show for a record or two only: from the history.
            if (acq < 0 && c.pitchModesShown.contains("ALT_ACQ"))
                acq = s.time;
            if (hold < 0 && acq >= 0 &&
                c.pitchModesShown.lastIndexOf("ALT_HOLD") > c.pitchModesShown.indexOf("ALT_ACQ"))
                hold = s.time;
            past = std::max(past, up * (s.altitude - target));
            last = s.time;
            const double off = std::fabs(s.altitude - target), since = hold < 0 ? 0 : s.time - hold;
            if (since > 120 && since <= 240) {
                levelOff = std::max(levelOff, off);
                double& minute = since <= 180 ? minute3 : minute4;
                minute = std::max(minute, off);
            }
        },
        flown4);
    const bool after = flown4();
    std::printf("pitch modes shown: %s\n", qPrintable(c.pitchModesShown.join(" > ")));
    return {{up > 0 ? "kt worst speed error in the climb" : "kt worst speed error in the descent",
             climbing > 0 ? speedOff : 1e9, 5},
            {up > 0 ? "ft above the new altitude at most" : "ft below the new altitude at most", past, 150},
            {"ft off the new altitude from two minutes after ALT_HOLD to four", after ? levelOff : 1e9, 20},
            {"ft the swing grew from the third minute to the fourth", after ? minute4 - minute3 : 1e9, 2},
            {"ALT_ACQ shown (0 = yes)", acq < 0 ? 1.0 : 0.0, 0},
            {"ALT_HOLD shown after ALT_ACQ (0 = yes)", hold < 0 ? 1.0 : 0.0, 0}};
}

// LVL CHG to 12,000 ft (the c172p a thousand feet up from where it holds).
std::vector<Figure> LevelChange(JetCard& c) { return LevelChangeBy(c, c.af.climb); }
// LVL CHG down as far (8,000 ft; the c172p's a thousand feet down).
std::vector<Figure> LevelChangeDown(JetCard& c) { return LevelChangeBy(c, -c.af.climb); }

// LVL CHG selected while the aircraft sinks 1,500 ft below the target: the
// jet sinking at 2,500 ft a minute under V/S, 11,500 ft dialled as it passes
// 10,000 ft, and LVL CHG (the c172p: 700 ft a minute, 500 ft below). It must stop the sink and climb to the new
// altitude, not take the sink for a capture and dive on.
std::vector<Figure> LevelChangeWhileSinking(JetCard& c)
{
    c.Engage();
    c.Fly(15, [](const Sample&) {});
    c.Send(Item::Analog(AnalogCode::McpAltitude,
                        QString::number(c.af.altitude - std::min(5000.0, c.af.altitude * 2 / 3), 'f', 0)));
    c.Send(Item::Push(ButtonCode::McpVerticalSpeed));
    c.Send(Item::Analog(AnalogCode::McpVerticalSpeed, QString::number(c.af.sink, 'f', 0)));
    const double target = c.af.altitude + c.af.sinkGap;
    double start = 0, sink = 0;
    // Selected once the sink is set up, passing the cruise altitude; the
    // figures are taken from the selection on.
    c.Fly(
        100,
        [&](const Sample& s) {
            if (start == 0 && s.altitude < c.af.altitude && s.vs * 60 < c.af.sink / 2) {
                start = s.altitude;
                sink = s.vs * 60;
                c.Send(Item::Analog(AnalogCode::McpAltitude, QString::number(target, 'f', 0)));
                c.Send(Item::Push(ButtonCode::McpLevelChange));
            }
        },
        [&] { return start != 0; });
    if (start == 0)
        return {{"the sink was set up (0 = yes)", 1, 0}};
    double lowest = start, belowLate = 0, reached = -1, held = -1, levelOff = 0, acqBelow = 0;
    const bool flown = c.Fly(240, [&](const Sample& s) {
        lowest = std::min(lowest, s.altitude);
        if (s.time > 30)
            belowLate = std::max(belowLate, start - s.altitude);
        if (reached < 0 && std::fabs(s.altitude - target) < 100)
            reached = s.time;
        // The capture taking the sink for a climb: ALT_ACQ while the aircraft
        // still sinks far below. A climb toward the target is captured at
        // half its vertical speed's feet a minute (1,300 ft below at the
        // jet's 2,600), which is the capture as it should be.
        if (s.pitchMode == "ALT_ACQ" && s.vs < 0 && s.altitude < target - c.af.sinkGap * 2 / 3)
            acqBelow = 1;
        if (held < 0 && s.pitchMode == "ALT_HOLD")
            held = s.time;
        if (held >= 0 && s.time > held + 60)
            levelOff = std::max(levelOff, std::fabs(s.altitude - target));
    });
    std::printf("sinking at %.0f fpm past %.0f ft when LVL CHG was selected for %.0f ft\n", sink, start, target);
    return {{"fpm sinking when LVL CHG selected", -std::fabs(sink), -std::fabs(c.af.sink) / 2},
            {"ft lost below the selection while the sink is stopped", start - lowest, 400},
            {"ft below the selection 30 s after and later", belowLate, 0},
            {"s to within 100 ft of the target", reached < 0 || !flown ? 1e9 : reached, 180},
            {"ALT_ACQ shown sinking two thirds of the gap or more below (0 = no)", acqBelow, 0},
            {"ALT_HOLD shown (0 = yes)", held < 0 ? 1.0 : 0.0, 0}};
}

// V/S 500 fpm up to 2,000 ft above, full power and the autothrottle off, as
// a pilot climbs a light single: FlightGear's own vertical speed from 20 s
// after the press until the capture, against the one set.
std::vector<Figure> VerticalSpeedClimb(JetCard& c)
{
    constexpr double kSet = 500;
    c.Engage();
    c.Fly(20, [](const Sample&) {});
    for (int i = 0; i < 6 && c.atMode == "MCP_SPD"; ++i) {
        c.Send(Item::Push(ButtonCode::McpAtArm));
        c.RecordsUntil([&] { return c.atMode != "MCP_SPD"; }, 10000);
    }
    c.props.Run({"set /controls/engines/current-engine/throttle 1"});
    const double target = std::round((c.held + 2000) / 100) * 100;
    c.Send(Item::Analog(AnalogCode::McpAltitude, QString::number(target, 'f', 0)));
    for (int i = 0; i < 6 && c.pitchMode != "V/S"; ++i) {
        c.Send(Item::Push(ButtonCode::McpVerticalSpeed));
        c.RecordsUntil([&] { return c.pitchMode == "V/S"; }, 10000);
    }
    const bool engaged = c.pitchMode == "V/S";
    c.Send(Item::Analog(AnalogCode::McpVerticalSpeed, QString::number(kSet, 'f', 0)));
    double sum = 0, worst = 0, throttleLow = 2;
    int n = 0;
    bool captured = false;
    const bool flown = c.Fly(150, [&](const Sample& s) {
        captured = captured || s.pitchMode != "V/S";
        if (s.time < 20 || captured)
            return;
        sum += s.vs * 60;
        worst = std::max(worst, std::fabs(s.vs * 60 - kSet));
        throttleLow = std::min(throttleLow, s.throttle1);
        ++n;
    });
    const double mean = n > 0 ? sum / n : 1e9;
    std::printf("V/S %.0f set: %.0f fpm on average over %d samples, throttle %.3f at least\n", kSet, mean, n,
                throttleLow);
    return {{"V/S engaged (0 = yes)", engaged ? 0.0 : 1.0, 0},
            {"samples of the settled climb before the capture, fewer than 20 (0 = enough)",
             n >= 20 && flown ? 0.0 : 1.0, 0},
            {"fpm between the V/S set and the settled climb's average", std::fabs(mean - kSet), 50},
            {"fpm off the V/S set at most in the settled climb", n > 0 ? worst : 1e9, 150}};
}

// A/T from 250 to 280 kt.
std::vector<Figure> SpeedChange(JetCard& c)
{
    c.Engage();
    c.Fly(20, [](const Sample&) {});
    const double target = c.af.speed + c.af.speedStep;
    c.Send(Item::Analog(AnalogCode::McpSpeed, QString::number(target, 'f', 0)));
    double within = -1, beyond = 0, low = 2, high = -1, off = 0, altitudeOff = 0;
    const bool flown = c.Fly(130, [&](const Sample& s) {
        altitudeOff = std::max(altitudeOff, std::fabs(s.altitude - c.held));
        const double e = s.ias - target;
        if (within < 0 && std::fabs(e) < 5)
            within = s.time;
        beyond = std::max(beyond, e);
        if (within >= 0 && s.time > within + 10 && s.time < within + 70) {
            low = std::min(low, s.throttle1);
            high = std::max(high, s.throttle1);
            off = std::max(off, std::fabs(e));
        }
    });
    return {{"s to within 5 kt", within < 0 || !flown ? 1e9 : within, 60},
            {"kt overshoot", beyond, 5},
            {"kt off in the minute after", off, 5},
            {"% throttle swing in the minute after", high < 0 ? 1e9 : (high - low) * 100, 5},
            {"ft off the altitude while the speed changes and after", altitudeOff, 30}};
}

// A point of the route in miles east and north of KSFO's, flat: the route
// spans 20 NM, where the flat earth is within feet of the sphere.
struct Nm {
    double x = 0, y = 0;
};
Nm Local(double lat, double lon)
{
    constexpr double kLat = 37.618806, kLon = -122.375417;
    return {(lon - kLon) * 60 * std::cos(kLat * M_PI / 180), (lat - kLat) * 60};
}
// The signed distance of `p` from the line a → b, positive to its right,
// and how far along it `p` lies.
struct Offset {
    double across, along;
};
Offset OffsetFrom(const Nm& a, const Nm& b, const Nm& p)
{
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    const double px = p.x - a.x, py = p.y - a.y;
    return {(px * dy - py * dx) / length, (px * dx + py * dy) / length};
}
double CourseDeg(const Nm& a, const Nm& b)
{
    return std::fmod(std::atan2(b.x - a.x, b.y - a.y) * 180 / M_PI + 360, 360);
}

// The route near KSFO keyed on the master's CDU, EXECuted, then flown by
// LNAV with ALT HOLD: the c172p intercepts the first leg, each waypoint is
// sequenced within its turn's lead, every leg is flown within 0.3 NM RMS
// and 0.6 NM at most after the first turn-on, the altitude within 200 ft;
// from FlightGear's own position, until 2 NM down the leg after FEVRI.
std::vector<Figure> KeyedRoute(JetCard& c)
{
    c.Engage();
    const QList<QByteArray> fixes = {"FIVEP", "VPPAC", "VIKYU", "FEVRI"};
    int at = 6000;
    const QString script = c.site.File("route.txt");
    {
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly))
            return {{"the key script was written (0 = yes)", 1, 0}};
        f.write("# RTE, origin KSFO, destination KOAK, FIVEP VPPAC VIKYU FEVRI, ACTIVATE, EXEC\n" +
                CduRouteKeys(at, "KSFO", "KOAK", fixes));
    }
    c.site.clientArguments = {"--key-script", script};
    if (!c.site.StartClient(1500000))
        return {{"the client started (0 = yes)", 1, 0}};
    // The server took the executed route: it names the first fix.
    const QString active = c.site.File("Vantrel/FMS/ACTIVE");
    QElapsedTimer keyed;
    keyed.start();
    while (FmsLineFile::ReadFirstItem(active) != "FIVEP" && keyed.elapsed() < 240000)
        c.Fly(2, [](const Sample&) {});
    std::printf("route keyed and taken by the server after %.0f s\n", keyed.elapsed() / 1000.0);
    if (FmsLineFile::ReadFirstItem(active) != "FIVEP") {
        std::printf("client log:\n%s\n", qPrintable(c.site.ClientLog().NewLines().join('\n')));
        return {{"the route was keyed, EXECuted and taken (0 = yes)", 1, 0}};
    }
    std::vector<RouteRecord> records;
    {
        QFile f(c.site.File("Vantrel/FMS/EXEC"));
        ExecFile::Error error;
        if (!f.open(QIODevice::ReadOnly) || !ExecFile::Parse(f.readAll(), records, error))
            return {{"EXEC read (0 = yes)", 1, 0}};
    }
    // The route's points as the server flies them: the origin's record,
    // the fixes, the destination's.
    std::vector<Nm> points;
    QStringList idents;
    for (const RouteRecord& r : records) {
        if (r.TrimmedIdent().isEmpty())
            continue;
        if (!points.empty() && idents.back() == r.TrimmedIdent())
            continue;
        points.push_back(Local(r.Lat, r.Lon));
        idents << r.TrimmedIdent();
    }
    std::printf("executed route: %s\n", qPrintable(idents.join(' ')));
    const qsizetype first = idents.indexOf("FIVEP");
    if (first < 1 || idents.size() < first + 5)
        return {{"the route's fixes in EXEC (0 = yes)", 1, 0}};

    // Where a pilot presses LNAV: beside the first leg, 0.8 NM to its left,
    // on a track 30 degrees toward it. Flown there on HDG SEL from wherever
    // the aircraft is once the route is taken (the c172p settling by itself
    // circles for minutes, and took the route 3.4 NM off the leg on a
    // heading 75 degrees away from it): direct to a point 2.95 NM left of
    // the leg and 3.3 NM before its first point, there onto the intercept
    // heading, and LNAV pressed once 0.8 NM beside the leg on that track.
    const Nm a = points[first - 1], b = points[first];
    const double course = CourseDeg(a, b);
    const double legLength = std::hypot(b.x - a.x, b.y - a.y);
    const double ux = (b.x - a.x) / legLength, uy = (b.y - a.y) / legLength;
    const Nm start = {a.x - ux * 3.3 - uy * 2.95, a.y - uy * 3.3 + ux * 2.95};
    const double variation = c.props.Number("/environment/magnetic-variation-deg");
    const double intercept = std::fmod(course + 30, 360);
    long dialled = -1;
    const auto dial = [&](double trueHeading) {
        const long magnetic = std::lround(std::fmod(trueHeading - variation + 720, 360)) % 360;
        if (magnetic != dialled)
            c.Send(Item::Analog(AnalogCode::McpHeading, QString::number(magnetic)));
        dialled = magnetic;
    };
    int phase = 0;
    double steered = -10, pressedOff = 0, pressedTrackOff = 0;
    const bool placed = c.Fly(
        900,
        [&](const Sample& s) {
            const Nm p = Local(s.lat, s.lon);
            const Offset o = OffsetFrom(a, b, p);
            if (phase == 0) {
                if (std::hypot(start.x - p.x, start.y - p.y) < 0.4) {
                    phase = 1;
                    dial(intercept);
                } else if (s.time - steered >= 3) {
                    steered = s.time;
                    dial(CourseDeg(p, start));
                }
                return;
            }
            const double trackOff = std::remainder(s.track + variation - course, 360);
            if (-o.across <= 0.8 && std::fabs(trackOff - 30) < 5) {
                phase = 2;
                pressedOff = -o.across;
                pressedTrackOff = trackOff;
            } else if (-o.across < 0.6) {
                // Still turning when already that close: round again.
                phase = 0;
            }
        },
        [&] { return phase == 2; });
    std::printf("LNAV pressed %.2f NM left of the leg to FIVEP on a track %.1f deg toward it (%s)\n", pressedOff,
                pressedTrackOff, placed && phase == 2 ? "placed" : "NOT placed");
    if (phase != 2)
        return {{"placed beside the first leg on a track toward it (0 = yes)", 1, 0}};
    // A press flips LNAV: pressed again only while no record shows it.
    const auto lnavShown = [&] { return c.rollMode == "LNAV"; };
    int presses = 0;
    for (; presses < 3 && !lnavShown(); ++presses) {
        c.Send(Item::Push(ButtonCode::McpLnav));
        c.RecordsUntil(lnavShown, 15000);
    }
    std::printf("LNAV engaged after %d presses: %s\n", presses, lnavShown() ? "yes" : "no");
    // The c172p's turn at its bank limit of 20 degrees and its true
    // airspeed (about 6 % above the indicated at 3,000 ft): a waypoint is
    // sequenced within its turn's lead when no further before it than the
    // radius times the tangent of half the turn, plus 5 s of rolling in.
    const auto lead = [&](qsizetype to, double ias) {
        const double tas = ias * 1.06 * 0.514444;
        const double radius = tas * tas / (9.80665 * std::tan(20 * M_PI / 180)) / 1852;
        const double turn = std::fabs(
            std::remainder(CourseDeg(points[to], points[to + 1]) - CourseDeg(points[to - 1], points[to]), 360));
        return radius * std::tan(turn / 2 * M_PI / 180) + tas * 5 / 1852;
    };
    qsizetype to = first;  // the server's TO waypoint
    bool lnav = false, turnedOn = false;
    double altitudeOff = 0, worst = 0, worstFirst = 0, onLegAfter = -1;
    std::vector<double> sumSquares(points.size(), 0), legLeft(points.size(), 0), legRight(points.size(), 0);
    std::vector<int> counts(points.size(), 0);
    std::vector<Figure> sequenced;
    double done = -1;
    QString said;
    c.Fly(
        1200,
        [&](const Sample& s) {
            if (done >= 0)
                return;
            lnav = lnav || s.rollMode == "LNAV";
            const Nm p = Local(s.lat, s.lon);
            const QString now = FmsLineFile::ReadFirstItem(active);
            if (!now.isEmpty() && now != idents[to] && to + 1 < idents.size() && now == idents[to + 1]) {
                // Sequenced: how far before the waypoint, along the leg.
                const Offset o = OffsetFrom(points[to - 1], points[to], p);
                const double before =
                    std::hypot(points[to].x - points[to - 1].x, points[to].y - points[to - 1].y) - o.along;
                const double limit = lead(to, s.ias);
                said += QStringLiteral("%1 s (%6): %2 sequenced %3 NM before it (lead %4 NM), %5 NM off its leg\n")
                            .arg(s.time, 0, 'f', 0)
                            .arg(idents[to])
                            .arg(before, 0, 'f', 3)
                            .arg(limit, 0, 'f', 3)
                            .arg(o.across, 0, 'f', 2)
                            .arg(QTime::currentTime().toString("HH:mm:ss.zzz"));
                sequenced.push_back({"", before, limit});
                sequenced.push_back({"", -before, 0.1});  // not past it
                ++to;
            }
            // Off the route: the nearer of the TO waypoint's leg and the next,
            // the first leg taken as the line it lies on.
            double across = OffsetFrom(points[to - 1], points[to], p).across;
            qsizetype leg = to;
            if (to + 1 < static_cast<qsizetype>(points.size())) {
                const Offset next = OffsetFrom(points[to], points[to + 1], p);
                if (next.along > 0 && std::fabs(next.across) < std::fabs(across)) {
                    across = next.across;
                    leg = to + 1;
                }
            }
            const double off = std::fabs(across);
            if (lnav && !turnedOn && off < 0.3) {
                turnedOn = true;
                onLegAfter = s.time;
            }
            if (turnedOn) {
                altitudeOff = std::max(altitudeOff, std::fabs(s.altitude - c.held));
                sumSquares[leg] += off * off;
                ++counts[leg];
                legLeft[leg] = std::min(legLeft[leg], across);
                legRight[leg] = std::max(legRight[leg], across);
                worst = std::max(worst, off);
                if (leg == first)
                    worstFirst = std::max(worstFirst, off);
            }
            // Done 2 NM down the leg after the last fix.
            if (to == first + 4 && OffsetFrom(points[to - 1], points[to], p).along > 2)
                done = s.time;
        },
        [&] {
            // The flight ends there: flown on for the rest of its 20 minutes,
            // FlightGear once ended in those minutes and took every figure with
            // it.
            return done >= 0;
        });
    std::printf("%s", qPrintable(said));
    // Which way each leg was left after the turn onto it: at most to its
    // left and to its right (NM), the turn onto it to the right or left.
    for (qsizetype leg = first; leg < static_cast<qsizetype>(points.size()); ++leg)
        if (counts[leg] > 0)
            std::printf(
                "leg to %s: %.3f NM left of it at most, %.3f right, after a turn to the %s\n", qPrintable(idents[leg]),
                -legLeft[leg], legRight[leg],
                leg == first ? "(none)"
                : std::remainder(CourseDeg(points[leg - 1], points[leg]) - CourseDeg(points[leg - 2], points[leg - 1]),
                                 360) > 0
                    ? "right"
                    : "left");
    // The same sequencing as the server saw it: its own position at the
    // step it sequenced on, from its log, measured along the leg as above;
    // the gap to the figure is the time the news took to reach the test.
    {
        QFile log(c.site.File("Kordex/log.txt"));
        const QStringList lines =
            log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()).split("\r\n") : QStringList();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!lines[i].endsWith("DX within turningrange"))
                continue;
            QString wpt, position, dx;
            for (qsizetype j = i + 1; j < lines.size() && j < i + 14; ++j) {
                const QString text = lines[j].mid(24);
                if (text.startsWith("Waypoint: "))
                    wpt = text.mid(10).trimmed();
                else if (text.startsWith("Acft Pos: "))
                    position = text.mid(10).trimmed();
                else if (text.startsWith("DxToNextWpt:"))
                    dx = text.mid(12).trimmed();
            }
            const qsizetype seq = idents.indexOf(wpt);
            const QStringList latLon = position.split(' ', Qt::SkipEmptyParts);
            if (seq < 1 || latLon.size() != 2)
                continue;
            const Offset o =
                OffsetFrom(points[seq - 1], points[seq], Local(latLon[0].toDouble(), latLon[1].toDouble()));
            const double before =
                std::hypot(points[seq].x - points[seq - 1].x, points[seq].y - points[seq - 1].y) - o.along;
            std::printf(
                "the server sequenced %s at %s: %.3f NM before it along the leg, %.3f NM off it, %s NM from "
                "it\n",
                qPrintable(wpt), qPrintable(lines[i].left(23)), before, o.across, qPrintable(dx));
        }
    }
    std::vector<Figure> figures = {
        {"NM off 0.8 beside the first leg when LNAV pressed", std::fabs(pressedOff - 0.8), 0.1},
        {"deg off 30 toward the leg when LNAV pressed", std::fabs(pressedTrackOff - 30), 5},
        {"LNAV engaged (0 = yes)", lnav ? 0.0 : 1.0, 0},
        {"s from LNAV pressed to within 0.3 NM of the first leg", onLegAfter < 0 ? 1e9 : onLegAfter, 60},
        {"the route flown to 2 NM past FEVRI (0 = yes)", done >= 0 ? 0.0 : 1.0, 0},
        {"NM off the route at most after the first turn-on", worst, 0.6},
        {"ft altitude off in the route", altitudeOff, 200}};
    static const char* const kLegs[] = {"",
                                        "NM RMS off the leg to FIVEP",
                                        "NM RMS off the leg to VPPAC",
                                        "NM RMS off the leg to VIKYU",
                                        "NM RMS off the leg to FEVRI",
                                        "NM RMS off the leg to KOAK"};
    for (qsizetype leg = first; leg < static_cast<qsizetype>(points.size()) && leg - first + 1 < 6; ++leg)
        if (counts[leg] > 0)
            figures.push_back({kLegs[leg - first + 1], std::sqrt(sumSquares[leg] / counts[leg]), 0.3});
    static const char* const kLeads[] = {
        "NM before FIVEP when sequenced (limit: the turn's lead)", "NM past FIVEP when sequenced",
        "NM before VPPAC when sequenced (limit: the turn's lead)", "NM past VPPAC when sequenced",
        "NM before VIKYU when sequenced (limit: the turn's lead)", "NM past VIKYU when sequenced",
        "NM before FEVRI when sequenced (limit: the turn's lead)", "NM past FEVRI when sequenced"};
    for (size_t i = 0; i < sequenced.size() && i < 8; ++i) {
        sequenced[i].what = kLeads[i];
        figures.push_back(sequenced[i]);
    }
    if (sequenced.size() < 8)
        figures.push_back({"waypoints left unsequenced", 4 - sequenced.size() / 2.0, 0});
    (void)worstFirst;
    return figures;
}

// A point `nm` from (lat, lon) on the true course `course`, flat: the
// route spans 40 NM, where the flat earth is within feet of the sphere.
std::pair<double, double> Moved(double lat, double lon, double course, double nm)
{
    const double c = course * M_PI / 180;
    return {lat + nm * std::cos(c) / 60, lon + nm * std::sin(c) / 60 / std::cos(lat * M_PI / 180)};
}

// The route as the FMS master writes its EXEC and PROF: each point with the
// course and length of the leg that arrives there and the great-circle
// vertex of the leg that leaves it (radians, as the record keeps it).
std::vector<RouteRecord> RouteRecords(const std::vector<std::pair<QString, std::pair<double, double>>>& points)
{
    constexpr double k = M_PI / 180;
    std::vector<RouteRecord> records;
    for (size_t i = 0; i < points.size(); ++i) {
        const auto [lat, lon] = points[i].second;
        RouteRecord r;
        r.SetIdent(points[i].first);
        r.Type = QStringLiteral("WPT");
        r.Lat = static_cast<float>(lat);
        r.Lon = static_cast<float>(lon);
        if (i > 0) {
            const auto [qlat, qlon] = points[i - 1].second;
            const double y = std::sin((qlon - lon) * k) * std::cos(qlat * k);
            const double x = std::cos(lat * k) * std::sin(qlat * k) -
                             std::sin(lat * k) * std::cos(qlat * k) * std::cos((qlon - lon) * k);
            r.CrsIn = static_cast<float>(std::fmod(std::atan2(y, x) / k + 180 + 360, 360.0));
            const double a = std::pow(std::sin((lat - qlat) * k / 2), 2) +
                             std::cos(lat * k) * std::cos(qlat * k) * std::pow(std::sin((lon - qlon) * k / 2), 2);
            r.DxInt = static_cast<float>(2 * std::asin(std::sqrt(a)) / k * 60);
        }
        if (i + 1 < points.size()) {
            const auto [nlat, nlon] = points[i + 1].second;
            const double ta = std::tan(lat * k), tb = std::tan(nlat * k);
            const double ca = std::cos(lon * k), sa = std::sin(lon * k);
            const double cb = std::cos(nlon * k), sb = std::sin(nlon * k);
            const double det = ca * sb - sa * cb;
            const double va = (ta * sb - tb * sa) / det, vb = (ca * tb - cb * ta) / det;
            r.VertexLat = static_cast<float>(std::atan(std::hypot(va, vb)));
            r.VertexLon = static_cast<float>(std::atan2(vb, va));
        } else if (!records.empty()) {
            r.VertexLat = records.back().VertexLat;
            r.VertexLon = records.back().VertexLon;
        }
        records.push_back(r);
    }
    return records;
}

// LNAV along a route with a 60 degree turn to the right at ALPHA, ahead on
// the aircraft's own track (the jet's 12 NM), as the in-process card flies it: the test
// is the FMS master, writes EXEC and PROF to its share and presses EXEC,
// and executes the rest of its route again at the sequencing. Within
// 0.1 NM of the new leg from the roll-out on and 40 s after, from
// FlightGear's own position.
std::vector<Figure> LnavCourseChange(JetCard& c)
{
    c.Engage();
    c.Fly(10, [](const Sample&) {});
    const std::vector<double> now =
        c.props.Numbers({"/position/latitude-deg", "/position/longitude-deg", "/orientation/track-magnetic-deg",
                         "/environment/magnetic-variation-deg"});
    const double course1 = std::fmod(now[2] + now[3] + 360, 360), course2 = std::fmod(course1 + 60, 360);
    const double newTrack = now[2] + 60;
    // The jet's lengths, in proportion to the aircraft's corner.
    const double scale = c.af.corner / 12;
    const auto dep = Moved(now[0], now[1], course1, -3 * scale);
    const auto alpha = Moved(now[0], now[1], course1, 12 * scale);
    const auto bravo = Moved(alpha.first, alpha.second, course2, 25 * scale);
    const auto charlie = Moved(bravo.first, bravo.second, course2, 25 * scale);
    const std::vector<std::pair<QString, std::pair<double, double>>> route = {
        {"DEP", dep}, {"ALPHA", alpha}, {"BRAVO", bravo}, {"CHARL", charlie}};
    const QString fms = c.site.File("master/FMS");
    const auto execute = [&](size_t from) {
        const std::vector<std::pair<QString, std::pair<double, double>>> rest(route.begin() + static_cast<long>(from),
                                                                              route.end());
        const std::vector<RouteRecord> records = RouteRecords(rest);
        QString error;
        const bool written = ExecFile::WritePair(fms + "/EXEC", records, fms + "/PROF", records, error);
        c.Send(Item::Push(ButtonCode::FmsExecute));
        return written;
    };
    if (!execute(0))
        return {{"EXEC and PROF written (0 = yes)", 1, 0}};
    const QString active = fms + "/ACTIVE";
    QElapsedTimer taken;
    taken.start();
    while (FmsLineFile::ReadFirstItem(active) != "ALPHA" && taken.elapsed() < 60000)
        c.Fly(1, [](const Sample&) {});
    if (FmsLineFile::ReadFirstItem(active) != "ALPHA") {
        std::printf("server log:\n%s\n", qPrintable(c.site.ServerLog().NewLines().join('\n')));
        return {{"the route was taken by the server (0 = yes)", 1, 0}};
    }
    c.Send(Item::Push(ButtonCode::McpLnav));
    const auto local = [&](double lat, double lon) {
        return Nm{(lon - alpha.second) * 60 * std::cos(alpha.first * M_PI / 180), (lat - alpha.first) * 60};
    };
    const Nm a = local(dep.first, dep.second), b = local(alpha.first, alpha.second),
             n = local(bravo.first, bravo.second);
    double turnStart = 0, firstLeg = 0, inside = 0, outside = 0, late = 0, turned = -1, altitudeOff = 0;
    bool lnav = false, reExecuted = false;
    const bool flown = c.Fly(c.af.lnavFlight, [&](const Sample& s) {
        lnav = lnav || s.rollMode == "LNAV";
        const Nm p = local(s.lat, s.lon);
        const Offset leg1 = OffsetFrom(a, b, p), leg2 = OffsetFrom(b, n, p);
        const double length1 = std::hypot(b.x - a.x, b.y - a.y);
        if (turnStart == 0 && std::fabs(s.bank) > 5 && leg1.along > 5 * scale)
            turnStart = length1 - leg1.along;
        if (turnStart == 0 && leg1.along > 5 * scale)
            firstLeg = std::max(firstLeg, std::fabs(leg1.across));
        // The master executes the rest of its route once BRAVO is active.
        if (!reExecuted && FmsLineFile::ReadFirstItem(active) == "BRAVO") {
            reExecuted = true;
            execute(1);
        }
        // On the new leg: its course within 5 degrees.
        if (turned < 0 && leg2.along > 0 && std::fabs(HeadingOff(s.track, newTrack)) < 5)
            turned = s.time;
        if (turned >= 0 && leg2.along > 0) {
            inside = std::max(inside, leg2.across);
            outside = std::max(outside, -leg2.across);
            if (s.time - turned > 40)
                late = std::max(late, std::fabs(leg2.across));
        }
        altitudeOff = std::max(altitudeOff, std::fabs(s.altitude - c.held));
    });
    return {{"LNAV engaged (0 = yes)", lnav ? 0.0 : 1.0, 0},
            {"NM turn begins before the corner (shown, not judged)", turnStart, 1e9},
            {"NM off the first leg before the turn", firstLeg, 0.1},
            {"turned onto the new leg (0 = yes)", turned < 0 || !flown ? 1.0 : 0.0, 0},
            {"NM inside the new leg after the turn", inside, 0.1},
            {"NM outside the new leg after the turn", outside, 0.1},
            {"NM off the new leg 40 s after the turn and later", late, 0.1},
            {"ft altitude off in the route (shown, not judged)", altitudeOff, 1e9}};
}

// The flight phases by the names the cockpits show them.
QString PhaseName(int phase)
{
    static const char* const kNames[] = {"INIT",       "PREFLIGHT", "TAKEOFF",  "CLIMB",   "CRUISE",
                                         "PREDESCENT", "DESCENT",   "APPROACH", "COMPLETE"};
    return phase >= 0 && phase < 9 ? QString::fromLatin1(kNames[phase]) : QStringLiteral("?%1").arg(phase);
}

// A route flown as an airliner flies it: CMD A, LNAV and VNAV engaged at
// 10,000 ft on a route of five legs ahead on the jet's own track, its
// cruise at 13,000 ft (the performance row of the master's exchange
// database), the top of descent at CHARL, 10,000 ft planned from DELTA on.
// The test is the FMS master: it writes EXEC and PROF (the route with the
// top of descent in the profile) and the performance row, presses EXEC,
// and executes the rest of the route again whenever the server sequences a
// waypoint, as the master's FMS does; with CRUISE shown it dials the MCP
// altitude down to the descent's, as the crew does. From FlightGear's own
// position and altitude: the climb to cruise, the phases the records show
// (CLIMB, CRUISE, DESCENT in that order), where the descent begins against
// the top of descent, every waypoint's planned altitude at its sequencing
// within 150 ft, every waypoint sequenced.
std::vector<Figure> VnavRoute(JetCard& c)
{
    c.Engage();
    c.Fly(10, [](const Sample&) {});
    constexpr double kCruise = 13000, kBottom = 10000;
    const QString fms = c.site.File("master/FMS");
    // The performance row: cruise at FL130, 250 kt, the 737-JSB's climb N1.
    {
        QFile empty(DataPath("Vantrel/FMS/db/empty.sql"));
        QFile sql(c.site.File("perf.sql"));
        if (!empty.open(QIODevice::ReadOnly) || !sql.open(QIODevice::WriteOnly))
            return {{"the performance row was written (0 = yes)", 1, 0}};
        sql.write(empty.readAll() +
                  "\nINSERT INTO PerfData (ClimbN1, MaxCruiseAlt, CruiseAlt, TakeoffN1, FMCspeed, ClimbMach, "
                  "DescentMach) VALUES (90, 370, 130, 95, 250, 0.78, 0.78);\n");
        sql.close();
        QDir().mkpath(fms + "/db");
        QFile::remove(fms + "/db/temp.mdb");
        Program mkdb;
        if (!mkdb.Start(KX_MKDB, {sql.fileName(), fms + "/db/temp.mdb"}) || mkdb.WaitForEnd(60000) != 0)
            return {{"the performance row was written (0 = yes)", 1, 0}};
    }
    const std::vector<double> now =
        c.props.Numbers({"/position/latitude-deg", "/position/longitude-deg", "/orientation/track-magnetic-deg",
                         "/environment/magnetic-variation-deg"});
    const double course = std::fmod(now[2] + now[3] + 360, 360);
    // DEP behind, then ALPHA 18 NM ahead (the climb's 3,000 ft take some
    // 8 NM), a turn of 30 degrees right at ALPHA and left at BRAVO, CHARL
    // straight on to DELTA (the top of descent at CHARL, 3,000 ft down in
    // 22 NM), 30 degrees right at DELTA to ECHO.
    struct Point {
        QString ident;
        std::pair<double, double> at;
        int alt;
    };
    std::vector<Point> route;
    route.push_back({"DEP", Moved(now[0], now[1], course, -3), 10000});
    route.push_back({"ALPHA", Moved(now[0], now[1], course, 18), static_cast<int>(kCruise)});
    double heading = course;
    const auto next = [&](const QString& ident, double turn, double nm, double alt) {
        const Point& last = route.back();
        heading = std::fmod(heading + turn + 360, 360);
        route.push_back({ident, Moved(last.at.first, last.at.second, heading, nm), static_cast<int>(alt)});
    };
    next("BRAVO", 30, 15, kCruise);
    next("CHARL", -30, 15, kCruise);
    next("DELTA", 0, 22, kBottom);
    next("ECHO", 30, 12, kBottom);
    const size_t topOfDescent = 3;  // CHARL
    const auto execute = [&](size_t from) {
        std::vector<std::pair<QString, std::pair<double, double>>> rest;
        for (size_t i = from; i < route.size(); ++i)
            rest.push_back({route[i].ident, route[i].at});
        std::vector<RouteRecord> records = RouteRecords(rest);
        for (size_t i = 0; i < records.size(); ++i)
            records[i].Alt = route[from + i].alt;
        std::vector<RouteRecord> profile = records;
        if (from <= topOfDescent) {
            RouteRecord td = records[topOfDescent - from];
            td.SetIdent(QStringLiteral("T/D"));
            td.Type = QStringLiteral("PRF");
            td.DxInt = 0;
            profile.insert(profile.begin() + static_cast<long>(topOfDescent - from) + 1, td);
        }
        QString error;
        const bool written = ExecFile::WritePair(fms + "/EXEC", records, fms + "/PROF", profile, error);
        c.Send("P 218 0 ");
        return written;
    };
    // The MCP altitude at the cruise's, as the crew sets it before VNAV.
    c.Send("A 81 " + QByteArray::number(kCruise, 'f', 0) + " ");
    if (!execute(0))
        return {{"EXEC and PROF written (0 = yes)", 1, 0}};
    const QString active = fms + "/ACTIVE";
    QElapsedTimer taken;
    taken.start();
    while (FmsLineFile::ReadFirstItem(active) != "ALPHA" && taken.elapsed() < 60000)
        c.Fly(1, [](const Sample&) {});
    if (FmsLineFile::ReadFirstItem(active) != "ALPHA")
        return {{"the route was taken by the server (0 = yes)", 1, 0}};
    c.phasesShown.clear();
    c.Send("P 169 0 ");
    // VNAV: the switch flips it, and its press may be lost on its way.
    for (int press = 0; press < 4 && c.pitchMode != "VNAV_SPD"; ++press) {
        c.Send("P 168 0 ");
        c.RecordsUntil([&] { return c.pitchMode == "VNAV_SPD"; }, 10000);
    }
    const bool vnavEngaged = c.pitchMode == "VNAV_SPD";
    const auto local = [&](double lat, double lon) {
        const auto& o = route[0].at;
        return Nm{(lon - o.second) * 60 * std::cos(o.first * M_PI / 180), (lat - o.first) * 60};
    };
    std::vector<Nm> points;
    for (const Point& p : route)
        points.push_back(local(p.at.first, p.at.second));
    size_t to = 1;
    bool lnav = false, dialled = false, cruiseReached = false;
    double highest = 0, descentAt = std::nan(""), descentOffLeg = 0, cruiseOff = 0, belowSince = 0;
    bool descended = false;
    Offset lastAtCruise{};
    double lastAtCruiseTime = -1;
    int lastAtCruisePhase = 0;
    std::vector<Figure> constraints;
    QString said;
    const bool flown = c.Fly(
        1500,
        [&](const Sample& s) {
            lnav = lnav || s.rollMode == "LNAV";
            highest = std::max(highest, s.altitude);
            const Nm p = local(s.lat, s.lon);
            const QString activeNow = FmsLineFile::ReadFirstItem(active);
            if (to + 1 < route.size() && activeNow == route[to + 1].ident) {
                const double off = s.altitude - route[to].alt;
                said += QStringLiteral("%1 s: %2 sequenced at %3 ft (planned %4), phase %5, %6 %7\n")
                            .arg(s.time, 0, 'f', 0)
                            .arg(route[to].ident)
                            .arg(s.altitude, 0, 'f', 0)
                            .arg(route[to].alt)
                            .arg(PhaseName(c.phase), s.pitchMode, s.atMode);
                constraints.push_back({"", std::fabs(off), 150});
                if (c.streamed)
                    std::printf("%s", qPrintable(said.section('\n', -2)));
                ++to;
                execute(to - 1);
            }
            // CRUISE shown, and then level at the cruise altitude: the MCP
            // altitude dialled down for the descent.
            if (!cruiseReached && c.phase == 4)
                cruiseReached = true;
            if (cruiseReached && !dialled && std::fabs(s.altitude - kCruise) < 100 && std::fabs(s.vs * 60) < 300) {
                dialled = true;
                c.Send("A 81 " + QByteArray::number(kBottom, 'f', 0) + " ");
            }
            // Off the cruise: every sample's feet from the level-off at the
            // cruise (CRUISE is shown from 500 ft below it, in the capture)
            // up to the last one at the cruise before the descent, those
            // below it counted once it is back (the descent's own are no
            // cruise flown off its altitude).
            if (dialled && !descended) {
                belowSince = std::max(belowSince, std::fabs(s.altitude - kCruise));
                if (s.altitude >= kCruise - 100) {
                    cruiseOff = std::max(cruiseOff, belowSince);
                    belowSince = 0;
                }
            }
            // The descent begins where the aircraft leaves the cruise for
            // good: its last sample within 100 ft of the cruise before it
            // comes down to the descent's altitude. A swing below the cruise
            // that climbs back is no descent (its feet are judged as off the
            // cruise); where, along CHARL's next leg (negative before CHARL),
            // and the phase the server showed there.
            if (cruiseReached && !descended) {
                if (s.altitude >= kCruise - 100) {
                    lastAtCruise = OffsetFrom(points[topOfDescent], points[topOfDescent + 1], p);
                    lastAtCruiseTime = s.time;
                    lastAtCruisePhase = c.phase;
                } else if (s.altitude < kBottom + 200 && lastAtCruiseTime >= 0) {
                    descended = true;
                    descentAt = lastAtCruise.along;
                    descentOffLeg = lastAtCruise.across;
                    said += QStringLiteral("%1 s: the descent began %2 NM after the top of descent, phase %3\n")
                                .arg(lastAtCruiseTime, 0, 'f', 0)
                                .arg(descentAt, 0, 'f', 2)
                                .arg(PhaseName(lastAtCruisePhase));
                }
            }
        },
        [&] { return to + 1 >= route.size(); });
    std::printf("%s", qPrintable(said));
    QStringList shown;
    for (int p : c.phasesShown)
        shown << PhaseName(p);
    std::printf("phases shown: %s\n", qPrintable(shown.join(" > ")));
    // CLIMB, CRUISE and DESCENT in that order among the phases shown.
    const auto order = [&] {
        const std::vector<int> wanted = {3, 4, 6};
        size_t i = 0;
        for (int p : c.phasesShown)
            if (i < wanted.size() && p == wanted[i])
                ++i;
        return i == wanted.size();
    }();
    std::vector<Figure> figures = {
        {"LNAV engaged (0 = yes)", lnav ? 0.0 : 1.0, 0},
        {"VNAV engaged (0 = yes)", vnavEngaged ? 0.0 : 1.0, 0},
        {"ft above the cruise altitude at most", highest - kCruise, 150},
        {"CLIMB, CRUISE, DESCENT shown in that order (0 = yes)", order ? 0.0 : 1.0, 0},
        {"ft off the cruise altitude in cruise", cruiseReached ? cruiseOff : 1e9, 150},
        {"NM before the top of descent the descent began", std::isnan(descentAt) ? 1e9 : -descentAt, 0.5},
        {"NM after the top of descent the descent began", std::isnan(descentAt) ? 1e9 : descentAt, 2},
        {"NM off the route where the descent began (shown, not judged)", std::fabs(descentOffLeg), 1e9},
        {"the phase shown where the descent began PREDESCENT or DESCENT (0 = yes)",
         descended && (lastAtCruisePhase == 5 || lastAtCruisePhase == 6) ? 0.0 : 1.0, 0},
        {"waypoints left unsequenced", static_cast<double>(route.size() - 1 - to), 0},
        {"the route flown (0 = yes)", flown ? 0.0 : 1.0, 0}};
    static const char* const kAt[] = {"ft off the planned altitude at ALPHA", "ft off the planned altitude at BRAVO",
                                      "ft off the planned altitude at CHARL", "ft off the planned altitude at DELTA"};
    for (size_t i = 0; i < constraints.size() && i < 4; ++i) {
        constraints[i].what = kAt[i];
        figures.push_back(constraints[i]);
    }
    return figures;
}

// The tuning's recipe (docs/tuning.md), flown: what an aircraft's tuning
// takes from the aircraft itself, measured in FlightGear, written as the
// keys of an [ApConfig] section and compared with the shipped tuning.
// - SpeedTrim: JSBSim's own trim level at the cruise speed and 30 kt above;
//   the elevator trim's change per knot, in the interface's units (16383 for
//   FlightGear's 1, nose up positive).
// - BankTrim: the trim at the cruise speed and at the speed whose level
//   flight asks the lift of a 25 degree turn at the cruise speed (the speed
//   times the square root of cos 25, 238 kt at 250): the trim's change per
//   unit of load factor (1 / cos 25 - 1).
// - ThrustTrim: the trim at the cruise speed level and climbing at 1
//   degree: its change per percent of the throttle the climb takes more.
// - N1ToThr0..2: every engine's N1 at the trim's throttle and, settled, at
//   a throttle 0.35 further up: the straight line from N1 back to the
//   throttle in percent.
// - SpoolTime: the same step's seconds from the throttle to 63 % of the
//   way to the new N1, to the half second.
// - RollTime: HDG SEL 90 degrees under the server's autopilot: the seconds
//   from the new heading to the turn's 25 degrees of bank (within a degree),
//   rounded to the second.
// No key is chosen by hand; every other key stays as the shipped tuning has
// it. The recipe's own keys land in the card's folder as <aircraft>.acf.
std::vector<Figure> Recipe(JetCard& c)
{
    // The trim and the engines' mean throttle (percent) JSBSim's trim gives
    // at a speed and a flight path angle.
    const auto trimWithThrottleAt = [&](double speed, double gamma) {
        const QStringList answer = c.props.Run(c.TrimBatch(speed, gamma));
        bool ok = answer.size() == 2 + c.af.engines;
        double trim = ok ? answer[0].toDouble(&ok) : 0;
        bool ok2 = false;
        trim += ok ? answer[1].toDouble(&ok2) : 0;
        double throttle = 0;
        for (int e = 0; ok && ok2 && e < c.af.engines; ++e)
            throttle += answer[2 + e].toDouble(&ok) * 100 / c.af.engines;
        return ok && ok2 ? std::pair{trim, throttle} : std::pair{std::nan(""), std::nan("")};
    };
    const auto trimAt = [&](double speed) { return trimWithThrottleAt(speed, 0).first; };
    const double loadFactor = 1 / std::cos(25 * M_PI / 180) - 1;
    const double turnSpeed = c.af.speed * std::sqrt(std::cos(25 * M_PI / 180));
    const double cruise = trimAt(c.af.speed), fast = trimAt(c.af.speed + 30), turning = trimAt(turnSpeed);
    // FlightGear's elevator trim counts nose down as positive, the
    // interface's nose up.
    const double speedTrim = (fast - cruise) * 16383 / 30;
    const double bankTrim = (cruise - turning) * 16383 / loadFactor;
    std::printf("JSBSim's trims: %.4f at %.0f kt, %.4f at %.0f kt, %.4f at %.1f kt\n", cruise, c.af.speed, fast,
                c.af.speed + 30, turning, turnSpeed);
    // ThrustTrim: at the cruise speed level and climbing at 1 degree, the
    // trim's change per percent of the throttle that climb takes.
    const auto [level, levelThrottle] = trimWithThrottleAt(c.af.speed, 0);
    const auto [climbing, climbThrottle] = trimWithThrottleAt(c.af.speed, 1);
    const double thrustTrim = (climbing - level) * 16383 / (climbThrottle - levelThrottle);
    std::printf("JSBSim's trims at %.0f kt: %.4f level at %.2f %% throttle, %.4f climbing 1 degree at %.2f %%\n",
                c.af.speed, level, levelThrottle, climbing, climbThrottle);

    // The engines' N1 against the throttle: at the trim, then settled 0.35
    // further up (N1 within 0.1 % over 5 s).
    c.Trim();
    const auto engines = [&](const QString& what, const QString& leaf) {
        QStringList paths;
        for (int e = 0; e < c.af.engines; ++e)
            paths << JetCard::EngineProperty(what, e) + leaf;
        return c.props.Numbers(paths);
    };
    const auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v)
            sum += x;
        return v.empty() ? std::nan("") : sum / static_cast<double>(v.size());
    };
    const double throttleLow = mean(engines("/controls/engines/engine", "/throttle")) * 100;
    const std::vector<double> n1Each = engines("/engines/engine", "/n1");
    const double n1Low = mean(n1Each);
    QStringList up;
    for (int e = 0; e < c.af.engines; ++e)
        up << "set " + JetCard::EngineProperty("/controls/engines/engine", e) + "/throttle " +
                  QString::number(throttleLow / 100 + 0.35, 'f', 4);
    const double stepped = c.props.Number("/sim/time/elapsed-sec");
    c.props.Run(up);
    // N1 against FlightGear's time, every half second, until it stands.
    std::vector<std::pair<double, double>> spool;
    double n1High = std::nan(""), last = -1, settledFor = 0;
    for (int i = 0; i < 120 && settledFor < 5; ++i) {
        c.Fly(0.5, [](const Sample&) {});
        const double at = c.props.Number("/sim/time/elapsed-sec");
        n1High = mean(engines("/engines/engine", "/n1"));
        spool.push_back({at - stepped, n1High});
        settledFor = std::fabs(n1High - last) < 0.05 ? settledFor + 0.5 : 0;
        last = n1High;
    }
    // SpoolTime: the seconds to 63 % of the way, between the samples.
    double spoolTime = std::nan("");
    const double mark = n1Low + 0.63 * (n1High - n1Low);
    for (size_t i = 0; i < spool.size() && std::isnan(spoolTime); ++i)
        if (spool[i].second >= mark) {
            const auto before = i > 0 ? spool[i - 1] : std::pair<double, double>{0, n1Low};
            spoolTime = before.first +
                        (mark - before.second) / (spool[i].second - before.second) * (spool[i].first - before.first);
        }
    const double throttleHigh = throttleLow + 35;
    const double slope = (n1High - n1Low) / (throttleHigh - throttleLow);  // N1 per throttle percent
    const double n1ToThr1 = 1 / slope, n1ToThr2 = -(n1Low - slope * throttleLow) / slope;
    std::printf("N1 %.2f at %.1f %% throttle (each engine: %.2f ... %.2f), %.2f at %.1f %%\n", n1Low, throttleLow,
                *std::min_element(n1Each.begin(), n1Each.end()), *std::max_element(n1Each.begin(), n1Each.end()),
                n1High, throttleHigh);
    std::printf("spool-up: %.1f s to 63 %% of the way (N1 %.2f)\n", spoolTime, mark);

    // The roll-in under the server's autopilot, from the trim again.
    c.Trim();
    c.Engage();
    c.Fly(20, [](const Sample&) {});
    c.Send("A 82 " + QByteArray::number(std::fmod(c.heading + 90, 360), 'f', 0) + " ");
    double rolled = -1;
    c.Fly(
        60,
        [&](const Sample& s) {
            if (rolled < 0 && std::fabs(s.bank) >= 24)
                rolled = s.time;
        },
        [&] { return rolled >= 0; });
    const double rollTime = rolled < 0 ? std::nan("") : std::round(rolled);

    // The recipe's keys, as a tuning holds them.
    const QString made = QStringLiteral(KX_FG_HOME_DEFAULT) + "-card/" + QString::fromLatin1(c.af.acf) + ".acf";
    const QString keys = QStringLiteral(
                             "[ApConfig]\r\nSpeedTrim=%1\r\nBankTrim=%2\r\nRollTime=%3\r\nN1ToThr0=0\r\n"
                             "N1ToThr1=%4\r\nN1ToThr2=%5\r\nSpoolTime=%6\r\nThrustTrim=%7\r\n")
                             .arg(std::round(speedTrim))
                             .arg(std::round(bankTrim / 10) * 10)
                             .arg(rollTime)
                             .arg(n1ToThr1, 0, 'g', 8)
                             .arg(n1ToThr2, 0, 'g', 8)
                             .arg(std::round(spoolTime * 2) / 2)
                             .arg(std::round(thrustTrim));
    QFile out(made);
    const bool written = out.open(QIODevice::WriteOnly) && out.write(keys.toLatin1()) == keys.size();
    out.close();
    std::printf("the recipe's keys for %s (in %s):\n%s", c.af.name, qPrintable(made), qPrintable(keys));

    // The shipped tuning against the recipe's.
    const QString shipped =
        DataPath("Vantrel/FMS/acft/" + QString::fromLatin1(c.af.acf) + "/" + QString::fromLatin1(c.af.acf) + ".acf");
    const auto key = [&](const char* name) {
        QFile f(shipped);
        if (!f.open(QIODevice::ReadOnly))
            return std::nan("");
        bool inSection = false;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QByteArray line = raw.trimmed();
            if (line.startsWith('['))
                inSection = line == "[ApConfig]";
            else if (inSection && line.startsWith(QByteArray(name) + "="))
                return line.mid(static_cast<qsizetype>(std::strlen(name)) + 1).toDouble();
        }
        return std::nan("");
    };
    const auto off = [](double measured, double kept) {
        return std::isnan(measured) || std::isnan(kept) ? 1e9 : std::fabs(measured - kept);
    };
    const double n1At = 70;  // an N1 of cruise and climb: the throttle both lines give it
    return {{"recipe's keys written (0 = yes)", written ? 0.0 : 1.0, 0},
            {"SpeedTrim off the shipped tuning's", off(speedTrim, key("SpeedTrim")), 0.15 * key("SpeedTrim")},
            {"BankTrim off the shipped tuning's", off(bankTrim, key("BankTrim")), 0.15 * key("BankTrim")},
            {"ThrustTrim off the shipped tuning's", off(thrustTrim, key("ThrustTrim")), 0.15 * key("ThrustTrim")},
            {"s RollTime off the shipped tuning's", off(rollTime, key("RollTime")), 2},
            {"s SpoolTime off the shipped tuning's", off(spoolTime, key("SpoolTime")), 1},
            {"% throttle for 70 % N1 off the shipped tuning's",
             off(n1ToThr1 * n1At + n1ToThr2, key("N1ToThr1") * n1At + key("N1ToThr2")), 2}};
}

// The figures the server's laws and the aircraft's tuning do not reach in
// FlightGear yet, by aircraft and row: each still flies, prints what it
// reached and its limit, and is not counted; every other figure is. None
// is open now.
// An ILS of FlightGear's scenery: KSFO's 28R (IGWQ, 111.70) and 28L (ISFO,
// 109.55), their glideslope antennas and inbound courses from FlightGear's
// own navigation data.
struct Ils {
    const char* frequency;
    double lat, lon, course;  // course inbound, true
};
const Ils k28R = {"111.70", 37.613956, -122.361114, 297.903};
const Ils k28L = {"109.55", 37.613922, -122.361136, 297.932};

// The approach as a pilot flies it: the jet put `out` NM from the runway on
// its extended centre line and `off` NM right of it, on a 30 degree
// intercept at 3,000 ft, with the approach's flaps and the gear down, trimmed
// at the approach speed by JSBSim's own trim; CMD A, ALT HOLD, HDG SEL and the
// speed; NAV1 tuned and the MCP course set from the cockpit, APP pressed once
// NAV1 has the localizer; then flown down the glide path to 400 ft. FlightGear's
// own needles judge it: a dot of the glideslope is half its full scale. The
// 737 flies flaps 30 (the seventh of its eight steps) at 145 kt; the B747
// flaps 15 at 150 kt (level at 4.7 degrees of pitch): by its lift tables its
// flaps 30 lift so much that level flight at 150 kt takes the nose some 5
// degrees down, and JSBSim's trim found none at 170 kt.
std::vector<Figure> Approach(JetCard& c, const Ils& ils, double out, double off, double lowest = 400)
{
    const double kDeg = 3.14159265358979 / 180, altitude = 3000;
    const double speed = c.af.approachSpeed, flaps = c.af.approachFlaps;
    const double back = (ils.course + 180) * kDeg, right = (ils.course + 90) * kDeg;
    const double lat = ils.lat + (out * std::cos(back) + off * std::cos(right)) / 60;
    const double lon = ils.lon + (out * std::sin(back) + off * std::sin(right)) / 60 / std::cos(ils.lat * kDeg);
    c.props.Run({"set /controls/flight/flaps " + QString::number(flaps), "set /controls/gear/gear-down true"});
    EXPECT_TRUE(WaitFor(
        [&] {
            const std::vector<double> v =
                c.props.Numbers({"/surface-positions/flap-pos-norm", "/gear/gear/position-norm"});
            return std::fabs(v[0] - flaps) < 0.01 && v[1] == 1;
        },
        120000))
        << "flaps and gear";
    QStringList trim = {"set /fdm/jsbsim/ic/lat-geod-deg " + QString::number(lat, 'f', 6),
                        "set /fdm/jsbsim/ic/long-gc-deg " + QString::number(lon, 'f', 6),
                        "set /fdm/jsbsim/ic/psi-true-deg " + QString::number(ils.course - 30, 'f', 1),
                        "set /fdm/jsbsim/ic/vc-kts " + QString::number(speed),
                        "set /fdm/jsbsim/ic/h-sl-ft " + QString::number(altitude),
                        "set /fdm/jsbsim/ic/gamma-deg 0",
                        "set /fdm/jsbsim/simulation/do_simple_trim 1",
                        "get /fdm/jsbsim/fcs/pitch-trim-cmd-norm",
                        "get /fdm/jsbsim/fcs/elevator-cmd-norm"};
    for (int e = 0; e < c.af.engines; ++e)
        trim << "get " + (e == 0 ? QString("/fdm/jsbsim/fcs/throttle-cmd-norm")
                                 : "/fdm/jsbsim/fcs/throttle-cmd-norm[" + QString::number(e) + "]");
    for (int pass = 0; pass < 2; ++pass) {
        // A busy FlightGear may answer a trim late: asked again.
        QStringList got = c.props.Run(trim);
        for (int again = 0; again < 3 && got.size() != 2 + c.af.engines; ++again)
            got = c.props.Run(trim);
        std::printf("approach trim: %s\n", qPrintable(got.join(' ')));
        if (got.size() != 2 + c.af.engines)
            return {{"trimmed on the approach (0 = yes)", 1, 0}};
        QStringList controls = {
            "set /controls/flight/elevator-trim " + QString::number(got[0].toDouble() + got[1].toDouble(), 'g', 10),
            "set /controls/flight/elevator 0", "set /controls/flight/aileron 0"};
        for (int e = 0; e < c.af.engines; ++e)
            controls << "set /controls/engines/engine" + (e == 0 ? QString() : "[" + QString::number(e) + "]") +
                            "/throttle " + got[2 + e];
        c.props.Run(controls);
    }
    c.props.Run(trim);
    c.Fly(5, [](const Sample&) {});
    c.Engage(speed);
    c.Send(Item::Analog(AnalogCode::Nav1Frequency, ils.frequency) +
           Item::Analog(AnalogCode::McpCourse,
                        QString::number(std::round(ils.course - c.props.Number("/environment/magnetic-variation-deg")),
                                        'f', 0)));
    c.SpeedMode();
    const double armedAt = c.props.Number("/position/altitude-ft");
    EXPECT_TRUE(WaitFor(
        [&] {
            return c.props.Number("/instrumentation/nav/nav-loc") == 1 &&
                   c.props.Number("/instrumentation/nav/in-range") == 1;
        },
        60000))
        << "NAV1 has no localizer";
    c.RecordsUntil([&] { return (c.apFlags1 & 64) != 0; }, 1);
    for (int presses = 0; presses < 5 && (c.apFlags1 & 64) == 0; ++presses) {
        c.Send(Item::Push(ButtonCode::McpApproach));
        c.RecordsUntil([&] { return (c.apFlags1 & 64) != 0; }, 15000);
    }
    const bool armed = (c.apFlags1 & 64) != 0 && (c.apFlags1 & 4) != 0;
    double inBeam = -1, locCapture = -1, gsCapture = -1, armedOff = 0, lastLook = -1;
    double dots1000 = NAN, dots500 = NAN, speed1000 = NAN, speed500 = NAN, pitchLow = 90, pitchHigh = -90;
    QString pitchShown, rollShown;
    const QStringList looks = {"/instrumentation/nav/heading-needle-deflection-norm",
                               "/instrumentation/nav/gs-needle-deflection-norm", "/position/altitude-agl-ft"};
    double locNorm = 1, gsNorm = 0, agl = altitude, locAtCapture = 0;
    bool low = false, past = false;
    c.Fly(
        900,
        [&](const Sample& s) {
            // Past the glideslope's antenna the approach is over: a jet that
            // never captured it flew on at 3,000 ft over the hills west of
            // KSFO, 1,000 ft above them with the glideslope's needle at 0,
            // and was measured there as on the glide path.
            const double ahead = (ils.lat - s.lat) * std::cos(ils.course * kDeg) +
                                 (ils.lon - s.lon) * std::cos(ils.lat * kDeg) * std::sin(ils.course * kDeg);
            past = ahead <= 0;
            if (past)
                return;
            if (s.time - lastLook >= 1) {
                lastLook = s.time;
                const std::vector<double> v = c.props.Numbers(looks);
                if (!std::isnan(v[0]) && !std::isnan(v[1]) && !std::isnan(v[2])) {
                    locNorm = v[0];
                    gsNorm = v[1];
                    agl = v[2];
                }
            }
            if (inBeam < 0 && std::fabs(locNorm) < 0.95)
                inBeam = s.time;
            if (locCapture < 0 && s.rollMode == "VOR/LOC") {
                locCapture = s.time;
                locAtCapture = std::fabs(locNorm);
            }
            if (gsCapture < 0 && s.pitchMode == "G/S")
                gsCapture = s.time;
            if (gsCapture < 0)
                armedOff = std::max(armedOff, std::fabs(s.altitude - armedAt));
            else {
                pitchLow = std::min(pitchLow, s.pitch);
                pitchHigh = std::max(pitchHigh, s.pitch);
            }
            pitchShown = s.pitchMode;
            rollShown = s.rollMode;
            // FlightGear's glideslope needle is full scale at 0.7 degrees,
            // positive below the glide path: two dots. The glide path is
            // judged as it is flown, from the capture on.
            if (gsCapture < 0)
                return;
            if (std::isnan(dots1000) && agl < 1000) {
                dots1000 = gsNorm * 2;
                speed1000 = s.ias;
            }
            if (std::isnan(dots500) && agl < 500) {
                dots500 = gsNorm * 2;
                speed500 = s.ias;
            }
            low = agl < lowest;
        },
        [&] { return low || past; });
    std::printf(
        "approach: in the beam %.0f s, VOR/LOC %.0f s at %.2f of full scale, G/S %.0f s; %.0f ft off while armed; "
        "%.2f dots %.1f kt at 1000 ft, %.2f dots %.1f kt at 500 ft; pitch %.1f..%.1f; FMA %s %s\n",
        inBeam, locCapture, locAtCapture, gsCapture, armedOff, dots1000, speed1000, dots500, speed500, pitchLow,
        pitchHigh, qPrintable(rollShown), qPrintable(pitchShown));
    const auto or1e9 = [](double v) { return std::isnan(v) ? 1e9 : std::fabs(v); };
    return {{"APP armed (0 = yes)", armed ? 0.0 : 1.0, 0},
            // Captured on the roll-out: the needle still well off centre (the
            // capture near centre came 150 s after the needle's first move).
            {"localizer needle's way still to go at VOR/LOC, 1 - its share of full scale",
             locCapture < 0 ? 1e9 : 1 - locAtCapture, 0.75},
            {"G/S captured (0 = yes)", gsCapture < 0 ? 1.0 : 0.0, 0},
            {"ft off the altitude while the glideslope is armed", armedOff, 100},
            {"dots off the glide path at 1,000 ft", or1e9(dots1000), 1},
            {"dots off the glide path at 500 ft", or1e9(dots500), 1},
            {"kt off the speed at 1,000 ft", or1e9(speed1000 - speed), 5},
            {"kt off the speed at 500 ft", or1e9(speed500 - speed), 5},
            {"deg pitch on the glide path at most", gsCapture < 0 ? 1e9 : std::max(pitchHigh, -pitchLow), 10},
            {"reached the lowest height on the glide path (0 = yes)", low ? 0.0 : 1.0, 0}};
}
std::vector<Figure> Approach28R16Out(JetCard& c) { return Approach(c, k28R, 16, 2); }
// 28L from 14 NM: from 12 NM the glide path passes beneath before the jet
// is within the azimuth of FlightGear's glideslope (some 8 degrees either
// side of the course), and ALT HOLD above it captures nothing.
std::vector<Figure> Approach28L14Out(JetCard& c) { return Approach(c, k28L, 14, 2); }
// 28R from 12 NM, 1 NM off: from 2 NM off the 30 degree intercept is still
// 0.7 NM off the centre line, the localizer's needle on its stop, when the
// glide path passes beneath at 3,000 ft 9.4 NM out, and the glideslope is
// captured only inside the localizer's beam.
std::vector<Figure> Approach28R12Out(JetCard& c) { return Approach(c, k28R, 12, 1); }

// The go-around as a pilot flies it: the 28R approach from 16 NM with the
// flight director switched on at the MCP, flown down the glide path to
// 1,000 ft above the ground, and TO/GA pressed there with 3,000 ft still in
// the MCP's window; at a climb of 500 fpm the pilot takes the gear up and
// the flaps to 15 (the fifth of the 737's eight steps). From FlightGear's own figures: go-around thrust and a
// climb at once, TO/GA and N1 shown, no height lost to speak of, the speed
// never toward the stall nor past the flaps' limit, and 3,000 ft acquired
// and held.
std::vector<Figure> GoAround28R(JetCard& c)
{
    c.Send(Item::Push(ButtonCode::FlightDirectorLeft));
    std::vector<Figure> approach = Approach(c, k28R, 16, 2, 1000);
    std::vector<Figure> figures;
    for (const Figure& f : approach)
        if (QByteArray(f.what).contains("armed (0") || QByteArray(f.what).contains("captured (0") ||
            QByteArray(f.what).contains("1,000 ft") || QByteArray(f.what).contains("lowest height"))
            figures.push_back(f);
    const double pressedAt = c.props.Number("/position/altitude-ft");
    const double throttleBefore = c.props.Number("/controls/engines/engine/throttle") * 100;
    const double speed = c.af.approachSpeed;
    c.pitchModesShown.clear();
    c.Send(Item::Push(ButtonCode::McpToGa));
    double t0 = -1, lowest = pressedAt, slowest = 1e9, fastest = 0, pitchMost = -90, mostThrottle = 0;
    double toga = -1, n1 = -1, climbing = -1, held = -1, heldOff = 0, past = 0, blank = 0, last = -1;
    bool cleaned = false;
    double highestClimbed = 0, sankBack = 0;
    const bool flown = c.Fly(
        300,
        [&](const Sample& s) {
            if (t0 < 0)
                t0 = s.time;
            const double t = s.time - t0;
            lowest = std::min(lowest, s.altitude);
            // Once climbing, the go-around never gives height back before the
            // MCP altitude is held.
            if (climbing >= 0 && held < 0) {
                highestClimbed = std::max(highestClimbed, s.altitude);
                sankBack = std::max(sankBack, highestClimbed - s.altitude);
            }
            slowest = std::min(slowest, s.ias);
            fastest = std::max(fastest, s.ias);
            pitchMost = std::max(pitchMost, s.pitch);
            mostThrottle = std::max(mostThrottle, s.throttle1 * 100);
            if (toga < 0 && s.pitchMode == "TO/GA")
                toga = t;
            if (n1 < 0 && s.atMode == "N1")
                n1 = t;
            if (climbing < 0 && s.vs * 60 > 1000)
                climbing = t;
            if (!cleaned && s.vs * 60 > 500) {
                cleaned = true;
                c.props.Run({"set /controls/gear/gear-down false", "set /controls/flight/flaps 0.625"});
            }
            if (held < 0 && s.pitchMode == "ALT_HOLD")
                held = t;
            past = std::max(past, s.altitude - 3000);
            if (held >= 0 && t > held + 60)
                heldOff = std::max(heldOff, std::fabs(s.altitude - 3000));
            if (s.pitchMode == "_" && last >= 0)
                blank += s.time - last;
            last = s.time;
        },
        [&] { return held >= 0 && last > t0 + held + 90; });
    std::printf(
        "go-around from %.0f ft: pitch modes %s; TO/GA %.1f s, N1 %.1f s, 1,000 fpm %.1f s, ALT_HOLD %.0f s; "
        "throttle %.0f -> %.0f %%; %.0f..%.0f kt; pitch at most %.1f\n",
        pressedAt, qPrintable(c.pitchModesShown.join(" > ")), toga, n1, climbing, held, throttleBefore, mostThrottle,
        slowest, fastest, pitchMost);
    figures.push_back({"s from TO/GA pressed to TO/GA shown", toga < 0 ? 1e9 : toga, 5});
    figures.push_back({"s from TO/GA pressed to N1 shown", n1 < 0 ? 1e9 : n1, 5});
    figures.push_back(
        {"% of throttle short of 20 more than at the press", std::max(0.0, throttleBefore + 20 - mostThrottle), 0});
    // The nose comes up at about half a degree a second: 1,000 fpm 21 s
    // after the press, 98 ft lost, from 1,000 ft.
    figures.push_back({"s from the press to a climb of 1,000 fpm", climbing < 0 ? 1e9 : climbing, 25});
    figures.push_back({"ft lost below the height pressed at", pressedAt - lowest, 150});
    // The capture of 3,000 ft from 2,000 ft took the nose from 11 degrees to
    // 3.6 down, and the 737 sank 400 ft at 2,000 fpm before the level change
    // climbed again (three flights of five).
    figures.push_back({"ft sunk back once climbing, before ALT_HOLD", sankBack, 50});
    // Flaps 30 to flaps 15 on the way up: 10 kt below the approach speed is
    // the stall's margin gone, the flaps' 175 kt their limit.
    figures.push_back({"kt below the approach speed at the slowest", std::max(0.0, speed - slowest), 10});
    figures.push_back({"kt past 175 at the fastest", std::max(0.0, fastest - 175), 0});
    figures.push_back({"deg pitch at most", pitchMost, 20});
    figures.push_back({"ALT_HOLD at 3,000 ft (0 = yes)", held < 0 ? 1.0 : 0.0, 0});
    figures.push_back({"ft past 3,000 at most", past, 150});
    figures.push_back({"ft off 3,000 from a minute after ALT_HOLD", held < 0 ? 1e9 : heldOff, 100});
    figures.push_back({"s the record shows no pitch mode", blank, 0});
    figures.push_back({"FlightGear flew the row (0 = yes)", flown ? 0.0 : 1.0, 0});
    return figures;
}

bool Open(const QString& row, const QString& figure)
{
    static const QStringList whole = {};
    static const QStringList figures = {};
    return whole.contains(row) || figures.contains(row + ": " + figure);
}

// The machine's load average over 1, 5 and 15 minutes.
QString LoadAverage()
{
    QFile f("/proc/loadavg");
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readLine()).section(' ', 0, 2) : "unknown";
}

// FlightGear's seconds per wall-clock second from frame `from` on: over
// the whole stretch, and the slowest 10 s of wall-clock time in it.
std::pair<double, double> Pace(const std::vector<std::pair<double, double>>& pace, size_t from)
{
    if (pace.size() < from + 2)
        return {0, 0};
    const auto rate = [](const std::pair<double, double>& a, const std::pair<double, double>& b) {
        return b.first > a.first ? (b.second - a.second) / (b.first - a.first) : 0.0;
    };
    double slowest = 1e9;
    for (size_t i = from, j = from; j < pace.size(); ++j) {
        while (pace[j].first - pace[i].first > 10)
            ++i;
        if (pace[j].first - pace[i].first > 9)
            slowest = std::min(slowest, rate(pace[i], pace[j]));
    }
    return {rate(pace[from], pace.back()), slowest == 1e9 ? 0 : slowest};
}

// A route keyed and EXECuted on the CDU in flight, as the FMS master writes
// it before any take-off: the planner still in PREFLIGHT, its performance
// row's FMCspeed the take-off's V2 + 15 (149 kt for the weight, the row's
// VGD). Flown on HDG SEL, ALT HOLD and SPD with VNAV off for two minutes,
// then LVL CHG toward 14,000 ft; at 11,600 ft the MCP altitude is dialled to
// 9,000 and LVL CHG pressed again. From FlightGear's own airspeed and
// altitude: 250 kt held after the EXEC and in the level changes, the descent
// begun after the second press, a pitch mode shown under CMD throughout, and
// ALT_HOLD at 9,000 ft.
std::vector<Figure> RouteExecutedInTheAir(JetCard& c)
{
    c.Engage();
    c.Fly(20, [](const Sample&) {});
    const QString fms = c.site.File("master/FMS");
    {
        QFile empty(DataPath("Vantrel/FMS/db/empty.sql"));
        QFile sql(c.site.File("perf.sql"));
        if (!empty.open(QIODevice::ReadOnly) || !sql.open(QIODevice::WriteOnly))
            return {{"the performance row was written (0 = yes)", 1, 0}};
        sql.write(empty.readAll() +
                  "\nINSERT INTO PerfData (ClimbN1, MaxCruiseAlt, CruiseAlt, TakeoffN1, Velocity2, VGD, FMCspeed, "
                  "ClimbMach, DescentMach) VALUES (90, 370, 130, 95, 134, 149, 149, 0.78, 0.78);\n");
        sql.close();
        QDir().mkpath(fms + "/db");
        QFile::remove(fms + "/db/temp.mdb");
        Program mkdb;
        if (!mkdb.Start(KX_MKDB, {sql.fileName(), fms + "/db/temp.mdb"}) || mkdb.WaitForEnd(60000) != 0)
            return {{"the performance row was written (0 = yes)", 1, 0}};
    }
    const std::vector<double> now =
        c.props.Numbers({"/position/latitude-deg", "/position/longitude-deg", "/orientation/track-magnetic-deg",
                         "/environment/magnetic-variation-deg"});
    const double course = std::fmod(now[2] + now[3] + 360, 360);
    std::vector<RouteRecord> records = RouteRecords({{"DEP", Moved(now[0], now[1], course, -3)},
                                                     {"ALPHA", Moved(now[0], now[1], course, 40)},
                                                     {"BRAVO", Moved(now[0], now[1], course, 80)}});
    QString error;
    if (!ExecFile::WritePair(fms + "/EXEC", records, fms + "/PROF", records, error))
        return {{"EXEC and PROF written (0 = yes)", 1, 0}};
    c.Send(Item::Push(ButtonCode::FmsExecute));
    QElapsedTimer taken;
    taken.start();
    while (FmsLineFile::ReadFirstItem(fms + "/ACTIVE") != "ALPHA" && taken.elapsed() < 60000)
        c.Fly(1, [](const Sample&) {});
    if (FmsLineFile::ReadFirstItem(fms + "/ACTIVE") != "ALPHA")
        return {{"the route was taken by the server (0 = yes)", 1, 0}};
    double cruiseOff = 0, slowest = 1e9, blank = 0, last = -1;
    const auto look = [&](const Sample& s) {
        slowest = std::min(slowest, s.ias);
        if (s.pitchMode == "_" && last >= 0)
            blank += s.time - last;
        last = s.time;
    };
    c.Fly(120, [&](const Sample& s) {
        cruiseOff = std::max(cruiseOff, std::fabs(s.ias - 250));
        look(s);
    });
    std::printf("two minutes after the EXEC: %s, %s\n", qPrintable(c.atMode), qPrintable(c.pitchMode));
    c.Send(Item::Analog(AnalogCode::McpAltitude, "14000"));
    c.Send(Item::Push(ButtonCode::McpLevelChange));
    double climbOff = 0, t0 = -1, pressedAt = 0;
    c.Fly(
        300,
        [&](const Sample& s) {
            if (t0 < 0)
                t0 = s.time;
            if (s.time > t0 + 20)
                climbOff = std::max(climbOff, std::fabs(s.ias - 250));
            look(s);
            pressedAt = s.altitude;
        },
        [&] { return pressedAt >= 11600; });
    if (pressedAt < 11600)
        return {{"climbed to 11,600 ft in LVL CHG (0 = yes)", 1, 0}};
    c.Send(Item::Analog(AnalogCode::McpAltitude, "9000"));
    c.Send(Item::Push(ButtonCode::McpLevelChange));
    c.pitchModesShown.clear();
    double highest = pressedAt, pressTime = -1, descending = -1, descentOff = 0, turnOff = 0, past = 0, hold = -1;
    const bool flown = c.Fly(
        420,
        [&](const Sample& s) {
            if (pressTime < 0)
                pressTime = s.time;
            const double t = s.time - pressTime;
            highest = std::max(highest, s.altitude);
            if (descending < 0 && s.vs * 60 < -500)
                descending = t;
            if (hold < 0 && std::fabs(s.altitude - 9000) > 200) {
                if (descending >= 0 && t > descending + 20)
                    descentOff = std::max(descentOff, std::fabs(s.ias - 250));
                turnOff = std::max(turnOff, std::fabs(s.ias - 250));
            }
            if (hold < 0 && s.pitchMode == "ALT_HOLD" && s.altitude < 10000)
                hold = t;
            past = std::max(past, 9000 - s.altitude);
            look(s);
        },
        [&] { return hold >= 0 && last > pressTime + hold + 60; });
    std::printf("pitch modes shown after the second press: %s\n", qPrintable(c.pitchModesShown.join(" > ")));
    return {{"kt off 250 in two minutes after the EXEC", cruiseOff, 5},
            {"kt worst speed error in the climb", climbOff, 5},
            {"ft climbed on after LVL CHG pressed again", highest - pressedAt, 550},
            {"s from the press to a descent of 500 fpm", descending < 0 ? 1e9 : descending, 30},
            {"kt worst speed error in the descent", descentOff, 5},
            {"kt worst speed error from the press on (shown, not judged)", turnOff, 1e9},
            // The climb's thrust running down while the nose comes over: 12.5
            // kt on the 737 (the family's point masses 4-9 kt).
            {"kt below 250 at the slowest", 250 - slowest, 15},
            {"ft past 9,000 at most", past, 150},
            {"ALT_HOLD at 9,000 (0 = yes)", hold < 0 ? 1.0 : 0.0, 0},
            {"s the record shows no pitch mode", blank, 0},
            {"FlightGear flew the row (0 = yes)", flown ? 0.0 : 1.0, 0}};
}

TEST_P(JetCard, FliesItsRow)
{
    const size_t rowStart = pace.size();
    std::vector<Figure> figures = GetParam().fly(*this);
    const auto [rowPace, slowestPace] = Pace(pace, rowStart);
    std::printf("FlightGear's pace in the row: %.3f of the wall clock's, %.3f in its slowest 10 s (load %s)\n", rowPace,
                slowestPace, qPrintable(LoadAverage()));
    for (Figure& f : figures)
        f.open = f.open || Open(QString::fromLatin1(af.name) + " " + GetParam().name, QString::fromLatin1(f.what));
    // The link stood through the row, whatever the row: the server and the
    // adapter still run.
    figures.push_back(
        {"server and adapter ended (0 = neither)", site.server.Running() && adapter.Running() ? 0.0 : 1.0, 0});
    figures.push_back({"s longest wait for a FlightGear frame (shown, not judged)", longestStallMs / 1000.0, 1e9});
    std::printf("the longest wait for a FlightGear frame ended at its %.1f s\n", longestStallAt);
    std::printf("the most FlightGear flew between two looks at it: %.2f s of its own\n", longestFlown);
    for (const Figure& f : figures) {
        std::printf("%-6s %-22s %-50s %10.3f  (limit %g)%s\n", af.name, GetParam().name, f.what, f.measured, f.limit,
                    f.open ? (f.measured <= f.limit ? "  open: reached this time" : "  OPEN: not reached") : "");
        if (!f.open) {
            EXPECT_LE(f.measured, f.limit) << GetParam().name << ": " << f.what;
        }
    }
    std::printf("--- %s\n%s", GetParam().name, qPrintable(flight));
    for (const QString& line : site.ServerLog().NewLines())
        if (line.contains("AFDS"))
            std::printf("server: %s\n", qPrintable(line));
}

INSTANTIATE_TEST_SUITE_P(
    Card, JetCard,
    ::testing::Values(Row{"HdgSel90", HeadingSelect}, Row{"AltHold60s", AltitudeHold},
                      Row{"LvlChg10000To12000", LevelChange}, Row{"LvlChg10000To8000", LevelChangeDown},
                      Row{"LvlChgWhileSinking", LevelChangeWhileSinking}, Row{"AtSpeed250To280", SpeedChange},
                      Row{"Lnav60DegreeCourseChange", LnavCourseChange, &k737, false, true},
                      Row{"TuningRecipe", Recipe}, Row{"RouteWithVnav", VnavRoute, &k737, false, true, 2700},
                      Row{"RouteExecutedInTheAir", RouteExecutedInTheAir, &k737, false, true, 1500},
                      Row{"Approach28R16Out", Approach28R16Out}, Row{"Approach28L14Out", Approach28L14Out},
                      Row{"Approach28R12Out", Approach28R12Out}, Row{"GoAround28R", GoAround28R}),
    [](const ::testing::TestParamInfo<Row>& row) { return row.param.name; });
// JSBSim's B747 with the tuning its recipe made, at the 737's cruise and steps.
INSTANTIATE_TEST_SUITE_P(
    B747, JetCard,
    ::testing::Values(Row{"HdgSel90", HeadingSelect, &kB747}, Row{"AltHold60s", AltitudeHold, &kB747},
                      Row{"LvlChg10000To12000", LevelChange, &kB747}, Row{"LvlChg10000To8000", LevelChangeDown, &kB747},
                      Row{"LvlChgWhileSinking", LevelChangeWhileSinking, &kB747},
                      Row{"AtSpeed250To280", SpeedChange, &kB747},
                      Row{"Lnav60DegreeCourseChange", LnavCourseChange, &kB747, false, true},
                      Row{"TuningRecipe", Recipe, &kB747}, Row{"Approach28R16Out", Approach28R16Out, &kB747},
                      Row{"Approach28L14Out", Approach28L14Out, &kB747}),
    [](const ::testing::TestParamInfo<Row>& row) { return row.param.name; });
// FlightGear's c172p with its own tuning, at its own speeds.
INSTANTIATE_TEST_SUITE_P(C172p, JetCard,
                         ::testing::Values(Row{"HdgSel60", HeadingSelect, &kC172p},
                                           Row{"AltHold60s", AltitudeHold, &kC172p},
                                           Row{"LvlChg3000To4000", LevelChange, &kC172p},
                                           Row{"LvlChgWhileSinking", LevelChangeWhileSinking, &kC172p},
                                           Row{"AtSpeed90To100", SpeedChange, &kC172p},
                                           Row{"VsClimb500", VerticalSpeedClimb, &kC172p},
                                           Row{"KeyedRouteNearKsfo", KeyedRoute, &kC172p, true},
                                           Row{"Lnav60DegreeCourseChange", LnavCourseChange, &kC172p, false, true}),
                         [](const ::testing::TestParamInfo<Row>& row) { return row.param.name; });

}  // namespace
