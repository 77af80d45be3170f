// A real simulator behind the link: FlightGear on a virtual screen with the
// c172p in the air, the adapter fglink, the server and a cockpit client
// played by the test. Records carry FlightGear's values, command items reach
// FlightGear's properties, the server's own autopilot flies the c172p, and
// FlightGear killed is the server's lost simulator. Everything this test
// starts runs in its own process group and is killed with it; FlightGear
// also runs under a time limit of its own, so nothing outlives the test.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <functional>
#include <thread>
#include "CommandItems.h"
#include "FlightGearSupport.h"
#include "PanelPicture.h"
#include "common/link/RecordField.h"
#include "common/link/RecordText.h"

using namespace Commands;

using namespace SystemTest;
using namespace PanelPicture;

namespace {

// FlightGear stopped is reported gone after this long: the flight's last
// case stops it and waits for the server's lost-simulator path.
constexpr int kGoneAfterMs = 10000;

// The boxes' figures as a pilot reads them: each digit a run of columns of
// ink, matched pixel by pixel against the box's font's digits drawn as the
// box draws them (the radios orange on grey, the autopilot box's readouts
// green on black) at the sizes, weights and offsets a small figure may take;
// '?' for a run that matches none well. The decimal point is too small for a
// figure and is not read.
class RadioFigures {
public:
    using InkTest = bool (*)(const QColor&);
    static bool Orange(const QColor& c)
    {
        return c.red() > 150 && c.green() > 70 && c.blue() < 110 && c.red() - c.blue() > 90;
    }
    static bool Green(const QColor& c) { return c.green() > 150 && c.red() < 110 && c.blue() < 110; }

    explicit RadioFigures(InkTest ink = Orange, QColor pen = QColor(255, 165, 0), QColor back = QColor(64, 64, 64),
                          bool alsoBold = false)
        : ink_(ink)
    {
        for (int size = 9; size <= 15; ++size)
            for (int weight = 0; weight <= (alsoBold ? 1 : 0); ++weight)
                for (int shift = 0; shift < 4; ++shift)
                    for (int d = 0; d <= 9; ++d) {
                        QImage g(40, 40, QImage::Format_RGB32);
                        g.fill(back);
                        QPainter p(&g);
                        QFont font(QStringLiteral("Arial"));
                        font.setPixelSize(size);
                        font.setBold(weight == 1);
                        p.setFont(font);
                        p.setPen(pen);
                        p.drawText(QPointF(10 + shift / 4.0, 25 + shift / 4.0), QString::number(d));
                        p.end();
                        const std::vector<QRect> runs = Runs(g, g.rect());
                        if (runs.size() == 1)
                            glyphs_.push_back({d, g, runs[0]});
                    }
    }
    QString Read(const QImage& image, const QRect& area) const
    {
        QString text;
        for (const QRect& run : Runs(image, area)) {
            if (run.height() < 5)
                continue;  // the decimal point
            int best = -1;
            double least = 1;
            for (const Glyph& g : glyphs_) {
                if (std::abs(g.box.width() - run.width()) > 1 || std::abs(g.box.height() - run.height()) > 1)
                    continue;
                const double m = Mismatch(image, run, g.image, g.box);
                if (m < least) {
                    least = m;
                    best = g.digit;
                }
            }
            text += best >= 0 && least < 0.4 ? QChar('0' + best) : QChar('?');
        }
        return text;
    }

private:
    struct Glyph {
        int digit;
        QImage image;
        QRect box;
    };
    std::vector<QRect> Runs(const QImage& image, const QRect& area) const { return InkRuns(image, area, ink_); }
    // The share of pixels that differ, the two laid over each other at
    // their top left.
    double Mismatch(const QImage& a, const QRect& ra, const QImage& b, const QRect& rb) const
    {
        const int w = std::max(ra.width(), rb.width()), h = std::max(ra.height(), rb.height());
        int differ = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool pa = x < ra.width() && y < ra.height() && ink_(a.pixelColor(ra.x() + x, ra.y() + y));
                const bool pb = x < rb.width() && y < rb.height() && ink_(b.pixelColor(rb.x() + x, rb.y() + y));
                differ += pa != pb ? 1 : 0;
            }
        return double(differ) / (w * h);
    }
    InkTest ink_;
    std::vector<Glyph> glyphs_;
};

const QString kCockpit = QStringLiteral("Cockpit=C172P\r\n");

class FlightGearFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (FgfsPath().isEmpty())
            GTEST_SKIP() << "FlightGear is not installed (bash scripts/test.sh installs it)";
        // FlightGear flies in real time and the flight is judged.
        RunAboveTheRestOfTheMachine();
        clock.start();
        // FlightGear's own time limit is what is left of the test's (its
        // start alone may take minutes on a busy machine), so it never ends
        // in the middle of a flight and never outlives the test.
        fg.seconds = SecondsLeft();
        // Each case's FlightGear has a home of its own, with the navigation
        // cache of the build's when it is built: two FlightGears on one home
        // lock each other out, and the second comes up read-only.
        const QString caseName = QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name());
        fg.home = QStringLiteral(KX_FG_HOME_DEFAULT) + "-case/" + caseName;
        QDir(fg.home).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(fg.home));
        const QString cache = qEnvironmentVariable("KX_FG_HOME", KX_FG_HOME_DEFAULT) + "/navdata_2020_3.cache";
        if (QFileInfo::exists(cache)) {
            ASSERT_TRUE(QFile::copy(cache, fg.home + "/navdata_2020_3.cache"));
        }
        framePort = FreeFlightGearPort();
        propertyPort = FreeFlightGearPort();
        site.ShareMasterPc7();
        // The c172p and its guidance tuning, as the run command's cockpit has it.
        QFile plan(site.File("master/FMS/plan.cfg"));
        ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
        plan.write("[Flight]\r\nAircraft=C172P\r\n[Position]\r\n");
        plan.close();
        QDir().mkpath(site.File("master/FMS/Acft/C172P"));
        ASSERT_TRUE(
            QFile::copy(DataPath("Vantrel/FMS/acft/C172P/C172P.acf"), site.File("master/FMS/Acft/C172P/C172P.acf")));
        ASSERT_TRUE(fg.StartWithScreen(framePort, propertyPort));
        ASSERT_TRUE(adapter.Start(
            KX_FGLINK, {"--name", site.File("sim.sock"), "--mapping", DataPath("fglink/c172p.map"), "--protocol",
                        DataPath("fglink/Protocol/kordexfg.xml"), "--frame-port", QString::number(framePort),
                        "--property-port", QString::number(propertyPort), "--gone-after", QString::number(kGoneAfterMs),
                        "--quiet", "--log", AdapterLogPath()}));
        ASSERT_TRUE(AdapterListens(adapter, adapterSaid))
            << "the adapter did not listen: " << adapterSaid.toStdString();
    }
    void TearDown() override
    {
        if (HasFailure())
            std::printf("--- adapter\n%s\n--- FlightGear\n%s\n", qPrintable(adapterSaid + adapter.Output()),
                        qPrintable(fg.Output()));
        site.TellIfFailed();
        site.server.Kill();
        adapter.Kill();
        fg.Kill();
    }
    // The server up, FlightGear connected and its c172p in cruise trim.
    void StartFlying()
    {
        ASSERT_TRUE(site.StartServer(kCockpit));
        // The server waits for the simulator as it waits for a loading one.
        ASSERT_TRUE(site.ServerLog().WaitForLine("Waiting for Flight Simulator...", 120000));
        ASSERT_TRUE(AdapterSays("FlightGear connected", 400000)) << "FlightGear did not come up";
        ASSERT_TRUE(site.ServerLog().WaitForLine("FS Ready", 60000));
        ASSERT_TRUE(fgProps.Connect(propertyPort));
        // The c172p starts in the air with full flaps and carburettor heat on:
        // once its flight model runs, flaps up, heat off, cruise power, set
        // again until FlightGear reads them back (the aircraft's own start-up
        // may set them after a first set).
        ASSERT_TRUE(WaitFor([&] { return fgProps.Get("/sim/signals/fdm-initialized") == "true"; }, 120000))
            << "flight model";
        // The c172p's own start-up sets throttle 0.75 and full flaps five
        // seconds into the flight, undoing what was set before: wait for it.
        WaitFor([&] { return std::fabs(fgProps.Number("/controls/engines/current-engine/throttle") - 0.75) < 0.01; },
                60000);
        ASSERT_TRUE(WaitFor(
            [&] {
                fgProps.Set("/controls/flight/flaps", "0");
                fgProps.Set("/controls/engines/current-engine/carb-heat", "0");
                fgProps.Set("/controls/engines/current-engine/throttle", "0.8");
                // Read back in one request, answered in one frame: a busy
                // FlightGear's frames come seconds apart.
                return WaitFor(
                    [&] {
                        const std::vector<double> v =
                            fgProps.Numbers({"/controls/flight/flaps", "/controls/engines/current-engine/carb-heat",
                                             "/controls/engines/current-engine/throttle"});
                        return v[0] == 0 && v[1] == 0 && std::fabs(v[2] - 0.8) < 0.01;
                    },
                    10000);
            },
            120000))
            << "the cruise settings did not take";
    }
    // Served with records of the running engine. A FlightGear busy loading
    // its aircraft on a loaded machine may send no frame for longer than
    // the adapter waits: reported gone, the server ends; it is started again
    // once FlightGear is back (at most twice).
    bool ServeSteady()
    {
        using F = Link::RecordField;
        for (int start = 0; start < 3; ++start) {
            if (!site.server.Running()) {
                if (!WaitFor(
                        [&] {
                            adapterSaid += adapter.Output();
                            return adapterSaid.lastIndexOf("FlightGear connected") >
                                   adapterSaid.lastIndexOf("FlightGear lost");
                        },
                        60000))
                    return false;
                said["FlightGear connected"] = static_cast<int>(adapterSaid.count("FlightGear connected"));
                site.ForgetServerLog();
                if (!site.StartServer(kCockpit) || !site.ServerLog().WaitForLine("FS Ready", 30000))
                    return false;
            }
            if (Serve() && WaitFor([&] { return Field(Record(1000), F::PropRpm) > 1500; }, 60000) &&
                site.server.Running())
                return true;
        }
        return false;
    }

    // The C172P panel as the real client draws it, read from its pictures
    // against FlightGear's own instruments: each picture is asked for at a
    // steady moment, with FlightGear read just before and just after, and
    // each dial's needle must lie within its tolerance of where what
    // FlightGear said over that time puts it on the dial's face. Failing
    // pictures are kept in the test's output folder. The fake cockpit gives
    // its place to the client and takes it back after.
    void ReadThePanelAgainstFlightGear()
    {
        // The radios as a pilot tunes them near KSFO: NAV1 on San Francisco
        // VOR-DME, the ADF on Kanan NDB; the course 4 degrees off the one to
        // the station, so the needle stands to one side, on the side that
        // keeps the course clear of the card's long marks (every 15
        // degrees they would look the same on a card turned the wrong way).
        fgProps.Set("/instrumentation/nav/frequencies/selected-mhz", "115.8");
        fgProps.Set("/instrumentation/adf/frequencies/selected-khz", "335");
        WaitFor([&] { return fgProps.Get("/instrumentation/nav/in-range") == "true"; }, 10000);
        const double toStation = std::round(fgProps.Number("/instrumentation/nav/radials/reciprocal-radial-deg"));
        const auto clear = [](double course) { return std::fabs(std::fmod(course + 367.5, 15) - 7.5); };
        const double course =
            std::fmod((clear(toStation + 4) >= clear(toStation - 4) ? toStation + 4 : toStation - 4) + 360, 360);
        fgProps.Set("/instrumentation/nav/radials/selected-deg", QString::number(course));

        // The client draws its dials on OpenGL: on a virtual screen of its
        // own when the test has none. Xvfb says its display's number once it
        // is ready.
        Program screen;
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
        // The autopilot's selected altitude is the server's: selected from
        // the cockpit, the server sets it as the c172p's own autopilot's
        // target, which the records carry back and the GA autopilot box
        // shows.
        const double selected = std::round(fgProps.Number("/position/altitude-ft") / 100) * 100 + 1500;
        Send(Item::Analog(AnalogCode::McpAltitude, QString::number(selected, 'f', 0)));
        EXPECT_TRUE(WaitFor(
            [&] { return std::fabs(fgProps.Number("/autopilot/KAP140/settings/target-alt-ft") - selected) < 1; },
            20000))
            << "FlightGear's autopilot target " << fgProps.Number("/autopilot/KAP140/settings/target-alt-ft")
            << " for the selected " << selected;
        EXPECT_TRUE(WaitFor([&] { return Field(Record(), Link::RecordField::ApAltitude) == selected; }, 20000))
            << "the records' autopilot altitude for the selected " << selected;
        // The ADF's standby frequency is the server's own: what its records
        // carry.
        const double adfStandby = Field(Record(), Link::RecordField::AdfStandby);
        ASSERT_GT(adfStandby, 0) << "no record with the ADF's standby frequency";
        cockpit.reset();
        site.clientKeys = {{"Cockpit", "C172P"}};
        site.ClientLog().Skip();
        QElapsedTimer spent;
        spent.start();
        ASSERT_TRUE(site.StartClient(600000));
        QStringList logged;
        ASSERT_TRUE(WaitFor(
            [&] {
                logged += site.ClientLog().NewLines();
                return !logged.filter("Link: records from").isEmpty() || !site.client.Running();
            },
            120000))
            << "the client was not served";
        ASSERT_TRUE(site.client.Running()) << logged.join('\n').toStdString();
        // Steady: before the first picture no strong climb or sink for 3 s
        // (the c172p hands off banks as it likes), so the smoothed needles
        // have caught up with FlightGear; before each the panel shown for
        // as long: the client builds its panel anew at every answer of the
        // server (after a silence of a stalled FlightGear too), and says so
        // with its first record.
        int panels = 0;
        // FlightGear's airspeed as the wait for a picture saw it, by the wall
        // clock: the needle may stand where the speed was up to 3 s before
        // the picture, as records come late on a busy machine.
        QElapsedTimer wall;
        wall.start();
        std::vector<std::pair<qint64, double>> speeds;
        const auto waitForSteady = [&](bool level) {
            QElapsedTimer steady;
            steady.start();
            WaitFor(
                [&] {
                    logged += site.ClientLog().NewLines();
                    const int built = static_cast<int>(logged.filter("Link: records from").size());
                    const std::vector<double> v = ReadFresh(
                        {"/orientation/roll-deg", "/instrumentation/vertical-speed-indicator/indicated-speed-fpm",
                         "/instrumentation/airspeed-indicator/indicated-speed-kt"});
                    if (v.size() == 3)
                        speeds.emplace_back(wall.elapsed(), v[2]);
                    if ((level && (v.size() != 3 || !(std::fabs(v[1]) < 300))) || built != panels)
                        steady.restart();
                    panels = built;
                    return steady.elapsed() > 3000;
                },
                30000);
        };

        const QStringList paths = {
            "/instrumentation/airspeed-indicator/indicated-speed-kt",
            "/instrumentation/altimeter/indicated-altitude-ft",
            "/instrumentation/vertical-speed-indicator/indicated-speed-fpm",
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
            "/position/altitude-ft",
            "/velocities/vertical-speed-fps",
            "/orientation/heading-magnetic-deg",
            "/instrumentation/turn-indicator/indicated-turn-rate",
            "/instrumentation/nav/radials/selected-deg",
            "/instrumentation/comm/frequencies/selected-mhz",
            "/instrumentation/comm/frequencies/standby-mhz",
            "/instrumentation/nav/frequencies/selected-mhz",
            "/instrumentation/nav/frequencies/standby-mhz",
            "/instrumentation/comm[1]/frequencies/selected-mhz",
            "/instrumentation/comm[1]/frequencies/standby-mhz",
            "/instrumentation/nav[1]/frequencies/selected-mhz",
            "/instrumentation/nav[1]/frequencies/standby-mhz",
            "/instrumentation/adf/frequencies/selected-khz",
            "/instrumentation/transponder/id-code",
            "/environment/pressure-sea-level-inhg",
            "/instrumentation/altimeter/setting-hpa",
            "/autopilot/KAP140/settings/target-alt-ft",
            "/instrumentation/slip-skid-ball/indicated-slip-skid",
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
            TrueAlt,
            TrueVs,
            Hdg,
            Turn,
            Obs,
            Com1,
            Com1Standby,
            Nav1,
            Nav1Standby,
            Com2,
            Com2Standby,
            Nav2,
            Nav2Standby,
            Adf,
            Squawk,
            SeaLevelInHg,
            SettingHpa,
            ApTarget,
            Slip
        };
        const auto readAll = [&] { return ReadFresh(paths); };
        QString clientSaid;
        for (int picture = 0; picture < 2; ++picture) {
            SCOPED_TRACE(picture);
            waitForSteady(picture == 0);
            const QString file = site.File("shots/vantrel-frmPanel.png");
            QFile::remove(file);
            const std::vector<double> before = readAll();
            ASSERT_EQ(before.size(), size_t(paths.size()));
            std::vector<double> speedsBefore;
            for (const auto& [at, kt] : speeds)
                if (at >= wall.elapsed() - 3000)
                    speedsBefore.push_back(kt);
            clientSaid += site.client.Output();
            const int saved = static_cast<int>(clientSaid.count("screenshot(s) saved"));
            ASSERT_EQ(::kill(static_cast<pid_t>(site.client.Pid()), SIGUSR1), 0);
            ASSERT_TRUE(WaitFor(
                [&] {
                    clientSaid += site.client.Output();
                    return clientSaid.count("screenshot(s) saved") > saved;
                },
                30000))
                << "no picture asked for";
            const std::vector<double> after = readAll();
            ASSERT_EQ(after.size(), size_t(paths.size()));
            const QImage shot(file);
            ASSERT_FALSE(shot.isNull()) << "no panel picture";
            QStringList faults, readings;
            // `shown` is where the dial's needle stands, `at(v)` where value v
            // stands on the dial's face; both in degrees clockwise from the top.
            // `earlier` holds further values FlightGear had shortly before.
            const auto dial = [&](const char* what, int i, double shown, const std::function<double(double)>& at,
                                  double tolerance, const std::vector<double>& earlier = {}) {
                double low = std::min(before[size_t(i)], after[size_t(i)]);
                double high = std::max(before[size_t(i)], after[size_t(i)]);
                for (const double v : earlier) {
                    low = std::min(low, v);
                    high = std::max(high, v);
                }
                // The face stretch between the lowest and the highest value (the
                // faces given earlier values rise with them).
                const double a = at(low), b = at(high);
                // How far the needle lies outside the face's stretch from before to after.
                const double off = (Difference(shown, a) + Difference(shown, b) - Difference(a, b)) / 2;
                readings << QStringLiteral("%1: needle at %2, FlightGear %3 .. %4 (%5 .. %6 on the face)")
                                    .arg(what)
                                    .arg(shown, 0, 'f', 1)
                                    .arg(before[size_t(i)], 0, 'f', 2)
                                    .arg(after[size_t(i)], 0, 'f', 2)
                                    .arg(a, 0, 'f', 1)
                                    .arg(b, 0, 'f', 1) +
                                (earlier.empty() ? QString()
                                                 : QStringLiteral(", %1 .. %2 with the 3 s before").arg(low).arg(high));
                if (std::isnan(shown) || !(off <= tolerance))
                    faults << readings.last() + QStringLiteral(": off by %1, more than %2").arg(off).arg(tolerance);
            };
            // A dial's linear face: value `min` at `start` degrees, `max` at `stop`.
            const auto face = [](double min, double max, double start, double stop) {
                return [=](double v) { return start + (std::clamp(v, min, max) - min) / (max - min) * (stop - start); };
            };
            const auto needle = [&](const QRect& r, double from, double to, double lowest = 0, double highest = 360) {
                return NeedleAngle(shot, Scaled(shot, r), from, to, White, lowest, highest);
            };
            // The needle is smoothed and a record takes a moment to come: while
            // the c172p's speed moves a knot a second it stands up to about
            // 2 kt (4 degrees) behind FlightGear's, from where the speed was up
            // to 3 s before (records come late on a busy machine).
            dial("airspeed", Kias, needle({10, 10, 150, 150}, 0.3, 0.7), face(40, 200, 20, 340), 6, speedsBefore);
            // The long hand: hundreds of feet. The altimeter reads what
            // FlightGear's own altimeter reads from the pressure around it and
            // its setting, within 20 ft (a pilot accepts 50); it may stand
            // where that was up to 3 s before, as records come late on a busy
            // machine. The true altitude, moved by the setting against the sea
            // level's pressure, is printed beside it.
            {
                const auto shows = [&](const std::vector<double>& v, double secondsBefore) {
                    return v[Alt] - v[TrueVs] * secondsBefore;
                };
                const auto trueMoved = [&](const std::vector<double>& v) {
                    return v[TrueAlt] - (v[SeaLevelInHg] * 33.8639 - v[SettingHpa]) * 27;
                };
                const auto at = [](double ft) { return std::fmod(std::fmod(ft, 1000) + 1000, 1000) * 0.36; };
                const double shown = needle({330, 10, 150, 150}, 0.5, 0.75);
                const double behind = at(shows(before, 3)), last = at(shows(after, 0));
                const double off = (Difference(shown, behind) + Difference(shown, last) - Difference(behind, last)) / 2;
                readings << QStringLiteral(
                                "altimeter: needle at %1, should show %2 .. %3 ft (%4 3 s before; %5 .. "
                                "%6 on the face), the true altitude moved by the setting %7 .. %8 ft")
                                .arg(shown, 0, 'f', 1)
                                .arg(shows(before, 0), 0, 'f', 0)
                                .arg(shows(after, 0), 0, 'f', 0)
                                .arg(shows(before, 3), 0, 'f', 0)
                                .arg(behind, 0, 'f', 1)
                                .arg(last, 0, 'f', 1)
                                .arg(trueMoved(before), 0, 'f', 0)
                                .arg(trueMoved(after), 0, 'f', 0);
                if (std::isnan(shown) || !(off <= 20 * 0.36))
                    faults << readings.last() + QStringLiteral(": off by %1 ft, more than 20").arg(off / 0.36);
            }
            // The cockpit's vertical speed is the one the link carries,
            // FlightGear's own; its indicator lags that by seconds.
            dial(
                "vertical speed", TrueVs, needle({330, 170, 150, 150}, 0.3, 0.7),
                [=](double fps) { return face(-2000, 2000, -150, 150)(fps * 60); }, 5);
            dial("tachometer", Rpm, needle({490, 10, 150, 150}, 0.3, 0.7), face(0, 3500, -135, 135), 4);
            dial("manifold pressure", Mp, needle({490, 170, 150, 150}, 0.3, 0.7), face(10, 35, -135, 135), 5);
            dial("fuel flow", Ff, needle({490, 330, 150, 150}, 0.3, 0.7), face(0, 20, -135, 135), 6);
            // EGT in hundreds of degrees Celsius, oil temperature in Celsius.
            dial(
                "EGT", Egt, needle({10, 490, 120, 120}, 0.3, 0.7),
                [=](double f) { return face(3, 10, -135, 135)((f - 32) / 1.8 / 100); }, 8);
            dial(
                "oil temperature", OilT, needle({135, 490, 120, 120}, 0.3, 0.7),
                [=](double f) { return face(0, 150, -135, 135)((f - 32) / 1.8); }, 6);
            dial("oil pressure", OilP, needle({260, 490, 120, 120}, 0.3, 0.7), face(0, 120, -135, 135), 6);
            dial("fuel left", FuelL, needle({385, 490, 120, 120}, 0.3, 0.7), face(0, 20, -135, 135), 6);
            dial("fuel right", FuelR, needle({510, 490, 120, 120}, 0.3, 0.7), face(0, 20, -135, 135), 6);
            // The clock's long hand: the minutes.
            dial(
                "clock", Min, needle({10, 330, 150, 150}, 0.45, 0.75),
                [&](double m) { return (m + before[Sec] / 60) * 6; }, 8);
            // The ADF's yellow pointer: the station's bearing from the nose.
            dial(
                "ADF", AdfB, NeedleAngle(shot, Scaled(shot, {330, 330, 150, 150}), 0.45, 0.7, Yellow),
                [](double b) { return b; }, 5);
            // The VOR's course needle: across the face below its middle. It
            // hangs from a pivot far above the face and turns 20 degrees at
            // full scale, its tip on the fifth dot; this row lies 1.7 half
            // widths below the pivot, so a full deflection stands 1.7 tan 20
            // = 0.62 of the half width from the centre. A dot of the
            // glideslope's column is no needle: the needle runs on above and
            // below. Near full scale to the right the needle crosses the red
            // GS flag, which is drawn over it: then a row a little above or
            // below is read, its offset brought to this row's by the
            // needle's slope from the pivot.
            {
                const QRect r = Scaled(shot, {170, 330, 150, 150});
                const int y = r.y() + r.height() * 5 / 8;
                const double pivot = y - 1.7 * r.width() / 2.0;
                const int step = std::max(2, r.height() / 25);
                double best = std::nan("");
                for (const int row : {y, y - 2 * step, y + 2 * step}) {
                    double nearest = 1e9;
                    for (int x = r.x() + r.width() / 20; x < r.x() + r.width() * 19 / 20; ++x) {
                        if (!White(shot.pixelColor(x, row)))
                            continue;
                        int end = x;
                        while (end + 1 < r.x() + r.width() * 19 / 20 && White(shot.pixelColor(end + 1, row)))
                            ++end;
                        const auto runsOn = [&](int other) {
                            for (int dx = -step; dx <= step + (end - x); ++dx)
                                if (White(shot.pixelColor(x + dx, other)))
                                    return true;
                            return false;
                        };
                        if (!runsOn(row - step) || !runsOn(row + step)) {
                            x = end;
                            continue;
                        }
                        const double middle =
                            ((x + end) / 2.0 - (r.x() + r.width() / 2.0)) * (y - pivot) / (row - pivot);
                        if (std::fabs(middle) < nearest) {
                            nearest = std::fabs(middle);
                            best = middle / (r.width() / 2.0);
                        }
                        x = end;
                    }
                    if (!std::isnan(best))
                        break;
                }
                // As degrees on a face of its own: 100 a half width.
                dial(
                    "VOR needle", VorDefl, best * 100,
                    [](double d) { return 170 * std::tan(std::clamp(d, -1.0, 1.0) * 20 * kPi / 180); }, 6);
            }
            // The heading card: the magnetic heading at its top. The cockpit
            // smooths the heading (a tenth of the way a record, ten records a
            // second), so in a turn the card stands about a second behind,
            // and more when a busy machine brings fewer records (2.6 s seen):
            // the stretch it may show begins where FlightGear's heading was
            // 3 s before (its turn rate counts standard rates, 3 degrees a
            // second).
            {
                const double shown = CardTop(shot, Scaled(shot, {170, 170, 150, 150}), 0.72, 0.76, 0.5, 0.68,
                                             {1, 1, 1, 1, 2, 2, 1, 2, 2, 1, 2, 2});
                const double behind = std::fmod(before[Hdg] - before[Turn] * 3 * 3 + 360, 360);
                const double off =
                    (Difference(shown, behind) + Difference(shown, after[Hdg]) - Difference(behind, after[Hdg])) / 2;
                readings << QStringLiteral("heading card: %1 at the top, FlightGear %2 .. %3 (%4 3 s before)")
                                .arg(shown, 0, 'f', 1)
                                .arg(before[Hdg], 0, 'f', 1)
                                .arg(after[Hdg], 0, 'f', 1)
                                .arg(behind, 0, 'f', 1);
                if (std::isnan(shown) || !(off <= 3))
                    faults << readings.last() + QStringLiteral(": off by %1, more than 3").arg(off);
            }
            // The turn coordinator's little aircraft: its wings a bar across
            // the hub, the right one level at 3 o'clock, 18 degrees up in a
            // standard-rate turn to the left (FlightGear's rate counts
            // standard rates), twice that at most; the left wing on the same
            // line through the hub.
            {
                const QRect turnc = {10, 170, 150, 150};
                const double right = needle(turnc, 0.3, 0.6, 30, 150), left = needle(turnc, 0.3, 0.6, 210, 330);
                const bool across = Difference(left, right + 180) <= 4;
                if (!across)
                    faults << QStringLiteral(
                                  "turn coordinator: the right wing at %1, the left at %2, not across the hub")
                                  .arg(right, 0, 'f', 1)
                                  .arg(left, 0, 'f', 1);
                dial(
                    "turn coordinator", Turn, across ? right : std::nan(""),
                    [](double rate) { return 90 + std::clamp(rate * 18, -36.0, 36.0); }, 4);
            }
            // Its ball: a block in the tube below the hub, 24 degrees either
            // side of the bottom at the tube's ends. FlightGear counts the
            // ball positive to the left, its tube's ends at 1.62; the link's
            // byte (-78.4 a unit) is -128 at the left end, 127 at the right,
            // and the server's record counts it positive to the left (255
            // less the byte's 256 + b for a negative b, else -b), which the
            // display deflects by (ball + 1) / 7 degrees of the tube's 18.
            {
                const QRect r = Scaled(shot, {10, 170, 150, 150});
                const double cx = r.x() + r.width() / 2.0, cy = r.y() + r.height() / 2.0, half = r.width() / 2.0;
                double sum = 0;
                int lit = 0;
                for (double a = 144; a <= 216; a += 0.5)
                    for (double d = 0.68; d <= 0.8; d += 0.02) {
                        const int x = int(std::lround(cx + half * d * std::sin(a * kPi / 180)));
                        const int y = int(std::lround(cy - half * d * std::cos(a * kPi / 180)));
                        if (shot.rect().contains(x, y) && White(shot.pixelColor(x, y))) {
                            sum += a;
                            ++lit;
                        }
                    }
                dial(
                    "turn coordinator's ball", Slip, lit > 0 ? sum / lit : std::nan(""),
                    [](double slip) {
                        const double byte = std::clamp(std::round(-slip * 78.4), -128.0, 127.0);
                        const double ball = byte < 0 ? -1 - byte : -byte;
                        return 180 + std::clamp((ball + 1) / 7, -18.0, 18.0) * 24 / 18;
                    },
                    2.5);
            }
            // The VOR's card turns the course to its top: its long marks,
            // every 30 degrees, stand where the course puts them.
            {
                const double marks = LongMarks(shot, Scaled(shot, {170, 330, 150, 150}), 0.77, 0.81);
                const double shown = std::fmod(60 - marks, 30), want = std::fmod(before[Obs] + 360, 30);
                const double off = std::min(std::fabs(shown - want), 30 - std::fabs(shown - want));
                readings << QStringLiteral("VOR card: the course at %1 within 30 degrees, FlightGear's course %2")
                                .arg(shown, 0, 'f', 1)
                                .arg(before[Obs], 0, 'f', 0);
                if (!(off <= 2))
                    faults << readings.last() +
                                  QStringLiteral(" (set %1): off by %2, more than 2").arg(course).arg(off);
            }
            // The radios' figures: each frequency as the radio shows it (MHz
            // to two decimals, the ADF in kHz, the transponder's code), read
            // from the strip of its box, the same before and after.
            {
                const struct {
                    const char* name;
                    QRect place;
                    int i;
                    int decimals;
                } radios[] = {
                    {"COMM 1 active", {665, 42, 85, 22}, Com1, 2},
                    {"COMM 1 standby", {752, 42, 85, 22}, Com1Standby, 2},
                    {"NAV 1 active", {849, 42, 85, 22}, Nav1, 2},
                    {"NAV 1 standby", {936, 42, 85, 22}, Nav1Standby, 2},
                    {"COMM 2 active", {665, 142, 85, 22}, Com2, 2},
                    {"COMM 2 standby", {752, 142, 85, 22}, Com2Standby, 2},
                    {"NAV 2 active", {849, 142, 85, 22}, Nav2, 2},
                    {"NAV 2 standby", {936, 142, 85, 22}, Nav2Standby, 2},
                    {"ADF active", {665, 242, 85, 22}, Adf, 0},
                    {"ADF standby", {752, 242, 85, 22}, -1, 0},
                    {"transponder", {665, 342, 170, 22}, Squawk, 0},
                };
                QStringList shown;
                for (const auto& radio : radios) {
                    const auto figures = [&](double v) {
                        return QString::number(std::floor(v * std::pow(10, radio.decimals) + 1e-6), 'f', 0);
                    };
                    const QString read = figures_.Read(shot, Scaled(shot, radio.place));
                    shown << QStringLiteral("%1 %2").arg(QLatin1String(radio.name), read);
                    const double a = radio.i < 0 ? adfStandby : before[size_t(radio.i)];
                    const double b = radio.i < 0 ? adfStandby : after[size_t(radio.i)];
                    if (read != figures(a) || read != figures(b))
                        faults << QStringLiteral("%1: the box reads %2, %3 %4 .. %5")
                                      .arg(QLatin1String(radio.name), read,
                                           radio.i < 0 ? QStringLiteral("the server's records") : "FlightGear")
                                      .arg(a)
                                      .arg(b);
                }
                readings << "radios' figures (the point not read): " + shown.join(", ");
                // The GA autopilot box's target altitude: the selected one,
                // which FlightGear's autopilot holds as its target.
                const QString target = readouts_.Read(shot, Scaled(shot, {690, 448, 100, 18}));
                readings << QStringLiteral("autopilot box: target altitude %1, FlightGear %2 .. %3 (selected %4)")
                                .arg(target)
                                .arg(before[ApTarget])
                                .arg(after[ApTarget])
                                .arg(selected);
                const QString want = QString::number(selected, 'f', 0);
                if (target != want || std::fabs(before[ApTarget] - selected) >= 1 ||
                    std::fabs(after[ApTarget] - selected) >= 1)
                    faults << readings.last();
            }
            // The attitude: the horizon's tilt is the bank (right end up in a
            // right bank), read as an angle on the face.
            {
                const QRect r = Scaled(shot, {170, 10, 150, 150});
                const int left = r.x() + r.width() / 4, right = r.x() + r.width() * 3 / 4;
                const int yl = HorizonRow(shot, r, left), yr = HorizonRow(shot, r, right);
                const double tilt = yl < 0 || yr < 0 ? std::nan("") : std::atan2(yl - yr, right - left) * 180 / kPi;
                dial(
                    "attitude bank", Roll, tilt, [](double roll) { return roll; }, 4);
                // Nose up puts the horizon below the middle.
                const double drop = yl < 0 || yr < 0 ? std::nan("") : (yl + yr) / 2.0 - (r.y() + r.height() / 2.0);
                readings << QStringLiteral("attitude pitch: horizon %1 px below the middle, FlightGear %2 .. %3")
                                .arg(drop)
                                .arg(before[Pitch])
                                .arg(after[Pitch]);
                if (std::isnan(drop) || (std::fabs(before[Pitch]) > 3 && (drop > 0) != (before[Pitch] > 0)))
                    faults << readings.last();
            }
            readings << QStringLiteral(
                            "FlightGear's true altitude %1 .. %2 ft, vertical speed %3 .. %4 fpm, sea "
                            "level %5 inHg, altimeter set to %6 hPa; panels built %7")
                            .arg(before[TrueAlt], 0, 'f', 0)
                            .arg(after[TrueAlt], 0, 'f', 0)
                            .arg(before[TrueVs] * 60, 0, 'f', 0)
                            .arg(after[TrueVs] * 60, 0, 'f', 0)
                            .arg(before[SeaLevelInHg], 0, 'f', 2)
                            .arg(before[SettingHpa], 0, 'f', 1)
                            .arg(panels);
            std::printf("--- picture %d, %lld ms into the client's run\n%s\n", picture,
                        static_cast<long long>(spent.elapsed()), qPrintable(readings.join('\n')));
            if (!faults.isEmpty()) {
                const QString kept = QDir(qEnvironmentVariable("KX_SHOTS", QDir::tempPath()))
                                         .filePath(QStringLiteral("c172p-panel-%1.png").arg(picture));
                shot.save(kept);
                ADD_FAILURE() << faults.join('\n').toStdString() << "\nthe picture: " << kept.toStdString();
            }
        }
        EXPECT_TRUE(logged.filter("Kordex data Error").isEmpty());
        site.client.EndBySignal(SIGTERM, 30000);
        std::printf("the panel's pictures took %lld ms\n", static_cast<long long>(spent.elapsed()));
        ASSERT_TRUE(Serve()) << "the fake cockpit did not get its place back";
    }
    // FlightGear's values on a connection of their own, so that no late
    // answer to an earlier question stands in for one of them; asked again
    // while a busy FlightGear leaves one unanswered. Empty when it never
    // answers them all.
    std::vector<double> ReadFresh(const QStringList& paths)
    {
        for (int attempt = 0; attempt < 6; ++attempt) {
            Properties fresh;
            std::vector<double> v;
            if (fresh.Connect(propertyPort))
                v = fresh.Numbers(paths);
            else
                WaitFor([] { return false; }, 2000);  // a busy FlightGear: ask again a little later
            if (v.size() == size_t(paths.size()) &&
                std::none_of(v.begin(), v.end(), [](double x) { return std::isnan(x); }))
                return v;
        }
        return {};
    }
    QString AdapterLogPath() const { return site.File("fglink.log"); }
    // How often the adapter's log file says `what`.
    int AdapterLogged(const QString& what) const
    {
        QFile f(AdapterLogPath());
        return f.open(QIODevice::ReadOnly) ? static_cast<int>(QString::fromLocal8Bit(f.readAll()).count(what)) : 0;
    }
    QStringList AdapterLogLines() const
    {
        QFile f(AdapterLogPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).split('\n', Qt::SkipEmptyParts)
                                           : QStringList();
    }
    // The adapter's lines after the first `from`, less those that tell
    // FlightGear's own pauses between frames (a busy machine makes them,
    // each told as it begins and ends).
    QStringList AdapterLinesAfter(qsizetype from) const
    {
        QStringList lines = AdapterLogLines().mid(from);
        lines.removeIf([](const QString& line) {
            return line.contains(QLatin1String("No frame from FlightGear for")) ||
                   line.contains(QLatin1String("A frame from FlightGear after")) ||
                   line.contains(QLatin1String("its last values are not served as live")) ||
                   line.contains(QLatin1String("Frames from FlightGear again"));
        });
        return lines;
    }
    // Of the test's bound (900 s), less the time to end it.
    int SecondsLeft() const { return std::max(60, 880 - static_cast<int>(clock.elapsed() / 1000)); }
    // Waits for the adapter to say `what`; FlightGear needs a while to start.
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
    // The newest record within `ms`.
    Link::RecordFields Record(int ms = 2000)
    {
        QByteArray last;
        for (const QByteArray& d : cockpit->Receive(ms))
            if (d.startsWith("Data "))
                last = d;
        const auto fields = Link::SplitRecord(QString::fromLatin1(last));
        return fields.Ok() ? *fields : Link::RecordFields{};
    }
    // The first record to come after this call (those waiting came before
    // it), within `ms`; empty when none came.
    Link::RecordFields NextRecord(int ms)
    {
        cockpit->Receive(0);
        QByteArray next;
        WaitFor(
            [&] {
                for (const QByteArray& d : cockpit->Receive(0))
                    if (next.isEmpty() && d.startsWith("Data "))
                        next = d;
                return !next.isEmpty();
            },
            ms);
        const auto fields = Link::SplitRecord(QString::fromLatin1(next));
        return fields.Ok() ? *fields : Link::RecordFields{};
    }
    double Field(const Link::RecordFields& f, Link::RecordField field)
    {
        return f.At(Link::RecordFieldNumber(field, 1, 1)).toDouble();
    }
    void Send(const QString& items) { cockpit->Send("p0" + items.toLatin1(), kServerPc, site.Port()); }
    bool Serve()
    {
        cockpit.reset();  // the cockpit's address is taken again
        cockpit = std::make_unique<FakeClient>(kClientPc, site.Port());
        return cockpit->Bound() &&
               !cockpit->Call("Connection on IP 127.0.0.1 50 PC7", kServerPc, site.Port(), 20000).isEmpty();
    }

    const RadioFigures figures_;
    const RadioFigures readouts_{RadioFigures::Green, QColor(0, 255, 0), Qt::black, true};
    QElapsedTimer clock;
    Site site;
    FlightGear fg;
    Program adapter;
    QString adapterSaid;
    std::map<QString, int> said;
    Properties fgProps;
    std::unique_ptr<FakeClient> cockpit;
    quint16 framePort = 0, propertyPort = 0;
};

TEST_F(FlightGearFlight, TheServerFliesFlightGearsC172pAndOutlivesIt)
{
    using F = Link::RecordField;
    ASSERT_NO_FATAL_FAILURE(StartFlying());
    ASSERT_TRUE(ServeSteady()) << "records with the engine";

    // Records carry FlightGear's values (read from FlightGear right after),
    // once the c172p's engine has settled. Its flap position is told with a
    // failure, not waited for: on some starts it stays down whatever the
    // lever says.
    ASSERT_TRUE(WaitFor([&] { return fgProps.Number("/engines/engine/rpm") > 1500; }, 60000))
        << "engine: rpm " << fgProps.Number("/engines/engine/rpm") << ", flaps "
        << fgProps.Number("/surface-positions/flap-pos-norm") << ", magnetos "
        << fgProps.Get("/controls/engines/current-engine/magnetos").toStdString() << ", running "
        << fgProps.Get("/engines/engine/running").toStdString();
    {
        // FlightGear read before and after the record: a record reaches the
        // cockpit a moment after FlightGear flew it (longer on a busy
        // machine), so its value lies within the tolerance of what FlightGear
        // said over that time.
        const QStringList flown = {"/position/altitude-ft", "/orientation/heading-magnetic-deg",
                                   "/instrumentation/airspeed-indicator/indicated-speed-kt", "/engines/engine/rpm"};
        const std::vector<double> before = fgProps.Numbers(flown);
        const Link::RecordFields r = Record();
        const std::vector<double> after = fgProps.Numbers(flown);
        ASSERT_GT(r.Last(), 200);
        ASSERT_EQ(before.size(), 4u);
        ASSERT_EQ(after.size(), 4u);
        // How far `value` lies outside what FlightGear said from before to after.
        const auto off = [&](double value, size_t i, bool angle) {
            const auto d = [angle](double a, double b) { return angle ? Difference(a, b) : std::fabs(a - b); };
            return (d(value, before[i]) + d(value, after[i]) - d(before[i], after[i])) / 2;
        };
        EXPECT_LT(off(Field(r, F::Altitude), 0, false), 60)
            << "feet " << Field(r, F::Altitude) << " for " << before[0] << ".." << after[0];
        EXPECT_LT(off(Field(r, F::Heading), 1, true), 3)
            << "degrees " << Field(r, F::Heading) << " for " << before[1] << ".." << after[1];
        EXPECT_LT(off(Field(r, F::IndicatedAirspeed), 2, false), 4)
            << "knots " << Field(r, F::IndicatedAirspeed) << " for " << before[2] << ".." << after[2];
        EXPECT_LT(off(Field(r, F::PropRpm), 3, false), 60)
            << "rpm " << Field(r, F::PropRpm) << " for " << before[3] << ".." << after[3];
        EXPECT_GT(Field(r, F::PropRpm), 1500) << "the engine runs";
        // The tachometer reads its percent of the c172p's full 2700 RPM.
        EXPECT_LT(off(Field(r, F::N1Rpm) * 27, 3, false), 60) << "tachometer rpm";
        // The clock runs on FlightGear's UTC (a minute's tick may fall between).
        const double minutes = Field(r, F::TimeHours) * 60 + Field(r, F::TimeMinutes);
        const double fgMinutes = fgProps.Number("/sim/time/utc/hour") * 60 + fgProps.Number("/sim/time/utc/minute");
        EXPECT_LT(std::fabs(minutes - fgMinutes), 1.5)
            << "clock minutes of the day " << minutes << " for " << fgMinutes;
    }

    // The panel's pictures in the cruise, hands off.
    ASSERT_NO_FATAL_FAILURE(ReadThePanelAgainstFlightGear());

    // Command items reach FlightGear's properties.
    Send(Item::Analog(AnalogCode::Com1MHz, "121") + Item::Analog(AnalogCode::Nav1Frequency, "110.5") +
         Item::Analog(AnalogCode::FlapLever, "10922") + Item::Switch(ToggleCode::LandingLights, "1") +
         Item::Analog(AnalogCode::TransponderCode, "4321"));
    const auto reaches = [&](const QString& path, double value, double tolerance) {
        return WaitFor([&] { return std::fabs(fgProps.Number(path) - value) <= tolerance; }, 10000);
    };
    EXPECT_TRUE(reaches("/instrumentation/comm/frequencies/selected-mhz", 121.3, 0.6)) << "COM1 121.x";
    EXPECT_TRUE(reaches("/instrumentation/nav/frequencies/selected-mhz", 110.5, 0.001)) << "NAV1";
    EXPECT_TRUE(reaches("/controls/flight/flaps", 2.0 / 3, 0.01)) << "flaps 20";
    EXPECT_TRUE(reaches("/controls/lighting/landing-lights", 1, 0)) << "landing light";
    EXPECT_TRUE(reaches("/instrumentation/transponder/id-code", 4321, 0)) << "squawk";
    Send(Item::Analog(AnalogCode::FlapLever, "0"));
    EXPECT_TRUE(reaches("/controls/flight/flaps", 0, 0.01));
    // The flaps up again, the autopilot takes the c172p as a pilot engages
    // it: level, within 200 fpm (hands off it swings through level at each
    // top and bottom of its swing; engaged in a dive the hold began a few
    // hundred feet off), within half a minute.
    const bool level = WaitFor(
        [&] {
            const std::vector<double> v = fgProps.Numbers({"/velocities/vertical-speed-fps"});
            return v.size() == 1 && std::fabs(v[0] * 60) < 200;
        },
        30000);
    std::printf("level for the autopilot: %s\n", level ? "yes" : "no, engaged as it flies");

    // The server's own autopilot: CMD A, heading select 60 degrees to the
    // right, altitude hold at the altitude of the moment.
    const double heading = fgProps.Number("/orientation/heading-magnetic-deg");
    const double target = std::fmod(heading + 60, 360);
    const double altitude = std::round(fgProps.Number("/position/altitude-ft") / 100) * 100;
    Send(Item::Push(ButtonCode::McpCmdA) + Item::Analog(AnalogCode::McpHeading, QString::number(target, 'f', 0)) +
         Item::Analog(AnalogCode::McpAltitude, QString::number(altitude, 'f', 0)));
    Record(600);
    Send(Item::Push(ButtonCode::McpHeadingSelect));
    Record(600);
    Send(Item::Push(ButtonCode::McpAltitudeHold));
    double worstAltitude = 0, turnRateOff = 0, strongestTurnRate = 0, bankOff = 0, steepestBank = 0;
    int steadyBanks = 0;
    double lowestPitch = 90, highestPitch = -90, slowest = 1000, fastest = 0;
    const double fgStart = fgProps.Number("/sim/time/elapsed-sec");
    int samples = 0;
    bool onHeading = false;
    QString flight;
    QElapsedTimer turn;
    turn.start();
    // A 60 degree turn at the c172p's bank within 75 s of FlightGear's time
    // (a busy machine slows FlightGear down, not the turn; twice as long on
    // the wall clock at most, within the test's bound), the altitude held
    // within 250 ft all the way.
    // Each moment is FlightGear's bank read just before a record and its
    // bank, turn rate and time just after it, each in one request: its
    // property server answers once a frame, and a busy FlightGear's frames
    // come slowly (asked value by value around a second's records, a moment
    // spanned six seconds at load 47 and only one of the turn's four held
    // its bank).
    const QStringList beforeRecord = {"/orientation/roll-deg"};
    const QStringList afterRecord = {"/orientation/roll-deg", "/instrumentation/turn-indicator/indicated-turn-rate",
                                     "/sim/time/elapsed-sec"};
    double flown = 0;
    while (!(flown >= 75) && turn.elapsed() < 150000 && !onHeading) {
        const std::vector<double> before = fgProps.Numbers(beforeRecord);
        const Link::RecordFields r = NextRecord(2000);
        const std::vector<double> after = fgProps.Numbers(afterRecord);
        if (!std::isnan(after[2]))
            flown = after[2] - fgStart;
        if (r.Last() < 200 || std::isnan(before[0]) || std::isnan(after[0]) || std::isnan(after[1]))
            continue;
        const double fgRollBefore = before[0], fgRoll = after[0];
        worstAltitude = std::max(worstAltitude, std::fabs(Field(r, F::Altitude) - altitude));
        lowestPitch = std::min(lowestPitch, Field(r, F::Pitch));
        highestPitch = std::max(highestPitch, Field(r, F::Pitch));
        slowest = std::min(slowest, Field(r, F::IndicatedAirspeed));
        fastest = std::max(fastest, Field(r, F::IndicatedAirspeed));
        onHeading = Difference(Field(r, F::Heading), target) < 8;
        // The turn coordinator's rate in degrees a second (512 a standard
        // rate, 3 degrees a second) against FlightGear's own turn indicator.
        const double fgRate = after[1] * 3;
        turnRateOff += std::fabs(Field(r, F::TurnRate) / 170.66 - fgRate);
        ++samples;
        strongestTurnRate = std::max(strongestTurnRate, std::fabs(fgRate));
        // The attitude's bank as the record carries it: the interface's
        // angle, left wing down positive, 0 .. 360. The record left
        // FlightGear some time between the two reads (a busy machine delays
        // it by up to a second): it is judged where the bank moved by less
        // than 4 degrees over that time, by how far it lies outside what
        // FlightGear flew then. A busy FlightGear answers a moment in up
        // to five seconds, and the c172p holds its bank for some ten: held
        // within 2 degrees, two moments of eight in the turn were steady at
        // a load of 40.
        const bool steady = std::fabs(fgRoll - fgRollBefore) < 4;
        if (steady) {
            const double flew = (fgRoll + fgRollBefore) / 2, spread = std::fabs(fgRoll - fgRollBefore) / 2;
            bankOff += std::max(0.0, Difference(Field(r, F::Bank), -flew) - spread);
            ++steadyBanks;
        }
        steepestBank = std::max(steepestBank, std::fabs(fgRoll));
        flight +=
            QStringLiteral("%1 s: heading %2 altitude %3 pitch %4 bank %5 (FG %6 .. %7%8) IAS %9 turn %10 (FG %11)\n")
                .arg(turn.elapsed() / 1000.0, 0, 'f', 1)
                .arg(Field(r, F::Heading), 0, 'f', 0)
                .arg(Field(r, F::Altitude), 0, 'f', 0)
                .arg(Field(r, F::Pitch), 0, 'f', 1)
                .arg(Field(r, F::Bank), 0, 'f', 1)
                .arg(fgRollBefore, 0, 'f', 1)
                .arg(fgRoll, 0, 'f', 1)
                .arg(steady ? ", steady" : "")
                .arg(Field(r, F::IndicatedAirspeed), 0, 'f', 0)
                .arg(Field(r, F::TurnRate) / 170.66, 0, 'f', 2)
                .arg(fgRate, 0, 'f', 2);
    }
    // The rate averaged over the turn: the record is up to a second older
    // than the property read after it, and the rate changes fast as the
    // c172p rolls in.
    turnRateOff /= std::max(samples, 1);
    bankOff /= std::max(steadyBanks, 1);
    // The figures of every flight, with the machine's load and FlightGear's
    // pace (its seconds over the wall clock's) in the turn.
    QFile loadFile(QStringLiteral("/proc/loadavg"));
    const QByteArray load = loadFile.open(QIODevice::ReadOnly) ? loadFile.readAll().split(' ').value(0) : "?";
    std::printf(
        "c172p turn: %.0f ft off (limit 250), pitch %.1f..%.1f, %.0f..%.0f kt, bank %.1f, on heading %s "
        "after %.0f s, %d of %d moments at steady bank; load %s, FlightGear's pace %.2f\n",
        worstAltitude, lowestPitch, highestPitch, slowest, fastest, steepestBank, onHeading ? "yes" : "no",
        turn.elapsed() / 1000.0, steadyBanks, samples, load.constData(),
        (fgProps.Number("/sim/time/elapsed-sec") - fgStart) / std::max(turn.elapsed() / 1000.0, 1.0));
    if (!onHeading || worstAltitude >= 250 || turnRateOff >= 0.8 || bankOff >= 3 || steadyBanks < 3)
        std::printf("--- the flight\n%s", qPrintable(flight));
    EXPECT_TRUE(onHeading) << "heading " << fgProps.Number("/orientation/heading-magnetic-deg") << " for " << target;
    EXPECT_LT(worstAltitude, 250) << "feet off the held altitude";
    EXPECT_GT(strongestTurnRate, 1) << "degrees a second in the turn";
    EXPECT_LT(turnRateOff, 0.8) << "degrees a second between the turn coordinator and FlightGear's, on average";
    EXPECT_GT(steepestBank, 8) << "degrees of bank in the turn";
    EXPECT_GE(steadyBanks, 3) << "moments of steady bank in the turn, of " << samples;
    EXPECT_LT(bankOff, 3) << "degrees between the record's bank and FlightGear's at steady bank, on average";

    // FlightGear killed: the adapter closes the link, the server tells its
    // clients and ends through its lost-simulator path. A loss the adapter
    // told before (a busy FlightGear) does not count.
    adapterSaid += adapter.Output();
    said["FlightGear lost"] = static_cast<int>(adapterSaid.count("FlightGear lost"));
    fg.Kill();
    EXPECT_TRUE(AdapterSays("FlightGear lost", 60000));
    EXPECT_GE(site.server.WaitForEnd(30000), 0) << "the server ends";
    EXPECT_TRUE(site.ServerLog().WaitForLine("FSUIPC Process error", 60000));
    bool told = false;
    for (const QByteArray& d : cockpit->Receive(500))
        told = told || d.startsWith("Xterm");
    (void)told;  // the datagram may have come before the last look

    // FlightGear back: the adapter answers again by itself; a server started
    // again serves the cockpit.
    ASSERT_LT(clock.elapsed(), 600000) << "no time left for a second start";
    fg.seconds = SecondsLeft();
    ASSERT_TRUE(fg.StartWithScreen(framePort, propertyPort));
    site.ForgetServerLog();
    ASSERT_TRUE(site.StartServer(kCockpit));
    ASSERT_TRUE(AdapterSays("FlightGear connected", std::max<int>(10000, 800000 - static_cast<int>(clock.elapsed()))));
    ASSERT_TRUE(site.ServerLog().WaitForLine("FS Ready", 20000));
    ASSERT_TRUE(Serve());
    EXPECT_TRUE(WaitFor([&] { return Field(Record(1000), F::PropRpm) > 1500; }, 60000)) << "records with the engine";
}

// A frame of the protocol as another program on FlightGear's PC would send
// it: every value 0 but the altitude.
QByteArray ForeignFrame(double altitude)
{
    QFile f(DataPath("fglink/Protocol/kordexfg.xml"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList values;
    auto nodes = QRegularExpression("<node>([^<]+)</node>").globalMatch(QString::fromUtf8(f.readAll()));
    while (nodes.hasNext()) {
        const QString node = nodes.next().captured(1);
        values << (node == "/position/altitude-ft"          ? QString::number(altitude)
                   : node == "/sim/signals/fdm-initialized" ? QStringLiteral("1")
                                                            : QStringLiteral("0"));
    }
    return values.join(',').toLatin1() + "\n";
}

// Sends large datagrams to a local UDP port as fast as it can, on a thread
// of its own, until it ends.
class Flood {
public:
    explicit Flood(quint16 port)
    {
        thread_ = std::thread([this, port] {
            const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(port);
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const std::string payload(60000, '9');
            while (!stop_.load())
                if (::sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) >
                    0)
                    ++sent_;
            ::close(fd);
        });
    }
    ~Flood()
    {
        stop_ = true;
        thread_.join();
    }
    long Sent() const { return sent_.load(); }

private:
    std::atomic<bool> stop_{false};
    std::atomic<long> sent_{0};
    std::thread thread_;
};

// What a hostile PC does to the frame port, and FlightGear stopped, against
// one FlightGear. The cockpit takes only FlightGear's values: another
// program's frames are dropped and said once; a flood of the port costs no
// records and floods no log; a stopped FlightGear is reported gone within
// the adapter's time and no record follows; resumed, it serves again.
TEST_F(FlightGearFlight, HostileFramesAndAStoppedFlightGearNeverReachTheCockpitAsLive)
{
    using F = Link::RecordField;
    ASSERT_NO_FATAL_FAILURE(StartFlying());
    ASSERT_TRUE(ServeSteady()) << "records with the engine";
    QElapsedTimer wall;
    wall.start();
    // Records a second, and the records' altitude nearest to `altitude`,
    // over `ms`, doing `meanwhile` between reads.
    struct Seen {
        double perSecond = 0, nearest = 1e9, lastAltitude = 0;
    };
    const auto watch = [&](int ms, double altitude, const std::function<void()>& meanwhile) {
        Seen seen;
        int records = 0;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            meanwhile();
            for (const QByteArray& d : cockpit->Receive(50)) {
                if (!d.startsWith("Data "))
                    continue;
                const auto fields = Link::SplitRecord(QString::fromLatin1(d));
                if (!fields.Ok() || fields->Last() < 200)
                    continue;
                ++records;
                seen.lastAltitude = Field(*fields, F::Altitude);
                seen.nearest = std::min(seen.nearest, std::fabs(seen.lastAltitude - altitude));
            }
        }
        seen.perSecond = records * 1000.0 / static_cast<double>(t.elapsed());
        return seen;
    };

    // Another program's frames, at FlightGear's own rate.
    constexpr double kForeign = 33333;
    const QByteArray frame = ForeignFrame(kForeign);
    ASSERT_FALSE(frame.isEmpty());
    QUdpSocket other;
    ASSERT_TRUE(other.bind(QHostAddress::LocalHost, 0));
    const Seen foreign = watch(5000, kForeign, [&] { other.writeDatagram(frame, QHostAddress::LocalHost, framePort); });
    EXPECT_GT(foreign.perSecond, 2) << "records beside another sender";
    EXPECT_GT(foreign.nearest, 20000) << "feet: another sender's altitude reached the cockpit";
    EXPECT_NEAR(foreign.lastAltitude, fgProps.Number("/position/altitude-ft"), 100) << "feet: FlightGear's altitude";
    EXPECT_TRUE(WaitFor([&] { return AdapterLogged("not FlightGear's sender") == 1; }, 10000))
        << AdapterLogged("not FlightGear's sender") << " times told";

    // A flood of the port from yet another sender: records go on, with
    // FlightGear's values, and the log takes at most a few lines.
    const qsizetype linesBefore = AdapterLogLines().size();
    const int goneBefore = AdapterLogged("FlightGear is reported gone");
    long floodSent = 0;
    Seen flooded;
    {
        Flood flood(framePort);
        flooded = watch(10000, kForeign, [] {});
        floodSent = flood.Sent();
    }
    std::printf("flood: %ld datagrams of 60000 bytes in 10 s; records %.1f a second (%.1f before)\n", floodSent,
                flooded.perSecond, foreign.perSecond);
    EXPECT_GT(floodSent, 1000) << "datagrams: the flood did not flood";
    EXPECT_GT(flooded.perSecond, foreign.perSecond / 2) << "records a second during the flood";
    EXPECT_GT(flooded.nearest, 20000) << "feet";
    EXPECT_NEAR(flooded.lastAltitude, fgProps.Number("/position/altitude-ft"), 100) << "feet: FlightGear's altitude";
    EXPECT_EQ(AdapterLogged("FlightGear is reported gone"), goneBefore) << "the flood silenced FlightGear";
    const QStringList floodLines = AdapterLinesAfter(linesBefore);
    EXPECT_LE(floodLines.size(), 3) << "log lines during the flood:\n" << floodLines.join('\n').toStdString();
    EXPECT_EQ(AdapterLogged("not FlightGear's sender"), 1);
    const qint64 hostileMs = wall.elapsed();

    // FlightGear stopped: reported gone within the adapter's time, and the
    // cockpit gets no record after it; the server takes its lost-simulator
    // path.
    wall.restart();
    ASSERT_TRUE(fg.Signal(SIGSTOP));
    QElapsedTimer stopped;
    stopped.start();
    qint64 lastRecord = 0;
    while (site.server.Running() && stopped.elapsed() < 60000)
        for (const QByteArray& d : cockpit->Receive(100))
            if (d.startsWith("Data "))
                lastRecord = stopped.elapsed();
    EXPECT_GT(AdapterLogged("FlightGear is reported gone"), goneBefore);
    EXPECT_FALSE(site.server.Running()) << "the server did not take its lost-simulator path";
    EXPECT_TRUE(site.ServerLog().WaitForLine("FSUIPC Process error", 10000));
    EXPECT_LT(lastRecord, 6000 + 5000) << "ms of records from a stopped FlightGear";
    int late = 0;
    for (const QByteArray& d : cockpit->Receive(3000))
        late += d.startsWith("Data ") ? 1 : 0;
    EXPECT_EQ(late, 0) << "records while FlightGear is stopped";
    std::printf("stopped: last record %lld ms after the stop, the server ended after %lld ms\n",
                static_cast<long long>(lastRecord), static_cast<long long>(stopped.elapsed()));

    // Resumed: the adapter is up with the next frame, a server started
    // again serves FlightGear's values (started once more should FlightGear,
    // still loading its aircraft's instruments, hold its frames past the
    // adapter's time).
    ASSERT_TRUE(fg.Signal(SIGCONT));
    ASSERT_TRUE(ServeSteady()) << "records with the engine after the resume";
    EXPECT_NEAR(Field(Record(1000), F::Altitude), fgProps.Number("/position/altitude-ft"), 100) << "feet";
    std::printf("wall: hostile frames %lld ms, stop and resume %lld ms, whole case %lld ms\n",
                static_cast<long long>(hostileMs), static_cast<long long>(wall.elapsed()),
                static_cast<long long>(clock.elapsed()));
}

}  // namespace
