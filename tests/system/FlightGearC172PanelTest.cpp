// The C172P panel read as a pilot reads it, against FlightGear's c172p at
// the same moment, in the states a flight passes through: on the ground with
// the engine off, at idle, in a climb, in a 30 degree turn and in the cruise
// with the VOR needle at full scale. FlightGear starts once, on the ground at
// PHNL; the engine is started through its properties, the c172p put into the
// air by FlightGear's own reposition, and the server's autopilot flies the
// climb and the turn. Every needle is read from the client's picture of its
// panel (the angle from its pixels), every row printed with the panel's
// figure, FlightGear's and the limit a pilot accepts, and every picture kept.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include "CommandItems.h"
#include "FlightGearSupport.h"
#include "PanelPicture.h"
#include "common/link/RecordField.h"
#include "common/link/RecordText.h"

using namespace Commands;
using namespace SystemTest;
using namespace PanelPicture;

namespace {

// A dial's linear face: value `min` at `start` degrees (clockwise from the
// top), `max` at `stop`; a value beyond the scale stands at its stop.
struct Face {
    double min, max, start, stop;
    double At(double v) const { return start + (std::clamp(v, min, max) - min) / (max - min) * (stop - start); }
    double Value(double angle) const
    {
        // The angle on the face's side of the dial nearest to it.
        const double mid = (start + stop) / 2;
        const double a = mid + std::fmod(angle - mid + 540, 360) - 180;
        return min + (a - start) / (stop - start) * (max - min);
    }
    double DegreesPerUnit() const { return std::fabs((stop - start) / (max - min)); }
};

// The server serves the c172p's cockpit, as the run command's does.
const QString kCockpit = QStringLiteral("Cockpit=C172P\r\n");

// What the test reads of FlightGear at every look.
const QStringList kPaths = {
    "/instrumentation/airspeed-indicator/indicated-speed-kt",
    "/instrumentation/altimeter/indicated-altitude-ft",
    "/velocities/vertical-speed-fps",
    "/engines/engine/rpm",
    "/engines/engine/mp-osi",
    "/engines/engine/fuel-flow-gph",
    "/engines/engine/egt-degf",
    "/engines/engine/oil-pressure-psi",
    "/engines/engine/oil-temperature-degf",
    "/consumables/fuel/tank[0]/level-gal_us",
    "/consumables/fuel/tank[1]/level-gal_us",
    "/orientation/roll-deg",
    "/orientation/pitch-deg",
    "/instrumentation/adf/indicated-bearing-deg",
    "/instrumentation/nav/heading-needle-deflection-norm",
    "/sim/time/utc/minute",
    "/sim/time/utc/second",
    "/orientation/heading-magnetic-deg",
    "/instrumentation/turn-indicator/indicated-turn-rate",
    "/instrumentation/nav/radials/selected-deg",
    "/controls/switches/master-bat",
    "/engines/engine/running",
    "/gear/gear[1]/wow",
    "/instrumentation/nav/in-range",
    "/instrumentation/adf/in-range",
    "/position/altitude-ft",
    "/instrumentation/nav/radials/reciprocal-radial-deg",
    "/sim/time/utc/hour",
    "/sim/frame-rate",
    "/sim/time/elapsed-sec",
};
enum {
    Kias,
    Alt,
    Vs,
    Rpm,
    Mp,
    Ff,
    Egt,
    OilP,
    OilT,
    FuelL,
    FuelR,
    Roll,
    Pitch,
    AdfB,
    VorDefl,
    Min,
    Sec,
    Hdg,
    Turn,
    Obs,
    MasterBat,
    Running,
    OnGround,
    NavInRange,
    AdfInRange,
    TrueAlt,
    ToStation,
    Hour,
    FrameRate,
    SimTime,
};

class FlightGearC172Panel : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (FgfsPath().isEmpty())
            GTEST_SKIP() << "FlightGear is not installed (bash scripts/test.sh installs it)";
        RunAboveTheRestOfTheMachine();
        clock.start();
        fg.seconds = SecondsLeft();
        // A home of its own (two FlightGears on one home lock each other
        // out), with the build's navigation cache.
        fg.home = QStringLiteral(KX_FG_HOME_DEFAULT) + "-case/c172-panel-" +
                  QString::number(QCoreApplication::applicationPid());
        QDir(fg.home).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(fg.home));
        const QString cache = qEnvironmentVariable("KX_FG_HOME", KX_FG_HOME_DEFAULT) + "/navdata_2020_3.cache";
        if (QFileInfo::exists(cache)) {
            ASSERT_TRUE(QFile::copy(cache, fg.home + "/navdata_2020_3.cache"));
        }
        shots = QDir(qEnvironmentVariable("KX_SHOTS", QDir::tempPath()))
                    .filePath("c172-panel-" + QString::number(QCoreApplication::applicationPid()));
        QDir().mkpath(shots);
        framePort = FreeFlightGearPort();
        propertyPort = FreeFlightGearPort();
        site.ShareMasterPc7();
        QFile plan(site.File("master/FMS/plan.cfg"));
        ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
        plan.write("[Flight]\r\nAircraft=C172P\r\n[Position]\r\n");
        plan.close();
        QDir().mkpath(site.File("master/FMS/Acft/C172P"));
        ASSERT_TRUE(
            QFile::copy(DataPath("Vantrel/FMS/acft/C172P/C172P.acf"), site.File("master/FMS/Acft/C172P/C172P.acf")));
        // On the runway at Honolulu (FlightGear's own scenery has the
        // ground there), cold and dark, the parking brake set, as a pilot
        // finds it.
        // FlightGear draws only its sky: not the ground (still there for
        // the c172p to stand on and fly over), the scenery's models, the
        // clouds or the c172p itself. In the air its software rendering of
        // the ground put one thread of it on a single corner of the 320x240
        // window for minutes on end, every frame and every property answer
        // held meanwhile, even with a 5 km sight and the fastest fog, and
        // the c172p's flight model diverged after such a frame; with the
        // ground left out, the cockpit's drawing still held it for two
        // minutes beside four other FlightGears (load 88). Its frames are
        // held to 30 a second, so a FlightGear with little to draw leaves
        // the machine's cores to the panel and the rest. Nothing here looks
        // at FlightGear's picture.
        fg.aircraft = QStringList{"--data=" + DataPath("fglink"), "--aircraft=c172p", "--airport=PHNL",
                                  "--prop:/controls/flight/flaps=0", "--prop:/controls/gear/brake-parking=1"} +
                      FlightGear::SkyOnly();
        ASSERT_TRUE(fg.StartWithScreen(framePort, propertyPort));
        ASSERT_TRUE(adapter.Start(
            KX_FGLINK,
            {"--name", site.File("sim.sock"), "--mapping", DataPath("fglink/c172p.map"), "--protocol",
             DataPath("fglink/Protocol/kordexfg.xml"), "--frame-port", QString::number(framePort), "--property-port",
             QString::number(propertyPort), "--quiet", "--log", site.File("fglink.log")}));
        ASSERT_TRUE(AdapterListens(adapter, adapterSaid))
            << "the adapter did not listen: " << adapterSaid.toStdString();
    }
    void TearDown() override
    {
        if (HasFailure())
            std::printf("--- adapter\n%s\n--- FlightGear\n%s\n", qPrintable(adapterSaid + adapter.Output()),
                        qPrintable(fg.Output()));
        site.TellIfFailed();
        // Last, after the programs' logs: the rows that read wrong.
        if (!wrong.isEmpty())
            std::printf("--- the panel's rows that read wrong\n%s\n", qPrintable(wrong.join('\n')));
        site.client.Kill();
        screen.Kill();
        site.server.Kill();
        adapter.Kill();
        fg.Kill();
        // Its home holds a copy of the navigation cache (170 MB): kept only
        // with a failure's logs.
        if (!HasFailure())
            QDir(fg.home).removeRecursively();
    }
    // Of the test's bound, less the time to end it.
    int SecondsLeft() const { return std::max(60, 1480 - static_cast<int>(clock.elapsed() / 1000)); }
    bool AdapterSays(const QString& what, int ms)
    {
        return WaitFor(
                   [&] {
                       adapterSaid += adapter.Output();
                       return adapterSaid.count(what) > said[what];
                   },
                   ms) &&
               ++said[what] > 0;
    }
    void Send(const QString& items) { cockpit->Send("p0" + items.toLatin1(), kServerPc, site.Port()); }
    // The server's next record to the test's cockpit: the commands sent
    // before it have been taken.
    bool NextRecord()
    {
        bool got = false;
        return WaitFor(
            [&] {
                for (const QByteArray& d : cockpit->Receive(100))
                    got = got || d.startsWith("Data ");
                return got;
            },
            20000);
    }
    bool Serve()
    {
        cockpit.reset();
        cockpit = std::make_unique<FakeClient>(kClientPc, site.Port());
        return cockpit->Bound() &&
               !cockpit->Call("Connection on IP 127.0.0.1 50 PC7", kServerPc, site.Port(), 60000).isEmpty();
    }
    // A FlightGear busy loading on a loaded machine may send no frame for
    // longer than the adapter waits (the reposition reloads the scenery):
    // reported gone, the server ends; it is started again once FlightGear
    // is back, and the client comes back to it by itself.
    bool KeepServed()
    {
        for (int start = 0; start < 3 && !site.server.Running(); ++start) {
            if (!WaitFor(
                    [&] {
                        adapterSaid += adapter.Output();
                        return adapterSaid.lastIndexOf("FlightGear connected") >
                               adapterSaid.lastIndexOf("FlightGear lost");
                    },
                    120000))
                return false;
            said["FlightGear connected"] = static_cast<int>(adapterSaid.count("FlightGear connected"));
            site.ForgetServerLog();
            if (!site.StartServer(kCockpit) || !site.ServerLog().WaitForLine("FS Ready", 30000) || !Serve())
                return false;
            // A server started anew flies no autopilot: engaged again as the
            // state has it, before the c172p leaves its trim.
            if (engage)
                engage(true);
        }
        return site.server.Running();
    }
    // FlightGear's values on a connection of their own, kept from look to
    // look (a connection for every look opens and closes thousands over the
    // flight, and FlightGear's property server fell silent in the middle of
    // such flights);
    // opened anew after a look that did not answer in full, so that no late
    // answer to an earlier question stands in for one of them. Empty when
    // FlightGear never answers.
    std::vector<double> ReadFresh()
    {
        for (int attempt = 0; attempt < 6; ++attempt) {
            std::vector<double> v;
            if (!lookerUp)
                lookerUp = looker.Connect(propertyPort);
            if (lookerUp)
                v = looker.Numbers(kPaths);
            else
                WaitFor([] { return false; }, 2000);  // a busy FlightGear: asked again a little later
            // A radio's figures are not there while it has no station.
            for (const int optional : {AdfB, AdfInRange, NavInRange, ToStation, VorDefl})
                if (v.size() == size_t(kPaths.size()) && std::isnan(v[size_t(optional)]))
                    v[size_t(optional)] = 0;
            if (v.size() == size_t(kPaths.size()) &&
                std::none_of(v.begin(), v.end(), [](double x) { return std::isnan(x); })) {
                missing.clear();
                return v;
            }
            lookerUp = false;
            missing.clear();
            for (size_t i = 0; i < v.size(); ++i)
                if (std::isnan(v[i]))
                    missing << kPaths[qsizetype(i)];
        }
        return {};
    }
    // Sets until FlightGear reads them back, in one request each time.
    bool SetUntilRead(const std::vector<std::pair<QString, double>>& values, int ms)
    {
        return WaitFor(
            [&] {
                QStringList lines;
                for (const auto& [path, v] : values)
                    lines << "set " + path + " " + QString::number(v);
                for (const auto& [path, v] : values)
                    lines << "get " + path;
                const QStringList got = fgProps.Run(lines);
                if (got.size() != qsizetype(values.size())) {
                    // A busy FlightGear answers late: asked again on a
                    // connection of its own, where no late answer lands.
                    ControlAgain();
                    return false;
                }
                for (size_t i = 0; i < values.size(); ++i) {
                    const QString t = got[qsizetype(i)];
                    const double d = t == "true" ? 1 : t == "false" ? 0 : t.toDouble();
                    if (std::fabs(d - values[i].second) > 0.01)
                        return false;
                }
                return true;
            },
            ms);
    }
    // The test's own connection for FlightGear's controls, opened anew
    // after a request it did not answer in full (FlightGear stalled), so
    // that a late answer never stands in for the next one.
    void ControlAgain()
    {
        for (int attempt = 0; attempt < 12 && !fgProps.Connect(propertyPort); ++attempt)
            WaitFor([] { return false; }, 5000);
    }
    // One of FlightGear's values, asked again through a stall; NaN when it
    // never answers within `ms`.
    double Now(const QString& path, int ms = 120000)
    {
        double v = std::nan("");
        WaitFor(
            [&] {
                v = fgProps.Number(path);
                if (std::isnan(v))
                    ControlAgain();
                return !std::isnan(v);
            },
            ms);
        return v;
    }
    // One of the values of a look at FlightGear now (kept with the looks),
    // through a stall; NaN when FlightGear never answers. Read on the looks'
    // connection: once, after the reposition, the control connection went
    // unanswered for two minutes while FlightGear sent its frames and
    // answered the adapter.
    double Looked(int index)
    {
        const std::vector<double> v = ReadFresh();
        if (v.empty())
            return std::nan("");
        looks.emplace_back(wall.elapsed(), v);
        return v[size_t(index)];
    }
    // Looks at FlightGear until `holds` has held for `holdMs` on end
    // (through a stall, with the server started again where FlightGear was
    // reported gone); false after `ms`.
    bool Holds(const std::function<bool(const std::vector<double>&)>& holds, int holdMs, int ms)
    {
        QElapsedTimer steady;
        steady.start();
        return WaitFor(
            [&] {
                if (!site.server.Running() && !KeepServed())
                    return false;
                const std::vector<double> v = ReadFresh();
                if (!v.empty())
                    looks.emplace_back(wall.elapsed(), v);
                if (v.empty() || !holds(v))
                    steady.restart();
                return steady.elapsed() > holdMs;
            },
            ms);
    }
    // Into the air by FlightGear's own reposition: 3000 ft over the same
    // runway at 95 kt, the engine running (put at another airport, the
    // c172p came down into the sea there). Checked until it holds: the
    // c172p in the air above 2,500 ft for 10 s on end, then full power
    // taken with the flaps up, and still in the air. A reposition asked of
    // a busy FlightGear may not take (the c172p left on the runway) or put
    // the c172p up and back on the ground: asked again, five times at most.
    bool IntoTheAir()
    {
        const auto up = [](const std::vector<double>& v) { return v[OnGround] < 0.5 && v[TrueAlt] > 2500; };
        for (int attempt = 1; attempt <= 5; ++attempt) {
            std::printf("into the air at 3000 ft: reposition %d\n", attempt);
            std::fflush(stdout);
            if (!SetUntilRead({{"/sim/presets/altitude-ft", 3000},
                               {"/sim/presets/onground", 0},
                               {"/sim/presets/airspeed-kt", 95},
                               {"/sim/presets/running", 1}},
                              120000))
                continue;
            fgProps.Run({"run reposition"});
            if (!Holds(up, 10000, 240000)) {
                std::printf("the reposition did not hold: on the ground %.0f, at %.0f ft\n",
                            looks.empty() ? -1 : looks.back().second[OnGround],
                            looks.empty() ? -1 : looks.back().second[TrueAlt]);
                continue;
            }
            // The c172p's own start-up in the air sets throttle 0.75 and
            // full flaps a few seconds in (it may have done so already):
            // waited for, then flaps up, heat off and full power, set until
            // FlightGear reads them back.
            WaitFor([&] { return std::fabs(Now("/controls/engines/current-engine/throttle") - 0.75) < 0.01; }, 30000);
            if (!SetUntilRead({{"/controls/flight/flaps", 0},
                               {"/controls/engines/current-engine/carb-heat", 0},
                               {"/controls/engines/current-engine/mixture", 1},
                               {"/controls/engines/current-engine/throttle", 1}},
                              120000))
                continue;
            if (Holds([&](const std::vector<double>& v) { return up(v) && v[Running] > 0.5 && v[Rpm] > 2000; }, 5000,
                      120000))
                return true;
            std::printf("full power did not hold in the air\n");
        }
        return false;
    }
    // Whether the last look found the c172p on the ground or below 2,000
    // ft: told, for the climb to go into the air again.
    bool LowOrDown()
    {
        const bool low = !looks.empty() && (looks.back().second[OnGround] > 0.5 || looks.back().second[TrueAlt] < 2000);
        std::printf("the climb was not caught: %s\n", low ? "the c172p on the ground or low, into the air again"
                                                          : "the target set 2500 ft above where it flies");
        std::fflush(stdout);
        return low;
    }
    // The client on a virtual screen of its own (it draws its dials on
    // OpenGL), in the second slot: the test's own cockpit keeps the first
    // and sends the autopilot's commands.
    void StartTheClient()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            ASSERT_TRUE(screen.Start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}));
            QString told;
            QRegularExpressionMatch number;
            ASSERT_TRUE(WaitFor(
                [&] {
                    told += screen.Output();
                    number = QRegularExpression("(?:^|\\n)(\\d+)\\n").match(told);
                    return number.hasMatch() || !screen.Running();
                },
                60000));
            ASSERT_TRUE(number.hasMatch()) << "Xvfb: " << told.toStdString();
            site.client.environment = {{"DISPLAY", ":" + number.captured(1)}};
        }
        // Its FMS master is the test's cockpit PC7, whose plan names the
        // C172P: a client of its own master calls with it, and the server
        // took that master's plan (its 737-300) and flew the c172p with the
        // 737-300's tuning from ten seconds after the client's start.
        site.clientKeys = {{"Port", QByteArray::number(site.Port() + 1)}, {"Cockpit", "C172P"}, {"FMC", "PC7"}};
        site.ClientLog().Skip();
        ASSERT_TRUE(site.StartClient(2600000));
        // FlightGear busy with its first frames may stall past the
        // adapter's 10 s meanwhile: the server that ended is started again.
        ASSERT_TRUE(WaitFor(
            [&] {
                logged += site.ClientLog().NewLines();
                if (!site.server.Running() && !KeepServed())
                    return true;  // told below
                return !logged.filter("Link: records from").isEmpty() || !site.client.Running();
            },
            600000))
            << "the client was not served";
        ASSERT_TRUE(site.server.Running()) << "the server did not come back after FlightGear was reported gone";
        ASSERT_TRUE(site.client.Running()) << logged.join('\n').toStdString();
        wall.start();
    }
    // Looks at FlightGear until `holds` has held for 4 s on end with the
    // panel not built anew meanwhile (the client builds it again at every
    // answer of the server), doing `meanwhile` at every look; false after
    // `ms`. Every look is kept for the reading of the picture after.
    bool WaitForState(const std::function<bool(const std::vector<double>&)>& holds, int ms,
                      const std::function<void(const std::vector<double>&)>& meanwhile = {})
    {
        QElapsedTimer steady;
        steady.start();
        const bool held = WaitFor(
            [&] {
                if (!site.server.Running() && !KeepServed())
                    return true;  // told below
                logged += site.ClientLog().NewLines();
                const int built = static_cast<int>(logged.filter("Link: records from").size());
                const std::vector<double> v = ReadFresh();
                if (!v.empty()) {
                    looks.emplace_back(wall.elapsed(), v);
                    if (meanwhile)
                        meanwhile(v);
                }
                if (v.empty() || !holds(v) || built != panels || !site.server.Running())
                    steady.restart();
                panels = built;
                return steady.elapsed() > 4000;
            },
            ms);
        if (!site.server.Running())
            std::printf("the server did not come back after FlightGear was reported gone\n");
        if (!held || !site.server.Running()) {
            QStringList last;
            if (!looks.empty())
                for (qsizetype i = 0; i < kPaths.size(); ++i)
                    last << kPaths[i] + " " + QString::number(looks.back().second[size_t(i)]);
            std::printf(
                "not held: panels built %d, server %s, FlightGear's values not answered: %s; the last look:\n%s\n",
                panels, site.server.Running() ? "running" : "ended", qPrintable(missing.join(' ')),
                qPrintable(last.join('\n')));
        }
        return held && site.server.Running();
    }

    // The picture of the panel now, read against FlightGear; `inAir` reads
    // the radio navigation's needles too.
    void ReadThePanel(const QString& state, bool inAir)
    {
        SCOPED_TRACE(state.toStdString());
        const QString file = site.File("shots/vantrel-frmPanel.png");
        QFile::remove(file);
        const std::vector<double> before = ReadFresh();
        ASSERT_EQ(before.size(), size_t(kPaths.size()));
        const qint64 shotAt = wall.elapsed();
        // Asked again while the panel is being built anew (its window hidden
        // for a moment, the client saves no picture of it; on a machine
        // loaded past five times its cores the client took five asks and
        // more to come through its rebuilding; at load 90 one ask took
        // over 30 s to be answered). FlightGear is looked at all the while:
        // the picture is drawn at some moment of the wait, and a value that
        // swings (the altitude and vertical speed in a hold, the turn rate
        // as the bank is corrected) may pass beyond both of its ends.
        int asks = 0;
        for (; asks < 30 && !QFileInfo::exists(file); ++asks) {
            clientSaid += site.client.Output();
            const int saved = static_cast<int>(clientSaid.count("screenshot(s) saved"));
            ASSERT_EQ(::kill(static_cast<pid_t>(site.client.Pid()), SIGUSR1), 0);
            ASSERT_TRUE(WaitFor(
                [&] {
                    clientSaid += site.client.Output();
                    if (clientSaid.count("screenshot(s) saved") > saved)
                        return true;
                    if (const std::vector<double> v = ReadFresh(); !v.empty())
                        looks.emplace_back(wall.elapsed(), v);
                    return false;
                },
                120000))
                << "no picture asked for";
        }
        const std::vector<double> after = ReadFresh();
        ASSERT_EQ(after.size(), size_t(kPaths.size()));
        const qint64 shotTook = wall.elapsed() - shotAt;
        const QImage shot(file);
        ASSERT_FALSE(shot.isNull()) << "no panel picture";
        const QString kept =
            QDir(shots).filePath(QStringLiteral("%1-%2.png").arg(++pictures).arg(state).replace(' ', '-'));
        shot.save(kept);
        // What FlightGear said from 3 s before the picture was asked for (a
        // record comes late on a busy machine, and a smoothed needle follows
        // it by a second or so) to just after it came.
        const auto range = [&](int i) {
            double low = std::min(before[size_t(i)], after[size_t(i)]),
                   high = std::max(before[size_t(i)], after[size_t(i)]);
            for (const auto& [at, v] : looks)
                if (at >= shotAt - 3000) {
                    low = std::min(low, v[size_t(i)]);
                    high = std::max(high, v[size_t(i)]);
                }
            return std::pair{low, high};
        };
        QStringList rows, faults;
        const auto row = [&](const QString& what, const QString& panel, const QString& flightGear, const QString& limit,
                             bool good) {
            rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(what, -26)
                        .arg(panel, -16)
                        .arg(flightGear, -30)
                        .arg(limit, -14)
                        .arg(good ? "" : "WRONG");
            if (!good)
                faults << rows.last();
        };
        // How far (degrees) angle `shown` lies outside the face's stretch
        // from `a` to `b`.
        const auto outside = [](double shown, double a, double b) {
            return (Difference(shown, a) + Difference(shown, b) - Difference(a, b)) / 2;
        };
        // A needle on a linear face: within `limit` units of FlightGear's
        // value, or, where FlightGear's value lies beyond the scale, at the
        // stop within 3 degrees.
        const auto dial = [&](const QString& what, const char* unit, int i, double shown, const Face& face,
                              double limit, const std::function<double(double)>& convert = {}) {
            auto [low, high] = range(i);
            if (convert) {
                low = convert(low);
                high = convert(high);
                if (low > high)
                    std::swap(low, high);
            }
            const bool belowStop = high <= face.min, aboveStop = low >= face.max;
            const double off = outside(shown, face.At(low), face.At(high));
            const double allowed = belowStop || aboveStop ? 3 : limit * face.DegreesPerUnit();
            row(what,
                std::isnan(shown) ? QStringLiteral("no needle")
                                  : QStringLiteral("%1 %2").arg(face.Value(shown), 0, 'f', 1).arg(unit),
                QStringLiteral("%1 .. %2 %3").arg(low, 0, 'f', 1).arg(high, 0, 'f', 1).arg(unit),
                belowStop || aboveStop ? QStringLiteral("at its stop") : QStringLiteral("%1 %2").arg(limit).arg(unit),
                !std::isnan(shown) && off <= allowed);
        };
        const auto needle = [&](const QRect& r, double from, double to, double lowest = 0, double highest = 360) {
            return NeedleAngle(shot, Scaled(shot, r), from, to, White, lowest, highest);
        };
        const auto fToC = [](double f) { return (f - 32) / 1.8; };

        dial("airspeed", "kt", Kias, needle({10, 10, 150, 150}, 0.3, 0.7), {40, 200, 20, 340}, 3);
        // The altimeter's long hand: the hundreds of feet of what
        // FlightGear's own altimeter reads from the static pressure and its
        // setting.
        {
            const auto [low, high] = range(Alt);
            const auto at = [](double ft) { return std::fmod(std::fmod(ft, 1000) + 1000, 1000) * 0.36; };
            const double shown = needle({330, 10, 150, 150}, 0.5, 0.75);
            const double off = outside(shown, at(low), at(high)) / 0.36;
            // The figure the hand shows: the thousand of FlightGear's own.
            const double thousand = std::floor(high / 1000) * 1000;
            double figure = thousand + shown / 0.36;
            if (figure - high > 500)
                figure -= 1000;
            row("altimeter (long hand)", QStringLiteral("%1 ft").arg(figure, 0, 'f', 0),
                QStringLiteral("%1 .. %2 ft").arg(low, 0, 'f', 0).arg(high, 0, 'f', 0), "50 ft",
                !std::isnan(shown) && off <= 50);
            // The green thousands hand, once round the face in 10,000 ft: a
            // pilot reads the thousands from it, so it stands within 100 ft
            // (3.6 degrees) of where the long hand's figure puts it.
            const auto atThousands = [](double ft) { return std::fmod(std::fmod(ft, 10000) + 10000, 10000) * 0.036; };
            const double hand = NeedleAngle(shot, Scaled(shot, {330, 10, 150, 150}), 0.3, 0.55, Green);
            const double handOff = outside(hand, atThousands(low), atThousands(high)) / 0.036;
            // The figure it shows: the turn of the face nearest FlightGear's.
            const double handFigure = hand / 0.036 + std::round((high - hand / 0.036) / 10000) * 10000;
            // Where the long hand lies over the thousands hand, the row says
            // so: only the green hand's edges show beside it.
            const bool covered = !std::isnan(shown) && !std::isnan(hand) && Difference(shown, hand) < 8;
            row("altimeter (thousands)",
                QStringLiteral("%1 ft%2").arg(handFigure, 0, 'f', 0).arg(covered ? " (under the long hand)" : ""),
                QStringLiteral("%1 .. %2 ft").arg(low, 0, 'f', 0).arg(high, 0, 'f', 0), "100 ft",
                !std::isnan(hand) && handOff <= 100);
        }
        dial("vertical speed", "fpm", Vs, needle({330, 170, 150, 150}, 0.3, 0.7), {-2000, 2000, -150, 150}, 100,
             [](double fps) { return fps * 60; });
        dial("tachometer", "rpm", Rpm, needle({490, 10, 150, 150}, 0.3, 0.7), {0, 3500, -135, 135}, 50);
        dial("manifold pressure", "inHg", Mp, needle({490, 170, 150, 150}, 0.3, 0.7), {10, 35, -135, 135}, 0.5);
        dial("fuel flow", "gph", Ff, needle({490, 330, 150, 150}, 0.3, 0.7), {0, 20, -135, 135}, 0.5);
        dial("EGT", "C", Egt, needle({10, 490, 120, 120}, 0.3, 0.7), {300, 1000, -135, 135}, 40, fToC);
        dial("oil temperature", "C", OilT, needle({135, 490, 120, 120}, 0.3, 0.7), {0, 150, -135, 135}, 4, fToC);
        dial("oil pressure", "psi", OilP, needle({260, 490, 120, 120}, 0.3, 0.7), {0, 120, -135, 135}, 3);
        // The fuel gauges are electrical: with the battery off they read empty.
        const bool powered = before[MasterBat] > 0.5 && after[MasterBat] > 0.5;
        const auto gauge = [&](double gal) { return powered ? gal : 0; };
        dial("fuel left", "gal", FuelL, needle({385, 490, 120, 120}, 0.3, 0.7), {0, 20, -135, 135}, 0.5, gauge);
        dial("fuel right", "gal", FuelR, needle({510, 490, 120, 120}, 0.3, 0.7), {0, 20, -135, 135}, 0.5, gauge);
        // The clock's long hand: the minutes of FlightGear's UTC.
        {
            const double shown = needle({10, 330, 150, 150}, 0.45, 0.75);
            const double a = (before[Min] + before[Sec] / 60) * 6, b = (after[Min] + after[Sec] / 60) * 6;
            row("clock (minutes)", QStringLiteral("%1 min").arg(shown / 6, 0, 'f', 1),
                QStringLiteral("%1 .. %2 min").arg(a / 6, 0, 'f', 1).arg(b / 6, 0, 'f', 1), "1 min",
                !std::isnan(shown) && outside(shown, a, b) <= 6);
            // The green hour hand: the hour and its share of the minutes, as
            // a clock's hour hand moves between the figures; within 10
            // minutes (5 degrees).
            const double hourHand = NeedleAngle(shot, Scaled(shot, {10, 330, 150, 150}), 0.25, 0.5, Green);
            const auto hours = [](const std::vector<double>& v) {
                return std::fmod(v[Hour] + v[Min] / 60 + v[Sec] / 3600, 12) * 30;
            };
            const double ha = hours(before), hb = hours(after);
            row("clock (hours)", QStringLiteral("%1 h").arg(hourHand / 30, 0, 'f', 2),
                QStringLiteral("%1 .. %2 h").arg(ha / 30, 0, 'f', 2).arg(hb / 30, 0, 'f', 2), "10 min",
                !std::isnan(hourHand) && outside(hourHand, ha, hb) <= 5);
        }
        // The heading card: the magnetic heading at its top.
        {
            const double shown = CardTop(shot, Scaled(shot, {170, 170, 150, 150}), 0.72, 0.76, 0.5, 0.68,
                                         {1, 1, 1, 1, 2, 2, 1, 2, 2, 1, 2, 2});
            // The heading turns through north: its stretch is the one the
            // looks went through, from the first to the last.
            double first = before[Hdg], last = after[Hdg];
            for (const auto& [at, v] : looks)
                if (at >= shotAt - 3000) {
                    first = v[Hdg];
                    break;
                }
            row("heading", QStringLiteral("%1 deg").arg(shown, 0, 'f', 1),
                QStringLiteral("%1 .. %2 deg").arg(first, 0, 'f', 1).arg(last, 0, 'f', 1), "3 deg",
                !std::isnan(shown) && outside(shown, first, last) <= 3);
        }
        // The attitude: the horizon's tilt is the bank, right end up in a
        // right bank.
        {
            const QRect r = Scaled(shot, {170, 10, 150, 150});
            const int left = r.x() + r.width() / 4, right = r.x() + r.width() * 3 / 4;
            const int yl = HorizonRow(shot, r, left), yr = HorizonRow(shot, r, right);
            const double tilt = yl < 0 || yr < 0 ? std::nan("") : std::atan2(yl - yr, right - left) * 180 / kPi;
            const auto [low, high] = range(Roll);
            // Nose up puts the horizon below the aircraft at the middle; the
            // ladder's long rungs, 10 degrees apart, give the degrees.
            // In a bank both stand across the horizon, along the ladder's
            // axis: the drop down the middle is that much longer.
            const double drop = yl < 0 || yr < 0
                                    ? std::nan("")
                                    : ((yl + yr) / 2.0 - (r.y() + r.height() / 2.0)) * std::cos(tilt * kPi / 180);
            const double tenDegrees = LadderStep(shot, r, tilt);
            const double pitch = drop / tenDegrees * 10;
            const auto [pl, ph] = range(Pitch);
            row("attitude (pitch)", QStringLiteral("%1 deg").arg(pitch, 0, 'f', 1),
                QStringLiteral("%1 .. %2 deg").arg(pl, 0, 'f', 1).arg(ph, 0, 'f', 1), "2.5 deg",
                !std::isnan(pitch) && std::max({0.0, pl - pitch, pitch - ph}) <= 2.5);
            row("attitude (bank)", QStringLiteral("%1 deg").arg(tilt, 0, 'f', 1),
                QStringLiteral("%1 .. %2 deg").arg(low, 0, 'f', 1).arg(high, 0, 'f', 1), "2.5 deg",
                !std::isnan(tilt) && outside(tilt, low, high) <= 2.5);
        }
        // The turn coordinator's little aircraft: its wings a bar across the
        // hub, the right one level at 3 o'clock, 18 degrees down in a
        // standard-rate turn to the right (FlightGear's rate counts standard
        // rates), twice that at most.
        {
            const QRect turnc = {10, 170, 150, 150};
            const double right = needle(turnc, 0.3, 0.6, 30, 150), left = needle(turnc, 0.3, 0.6, 210, 330);
            const bool across = Difference(left, right + 180) <= 4;
            const auto [low, high] = range(Turn);
            const Face face{-2, 2, 90 - 36, 90 + 36};
            const double limit = std::max(0.1 * std::max(std::fabs(low), std::fabs(high)), 0.05);
            const double shown = across ? right : std::nan("");
            row("turn coordinator",
                across ? QStringLiteral("%1 std rates").arg(face.Value(shown), 0, 'f', 2)
                       : QStringLiteral("wings at %1 / %2").arg(right, 0, 'f', 0).arg(left, 0, 'f', 0),
                QStringLiteral("%1 .. %2 std rates").arg(low, 0, 'f', 2).arg(high, 0, 'f', 2),
                QStringLiteral("%1 std rates").arg(limit, 0, 'f', 2),
                !std::isnan(shown) && outside(shown, face.At(low), face.At(high)) <= limit * face.DegreesPerUnit());
        }
        if (inAir) {
            // The VOR's course needle: across the face below its middle. It
            // hangs from a pivot far above the face and turns 20 degrees at
            // full scale, its tip on the fifth dot; this row lies 1.7 half
            // widths below the pivot, so a full deflection stands 1.7 tan 20
            // = 0.62 of the half width from the centre.
            const QRect r = Scaled(shot, {170, 330, 150, 150});
            const int y = r.y() + r.height() * 5 / 8;
            const int step = std::max(2, r.height() / 25);
            double best = std::nan(""), nearest = 1e9;
            for (int x = r.x() + r.width() / 20; x < r.x() + r.width() * 19 / 20; ++x) {
                if (!White(shot.pixelColor(x, y)))
                    continue;
                int end = x;
                while (end + 1 < r.x() + r.width() * 19 / 20 && White(shot.pixelColor(end + 1, y)))
                    ++end;
                const auto runsOn = [&](int rowY) {
                    for (int dx = -step; dx <= step + (end - x); ++dx)
                        if (White(shot.pixelColor(x + dx, rowY)))
                            return true;
                    return false;
                };
                if (runsOn(y - step) && runsOn(y + step)) {
                    const double middle = (x + end) / 2.0 - (r.x() + r.width() / 2.0);
                    if (std::fabs(middle) < nearest) {
                        nearest = std::fabs(middle);
                        best = middle / (r.width() / 2.0);
                    }
                }
                x = end;
            }
            // Back to the deflection: 1.7 tan(20 degrees d) half widths.
            const double deflection = std::atan(best / 1.7) * 180 / kPi / 20;
            const auto [low, high] = range(VorDefl);
            const double lo = std::clamp(low, -1.0, 1.0), hi = std::clamp(high, -1.0, 1.0);
            const double off = std::max({0.0, lo - deflection, deflection - hi});
            row("VOR needle", QStringLiteral("%1 of full scale").arg(deflection, 0, 'f', 2),
                QStringLiteral("%1 .. %2").arg(low, 0, 'f', 2).arg(high, 0, 'f', 2), "0.1 of full scale",
                !std::isnan(best) && off <= 0.1);
            if (before[AdfInRange] > 0.5 && after[AdfInRange] > 0.5) {
                const double shown = NeedleAngle(shot, Scaled(shot, {330, 330, 150, 150}), 0.45, 0.7, Yellow);
                row("ADF bearing", QStringLiteral("%1 deg").arg(shown, 0, 'f', 1),
                    QStringLiteral("%1 .. %2 deg").arg(before[AdfB], 0, 'f', 1).arg(after[AdfB], 0, 'f', 1), "5 deg",
                    !std::isnan(shown) && outside(shown, before[AdfB], after[AdfB]) <= 5);
            }
        }
        std::printf(
            "--- %s (picture %s, %d asks, %.1f s from the first ask to FlightGear's values after it)\n"
            "%-26s %-16s %-30s %-14s\n%s\n%s\n",
            qPrintable(state), qPrintable(kept), asks, shotTook / 1000.0, "instrument", "panel", "FlightGear", "limit",
            qPrintable(rows.join('\n')), qPrintable(Pace()));
        std::fflush(stdout);
        if (!faults.isEmpty()) {
            ADD_FAILURE() << state.toStdString() << ":\n"
                          << faults.join('\n').toStdString() << "\nthe picture: " << kept.toStdString();
            wrong << "--- " + state + ":\n" + faults.join('\n');
        }
    }

    // FlightGear's pace since the last picture, from the looks: its frame
    // rates, its simulated seconds for each second of the test's, the
    // longest it left a look unanswered; and the machine's load.
    QString Pace()
    {
        double lowest = 1e9, highest = 0, gap = 0;
        const size_t from = std::min(paced, looks.size());
        for (size_t i = from; i < looks.size(); ++i) {
            lowest = std::min(lowest, looks[i].second[FrameRate]);
            highest = std::max(highest, looks[i].second[FrameRate]);
            if (i > from)
                gap = std::max(gap, (looks[i].first - looks[i - 1].first) / 1000.0);
        }
        double pace = std::nan("");
        if (looks.size() > from + 1 && looks.back().first > looks[from].first)
            pace = (looks.back().second[SimTime] - looks[from].second[SimTime]) /
                   ((looks.back().first - looks[from].first) / 1000.0);
        QFile load("/proc/loadavg");
        const QString loads = load.open(QIODevice::ReadOnly) ? QString::fromLatin1(load.readAll()).section(' ', 0, 2)
                                                             : QStringLiteral("?");
        const QString told =
            QStringLiteral(
                "FlightGear's pace: %1 looks over %2 s, %3 .. %4 frames a second, %5 simulated "
                "s a second, the longest unanswered %6 s; load %7")
                .arg(looks.size() - from)
                .arg(looks.size() > from ? (looks.back().first - looks[from].first) / 1000.0 : 0.0, 0, 'f', 0)
                .arg(looks.size() > from ? lowest : 0.0, 0, 'f', 0)
                .arg(highest, 0, 'f', 0)
                .arg(pace, 0, 'f', 2)
                .arg(gap, 0, 'f', 1)
                .arg(loads);
        paced = looks.size();
        return told;
    }

    QElapsedTimer clock, wall;
    size_t paced = 0;
    Site site{2};
    FlightGear fg;
    Program adapter, screen;
    QString adapterSaid, clientSaid, shots;
    QStringList logged, missing, wrong;
    std::map<QString, int> said;
    Properties fgProps, looker;
    bool lookerUp = false;
    // The autopilot's commands of the state being flown.
    // `afresh` for a server started anew, where no mode is engaged yet (a
    // mode's button pushed again would take it off).
    std::function<void(bool afresh)> engage;
    std::unique_ptr<FakeClient> cockpit;
    std::vector<std::pair<qint64, std::vector<double>>> looks;
    int panels = 0, pictures = 0;
    quint16 framePort = 0, propertyPort = 0;
};

TEST_F(FlightGearC172Panel, EveryInstrumentReadsAsFlightGearsOnTheGroundAndInFlight)
{
    ASSERT_TRUE(site.StartServer(kCockpit));
    ASSERT_TRUE(site.ServerLog().WaitForLine("Waiting for Flight Simulator...", 20000));
    ASSERT_TRUE(AdapterSays("FlightGear connected", 600000)) << "FlightGear did not come up";
    ASSERT_TRUE(site.ServerLog().WaitForLine("FS Ready", 30000));
    ASSERT_TRUE(fgProps.Connect(propertyPort));
    ASSERT_TRUE(WaitFor([&] { return fgProps.Get("/sim/signals/fdm-initialized") == "true"; }, 180000))
        << "flight model";
    ASSERT_TRUE(KeepServed() && Serve());
    ASSERT_NO_FATAL_FAILURE(StartTheClient());

    // On the ground, the engine off, the battery on for the checks before
    // the start: the airspeed below its scale, a cold EGT, both at their stops.
    ASSERT_TRUE(SetUntilRead({{"/controls/switches/master-bat", 1}}, 60000));
    ASSERT_TRUE(WaitForState(
        [](const std::vector<double>& v) { return v[OnGround] > 0.5 && v[Running] < 0.5 && v[Rpm] < 1; }, 420000))
        << "a steady panel on the ground";
    ASSERT_NO_FATAL_FAILURE(ReadThePanel("on the ground, engine off", false));

    // The engine started as a pilot starts it: mixture rich, throttle
    // cracked, magnetos both, primed, the starter until it runs.
    ASSERT_TRUE(KeepServed());
    ASSERT_TRUE(SetUntilRead({{"/controls/switches/magnetos", 3},
                              {"/controls/engines/current-engine/throttle", 0.2},
                              {"/controls/engines/current-engine/mixture", 1},
                              {"/controls/switches/master-alt", 1},
                              {"/controls/switches/master-avionics", 1},
                              {"/controls/engines/engine/primer", 3}},
                             60000));
    ASSERT_TRUE(SetUntilRead({{"/controls/switches/starter", 1}, {"/engines/active-engine/auto-start", 1}}, 60000));
    ASSERT_TRUE(WaitFor([&] { return Now("/engines/engine/running") == 1; }, 420000)) << "the engine";
    ASSERT_TRUE(SetUntilRead({{"/controls/switches/starter", 0}, {"/engines/active-engine/auto-start", 0}}, 60000));
    ASSERT_TRUE(WaitForState(
        [](const std::vector<double>& v) {
            return v[OnGround] > 0.5 && v[Running] > 0.5 && v[Rpm] > 600 && v[Rpm] < 1100;
        },
        420000))
        << "a steady idle";
    ASSERT_NO_FATAL_FAILURE(ReadThePanel("at idle", false));

    // The climb: full power, the server's autopilot on heading select and
    // vertical speed, 500 fpm to 2500 ft above. Where the climb is not
    // caught (FlightGear's stalls may last until the c172p has reached its
    // target), the target is set 2500 ft above where it flies then; where
    // the last look found the c172p on the runway or low (a stall put it
    // back, or it dived), into the air again. Four times at most.
    const auto climb = [](const std::vector<double>& v) {
        return v[OnGround] < 0.5 && v[Vs] * 60 > 250 && v[Vs] * 60 < 900 && std::fabs(v[Roll]) < 5;
    };
    bool climbing = false, intoTheAir = true, engaged = false;
    for (int attempt = 0; attempt < 4 && !climbing; ++attempt) {
        if (intoTheAir) {
            ASSERT_TRUE(IntoTheAir()) << "the reposition into the air never held";
            ASSERT_TRUE(KeepServed()) << "the server after the reposition";
        }
        const double heading = std::round(Looked(Hdg));
        const double top = std::round(Looked(TrueAlt) / 100) * 100 + 2500;
        ASSERT_FALSE(std::isnan(heading) || std::isnan(top)) << "FlightGear did not answer";
        // A mode's button pushed again would take it off: on a server that
        // flies the climb already only the targets are set anew.
        engage = [&, heading, top](bool afresh) {
            Send(Item::Analog(AnalogCode::McpHeading, QString::number(heading, 'f', 0)) +
                 Item::Analog(AnalogCode::McpAltitude, QString::number(top, 'f', 0)));
            NextRecord();
            if (afresh) {
                Send(Item::Push(ButtonCode::McpCmdA));
                NextRecord();
                Send(Item::Push(ButtonCode::McpHeadingSelect));
                NextRecord();
                Send(Item::Push(ButtonCode::McpVerticalSpeed));
                NextRecord();
            }
            Send(Item::Analog(AnalogCode::McpVerticalSpeed, "500"));
        };
        engage(!engaged);
        engaged = true;
        climbing = WaitForState(climb, 420000);
        intoTheAir = !climbing && LowOrDown();
    }
    ASSERT_TRUE(climbing) << "a steady climb";
    ASSERT_NO_FATAL_FAILURE(ReadThePanel("in a climb", true));

    // The turn: level off at the altitude of the moment, cruise power, a
    // bank of 30 degrees (the bank limit's, at three standard rates asked),
    // the heading selected always 90 degrees further to the right.
    ASSERT_TRUE(KeepServed());
    // The altitude held is one where the altimeter's long hand stands clear
    // of its thousands hand: the climb often ends near 3,330 ft, where the
    // long hand lies over the thousands hand, and the green hand's edge that
    // shows beside it read 97 ft below where the hand stood (3,236 ft shown
    // for FlightGear's 3,333 .. 3,338 at load 55, its limit 100 ft). Taken
    // 100 ft higher until they stand 30 degrees apart.
    double level = std::round(Looked(TrueAlt) / 100) * 100;
    ASSERT_FALSE(std::isnan(level)) << "FlightGear did not answer";
    const auto handsApart = [](double ft) {
        return Difference(std::fmod(std::fmod(ft, 1000) + 1000, 1000) * 0.36,
                          std::fmod(std::fmod(ft, 10000) + 10000, 10000) * 0.036);
    };
    while (handsApart(level) < 30)
        level += 100;
    SetUntilRead({{"/controls/engines/current-engine/throttle", 0.8}}, 60000);
    double target = -1;
    engage = [&, level](bool afresh) {
        if (afresh) {
            Send(Item::Push(ButtonCode::McpCmdA));
            NextRecord();
            Send(Item::Push(ButtonCode::McpHeadingSelect));
            NextRecord();
        }
        Send(Item::Analog(AnalogCode::McpAltitude, QString::number(level, 'f', 0)) +
             Item::Push(ButtonCode::McpAltitudeHold));
        NextRecord();
        Send(Item::Analog(AnalogCode::McpBankLimit, "30") + Item::Analog(AnalogCode::McpTurnRate, "3"));
        target = -1;
    };
    engage(false);
    const auto keepTurning = [&](const std::vector<double>& v) {
        if (target < 0 || Difference(target, v[Hdg]) < 60) {
            target = std::fmod(std::round(v[Hdg]) + 90, 360);
            Send(Item::Analog(AnalogCode::McpHeading, QString::number(target, 'f', 0)));
        }
    };
    ASSERT_TRUE(
        WaitForState([](const std::vector<double>& v) { return v[Roll] > 26 && v[Roll] < 34; }, 420000, keepTurning))
        << "a steady 30 degree turn";
    ASSERT_NO_FATAL_FAILURE(ReadThePanel("in a 30 degree turn", true));

    // The cruise: level on a heading, NAV 1 on Honolulu VORTAC with a
    // course 40 degrees off the one to the station (the needle at full
    // scale), the ADF on Ewabe NDB.
    ASSERT_TRUE(KeepServed());
    const double cruise = std::round(Looked(Hdg));
    ASSERT_FALSE(std::isnan(cruise)) << "FlightGear did not answer";
    Send(Item::Analog(AnalogCode::McpHeading, QString::number(cruise, 'f', 0)));
    engage = [&, cruise, level](bool afresh) {
        Send(Item::Analog(AnalogCode::McpHeading, QString::number(cruise, 'f', 0)));
        if (afresh) {
            Send(Item::Analog(AnalogCode::McpAltitude, QString::number(level, 'f', 0)) +
                 Item::Push(ButtonCode::McpCmdA));
            NextRecord();
            Send(Item::Push(ButtonCode::McpHeadingSelect));
            NextRecord();
            Send(Item::Push(ButtonCode::McpAltitudeHold));
        }
    };
    ASSERT_TRUE(SetUntilRead({{"/instrumentation/nav/frequencies/selected-mhz", 114.8},
                              {"/instrumentation/adf/frequencies/selected-khz", 242}},
                             60000));
    double course = -1;
    ASSERT_TRUE(WaitForState(
        [&](const std::vector<double>& v) {
            // Wings level and not turning: the autopilot's small heading
            // corrections roll it a degree or two, and a turn coordinator
            // read while its rate is on the move reads where it was.
            return v[NavInRange] > 0.5 && std::fabs(v[VorDefl]) > 0.999 && std::fabs(v[Roll]) < 3 &&
                   std::fabs(v[Turn]) < 0.05 && std::fabs(v[Vs] * 60) < 300;
        },
        420000,
        [&](const std::vector<double>& v) {
            if (course < 0 && v[NavInRange] > 0.5) {
                course = std::fmod(std::round(v[ToStation]) + 40, 360);
                Send(Item::Analog(AnalogCode::McpCourse, QString::number(course, 'f', 0)));
                SetUntilRead({{"/instrumentation/nav/radials/selected-deg", course}}, 60000);
            }
        }))
        << "a steady cruise with the VOR at full scale";
    ASSERT_NO_FATAL_FAILURE(ReadThePanel("in the cruise, the VOR at full scale", true));
    EXPECT_TRUE(logged.filter("Kordex data Error").isEmpty());
    std::printf("the five states took %lld s, FlightGear's start included\n",
                static_cast<long long>(clock.elapsed() / 1000));
}

}  // namespace
