#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <functional>

#include "CommandItems.h"
#include "ServerTestSupport.h"
#include "common/link/RecordField.h"
#include "common/link/RecordText.h"
#include "platform/shares/Shares.h"
#include "server/shell/frmMainClient.h"
#include "server/state/ServerWindow.h"

using namespace Commands;

namespace {

// The server window over the stand-in simulator program, serving one cockpit
// client on loopback whose FMS master is `master`: the guidance starts after
// the start-up ticks, the client's items set the own autopilot and the
// records carry it back.
class GuidanceEndToEnd : public ServerTest {
protected:
    void Start(const QString& master)
    {
        standin = std::make_unique<StandinProcess>(QStringList{"--image", DataPath("standin/airliner.txt")});
        ASSERT_TRUE(standin->Started());
        port = FreeServerPorts({QHostAddress("127.0.0.1"), QHostAddress("127.0.0.2")});
        ASSERT_TRUE(client.bind(QHostAddress("127.0.0.1"), port, QAbstractSocket::DontShareAddress));
        home.Write("Kordex.ini",
                   "[Kordex]\r\nCockpit=Default\r\nIp=127.0.0.2\r\nClients=1\r\nSoundOn=False\r\n"
                   "Port=" +
                       QByteArray::number(port) + "\r\nSimLink=" + standin->Socket().toLatin1() + "\r\n");
        home.Write("Cockpits/Default/Flaps.cfg", "1,5,15\r\n");
        const auto fixture = [](const QString& name) {
            QFile f(FixturePath("fms/" + name));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        home.Write("master/FMS/plan.cfg", "[Flight]\r\nAircraft=737-300\r\n");
        Shares::SetShareRoot(home.File("net"));
        Shares::Publish(master, "Vantrel", home.File("master"), nullptr);
        AttachServerWindow(nullptr);
        w = std::make_unique<frmMainClient>();
        w->Form_Load();
        WaitUntil([&] { return w->StatusText(1) == "OK"; });
        ASSERT_EQ(w->StatusText(1), "OK");
        client.writeDatagram(("Connection on IP 127.0.0.1 50 " + master).toLatin1(), QHostAddress("127.0.0.2"), port);
        ASSERT_TRUE(Next(30000).startsWith("80\\Default\\"));
        // The client's answer to the configuration reply starts the records.
        client.writeDatagram("p1", QHostAddress("127.0.0.2"), port);
        // Three calibration ticks of 400 ms, then the guidance starts and
        // finds no executed route; the master executes one after that.
        WaitUntil([&] {
            return QString::fromLatin1(home.Read("log.txt")).contains("AFDS: no executed route on the FMS master yet");
        });
        ASSERT_TRUE(
            QString::fromLatin1(home.Read("log.txt")).contains("AFDS: no executed route on the FMS master yet"));
        home.Write("master/FMS/EXEC", fixture("EXEC_three_legs"));
        home.Write("master/FMS/PROF", fixture("PROF_three_legs"));
    }
    void TearDown() override
    {
        if (w)
            w->cmdStopCts_Click();
        w.reset();
        ServerTest::TearDown();
    }
    static void Wait(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Runs the event loop until `done`, with a bound reached only when it
    // never comes.
    static void WaitUntil(const std::function<bool()>& done)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QString Next(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (!client.hasPendingDatagrams() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return client.hasPendingDatagrams() ? QString::fromLatin1(client.receiveDatagram().data()) : QString();
    }
    // Items as the client sends them after a record, then the records that
    // follow until one shows `shown` (however long a loaded machine takes);
    // that record, or the newest when none did.
    Link::RecordFields Send(const QString& items, const std::function<bool(const Link::RecordFields&)>& shown = {})
    {
        client.writeDatagram(("p0" + items).toLatin1(), QHostAddress("127.0.0.2"), port);
        Link::RecordFields newest;
        bool got = false;
        WaitUntil([&] {
            while (client.hasPendingDatagrams()) {
                const QString d = QString::fromLatin1(client.receiveDatagram().data());
                if (!d.startsWith("Data "))
                    continue;
                const auto fields = Link::SplitRecord(d);
                if (!fields.Ok())
                    continue;
                newest = *fields;
                got = true;
                if (!shown || shown(newest))
                    return true;
            }
            return false;
        });
        EXPECT_TRUE(got);
        return newest;
    }
    std::string Field(const Link::RecordFields& f, Link::RecordField field) const
    {
        const int n = Link::RecordFieldNumber(field, 2, 1);
        return n > 0 && n <= f.Last() ? f.At(n).toStdString() : "<none>";
    }

    std::unique_ptr<StandinProcess> standin;
    std::unique_ptr<frmMainClient> w;
    QUdpSocket client;
    quint16 port = 0;
};

TEST_F(GuidanceEndToEnd, ItemsSetTheOwnAutopilotAndTheMastersExecIsFlown)
{
    Start("127.0.0.1");
    using F = Link::RecordField;
    auto f = Send(Item::Push(ButtonCode::McpCmdA),
                  [&](const auto& r) { return Field(r, F::AutopilotMode) == "CMD"; });  // CMD A
    EXPECT_EQ(Field(f, F::ApFlags2), "3") << "master and CMD A";
    EXPECT_EQ(Field(f, F::AutopilotMode), "CMD");
    EXPECT_EQ(Field(f, F::PhaseOfFlight), "1");
    f = Send(Item::Push(ButtonCode::McpHeadingSelect) + Item::Analog(AnalogCode::McpAltitude, "12000"),
             [&](const auto& r) {  // HDG SEL, MCP altitude
                 return Field(r, F::RollEngagedMode) == "HDG_SEL" && Field(r, F::ApAltitude) == "12000";
             });
    EXPECT_EQ(Field(f, F::ApFlags1), "32");
    EXPECT_EQ(Field(f, F::RollEngagedMode), "HDG_SEL");
    EXPECT_EQ(Field(f, F::ApAltitude), "12000");

    // Read beside the step, taken by a later one.
    f = Send(Item::Push(ButtonCode::FmsExecute), [&](const auto& r) { return Field(r, F::ActiveWaypoint) == "ALPHA"; });
    EXPECT_EQ(Field(f, F::ActiveWaypoint), "ALPHA");
    WaitUntil([&] { return home.Read("master/FMS/ACTIVE") == "ALPHA\r\n"; });
    EXPECT_EQ(home.Read("master/FMS/ACTIVE"), "ALPHA\r\n");
}

// A cockpit that is not on the master's PC cannot execute the master's plan.
TEST_F(GuidanceEndToEnd, OnlyTheMasterExecutes)
{
    Start("PC7");
    Send(Item::Push(ButtonCode::FmsExecute));
    Wait(1200);
    EXPECT_FALSE(QFile::exists(home.File("master/FMS/ACTIVE")));
    // Said where the user looks, not dropped silently.
    const QString why = "Connection 0: executed plan from 127.0.0.1 not taken: the master PC PC7 ";
    EXPECT_TRUE(w->StatusText(2).startsWith(why)) << w->StatusText(2).toStdString();
    EXPECT_TRUE(QString::fromLatin1(home.Read("log.txt")).contains(why));
}

}  // namespace
