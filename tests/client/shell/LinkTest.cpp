#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include "ClientFolder.h"
#include "client/fms/clsFMS.h"
#include "client/panel/NoDataMark.h"
#include "client/panel/PanelNdMap.h"
#include "client/panel/frmPanel.h"
#include "client/shell/ClientLink.h"
#include "client/shell/StickRadios.h"
#include "client/shell/modPing.h"
#include "client/state/ClientGlobals.h"
#include "common/classic/RuntimeError.h"
#include "common/joysticks/StickSet.h"
#include "common/joysticks/windows/StickWindows.h"
#include "common/joysticks/windows/frmCStick.h"
#include "common/link/CommandReply.h"
#include "common/link/ConfigurationReply.h"
#include "common/link/ConnectionRequest.h"
#include "common/link/ServerText.h"
#include "platform/agauge/IAGauge.h"
#include "platform/joystick/FakeJoysticks.h"
#include "platform/joystick/VirtualSticks.h"

namespace {

TEST(ClientLinkTexts, ConfigurationReplyFields)
{
    const struct {
        const char* text;
        int version, engines, flapStep;
        const char* cockpit;
        const char* separator;
    } cases[] = {
        {"30\\Default\\2\\2048\\.", 3, 2, 2048, "Default", "."},
        {"10\\B737\\12\\0\\,", 1, 1, 0, "B737", ","},  // only first characters count
        {"41\\B737\\4\\4096\\..", 4, 4, 4096, "B737", ".."},
        {"20\\B737\\1\\4096\\", 2, 1, 4096, "B737", ""},
    };
    for (const auto& c : cases) {
        const auto f = Link::ReadConfigurationReply(c.text);
        ASSERT_TRUE(f.Ok()) << c.text;
        EXPECT_EQ(f->SimulatorVersion, c.version) << c.text;
        EXPECT_EQ(f->EngineCount, c.engines) << c.text;
        EXPECT_EQ(f->FlapIncrement, c.flapStep) << c.text;
        EXPECT_EQ(f->Cockpit, c.cockpit) << c.text;
        EXPECT_EQ(f->DecimalSeparator, c.separator) << c.text;
    }
    const struct {
        const char* text;
        int error;
    } bad[] = {{"30\\Default\\2\\2048", ErrSubscript},
               {"x0\\D\\2\\0\\.", ErrTypeMismatch},
               {"30\\D\\two\\0\\.", ErrTypeMismatch},
               {"30\\D\\2\\\\.", ErrTypeMismatch}};
    for (const auto& b : bad) {
        const auto r = Link::ReadConfigurationReply(b.text);
        ASSERT_FALSE(r.Ok()) << b.text;
        EXPECT_EQ(r.Error().Number, b.error) << b.text;
        EXPECT_EQ(r.Error().Message, RuntimeErrorDescription(b.error)) << b.text;
    }
}

TEST(ClientLinkTexts, KindsPrefixesAndRequest)
{
    EXPECT_EQ(Link::ClassifyServerText("Data 1 0 end "), Link::ServerText::DataRecord);
    EXPECT_EQ(Link::ClassifyServerText("30\\Default\\2\\0\\."), Link::ServerText::ConfigurationReply);
    EXPECT_EQ(Link::ClassifyServerText("Xterm\\"), Link::ServerText::StopRequest);
    EXPECT_EQ(Link::JoystickReplyPrefix(2003), "p3");
    EXPECT_EQ(Link::JoystickReplyPrefix(2010), "p0");
    EXPECT_EQ(Link::WriteCommandReply("P 170 0 "), "p P 170 0 ");
    EXPECT_EQ(Link::WriteConnectionRequest({"192.168.0.7", 100, "PC7"}), "Connection on IP 192.168.0.7 100 PC7");
}

TEST(HostCheck, EchoDecidesAndNamesResolve)
{
    auto fake = std::make_unique<FakeEcho>();
    FakeEcho* echo = fake.get();
    auto previous = SetEchoSender(std::move(fake));
    QString address = "unchanged";
    EXPECT_TRUE(modPing::CheckHost("127.0.0.1", &address));
    EXPECT_EQ(address, "127.0.0.1");
    EXPECT_TRUE(modPing::CheckHost("localhost", &address));
    EXPECT_EQ(address, "127.0.0.1");  // the address, not the name
    const int calls = echo->calls;
    address = "unchanged";
    EXPECT_FALSE(modPing::CheckHost("", &address));
    EXPECT_EQ(echo->calls, calls);  // no echo for an empty text
    echo->status = IcmpTimedOut;
    EXPECT_FALSE(modPing::CheckHost("127.0.0.1", &address));
    EXPECT_EQ(address, "unchanged");
    EXPECT_FALSE(modPing::CheckHost("no-such-host.invalid", &address));
    echo->status = IcmpNotPermitted;  // no ICMP rights: the resolved address decides
    EXPECT_TRUE(modPing::CheckHost("127.0.0.1", &address));
    SetEchoSender(std::move(previous));
    EXPECT_EQ(modPing::PingAddress("1.2.3", "Test Up"), -1);
    EXPECT_EQ(modPing::EchoStatusText(0), "ip success");
    EXPECT_EQ(modPing::EchoStatusText(11010), "ip req timed out");
    EXPECT_EQ(modPing::EchoStatusText(-1), "inet_addr: bad IP format");
    EXPECT_EQ(modPing::EchoStatusText(25), "ping timeout");
    EXPECT_EQ(modPing::EchoStatusText(4711), "unknown  msg returned");
}

TEST(HostCheck, RealEchoOnLoopback)
{
    // A generous wait for the answer: with every core busy 25 ms were too few.
    const int32_t status = SocketEchoSender().Echo(0x7F000001, "Test Up", 5000);
    if (status == IcmpNotPermitted)
        GTEST_SKIP() << "this process may not send ICMP";
    EXPECT_EQ(status, IcmpSuccess);
}

// A stand-in server on 127.0.0.2 talking to the client on 127.0.0.1.
class LinkTest : public ClientFolder {
protected:
    void SetUp() override
    {
        ClientFolder::SetUp();
        port = FreeClientPort();
        ASSERT_TRUE(server.bind(QHostAddress("127.0.0.2"), port));
        SetKey("Port", QString::number(port));
        SetKey("HostName", "127.0.0.2");
        guard = std::make_unique<RegionalGuard>('.', ',');
        w = Start();
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override
    {
        guard.reset();
        ClientFolder::TearDown();
    }
    QString Receive()
    {
        if (!WaitFor([this] { return server.hasPendingDatagrams(); }))
            return "(nothing)";
        const QNetworkDatagram d = server.receiveDatagram();
        client = d.senderAddress();
        clientPort = d.senderPort();
        return QString::fromLatin1(d.data());
    }
    // The next datagram that is not a connection request: until the first
    // record the client's call timer goes on calling, and on a loaded machine
    // a call can come between any two steps of a test.
    QString Reply()
    {
        // Bounded as a whole: a client that never answers calls on for ever.
        QElapsedTimer t;
        t.start();
        QString got = Receive();
        while (got.startsWith("Connection on IP") && t.elapsed() < 60000)
            got = Receive();
        return got;
    }
    // Forgets what came before, calls included.
    void Drain()
    {
        QCoreApplication::processEvents();
        while (server.hasPendingDatagrams())
            server.receiveDatagram();
    }
    bool NothingMore()
    {
        WaitFor([] { return false; }, 100);
        return !server.hasPendingDatagrams();
    }
    void Send(const QByteArray& text) { server.writeDatagram(text, QHostAddress("127.0.0.1"), port); }
    // One reply answers one call: the server stops and this PC calls again,
    // so the next reply answers a call of its own.
    void CallAgain()
    {
        w->Winsock1_DataArrival("Xterm");
        Drain();
        w->tmrConn_Timer();
        QString got = Receive();
        while (!got.startsWith("Connection on IP") && got != "(nothing)")
            got = Receive();
        ASSERT_TRUE(got.startsWith("Connection on IP")) << got.toStdString();
    }
    // Connection request, configuration reply and the client's first answer.
    void Connect()
    {
        w->tmrConn_Timer();
        ASSERT_EQ(Receive(), "Connection on IP 127.0.0.1 100 " + QHostInfo::localHostName().toUpper());
        Send("30\\Default\\2\\2048\\.");
        ASSERT_EQ(Reply(), "p" + QString::number(port).right(1));
    }

    QUdpSocket server;
    quint16 port = 0;
    QHostAddress client;
    quint16 clientPort = 0;
    std::unique_ptr<RegionalGuard> guard;
    frmMainClient* w = nullptr;
};

TEST_F(LinkTest, HandshakeRecordsAndReplies)
{
    EXPECT_TRUE(w->tmrConn->isActive());
    Connect();
    EXPECT_EQ(client, QHostAddress("127.0.0.1"));
    EXPECT_EQ(clientPort, port);
    EXPECT_EQ(Globals().SimulatorVersion, 3);
    EXPECT_EQ(Globals().FlapStep, 2048);
    EXPECT_EQ(w->StatusText(1), "p" + QString::number(port).right(1));
    EXPECT_TRUE(w->Panel()->TickRunning());

    // Two items between two records both go, in order, with the reply.
    Globals().PendingPanelCommand.Push("P 12 0 ");
    Globals().PendingPanelCommand.Push("P 13 0 ");
    Send("Data 1 0 end ");
    EXPECT_EQ(Reply(), "p P 12 0 P 13 0 ");
    EXPECT_TRUE(w->Link().ServerConnected());
    EXPECT_EQ(w->Panels().Record(), "Data 1 0 end ");
    Send("Data 1 1 end ");
    EXPECT_TRUE(WaitFor([this] { return w->Panels().Record() == "Data 1 1 end "; }));
    EXPECT_TRUE(NothingMore());  // nothing pending, joysticks off: no reply

    // No connection request while connected.
    w->tmrConn_Timer();
    EXPECT_TRUE(NothingMore());

    // A one-byte datagram is ignored; so is any other sender.
    Send("x");
    QUdpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress("127.0.0.3"), port));
    stranger.writeDatagram("Xterm", QHostAddress("127.0.0.1"), port);
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(w->Panels().Record(), "Data 1 1 end ");
    EXPECT_TRUE(w->Link().ServerConnected());
}

// A server that does not answer is named once after a few calls, and again
// when it answers.
TEST_F(LinkTest, UnansweredCallsAreToldOnceAndTheAnswerToo)
{
    const QString silence = "Link: no answer from 127.0.0.2:" + QString::number(port);
    // The calls are this test's alone: neither the call timer nor the
    // link watch, which starts it again, may add any.
    w->tmrConn->stop();
    w->tmrCount->stop();
    for (int call = 1; call <= ClientLink::kUnansweredCalls + 2; ++call) {
        w->tmrConn_Timer();
        ASSERT_TRUE(Receive().startsWith("Connection on IP"));
        EXPECT_EQ(LogLines().count(silence), call >= ClientLink::kUnansweredCalls ? 1 : 0) << call;
    }
    EXPECT_EQ(w->StatusText(1), silence.mid(6));
    // What the panel shows is no data from the server.
    ASSERT_NE(w->Panel(), nullptr);
    EXPECT_TRUE(w->Panel()->NoDataShown());
    Send("30\\Default\\2\\2048\\.");
    ASSERT_EQ(Reply(), "p" + QString::number(port).right(1));
    EXPECT_EQ(LogLines().count("Link: answer from 127.0.0.2:" + QString::number(port)), 1);
    EXPECT_EQ(LogLines().count(silence), 1);
}

TEST_F(LinkTest, DataRateAndStopStart)
{
    Globals().DatagramCount = 49;
    w->tmrCount_Timer();
    EXPECT_EQ(w->Text1_0->text(), "9.8");
    {
        RegionalGuard comma(',', '.');
        Globals().DatagramCount = 49;
        w->tmrCount_Timer();
        EXPECT_EQ(w->Text1_0->text(), "9,8");
    }
    Connect();
    Send("Data 1 0 end ");
    ASSERT_TRUE(WaitFor([this] { return w->Link().ServerConnected(); }));
    w->cmdStop_Click();
    EXPECT_FALSE(w->Link().ServerConnected());
    EXPECT_EQ(w->cmdStop->text(), "Start");
    EXPECT_EQ(w->StatusText(1), "Transfer stopped");
    EXPECT_FALSE(w->tmrConn->isActive());
    w->cmdStop_Click();
    EXPECT_EQ(w->cmdStop->text(), "Stop");
    EXPECT_EQ(w->StatusText(1), "Transfer started");
    // The next request opens the socket again on the same port.
    w->tmrConn_Timer();
    EXPECT_TRUE(Receive().startsWith("Connection on IP 127.0.0.1"));
    EXPECT_EQ(clientPort, port);
}

// Enter in a field confirms that field; it never stops the transfer. The
// Stop/Start button is on the window where the user sees it.
TEST_F(LinkTest, EnterInAFieldKeepsTheTransferAndTheStopButtonIsShown)
{
    Connect();
    Send("Data 1 0 end ");
    ASSERT_TRUE(WaitFor([this] { return w->Link().ServerConnected(); }));
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(w->cmdStop->isVisibleTo(w));
    EXPECT_FALSE(w->cmdStop->isDefault());
    for (QLineEdit* field : {w->txtName, w->txtHost, w->txtTalk}) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter);
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->Link().ServerConnected()) << field->objectName().toStdString();
        EXPECT_NE(w->StatusText(1), "Transfer stopped");
    }
    QTest::mouseClick(w->cmdStop, Qt::LeftButton);
    EXPECT_FALSE(w->Link().ServerConnected());
    EXPECT_EQ(w->StatusText(1), "Transfer stopped");
}

TEST_F(LinkTest, StopRequestReloadsAndStops)
{
    Connect();
    Send("Data 1 0 end ");
    ASSERT_TRUE(WaitFor([this] { return w->Link().ServerConnected(); }));
    Send("Xterm");
    ASSERT_TRUE(WaitFor([this] { return w->StatusText(1) == "Transfer stopped"; }));
    EXPECT_FALSE(w->Link().ServerConnected());
    EXPECT_TRUE(LogLines().contains("Stop request"));
    EXPECT_TRUE(w->chkPanel->isChecked());
    EXPECT_TRUE(w->tmrShow->isActive());
}

TEST_F(LinkTest, StopRequestBeforeAnyRecordStartsTheTransfer)
{
    w->Winsock1_DataArrival("Xterm");
    EXPECT_EQ(w->cmdStop->text(), "Stop");
    EXPECT_EQ(w->StatusText(1), "Transfer started");
    EXPECT_TRUE(w->cmdPanel->isEnabled());
}

TEST_F(LinkTest, UnknownCockpitIsToldOnceAndNeverSaved)
{
    // Answers to this PC's call.
    w->tmrConn_Timer();
    ASSERT_TRUE(Receive().startsWith("Connection on IP"));
    w->Winsock1_DataArrival("30\\Gone\\2\\2048\\.");
    CallAgain();
    w->Winsock1_DataArrival("30\\Gone\\2\\2048\\.");
    CallAgain();
    w->Winsock1_DataArrival("30\\..\\2\\2048\\.");
    int told = 0;
    for (const MessageRequest& m : dialogs->messages)
        told += m.text == "Panel requested by Kordex not in Vantrel";
    EXPECT_EQ(told, 2);
    EXPECT_EQ(Globals().CockpitName, "Default");
    EXPECT_EQ(Key("Cockpit"), "Default");
    EXPECT_EQ(w->StatusText(1), "p" + QString::number(port).right(1));  // still answering the server
}

// A served PC's call is answered once: another set-up that comes after the
// reply taken (from a sender that forged the server's address, or the
// server's answer to calls forged in this PC's name) builds nothing, and the
// same reply again is the same service, the panel standing.
TEST_F(LinkTest, OneCallIsAnsweredOnceAndALaterSetUpBuildsNothing)
{
    Connect();
    Send("Data 1 0 end ");
    ASSERT_TRUE(WaitFor([this] { return w->Link().ServerConnected(); }));
    Drain();
    const frmPanel* panel = w->Panel();
    const auto builds = [this] { return LogLines().count("Panel change or restart"); };
    const qsizetype built = builds();
    Send("30\\Second\\4\\2048\\.");
    Send("30\\Default\\2\\2048\\.");
    ASSERT_EQ(Reply(), "p" + QString::number(port).right(1));
    EXPECT_EQ(builds(), built);
    EXPECT_EQ(w->Panel(), panel);
    EXPECT_EQ(Globals().EngineCount, 2);
    EXPECT_TRUE(LogLines().contains("Link: the same answer again, the panel stands"));
    EXPECT_EQ(LogLines().filter("Link: an answer to no call of this PC was not taken: 30\\Second").size(), 1);
    EXPECT_TRUE(w->Link().ServerConnected());
}

TEST_F(LinkTest, BadReplyIsReported)
{
    const struct {
        const char* text;
        const char* said;
    } bad[] = {
        {"30\\Default\\two\\2048\\.", "DataArr: Type mismatch"},
        {"30\\Default\\2", "DataArr: Subscript out of range"},
        {"30\\Default\\2\\99999\\.", "DataArr: Overflow"},
    };
    // Answers to this PC's call.
    w->tmrConn_Timer();
    ASSERT_TRUE(Receive().startsWith("Connection on IP"));
    for (const auto& b : bad) {
        w->Winsock1_DataArrival(b.text);
        EXPECT_EQ(w->StatusText(2), b.said) << b.text;
        EXPECT_TRUE(LogLines().contains(b.said)) << b.text;
    }
    EXPECT_EQ(Key("Cockpit"), "Default");
}

TEST_F(LinkTest, AServerWithADecimalCommaIsReadAndAnsweredInItsSeparator)
{
    w->tmrConn_Timer();
    Receive();
    Send("30\\Default\\2\\2048\\,");
    ASSERT_EQ(Reply(), "p" + QString::number(port).right(1));
    EXPECT_EQ(Globals().ServerDecimalSeparator, ",");
    for (const MessageRequest& m : dialogs->messages)
        EXPECT_FALSE(m.text.startsWith("Regional settings")) << m.text.toStdString();
    Globals().PendingPanelCommand.Push("A 12 0.25 ");
    Send("Data 1 5000,4726 IAB end ");
    EXPECT_EQ(Reply(), "p A 12 0,25 ");
    EXPECT_EQ(Globals().FromServerNumbers(w->Panels().Record()), "Data 1 5000.4726 IAB end ");
    // A server with no separator set shares ours.
    CallAgain();
    Send("30\\Default\\2\\2048\\");
    ASSERT_TRUE(WaitFor([] { return Globals().ServerDecimalSeparator.isEmpty(); }));
    EXPECT_EQ(Globals().FromServerNumbers("Data 1 0,5 end "), "Data 1 0,5 end ");
}

TEST_F(LinkTest, SyncErrorLetsTheLinkCallAgain)
{
    Connect();
    Send("Data 1 0 end ");
    ASSERT_TRUE(WaitFor([this] { return w->Link().ServerConnected(); }));
    w->ReportSyncError("Data error");
    EXPECT_EQ(dialogs->messages.back().text, "Kordex synchronization error");
    EXPECT_FALSE(w->Link().ServerConnected());
    w->tmrConn_Timer();
    EXPECT_TRUE(Receive().startsWith("Connection on IP"));
}

TEST_F(LinkTest, BindFailureSetsTheTip)
{
    EXPECT_FALSE(w->BindSock(port, "10.255.255.254"));
    EXPECT_TRUE(Globals().IpTipPending);
    EXPECT_FALSE(w->tmrConn->isActive());
    EXPECT_TRUE(w->BindSock(port, "127.0.0.1"));
    EXPECT_FALSE(Globals().IpTipPending);
}

}  // namespace

namespace {

// The server's side of a served client: connected, one record answered.
// A server with no slot for this PC says why: the reason stays in the
// status bar and reaches the log once, the panel is marked, the calls go on,
// and a slot that comes free serves the PC as usual.
TEST_F(LinkTest, ARefusalIsShownAndThePanelMarkedUntilASlotServes)
{
    w->tmrConn->stop();
    w->tmrCount->stop();
    const QString why = "Connection 0 is held by the PC at 127.0.0.5, request from 127.0.0.1 refused";
    for (int call = 0; call < 2; ++call) {
        w->tmrConn_Timer();
        ASSERT_TRUE(Receive().startsWith("Connection on IP"));
        Send(("Refused by Kordex: " + why).toLatin1());
        ASSERT_TRUE(WaitFor([&] { return w->StatusText(1) == "Refused by Kordex: " + why; })) << call;
    }
    EXPECT_EQ(LogLines().count("Link: Refused by Kordex: " + why), 1);
    ASSERT_NE(w->Panel(), nullptr);
    EXPECT_TRUE(w->Panel()->NoDataShown());
    EXPECT_FALSE(w->Link().ServerConnected());
    EXPECT_NE(w->Panels().Record(), "Refused by Kordex: " + why);  // never read as a record

    Connect();
    Send("Data 1 0 end ");
    ASSERT_TRUE(WaitFor([this] { return w->Link().ServerConnected(); }));
    EXPECT_FALSE(w->Panel()->NoDataShown());
}

// A refusal's reason comes from the network: it reaches the log as one line
// of escaped text, cut when long, and a server that sends reason after reason
// fills no log.
TEST_F(LinkTest, ARefusalReasonIsLoggedAsOneBoundedLineAndNotWithoutEnd)
{
    w->tmrConn->stop();
    w->tmrCount->stop();
    const auto refuse = [&](const QByteArray& reason, const QString& shown) {
        w->tmrConn_Timer();
        ASSERT_TRUE(Receive().startsWith("Connection on IP"));
        Send("Refused by Kordex: " + reason);
        ASSERT_TRUE(WaitFor([&] { return w->StatusText(1) == "Refused by Kordex: " + shown; }))
            << w->StatusText(1).toStdString();
    };
    refuse("x\r\n2026-12-25T10:00:00.000 Link up: Kordex at 127.0.0.2",
           "x\\r\\n2026-12-25T10:00:00.000 Link up: Kordex at 127.0.0.2");
    refuse("bell\x07 escape\x1B[31m", "bell\\x07 escape\\x1B[31m");
    refuse(QByteArray(60000, 'A'), QString(200, 'A') + "... (59800 more characters)");
    for (int i = 0; i < 30; ++i)
        refuse("reason " + QByteArray::number(i), "reason " + QString::number(i));
    const QStringList log = LogLines();
    EXPECT_TRUE(log.filter(QRegularExpression("^Link up")).isEmpty()) << log.join('\n').toStdString();
    const QStringList refusals = log.filter("Refused by Kordex");
    EXPECT_EQ(refusals.size(), 10) << refusals.join('\n').toStdString();
    for (const QString& line : refusals)
        EXPECT_LE(line.size(), 300) << line.left(80).toStdString();
    ASSERT_GE(refusals.size(), 2);
    EXPECT_EQ(refusals[1], "Link: Refused by Kordex: bell\\x07 escape\\x1B[31m");
    EXPECT_TRUE(refusals.last().endsWith("(no later reason is logged)")) << refusals.last().toStdString();
}

// The server checks a call of this PC before it takes a change of its slot:
// the PC calls again, as it calls, with the check's digits, once for each
// call it made; a check that answers no call of ours is another sender's.
TEST_F(LinkTest, ACheckOfThisPcsCallIsAnsweredOnceWithTheDigits)
{
    w->tmrConn->stop();
    w->tmrCount->stop();
    const QString call = "Connection on IP 127.0.0.1 100 " + QHostInfo::localHostName().toUpper();
    const QByteArray check =
        "Refused by Kordex: Connection 0: a new interval or FMS master for 127.0.0.1 is taken once that PC answers "
        "check 0123456789abcdef";
    w->tmrConn_Timer();
    ASSERT_EQ(Receive(), call);
    Send(check);
    EXPECT_EQ(Receive(), call + " 0123456789abcdef");
    Send(check);  // once for each call
    EXPECT_TRUE(NothingMore());
    EXPECT_FALSE(w->StatusText(1).contains("check")) << w->StatusText(1).toStdString();
    EXPECT_EQ(LogLines().filter("Link: Kordex checks this PC's call, answered from 127.0.0.1:").size(), 1);
    w->tmrConn_Timer();
    ASSERT_EQ(Receive(), call);
    Send(check);
    EXPECT_EQ(Receive(), call + " 0123456789abcdef");
    // The server's answer to it is taken.
    Send("30\\Default\\2\\2048\\.");
    ASSERT_EQ(Reply(), "p" + QString::number(port).right(1));
}

// A note of the server on the call it serves (this PC names another FMS
// master than the cockpit follows) stays in status panel 2 and reaches the
// log once; the service goes on as usual.
TEST_F(LinkTest, ANoteOfTheServerIsShownAndLoggedOnce)
{
    w->tmrConn->stop();
    w->tmrCount->stop();
    const QString note = "Connection 1: this PC names PC3 as its FMS master, connection 0 follows PC7";
    w->tmrConn_Timer();
    ASSERT_TRUE(Receive().startsWith("Connection on IP"));
    // The answer, and the answer to a call that crossed it.
    for (int answer = 0; answer < 2; ++answer) {
        Send(("Note from Kordex: " + note).toLatin1());
        Send("30\\Default\\2\\2048\\.");
        ASSERT_EQ(Reply(), "p" + QString::number(port).right(1));
        EXPECT_EQ(w->StatusText(2), "Note from Kordex: " + note) << answer;
    }
    EXPECT_EQ(LogLines().count("Link: Note from Kordex: " + note), 1);
    EXPECT_EQ(LogLines().count("Link: the same answer again, the panel stands"), 1);
    EXPECT_NE(w->Panels().Record(), "Note from Kordex: " + note);  // never read as a record
    EXPECT_TRUE(dialogs->messages.empty());
}

class ServedLink : public LinkTest {
protected:
    void Served()
    {
        Connect();
        Send("Data 1 0 end ");
        ASSERT_TRUE(WaitFor([this] { return w->Link().ServerConnected(); }));
    }
    // A served client calls again only once its service ended. The server
    // stops serving (its Exit, a restart or Stop Clients say "Xterm"), the
    // link watch turns the calls on and the client's call goes out: the
    // server's next configuration reply answers that call, as a server's
    // reply always answers one.
    void CalledAgain()
    {
        Send("Xterm");
        ASSERT_TRUE(WaitFor([this] { return w->Link().State() == LinkState::Stopped; }));
        Drain();
        w->tmrCount_Timer();
        w->tmrConn_Timer();  // the call the watch's timer makes, without waiting for it
        ASSERT_TRUE(Receive().startsWith("Connection on IP 127.0.0.1"));
    }
    QString Prefix() const { return "p" + QString::number(port).right(1); }
};

TEST_F(ServedLink, PanelBuiltForTheServersCockpitKeepsTheFmsMaster)
{
    ASSERT_TRUE(w->Panel()->IsMaster());
    ASSERT_NE(w->Panel()->Gauge3D("CDU"), nullptr);
    Served();
    ASSERT_TRUE(LogLines().contains("Re-init panel setup"));
    ASSERT_NE(w->Panel(), nullptr);
    EXPECT_TRUE(w->Panel()->HasMaster());
    EXPECT_TRUE(w->Panel()->IsMaster());
    EXPECT_EQ(w->Panel()->FMC(), QHostInfo::localHostName());
    EXPECT_NE(w->Panel()->Gauge3D("CDU"), nullptr);
    EXPECT_TRUE(dialogs->messages.empty());
}

// The panel has the link as the main window has it: from the first record
// until the stop, a new ND mode sets the plan display back to its first
// point and the map's failures reach the status bar.
TEST_F(ServedLink, ThePanelFollowsTheLink)
{
    Connect();
    QList<int> steps;
    const auto watch = [this, &steps] {
        w->Panel()->CycleWaypoints = [&steps](int step) { steps << step; };
        steps.clear();
    };
    watch();
    w->Panel()->SwitchMode("3");
    EXPECT_FALSE(w->Panel()->NdMap().Report("UpdateNdMap: before the records"));
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_NE(w->StatusText(2), "UpdateNdMap: before the records");

    Send("Data 1 0 end ");
    ASSERT_TRUE(WaitFor([this] { return w->Link().ServerConnected(); }));
    watch();
    w->Panel()->SwitchMode("2");
    EXPECT_EQ(steps, QList<int>{0});
    w->Panel()->NdMap().Report("UpdateNdMap: a fault");
    EXPECT_EQ(w->StatusText(2), "UpdateNdMap: a fault");

    w->cmdStop_Click();
    watch();
    w->Panel()->SwitchMode("3");
    EXPECT_TRUE(steps.isEmpty());
}

// A configuration reply or a refusal from the server's address that answers
// no call of this PC (another sender forged it) rebuilds nothing and puts
// nothing in the status bar; the log says so once.
TEST_F(ServedLink, AnAnswerToNoCallIsNotTaken)
{
    Served();
    const int builds = LogLines().count("Panel change or restart");
    const frmPanel* panel = w->Panel();
    const QString forged = "30\\Second\\2\\2048\\.";
    // No call goes out while served: a watch period after the last one, the
    // server has nothing to answer.
    ASSERT_TRUE(WaitFor([&] { return w->Link().Unasked(forged, TickCountMs()); }, 20000));
    // The first one told carries a line end and control bytes: the log
    // shows them as escapes on its one line, and forges no line of its own.
    Send("Refused by Kordex: any text\r\nLink: forged\x1B[2J\x07\x01 at all");
    Send(forged.toLatin1());
    Send("Refused by Kordex: any text at all");
    Send("Note from Kordex: any note at all");
    // A check in our name is not answered: a change a forger asked for in
    // our name would be taken.
    Send("Refused by Kordex: Connection 0: a new interval is taken once that PC answers check 0123456789abcdef");
    Send("Data 1 3 end ");
    ASSERT_TRUE(WaitFor([this] { return w->Panels().Record() == "Data 1 3 end "; }));
    EXPECT_EQ(LogLines().count("Panel change or restart"), builds);
    EXPECT_EQ(w->Panel(), panel);
    EXPECT_FALSE(w->StatusText(1).contains("any text at all"));
    EXPECT_FALSE(w->StatusText(2).contains("any note at all"));
    EXPECT_TRUE(NothingMore());
    EXPECT_TRUE(w->Link().ServerConnected());
    const QStringList told = LogLines().filter("Link: an answer to no call of this PC was not taken");
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].endsWith("Refused by Kordex: any text\\r\\nLink: forged\\x1B[2J\\x07\\x01 at all"))
        << told[0].toStdString();
    EXPECT_FALSE(LogLines().contains("Link: forged", Qt::CaseSensitive));
    const QByteArray log = home.Read("txt/log.txt");
    for (const char c : log)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\r' || c == '\n') << int(c);
    EXPECT_EQ(log.count("\r\n"), log.count('\n'));
    EXPECT_TRUE(dialogs->messages.empty());
}

// The master's folder hangs while the panel runs (a page layout of its
// aircraft a pipe whose open waits for a writer, as a dead network share's
// files do): the stop request and the next configuration reply build the
// panel again without waiting with it, and the panel takes the records that
// follow. Once the folder answers the panel is built with its CDU again.
TEST_F(ServedLink, TheStopAndTheNextReplyDoNotWaitForAHungMasterFolder)
{
    Served();
    ASSERT_NE(w->Panel()->Gauge3D("CDU"), nullptr);
    // Once freed the folder answers again; a window that waited with the
    // folder is freed after the bound.
    HungFile layout(home, "FMS/acft/737-300/init/Ident.txt", std::chrono::seconds(25));
    ASSERT_TRUE(layout.Hung());

    QElapsedTimer clock;
    clock.start();
    CalledAgain();
    Send("30\\Default\\2\\2048\\.");
    ASSERT_TRUE(WaitFor([this] { return LogLines().count("Panel change or restart") >= 2; }));
    Send("Data 1 5 end ");
    ASSERT_TRUE(WaitFor([this] { return w->Panels().Record() == "Data 1 5 end "; }));
    EXPECT_LT(clock.elapsed(), 15000) << "the panel waited for the master's folder";
    EXPECT_TRUE(w->Link().ServerConnected());
    EXPECT_EQ(LogLines().filter("does not answer: the panel goes on without its FMS until it does").size(), 1);

    layout.Free();
    ASSERT_TRUE(WaitFor([this] { return w->Panel() && w->Panel()->HasMaster() && w->Panel()->Gauge3D("CDU"); }));
    EXPECT_TRUE(w->Panel()->IsMaster());
    EXPECT_EQ(LogLines().filter("answers again").size(), 1);
}

TEST_F(ServedLink, StopWinsOverARecordRightBehindIt)
{
    Served();
    Send("Xterm");
    Send("Data 1 1 end ");
    ASSERT_TRUE(WaitFor([this] { return w->StatusText(1) == "Transfer stopped"; }));
    WaitFor([] { return false; }, 200);
    EXPECT_FALSE(w->Link().ServerConnected());
    EXPECT_EQ(w->Link().State(), LinkState::Stopped);
    EXPECT_TRUE(LogLines().contains("Stop request: a datagram behind it was dropped"));
    // The link watch turns the calls on and the next call goes out.
    EXPECT_FALSE(w->tmrConn->isActive());
    w->tmrCount_Timer();
    EXPECT_TRUE(w->tmrConn->isActive());
    w->tmrConn_Timer();
    EXPECT_TRUE(Receive().startsWith("Connection on IP 127.0.0.1"));
}

TEST_F(ServedLink, BareJoystickReplyAfterEveryConfigurationReply)
{
    Served();
    EXPECT_FALSE(w->chkStick->isChecked());
    // A cockpit this client lacks is answered too.
    for (const char* cockpit : {"Default", "Gone"}) {
        SCOPED_TRACE(cockpit);
        CalledAgain();
        Globals().OutgoingCommandText.clear();
        Send(QByteArray("30\\") + cockpit + "\\2\\2048\\.");
        EXPECT_EQ(Reply(), Prefix());
        Send("Data 1 0 end ");
        ASSERT_TRUE(WaitFor([this] { return w->Link().ServerConnected(); }));
    }
}

// A configuration reply naming a cockpit of this client, another or the same,
// rebuilds the panel and starts the FMS's pages again: MENU on the new CDU
// and an empty scratchpad. One naming a cockpit this client lacks rebuilds
// nothing and leaves the page and the scratchpad as they were.
TEST_F(ServedLink, ConfigurationReplyStartsTheFmsPagesAgain)
{
    CopyTree(home.File("Cockpits/Default"), home.File("Cockpits/Second"));
    Served();
    clsFMS& fms = w->Fms();
    const auto cduTitle = [this] {
        UserTridomo* cdu = w->Panel()->Gauge3D("CDU");
        if (!cdu)
            return QString("(no CDU)");
        cdu->SetCaptionID(0);
        return cdu->Caption();
    };
    const struct {
        const char* cockpit;
        const char* kept;  // the cockpit the client is on afterwards
        bool restarts;
    } cases[] = {{"Second", "Second", true},
                 {"Second", "Second", true},
                 {"Gone", "Second", false},
                 {"Default", "Default", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cockpit);
        // The server restarts on that cockpit; the pages are set once the
        // stop request has reloaded the panel, so only the reply may start
        // them again.
        CalledAgain();
        fms.TypeSpecificCduCommands(114);  // INIT REF
        fms.TypeScratchpad('A');
        const QString page = fms.CduActiveName();
        const QString title = cduTitle();
        ASSERT_NE(page, "Menu");
        Send(QByteArray("30\\") + c.cockpit + "\\2\\2048\\.");
        ASSERT_EQ(Reply(), Prefix());
        // Served again, the next restart stops a running service.
        Send("Data 1 0 end ");
        EXPECT_TRUE(WaitFor([this] { return w->Link().ServerConnected(); }));
        EXPECT_EQ(Globals().CockpitName, c.kept);
        EXPECT_TRUE(fms.IsInitialised());
        EXPECT_EQ(fms.CduActiveName(), c.restarts ? QString("Menu") : page);
        EXPECT_EQ(cduTitle(), c.restarts ? QString("MENU") : title);
        EXPECT_EQ(fms.Sp(1), c.restarts ? QString() : QString("A"));
    }
}

// A server restarted with a cockpit whose panel has no CDU: the old panel's
// CDU is gone with its window, and the running FMS, still keyed on this
// master, writes to no display rather than to the gauge that went. Back on
// a cockpit with a CDU, the pages show on the new one again.
TEST_F(ServedLink, AnFmsOutlivingItsPanelsCduWritesToNoGaugeThatWent)
{
    CopyTree(home.File("Cockpits/Default"), home.File("Cockpits/NoCdu"));
    const QString panelIni = home.File("Cockpits/NoCdu/panel1.ini");
    QFile f(panelIni);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    ASSERT_TRUE(text.contains("CDU=1"));
    text.replace("CDU=1", "CDU=0");
    home.Write("Cockpits/NoCdu/panel1.ini", text);
    Served();
    clsFMS& fms = w->Fms();
    ASSERT_NE(w->Panel()->Gauge3D("CDU"), nullptr);
    for (const char* cockpit : {"NoCdu", "Default"}) {
        SCOPED_TRACE(cockpit);
        CalledAgain();
        const QPointer<frmPanel> old = w->Panel();
        Send(QByteArray("30\\") + cockpit + "\\2\\2048\\.");
        ASSERT_EQ(Reply(), Prefix());
        // The old window and its gauges are deleted.
        ASSERT_TRUE(WaitFor([&old] { return old.isNull(); }));
        Send("Data 1 0 end ");
        ASSERT_TRUE(WaitFor([this] { return w->Link().ServerConnected(); }));
        fms.TypeSpecificCduCommands(114);  // INIT REF
        fms.TypeScratchpad('A');
        EXPECT_EQ(fms.Sp(1), "A");
    }
    UserTridomo* cdu = w->Panel()->Gauge3D("CDU");
    ASSERT_NE(cdu, nullptr);
    cdu->SetCaptionID(2);
    EXPECT_EQ(cdu->Caption(), "A");
}

// Real timers: a server that goes silent, and one that says it stops.
// The watch's own timing (a loss 5 to 7 s after the last record) is checked
// on its clock in ClientLinkTest; here the real timers only need to call
// again, not before the watch's period, however loaded the machine is.
TEST_F(ServedLink, SilentServerIsCalledAgainAfterTheWatch)
{
    Served();
    Send("Data 1 1 end ");
    Drain();
    QElapsedTimer t;
    t.start();
    QString got;
    while (t.elapsed() < 60000 && !got.startsWith("Connection on IP")) {
        got = Receive();
        if (got.startsWith("p"))
            got.clear();
    }
    ASSERT_TRUE(got.startsWith("Connection on IP")) << got.toStdString();
    EXPECT_GT(t.elapsed(), 4000);  // not before the watch's period
    EXPECT_FALSE(w->Link().ServerConnected());
    EXPECT_EQ(w->StatusText(1), ClientLink::LostText());
    EXPECT_TRUE(LogLines().contains("Link watch: " + ClientLink::LostText()));
    // The restarted server serves it again (the calls go on until a record).
    Send("30\\Default\\2\\2048\\.");
    QString reply = Receive();
    while (reply.startsWith("Connection on IP"))
        reply = Receive();
    EXPECT_EQ(reply, Prefix());
    Send("Data 1 2 end ");
    EXPECT_TRUE(WaitFor([this] { return w->Link().ServerConnected(); }));
    // The panel built for the new answer is unmarked, and the log says so
    // after it said the panel was marked.
    ASSERT_NE(w->Panel(), nullptr);
    EXPECT_FALSE(w->Panel()->NoDataShown());
    const QStringList log = LogLines();
    EXPECT_GT(log.lastIndexOf("Panel: mark taken off, data from Kordex again"),
              log.lastIndexOf("Panel: marked NO DATA FROM KORDEX"))
        << log.join('\n').toStdString();
}

TEST_F(ServedLink, StoppedByTheServerCallsAgainAfterTheWatch)
{
    Served();
    Send("Xterm");
    ASSERT_TRUE(WaitFor([this] { return w->StatusText(1) == "Transfer stopped"; }));
    Drain();
    QElapsedTimer t;
    t.start();
    QString got;
    while (t.elapsed() < 60000 && !got.startsWith("Connection on IP"))
        got = Receive();
    EXPECT_TRUE(got.startsWith("Connection on IP")) << got.toStdString();
    EXPECT_GT(t.elapsed(), 4000);  // not before the watch's period
}

// A panel that gets no data says so over every instrument, from the watch's
// loss to the next record; the picture shows it, not only the state.
TEST_F(ServedLink, APanelWithoutDataSaysSoUntilTheNextRecord)
{
    Served();
    frmPanel* panel = w->Panel();
    ASSERT_NE(panel, nullptr);
    panel->resize(640, 480);
    const auto legendPixels = [](const QImage& image) {
        int n = 0;
        const QRgb legend = NoDataMark::LegendColour().rgb();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == legend;
        return n;
    };
    // Away from the legend's band across the middle.
    const auto brightness = [](const QImage& image) {
        double sum = 0;
        for (int y = 0; y < image.height(); y += 4) {
            if (y > image.height() * 3 / 10 && y < image.height() * 7 / 10)
                continue;
            for (int x = 0; x < image.width(); x += 4)
                sum += qGray(image.pixel(x, y));
        }
        return sum;
    };
    EXPECT_FALSE(panel->NoDataShown());
    const QImage live = panel->grab().toImage();
    EXPECT_EQ(legendPixels(live), 0);

    ASSERT_TRUE(WaitFor([panel] { return panel->NoDataShown(); }, 60000));
    EXPECT_EQ(w->StatusText(1), ClientLink::LostText());
    const QImage lost = panel->grab().toImage();
    if (const QByteArray dir = qgetenv("KX_TEST_PICTURES"); !dir.isEmpty())
        lost.save(QString::fromLocal8Bit(dir) + "/no-data-panel.png");
    EXPECT_GT(legendPixels(lost), 100);
    EXPECT_LT(brightness(lost), brightness(live) * 0.6 + 1);

    Send("Data 1 2 end ");
    ASSERT_TRUE(WaitFor([this] { return w->Link().ServerConnected(); }));
    EXPECT_FALSE(panel->NoDataShown());
    EXPECT_EQ(legendPixels(panel->grab().toImage()), 0);

    // A server that stops serving leaves no live-looking panel either.
    Send("Xterm");
    ASSERT_TRUE(WaitFor([this] { return w->StatusText(1) == "Transfer stopped"; }));
    if (w->Panel()) {
        EXPECT_TRUE(w->Panel()->NoDataShown());
    }
}

// A PC too busy to read for a while: the record that waits in the socket
// when the watch looks is no silence, and no call follows.
TEST_F(ServedLink, ARecordWaitingToBeReadIsNoSilence)
{
    Served();
    w->tmrConn->stop();
    w->tmrCount->stop();
    Drain();
    // The window thread is busy (no events) for longer than the watch's period.
    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < ClientLink::kWatchPeriodMs + 500)
        QThread::msleep(50);
    Send("Data 1 5 end ");
    while (!w->Winsock1->hasPendingDatagrams() && busy.elapsed() < 60000)
        QThread::msleep(5);
    w->tmrCount_Timer();
    EXPECT_TRUE(w->Link().ServerConnected());
    EXPECT_FALSE(LogLines().contains("Link watch: " + ClientLink::LostText()));
    EXPECT_TRUE(WaitFor([this] { return w->Panels().Record() == "Data 1 5 end "; }));
    EXPECT_TRUE(NothingMore());  // no call
}

// Answered, the client calls no more while its records are awaited, and the
// answer to a call that crossed the first one builds nothing again: on a busy
// PC each rebuild outlasts the call period and draws one more reply.
TEST_F(LinkTest, ACallThatCrossedTheAnswerBuildsNothing)
{
    Connect();
    frmPanel* panel = w->Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(LogLines().count("Re-init panel setup"), 1);
    w->tmrConn_Timer();
    EXPECT_TRUE(NothingMore());  // no call while the records are awaited
    Send("30\\Default\\2\\2048\\.");
    EXPECT_EQ(Reply(), "p" + QString::number(port).right(1));
    EXPECT_EQ(w->Panel(), panel);
    EXPECT_EQ(LogLines().count("Re-init panel setup"), 1);
    EXPECT_TRUE(w->Panel()->TickRunning());
    Send("Data 1 0 end ");
    EXPECT_TRUE(WaitFor([this] { return w->Link().ServerConnected(); }));
    EXPECT_EQ(w->Panels().Record(), "Data 1 0 end ");
}

// A client restarted while its slot still streams (or one that the server
// stopped) takes records only once its own call has been answered.
TEST_F(LinkTest, RecordsBeforeTheConfigurationReplyAreNotTaken)
{
    const QString refused = "Link: " + ClientLink::RecordsRefusedText("127.0.0.2", port);
    Send("Data 1 0 end ");
    Send("Data 1 1 end ");
    ASSERT_TRUE(WaitFor([&] { return LogLines().contains(refused); }));
    EXPECT_EQ(LogLines().count(refused), 1);
    EXPECT_FALSE(w->Link().ServerConnected());
    EXPECT_TRUE(w->Panels().Record().isEmpty());
    // The calls go on, and the answer lets the records in.
    Connect();
    Send("Data 1 2 end ");
    ASSERT_TRUE(WaitFor([this] { return w->Link().ServerConnected(); }));
    EXPECT_EQ(w->Panels().Record(), "Data 1 2 end ");
    EXPECT_EQ(LogLines().count("Link: records from 127.0.0.2:" + QString::number(port)), 1);

    // After a stop request the next service starts with its reply again.
    Send("Xterm");
    ASSERT_TRUE(WaitFor([this] { return w->StatusText(1) == "Transfer stopped"; }));
    w->tmrCount_Timer();  // the watch starts the calls again
    w->tmrConn_Timer();
    ASSERT_TRUE(Receive().startsWith("Connection on IP"));
    Send("Data 1 3 end ");
    ASSERT_TRUE(WaitFor([&] { return LogLines().count(refused) == 2; }));
    EXPECT_FALSE(w->Link().ServerConnected());
}

// A server PC that does not answer the echo (still booting, a filter, a
// slow link) is called all the same, at every call, and serves the client.
TEST_F(ClientFolder, AServerThatDoesNotAnswerThePingIsCalledAllTheSame)
{
    EXPECT_GE(modPing::kEchoTimeoutMs, 500);  // a loaded LAN's round trip
    RegionalGuard guard('.', ',');
    QUdpSocket server;
    const quint16 port = FreeClientPort();
    ASSERT_TRUE(server.bind(QHostAddress("127.0.0.2"), port));
    SetKey("Port", QString::number(port));
    SetKey("HostName", "127.0.0.2");
    echo->status = IcmpTimedOut;
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(Globals().HostTipPending);
    EXPECT_TRUE(w->tmrConn->isActive());
    const QString noAnswer = "127.0.0.2 found at 127.0.0.2, no answer to the ping: calling it all the same";
    EXPECT_TRUE(WaitFor([&] { return LogLines().contains(noAnswer); }));
    EXPECT_EQ(LogLines().filter(noAnswer).size(), 1);
    const auto receive = [&server] {
        if (!WaitFor([&server] { return server.hasPendingDatagrams(); }))
            return QString("(nothing)");
        return QString::fromLatin1(server.receiveDatagram().data());
    };
    for (int call = 0; call < 2; ++call) {
        w->tmrConn_Timer();
        EXPECT_TRUE(receive().startsWith("Connection on IP 127.0.0.1")) << call;
    }
    // The host box: the failed echo is told, never a refusal.
    w->txtHost->setText("127.0.0.2");
    w->txtHost_LostFocus();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(w->tmrConn->isActive());
    server.writeDatagram("30\\Default\\2\\2048\\.", QHostAddress("127.0.0.1"), port);
    QString reply = receive();
    while (reply.startsWith("Connection on IP"))
        reply = receive();
    EXPECT_EQ(reply, "p" + QString::number(port).right(1));
    server.writeDatagram("Data 1 0 end ", QHostAddress("127.0.0.1"), port);
    EXPECT_TRUE(WaitFor([w] { return w->Link().ServerConnected(); }));
}

// The echo waits up to a second for its answer, and a lost one waits that
// whole second: the window goes on calling and serving meanwhile, at the
// start and when the host box is left, and tells the echo once it ends.
TEST_F(ClientFolder, TheEchoNeverHoldsTheWindow)
{
    RegionalGuard guard('.', ',');
    QUdpSocket server;
    const quint16 port = FreeClientPort();
    ASSERT_TRUE(server.bind(QHostAddress("127.0.0.2"), port));
    SetKey("Port", QString::number(port));
    SetKey("HostName", "127.0.0.2");
    echo->status = IcmpTimedOut;
    echo->held = true;
    const QString noAnswer = "127.0.0.2 found at 127.0.0.2, no answer to the ping: calling it all the same";
    const auto called = [&server] {
        if (!WaitFor([&server] { return server.hasPendingDatagrams(); }))
            return false;
        return server.receiveDatagram().data().startsWith("Connection on IP 127.0.0.1");
    };
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(WaitFor([&] { return echo->waiting.load(); }));
    EXPECT_TRUE(LogLines().contains("127.0.0.2 found at 127.0.0.2"));
    EXPECT_FALSE(LogLines().contains(noAnswer));
    w->tmrConn_Timer();
    EXPECT_TRUE(called()) << "no call while the echo was under way";
    // The box again while the first echo still waits: told once, for the host set last.
    w->txtHost->setText("127.0.0.2");
    w->txtHost_LostFocus();
    w->tmrConn_Timer();
    EXPECT_TRUE(called());
    EXPECT_FALSE(LogLines().contains(noAnswer));
    echo->Release();
    EXPECT_TRUE(WaitFor([&] { return LogLines().contains(noAnswer) && echo->calls == 2 && !echo->waiting; }));
    EXPECT_EQ(LogLines().count(noAnswer), 1);
    EXPECT_TRUE(dialogs->messages.empty());
}

// A name the resolver takes its time over (a name server that is down is
// waited for per try) holds neither the start nor the host box: the window
// goes on calling the host it has, and takes the name's address when it
// comes; a name that is not found is refused once it is known.
TEST_F(ClientFolder, TheNameLookUpNeverHoldsTheWindow)
{
    RegionalGuard guard('.', ',');
    QUdpSocket server;
    const quint16 port = FreeClientPort();
    ASSERT_TRUE(server.bind(QHostAddress("127.0.0.2"), port));
    SetKey("Port", QString::number(port));
    SetKey("HostName", "pc-sim");
    resolver.Add("pc-sim", "127.0.0.2");
    resolver.Add("no-such-pc.invalid", "");
    resolver.Hold();
    const auto called = [&server] {
        if (!WaitFor([&server] { return server.hasPendingDatagrams(); }))
            return false;
        return server.receiveDatagram().data().startsWith("Connection on IP 127.0.0.1");
    };
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(WaitFor([&] { return resolver.waiting.load(); })) << "the start waited for the name";
    w->tmrConn_Timer();  // no address yet: nothing sent, no second look-up
    EXPECT_EQ(resolver.calls, 1);
    resolver.Release();
    EXPECT_TRUE(WaitFor([&] { return LogLines().contains("pc-sim found at 127.0.0.2"); }));
    w->tmrConn_Timer();
    EXPECT_TRUE(called());
    // The box: the name under way leaves the calls to the host found.
    resolver.Hold();
    w->txtHost->setText("no-such-pc.invalid");
    w->txtHost_LostFocus();
    EXPECT_TRUE(WaitFor([&] { return resolver.waiting.load(); })) << "the box waited for the name";
    w->tmrConn_Timer();
    EXPECT_TRUE(called());
    EXPECT_TRUE(dialogs->messages.empty());
    resolver.Release();
    EXPECT_TRUE(WaitFor([&] { return !dialogs->messages.empty(); }));
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "Could not find host (name or IP) to connect to...");
    EXPECT_FALSE(w->tmrConn->isActive());
    EXPECT_EQ(w->RemoteHost(), "pc-sim");
}

}  // namespace

// The sticks of this PC. A virtual SDL stick goes all the way through the
// real device access; fake devices show the faults.
class StickLink : public ServedLink {
protected:
    void EnableSticks(int count, int pollMs = 20)
    {
        w->txtSticks->setText(QString::number(count));
        w->txtPoll->setText(QString::number(pollMs));
        ASSERT_FALSE(w->chkStick->isChecked());
        w->chkStick->click();
    }
    void DisableSticks()
    {
        ASSERT_TRUE(w->chkStick->isChecked());
        w->chkStick->click();
    }
    QString Stick(int n) const { return home.File(QStringLiteral("Cockpits/Default/stick/stick%1.cfg").arg(n)); }
};

TEST_F(StickLink, VirtualStickItemsReachTheServerWithTheNextReply)
{
    Served();
    VirtualSticks virt;
    QString error;
    ASSERT_EQ(virt.Attach(&error), 0) << error.toStdString();
    virt.SetAxis(0, 0, 0);       // X, aileron, inverted: full one way
    virt.SetAxis(0, 2, 0);       // first slider, throttle, inverted: full
    virt.SetButton(0, 1, true);  // button 2: the gear switch
    EnableSticks(1);
    ASSERT_TRUE(w->cmdStick->isEnabled());
    ASSERT_TRUE(WaitFor([] { return Globals().OutgoingCommandText.contains("T 27 1 "); }));
    Send("Data 1 1 end ");
    QString reply;
    ASSERT_TRUE(WaitFor([&] {
        const QString got = Receive();
        if (got.startsWith(Prefix()) && got.size() > Prefix().size())
            reply = got;
        return !reply.isEmpty();
    }));
    EXPECT_TRUE(reply.contains("A 13 -16384 ")) << reply.toStdString();
    EXPECT_TRUE(reply.contains("A 49 100 ")) << reply.toStdString();
    EXPECT_EQ(reply.count("T 27 1 "), 1) << reply.toStdString();
    // The reply the server reads back holds every item.
    const auto items = Link::ReadCommandReply(reply, '.');
    EXPECT_GE(items.Items.size(), 3u);
    // Switched off, nothing more is gathered or sent.
    DisableSticks();
    EXPECT_FALSE(w->cmdStick->isEnabled());
    EXPECT_TRUE(LogLines().contains("Kill sticks"));
}

TEST_F(StickLink, FaultyOrMissingStickFileLeavesOnlyThatStickOut)
{
    Served();
    FakeJoysticks fake;
    fake.devices.resize(3);
    w->Sticks().SetDevices(&fake);
    home.Write("Cockpits/Default/stick/stick1.cfg", "X-Axis, 1,0\r\n");
    QFile::remove(Stick(2));
    EnableSticks(3);
    EXPECT_TRUE(w->chkStick->isChecked());
    EXPECT_TRUE(w->Sticks().Has(0));
    EXPECT_FALSE(w->Sticks().Has(1));
    EXPECT_FALSE(w->Sticks().Has(2));
    const QStringList log = LogLines();
    EXPECT_TRUE(log.contains("Init Stick: line 1: Input past end of file")) << log.join('|').toStdString();
    EXPECT_TRUE(log.contains("Init Stick: " + Stick(2) + " not found"));
    EXPECT_TRUE(log.contains("Start sticks: stick 2 not loaded"));
    EXPECT_TRUE(w->StatusText(2).startsWith("Start sticks: ")) << w->StatusText(2).toStdString();
    EXPECT_TRUE(dialogs->messages.empty());
    // The stick that loaded is polled.
    fake.devices[0].state.buttons[1] = 128;
    ASSERT_TRUE(WaitFor([] { return Globals().OutgoingCommandText.contains("T 27 1 "); }));
}

TEST_F(StickLink, StickSetupOpensTheChosenSticksWindowWhoseOkWritesItsFile)
{
    Served();
    FakeJoysticks fake;
    fake.devices.resize(1);
    // The caption tells the stick's own counts.
    fake.devices[0].axes = 8;
    fake.devices[0].buttons = 32;
    w->Sticks().SetDevices(&fake);
    EnableSticks(1);
    w->cmdStick->click();
    ASSERT_EQ(dialogs->modalWindows.size(), 1u);
    EXPECT_EQ(dialogs->modalWindows[0], "Joystick #1 setup - 8 axes, 32 buttons/switches");
    frmCStick* setup = w->StickSetupWindows().SetupWindow(0);
    ASSERT_NE(setup, nullptr);
    // The function box shows the function the sample stick file gives the X axis.
    EXPECT_EQ(setup->cboAxes->currentText(), "Aileron");
    setup->txtNull[0]->setText("12");
    EXPECT_EQ(w->Sticks().Settings(0)->axes[0].NullZone, "12");
    setup->cmdOK->click();
    EXPECT_TRUE(home.Read("Cockpits/Default/stick/stick0.cfg").startsWith("X-Axis, 13,12,"));
    DisableSticks();
    EXPECT_EQ(w->StickSetupWindows().SetupWindow(0), nullptr);
}

TEST_F(StickLink, FewerSticksThanConfiguredAndNoneAtAll)
{
    Served();
    FakeJoysticks fake;
    fake.devices.resize(2);
    w->Sticks().SetDevices(&fake);
    EnableSticks(3);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "Joystick > 3 not detected in Vantrel");
    EXPECT_EQ(w->txtSticks->text(), "2");
    EXPECT_EQ(w->cboStick->count(), 2);
    EXPECT_TRUE(w->chkStick->isChecked());
    EXPECT_TRUE(w->Sticks().Has(1));

    DisableSticks();
    fake.devices.clear();
    EnableSticks(1);
    EXPECT_EQ(w->StatusText(1), "No input devices available");
    EXPECT_FALSE(w->chkStick->isChecked());
    EXPECT_FALSE(w->cmdStick->isEnabled());
    EXPECT_EQ(dialogs->messages.size(), 1u);

    fake.devices.resize(1);
    fake.failOpen = true;
    EnableSticks(1);
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages[1].text, "Initilization error");
    EXPECT_FALSE(w->chkStick->isChecked());
}

namespace {

class FakeRadios : public StickRadios {
public:
    QList<int> swapped;
    std::optional<float> Swap(int gauge) override
    {
        swapped << gauge;
        return 118.5f;
    }
};

}  // namespace

TEST_F(StickLink, TransferButtonsSwapTheShownPanelsRadioAndSendTheNewActiveFrequency)
{
    Served();
    FakeJoysticks fake;
    fake.devices.resize(1);
    w->Sticks().SetDevices(&fake);
    auto* com = dynamic_cast<IAGauge*>(w->Panel()->Control("NavCom", 0));
    ASSERT_NE(com, nullptr);
    const auto line = [com](int n) {
        com->SetNeedleID(n);
        return com->NeedleValue();
    };
    com->SetNeedleID(0);
    com->SetNeedleValue(118.3);
    com->SetNeedleID(1);
    com->SetNeedleValue(121.5);
    // The sample stick's button 1 is the Comm 1 transfer (46).
    EnableSticks(1);
    fake.devices[0].state.buttons[0] = 128;
    ASSERT_TRUE(WaitFor([] { return Globals().OutgoingCommandText.contains("P 46 "); }));
    EXPECT_TRUE(Globals().OutgoingCommandText.contains("P 46 121.5 ")) << Globals().OutgoingCommandText.toStdString();
    EXPECT_FLOAT_EQ(line(0), 121.5f);
    EXPECT_FLOAT_EQ(line(1), 118.3f);
    // The store keeps the values as they were shown, so the record that still
    // carries the old active frequency does not turn the gauge back.
    EXPECT_EQ(w->Panel()->RadioFrequencies()[0], 118.3f);
    EXPECT_EQ(w->Panel()->RadioFrequencies()[9], 121.5f);

    // Released and pressed again: back as it was.
    fake.devices[0].state.buttons[0] = 0;
    WaitFor([] { return false; }, 100);
    fake.devices[0].state.buttons[0] = 128;
    ASSERT_TRUE(WaitFor([] { return Globals().OutgoingCommandText.contains("P 46 118.3 "); }))
        << Globals().OutgoingCommandText.toStdString();
    EXPECT_FLOAT_EQ(line(0), 118.3f);
    EXPECT_FLOAT_EQ(line(1), 121.5f);

    // No panel: nothing to swap, the item carries the latch.
    PanelRadios none([] { return nullptr; });
    EXPECT_EQ(none.Swap(0), std::nullopt);
    EXPECT_EQ(StickRadios::ButtonValue(&none, 46, 1), 1.0f);
}

TEST_F(StickLink, RadioCodesSwapTheGaugeAndSubpanelChoiceWaitsForThePollToEnd)
{
    FakeJoysticks fake;
    fake.devices.resize(1);
    QStringList items;
    QList<int> selected;
    FakeRadios radios;
    StickSet::Hooks hooks;
    hooks.buttonValue = [&](int code, int latch) { return StickRadios::ButtonValue(&radios, code, latch); };
    hooks.append = [&](const QString& item) { items << item; };
    hooks.subpanelCount = [] { return 3; };
    hooks.selectSubpanel = [&](int index) { selected << index; };
    StickSet sticks(StickProgram::Client, hooks);
    sticks.SetDevices(&fake);
    int found = 0;
    ASSERT_EQ(sticks.OpenDevices(&found), Joysticks::OpenResult::Ok);
    home.Write("Cockpits/Default/stick/stick0.cfg",
               "X-Axis, -1,0,0\r\nY-Axis, -1,0,0\r\nZ-Axis, -1,0,0\r\nR-Axis, -1,0,0\r\n"
               "Button-1,95,0,1\r\nButton-2,999,1,1\r\nButton-3,12,0,1\r\nButton-4,70,0,1\r\n"
               "Button-5,0\r\nButton-6,0\r\nButton-7,0\r\nButton-8,0\r\nButton-9,0\r\nButton-10,0\r\n"
               "Button-11,0\r\nButton-12,0\r\nButton-13,0\r\nButton-14,0\r\nButton-15,0\r\n");
    ASSERT_EQ(sticks.Load(0, home.Path() + "/Cockpits/Default/"), QString());
    fake.devices[0].state.buttons[0] = 128;
    fake.devices[0].state.buttons[1] = 128;
    fake.devices[0].state.buttons[3] = 128;
    sticks.PollStick(0);
    EXPECT_EQ(items, (QStringList{"P 95 118.5 ", "T 999 1 ", "P 70 1 "}));
    EXPECT_EQ(radios.swapped, QList<int>{1});
    EXPECT_TRUE(selected.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(selected, QList<int>{1});
}
