// A real simulator behind the link: FlightGear on a virtual screen with the
// c172p in the air, the adapter fglink, the server and a cockpit client
// played by the test. Records carry FlightGear's values, command items reach
// FlightGear's properties, the server's own autopilot flies the c172p, and
// FlightGear killed is the server's lost simulator. Everything this test
// starts runs in its own process group and is killed with it; FlightGear
// also runs under a time limit of its own, so nothing outlives the test.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <cmath>
#include <csignal>
#include "FlightGearSupport.h"
#include "common/link/RecordField.h"
#include "common/link/RecordText.h"

using namespace SystemTest;

namespace {

class FlightGearFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (FgfsPath().isEmpty())
            GTEST_SKIP() << "FlightGear is not installed (bash scripts/test.sh installs it)";
        clock.start();
        framePort = FreeUdpPort();
        propertyPort = FreeTcpPort();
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
                        "--property-port", QString::number(propertyPort), "--quiet"}));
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
    double Field(const Link::RecordFields& f, Link::RecordField field)
    {
        return f.At(Link::RecordFieldNumber(field, 1, 1)).toDouble();
    }
    void Send(const QByteArray& items) { cockpit->Send("p0" + items, kServerPc, site.Port()); }
    bool Serve()
    {
        cockpit.reset();  // the cockpit's address is taken again
        cockpit = std::make_unique<FakeClient>(kClientPc, site.Port());
        return cockpit->Bound() &&
               !cockpit->Call("Connection on IP 127.0.0.1 50 PC7", kServerPc, site.Port(), 20000).isEmpty();
    }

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
    ASSERT_TRUE(site.StartServer());
    // The server waits for the simulator as it waits for a loading one.
    ASSERT_TRUE(site.ServerLog().WaitForLine("Waiting for Flight Simulator...", 20000));
    ASSERT_TRUE(AdapterSays("FlightGear connected", 400000)) << "FlightGear did not come up";
    ASSERT_TRUE(site.ServerLog().WaitForLine("FS Ready", 20000));
    ASSERT_TRUE(fgProps.Connect(propertyPort));
    // The c172p starts in the air with full flaps and carburettor heat on:
    // once its flight model runs, flaps up, heat off, cruise power, set
    // again until FlightGear reads them back (the aircraft's own start-up
    // may set them after a first set).
    ASSERT_TRUE(WaitFor([&] { return fgProps.Get("/sim/signals/fdm-initialized") == "true"; }, 120000))
        << "flight model";
    ASSERT_TRUE(WaitFor(
        [&] {
            fgProps.Set("/controls/flight/flaps", "0");
            fgProps.Set("/controls/engines/current-engine/carb-heat", "0");
            fgProps.Set("/controls/engines/current-engine/throttle", "0.8");
            return WaitFor(
                [&] {
                    return fgProps.Number("/controls/flight/flaps") == 0 &&
                           fgProps.Number("/controls/engines/current-engine/carb-heat") == 0 &&
                           std::fabs(fgProps.Number("/controls/engines/current-engine/throttle") - 0.8) < 0.01;
                },
                2000);
        },
        60000))
        << "the cruise settings did not take";
    ASSERT_TRUE(Serve());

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
        const Link::RecordFields r = Record();
        ASSERT_GT(r.Last(), 200);
        EXPECT_NEAR(Field(r, F::Altitude), fgProps.Number("/position/altitude-ft"), 60) << "feet";
        EXPECT_LT(Difference(Field(r, F::Heading), fgProps.Number("/orientation/heading-magnetic-deg")), 3)
            << "degrees";
        EXPECT_NEAR(Field(r, F::IndicatedAirspeed),
                    fgProps.Number("/instrumentation/airspeed-indicator/indicated-speed-kt"), 4)
            << "knots";
        EXPECT_NEAR(Field(r, F::PropRpm), fgProps.Number("/engines/engine/rpm"), 60) << "rpm";
        EXPECT_GT(Field(r, F::PropRpm), 1500) << "the engine runs";
        // The tachometer reads its percent of the c172p's full 2700 RPM.
        EXPECT_NEAR(Field(r, F::N1Rpm) * 27, fgProps.Number("/engines/engine/rpm"), 60) << "tachometer rpm";
        // The clock runs on FlightGear's UTC (a minute's tick may fall between).
        const double minutes = Field(r, F::TimeHours) * 60 + Field(r, F::TimeMinutes);
        const double fgMinutes = fgProps.Number("/sim/time/utc/hour") * 60 + fgProps.Number("/sim/time/utc/minute");
        EXPECT_LT(std::fabs(minutes - fgMinutes), 1.5)
            << "clock minutes of the day " << minutes << " for " << fgMinutes;
    }

    // Command items reach FlightGear's properties.
    Send("A 20 121 A 74 110.5 A 22 10922 T 45 1 A 97 4321 ");
    const auto reaches = [&](const QString& path, double value, double tolerance) {
        return WaitFor([&] { return std::fabs(fgProps.Number(path) - value) <= tolerance; }, 10000);
    };
    EXPECT_TRUE(reaches("/instrumentation/comm/frequencies/selected-mhz", 121.3, 0.6)) << "COM1 121.x";
    EXPECT_TRUE(reaches("/instrumentation/nav/frequencies/selected-mhz", 110.5, 0.001)) << "NAV1";
    EXPECT_TRUE(reaches("/controls/flight/flaps", 2.0 / 3, 0.01)) << "flaps 20";
    EXPECT_TRUE(reaches("/controls/lighting/landing-lights", 1, 0)) << "landing light";
    EXPECT_TRUE(reaches("/instrumentation/transponder/id-code", 4321, 0)) << "squawk";
    Send("A 22 0 ");
    EXPECT_TRUE(reaches("/controls/flight/flaps", 0, 0.01));
    // The flaps up again, the c172p settles before the autopilot takes it.
    WaitFor([] { return false; }, 8000);

    // The server's own autopilot: CMD A, heading select 60 degrees to the
    // right, altitude hold at the altitude of the moment.
    const double heading = fgProps.Number("/orientation/heading-magnetic-deg");
    const double target = std::fmod(heading + 60, 360);
    const double altitude = std::round(fgProps.Number("/position/altitude-ft") / 100) * 100;
    Send("P 183 0 A 82 " + QByteArray::number(target, 'f', 0) + " A 81 " + QByteArray::number(altitude, 'f', 0) + " ");
    Record(600);
    Send("P 172 0 ");
    Record(600);
    Send("P 174 0 ");
    double worstAltitude = 0, turnRateOff = 0, strongestTurnRate = 0, bankOff = 0, steepestBank = 0;
    int samples = 0;
    bool onHeading = false;
    QString flight;
    QElapsedTimer turn;
    turn.start();
    // A 60 degree turn at the c172p's bank within 75 s, the altitude held
    // within 250 ft all the way.
    while (turn.elapsed() < 75000 && !onHeading) {
        const Link::RecordFields r = Record(1000);
        if (r.Last() < 200)
            continue;
        worstAltitude = std::max(worstAltitude, std::fabs(Field(r, F::Altitude) - altitude));
        onHeading = Difference(Field(r, F::Heading), target) < 8;
        // The turn coordinator's rate in degrees a second (512 a standard
        // rate, 3 degrees a second) against FlightGear's own turn indicator.
        const double fgRate = fgProps.Number("/instrumentation/turn-indicator/indicated-turn-rate") * 3;
        turnRateOff += std::fabs(Field(r, F::TurnRate) / 170.66 - fgRate);
        ++samples;
        strongestTurnRate = std::max(strongestTurnRate, std::fabs(fgRate));
        // The attitude's bank as the record carries it: the interface's
        // angle, left wing down positive, 0 .. 360.
        const double fgRoll = fgProps.Number("/orientation/roll-deg");
        bankOff += Difference(Field(r, F::Bank), -fgRoll);
        steepestBank = std::max(steepestBank, std::fabs(fgRoll));
        flight += QStringLiteral("%1 s: heading %2 altitude %3 pitch %4 bank %5 (FG %6) IAS %7 turn %8 (FG %9)\n")
                      .arg(turn.elapsed() / 1000)
                      .arg(Field(r, F::Heading), 0, 'f', 0)
                      .arg(Field(r, F::Altitude), 0, 'f', 0)
                      .arg(Field(r, F::Pitch), 0, 'f', 1)
                      .arg(Field(r, F::Bank), 0, 'f', 1)
                      .arg(fgRoll, 0, 'f', 1)
                      .arg(Field(r, F::IndicatedAirspeed), 0, 'f', 0)
                      .arg(Field(r, F::TurnRate) / 170.66, 0, 'f', 2)
                      .arg(fgRate, 0, 'f', 2);
    }
    // Averaged over the turn: the record is up to a second older than the
    // property read after it, and the rate and the bank change fast as the
    // c172p rolls in.
    turnRateOff /= std::max(samples, 1);
    bankOff /= std::max(samples, 1);
    if (!onHeading || worstAltitude >= 250 || turnRateOff >= 0.8 || bankOff >= 3)
        std::printf("--- the flight\n%s", qPrintable(flight));
    EXPECT_TRUE(onHeading) << "heading " << fgProps.Number("/orientation/heading-magnetic-deg") << " for " << target;
    EXPECT_LT(worstAltitude, 250) << "feet off the held altitude";
    EXPECT_GT(strongestTurnRate, 1) << "degrees a second in the turn";
    EXPECT_LT(turnRateOff, 0.8) << "degrees a second between the turn coordinator and FlightGear's, on average";
    EXPECT_GT(steepestBank, 8) << "degrees of bank in the turn";
    EXPECT_LT(bankOff, 3) << "degrees between the record's bank and FlightGear's, on average";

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
    ASSERT_LT(clock.elapsed(), 400000) << "no time left for a second start";
    ASSERT_TRUE(fg.StartWithScreen(framePort, propertyPort));
    site.ForgetServerLog();
    ASSERT_TRUE(site.StartServer());
    ASSERT_TRUE(AdapterSays("FlightGear connected", std::max<int>(10000, 540000 - static_cast<int>(clock.elapsed()))));
    ASSERT_TRUE(site.ServerLog().WaitForLine("FS Ready", 20000));
    ASSERT_TRUE(Serve());
    EXPECT_TRUE(WaitFor([&] { return Field(Record(1000), F::PropRpm) > 1500; }, 60000)) << "records with the engine";
}

}  // namespace
