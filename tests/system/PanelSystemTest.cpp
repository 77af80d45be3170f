// The live panel through the real programs: the stand-in climbs, the server
// serves the record and the client's panel moves with it; records written by
// the test through a relay pin what a bad record costs.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include "SystemTestSupport.h"
#include "client/state/RecordBuilder.h"
#include "common/link/RecordField.h"

using namespace SystemTest;

namespace {

using F = Link::RecordField;

// Mean difference per channel (0 .. 255) of one region of two pictures.
double Difference(const QImage& a, const QImage& b, const QRect& r)
{
    const QImage x = a.copy(r).convertToFormat(QImage::Format_RGB32);
    const QImage y = b.copy(r).convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

// Runs the client for `runFor` ms; its pictures are taken when the run ends.
// A loaded machine can take most of a run to start the client and build its
// panel: a run in which the records came for less than `servedMs` is run
// again for twice as long, up to three times, and `runFor` keeps that length
// (so that later runs stay as far apart). `said` gets the log lines of the run that counted.
void RunServedClient(Site& site, int& runFor, int servedMs, QStringList* said)
{
    const QString firstRecord = QStringLiteral("Link: records from ");
    for (int attempt = 0;; ++attempt) {
        site.ClientLog().Skip();
        ASSERT_TRUE(site.StartClient(runFor));
        said->clear();
        ASSERT_TRUE(WaitFor(
            [&] {
                *said += site.ClientLog().NewLines();
                return !said->filter(firstRecord).isEmpty() || !site.client.Running();
            },
            120000));
        QElapsedTimer served;
        served.start();
        const bool wasServed = !said->filter(firstRecord).isEmpty();
        ASSERT_GE(site.client.WaitForEnd(120000), 0);
        *said += site.ClientLog().NewLines();
        if (wasServed && served.elapsed() >= servedMs)
            return;
        ASSERT_LT(attempt, 3) << "the client was served for " << (wasServed ? served.elapsed() : 0)
                              << " ms of a run of " << runFor << " ms";
        runFor *= 2;
    }
}

TEST(PanelSystem, TheClimbMovesTheFlightAndGlassInstrumentsAndTheEnginesAndWhatHoldsStays)
{
    // Engines spool up (the first in the first two minutes, the second in
    // the next two) and the aircraft climbs, its nose coming up from 20
    // degrees down to 20 up, and turns through a whole circle (banked 25
    // degrees) over four minutes of the stand-in's time, so two moments
    // seconds apart differ: a busy machine takes minutes to start the
    // programs for both pictures.
    constexpr qint64 kScriptMs = 240000;
    QTemporaryDir dir;
    const QString script = dir.filePath("climb.txt");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "0-120000 0x2010 f64 22 92\n"
            "0 0x2110 f64 22\n"
            "120000-240000 0x2110 f64 22 92\n"
            "0-120000 0x0898 u16 3604 15073\n"
            "0 0x0930 u16 3604\n"
            "120000-240000 0x0930 u16 3604 15073\n"
            "0 0x02C8 s32 2601\n"
            "0-240000 0x0574 s32 1524 10060\n"
            "0-240000 0x3324 s32 5000 33008\n"  // the altimeter's reading climbs with it
            "0-240000 0x0578 s32 238609294 -238609294\n"
            "0 0x057C s32 298261618\n"
            "0-240000 0x0580 u32 0 4294967295\n");
    }
    Site site;
    site.standinArguments = {"--script", script};
    QImage shots[2];
    // A busy machine can take the script's whole time to start the programs:
    // both pictures must be taken while it runs, else all of it starts again.
    for (int attempt = 0;; ++attempt) {
        QElapsedTimer scriptClock;
        scriptClock.start();
        ASSERT_TRUE(site.StartStandin());
        ASSERT_TRUE(site.StartServer());
        int runFor = 14000;
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            QStringList said;
            ASSERT_NO_FATAL_FAILURE(RunServedClient(site, runFor, 4000, &said));
            const QString file = site.File("shots/vantrel-frmPanel.png");
            shots[run] = QImage(file);
            ASSERT_FALSE(shots[run].isNull()) << "no panel picture";
            QFile::remove(file);
            EXPECT_TRUE(said.filter("Kordex data Error").isEmpty());
        }
        if (scriptClock.elapsed() < kScriptMs)
            break;
        ASSERT_LT(attempt, 2) << "the script had ended before the second picture, " << scriptClock.elapsed()
                              << " ms after the stand-in's start";
    }
    if (!qEnvironmentVariableIsEmpty("KX_KEEP_SHOTS")) {
        shots[0].save("/tmp/panel-first.png");
        shots[1].save("/tmp/panel-second.png");
    }
    // Panel places of the sample cockpit's gauges. The PFD is looked at in
    // three parts that each only one value moves: the horizon, the altitude
    // drum at the right and the heading drum across the bottom. The ND shows no clock in its sample mode; its
    // rose turns with the heading. The VOR and the RMI have no station
    // tuned, and the sample panel has no magnetic compass.
    const QPoint pfd(125, 5), nd(400, 5);
    const struct {
        const char* gauge;
        QRect place;
    } moving[] = {
        {"altimeter", {5, 245, 115, 115}},
        {"attitude indicator", {5, 125, 115, 115}},
        {"directional gyro", {545, 280, 125, 125}},
        {"HSI", {125, 280, 135, 135}},
        {"PFD attitude: the horizon right of the centre", QRect(145, 110, 55, 35).translated(pfd)},
        {"PFD altitude: the altitude drum", QRect(215, 60, 40, 150).translated(pfd)},
        {"PFD heading: the heading drum", QRect(60, 230, 150, 40).translated(pfd)},
        {"ND heading: the rose", QRect(0, 110, 270, 150).translated(nd)},
        {"engines", {680, 5, 195, 95}},
    };
    for (const auto& m : moving)
        EXPECT_GT(Difference(shots[0], shots[1], m.place), 1.0) << m.gauge;
    // Gear and flaps hold: the control lights are as they were.
    const QRect lights(125, 632, 545, 100);
    EXPECT_LT(Difference(shots[0], shots[1], lights), 0.5);
    site.TellIfFailed();
}

class WrittenRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        relay = std::make_unique<Relay>(site.Port(), kBehindRelay);
        ASSERT_TRUE(relay->Bound());
        ASSERT_TRUE(site.StartStandin());
        ASSERT_TRUE(site.StartServer());
        ASSERT_TRUE(site.StartClient(120000));
        ASSERT_TRUE(WaitFor(
            [this] {
                return std::any_of(relay->fromServer.begin(), relay->fromServer.end(),
                                   [](const Relay::Datagram& d) { return d.data.startsWith("Data "); });
            },
            // The client's start, its call and the panel's build again on
            // the server's answer: 20 s and more on a machine with every core busy.
            120000))
            << "the client was never served";
        // From here on only the test's records reach the client.
        relay->passServer = false;
    }
    void TearDown() override { site.TellIfFailed(); }
    // Sends the record for a while, as the server would.
    void Send(const QByteArray& record, int ms = 600)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            relay->ToClient(record);
            WaitFor([] { return false; }, 50);
        }
    }

    // Sends the record until the client's log says `part`, and for `ms`
    // after that, so that saying it again would show; the lines said
    // meanwhile. A busy machine delays the client's reading by seconds.
    QStringList SendUntilSaid(const QByteArray& record, const QString& part, int ms)
    {
        QStringList said;
        QElapsedTimer t;
        t.start();
        qint64 saidAt = -1;
        while (t.elapsed() < 60000 && (saidAt < 0 || t.elapsed() - saidAt < ms)) {
            relay->ToClient(record);
            WaitFor([] { return false; }, 50);
            said += site.ClientLog().NewLines();
            if (saidAt < 0 && !said.filter(part).isEmpty())
                saidAt = t.elapsed();
        }
        return said;
    }

    Site site{1, kBehindRelay};
    std::unique_ptr<Relay> relay;
};

TEST_F(WrittenRecords, BadRecordsAreToldAndTheClientGoesOn)
{
    const QByteArray good = RecordBuilder(2).Set(F::IndicatedAirspeed, 250).Text().toLatin1();
    Send(good);
    site.ClientLog().Skip();
    QStringList words = RecordBuilder(2).Words();
    words[16] = "fast";
    const QByteArray bad[] = {
        words.mid(1).join(' ').toLatin1() + ' ',
        good.left(good.size() - 5),
        "Data 0 1 2 end ",
        QByteArray("\x01\x02\xff binary", 11),
    };
    for (const QByteArray& record : bad) {
        Send(record, 300);
        EXPECT_TRUE(site.ClientLog().WaitForLine("Kordex data Error: ", 60000)) << record.left(40).constData();
        Send(good, 300);
    }
    EXPECT_TRUE(site.client.Running());
    // A bad record that keeps coming is told once, not on every tick.
    site.ClientLog().Skip();
    EXPECT_EQ(SendUntilSaid(bad[0], "Kordex data Error: ", 2000).filter("Kordex data Error: ").size(), 1);
    Send(good, 300);

    // A 4-engine record is longer than 2048 bytes and arrives whole: the
    // record is read, and this twin's panel says it lacks engines.
    RecordBuilder four(4);
    for (int e = 1; e <= 4; ++e)
        four.Engine(e, F::N1Rpm, "85.1234567").Engine(e, F::N2Rpm, "95.1234567").Engine(e, F::Egt, "612.345678");
    QStringList longWords = four.Words();
    for (int p = 3; p < longWords.size() - 1; ++p)
        if (longWords[p] == "0")
            longWords[p] = "0.000000";
    const QByteArray record = longWords.mid(1).join(' ').toLatin1() + ' ';
    ASSERT_GT(record.size(), 2048);
    site.ClientLog().Skip();
    const QStringList said = SendUntilSaid(record, "DisplayEng Error, check amount of panel engines", 2000);
    EXPECT_TRUE(said.filter("Kordex data Error").isEmpty()) << said.join("\n").toStdString();
    EXPECT_EQ(said.filter("DisplayEng Error, check amount of panel engines").size(), 1)
        << said.join("\n").toStdString();
    EXPECT_TRUE(site.client.Running());
}

// Numbers travel in the server's regional form: a client reads them right
// whether it shares a decimal comma with the server or has a point of its
// own. The client's picture of the aircraft's place, which the master
// writes back into plan.cfg at its exit, shows what it read.
TEST(PanelSystem, ADecimalCommaOnEitherEndReadsEveryNumberRight)
{
    QTemporaryDir dir;
    const QString script = dir.filePath("place.txt");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 47.4647 N 8.5492 E, and the nose coming up through fractions of a degree.
        f.write(
            "0 0x0564 s32 5274767\n"
            "0 0x056C u32 101995729\n"
            "0-20000 0x0578 s32 0 -11930464\n");
    }
    const struct {
        const char* server;
        const char* client;
    } locales[] = {{"de_DE.UTF-8", "de_DE.UTF-8"}, {"de_DE.UTF-8", "C.UTF-8"}};
    for (const auto& l : locales) {
        SCOPED_TRACE(std::string(l.server) + " / " + l.client);
        Site site;
        site.standinArguments = {"--script", script};
        site.server.environment = {{"LC_ALL", l.server}};
        site.client.environment = {{"LC_ALL", l.client}};
        ASSERT_TRUE(site.StartStandin());
        ASSERT_TRUE(site.StartServer());
        int runFor = 9000;
        QStringList said;
        ASSERT_NO_FATAL_FAILURE(RunServedClient(site, runFor, 2000, &said));
        EXPECT_TRUE(said.filter("Error").isEmpty()) << said.join("\n").toStdString();
        EXPECT_TRUE(said.filter("Regional settings").isEmpty());
        QFile plan(site.File("Vantrel/FMS/plan.cfg"));
        ASSERT_TRUE(plan.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(plan.readAll());
        const auto key = [&](const QString& name) {
            for (const QString& line : text.split('\n'))
                if (line.startsWith(name + "="))
                    return line.mid(name.size() + 1).trimmed().toDouble();
            return -1.0;
        };
        EXPECT_NEAR(key("Latitude"), 47.4647, 0.001);
        EXPECT_NEAR(key("Longitude"), 8.5492, 0.001);
        site.TellIfFailed();
    }
}

}  // namespace
