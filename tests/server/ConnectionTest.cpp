#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QTimer>
#include <QUdpSocket>
#include "ServerTestSupport.h"
#include "platform/shares/Shares.h"
#include "server/shell/NoSlotPorts.h"
#include "server/shell/frmConnect.h"

namespace {

quint16 FreePort()
{
    return FreeServerPorts({QHostAddress("127.0.0.1"), QHostAddress("127.0.0.2"), QHostAddress("127.0.0.3")});
}

int Count(const std::vector<QString>& lines, const QString& part)
{
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(part); }));
}

// The next datagram to the client that is not a record.
QString NotARecord(QUdpSocket& socket, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (!WaitFor([&] { return socket.hasPendingDatagrams(); }, static_cast<int>(ms - t.elapsed())))
            break;
        const QString d = QString::fromLatin1(socket.receiveDatagram().data());
        if (!d.startsWith("Data "))
            return d;
    }
    return "(nothing)";
}

QString DigitsOf(const QString& text)
{
    static const QRegularExpression check(" check ([0-9a-f]{16})$");
    const QRegularExpressionMatch m = check.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Sends `call` from `socket` every 300 ms until what comes back is taken by
// `got`; that answer, or "(nothing)" after a generous bound.
QString CallUntil(QUdpSocket& socket, quint16 port, const QByteArray& call,
                  const std::function<bool(const QString&)>& got)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000) {
        socket.writeDatagram(call, QHostAddress("127.0.0.2"), port);
        const QString answer = NotARecord(socket, 300);
        if (got(answer))
            return answer;
    }
    return "(nothing)";
}

bool IsCheck(const QString& text) { return !DigitsOf(text).isEmpty(); }
bool IsReply(const QString& text) { return text.contains('\\'); }

// One connection on 127.0.0.2 and a cockpit client on 127.0.0.1, with the
// master's share on a share root in the test's folder.
class ConnectionTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        Shares::SetShareRoot(home.File("net"));
        home.Write("master/FMS/plan.cfg", "[Position]\r\n");
        Shares::Publish("PC7", "Vantrel", home.File("master"), nullptr);
        port = FreePort();
        auto list = std::make_unique<ConnectionList>();
        list->connections.push_back(std::make_unique<frmConnect>());
        connection = list->connections.back().get();
        SetClientLinks(std::move(list));
        ASSERT_TRUE(connection->Bind(QHostAddress("127.0.0.2"), port, nullptr));
        ASSERT_TRUE(client.bind(QHostAddress("127.0.0.1"), port));
        ConnectionServices& s = Services();
        s.RecordText = [this] { return record; };
        s.Dispatch = [this](const Link::CommandItem& i) { items.push_back(i); };
        s.ReadEngineCount = [] { return 2; };
        s.ReplyVersion = [] { return 8; };
        s.FlapIncrement = [] { return 2048; };
        s.CockpitName = [] { return QStringLiteral("B737"); };
        s.ConfiguredMaster = [this] { return master; };
        s.StartServing = [this] { ++servingStarts; };
        s.ClientAccepted = [] {};
        RegionalGuard_ = std::make_unique<RegionalGuard>('.', ',');
    }
    void TearDown() override
    {
        Services() = ConnectionServices{};
        RegionalGuard_.reset();
        ServerTest::TearDown();
    }
    void Send(const QByteArray& text, QUdpSocket& from) { from.writeDatagram(text, QHostAddress("127.0.0.2"), port); }
    void Send(const QByteArray& text) { Send(text, client); }
    QString Receive(int ms = 30000)
    {
        if (!WaitFor([this] { return client.hasPendingDatagrams(); }, ms))
            return "(nothing)";
        return QString::fromLatin1(client.receiveDatagram().data());
    }
    void Accept()
    {
        Send("Connection on IP 127.0.0.1 20 PC7");
        ASSERT_EQ(Receive(), "80\\B737\\2\\2048\\.");
        // The client answers the configuration reply; then the records flow.
        Send("p1");
        ASSERT_TRUE(WaitFor([this] { return connection->IsUp; }));
    }

    quint16 port = 0;
    QUdpSocket client;
    frmConnect* connection = nullptr;
    QByteArray record = "Data 2 1 end ";
    QString master;
    std::vector<Link::CommandItem> items;
    int servingStarts = 0;
    std::unique_ptr<RegionalGuard> RegionalGuard_;
};

TEST_F(ConnectionTest, HandshakeRecordsAndCommands)
{
    Accept();
    EXPECT_TRUE(connection->IsUp);
    EXPECT_EQ(connection->FmcName(), "PC7");
    EXPECT_EQ(window.FmcName(), "PC7");
    EXPECT_EQ(servingStarts, 1);
    EXPECT_TRUE(window.TimerActive(0));
    EXPECT_EQ(Receive(), "Data 2 1 end ");  // at the asked interval
    EXPECT_EQ(Receive(), "Data 2 1 end ");

    Send("p3T 12 1 P 170 0 ");
    ASSERT_TRUE(WaitFor([this] { return items.size() == 2; }));
    EXPECT_EQ(items[0].Kind, "T");
    EXPECT_EQ(items[1].Code, 170);

    // A value beyond the single range ends the reply there: what came before
    // it is dispatched, the rest dropped; the next reply is read as usual.
    items.clear();
    Send("p3A 5 1 A 6 1e39 P 170 0 ");
    Send("p3P 171 0 ");
    ASSERT_TRUE(WaitFor([this] { return items.size() >= 2; }));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], (Link::CommandItem{"A", 5, 1}));
    EXPECT_EQ(items[1], (Link::CommandItem{"P", 171, 0}));

    // The same client asking again (it restarted) is answered again.
    Send("Connection on IP 127.0.0.1 20 PC7");
    EXPECT_TRUE(WaitFor(
        [this] { return client.hasPendingDatagrams() && client.receiveDatagram().data() == "80\\B737\\2\\2048\\."; }));
    EXPECT_EQ(servingStarts, 1);
}

TEST_F(ConnectionTest, StopSendsXtermTwiceToThisClientOnly)
{
    Accept();
    connection->IsUp = false;
    QStringList got;
    while (got.size() < 2) {
        const QString d = Receive();
        if (d == "(nothing)")
            break;
        if (d != "Data 2 1 end ")
            got << d;
    }
    EXPECT_EQ(got, QStringList({"Xterm", "Xterm"}));
    EXPECT_EQ(Receive(200), "(nothing)");
    EXPECT_EQ(record, "Data 2 1 end ");  // the shared record was never touched
    Accept();                            // and the client may call again
}

TEST_F(ConnectionTest, StrangersAndBadRequestsAreRefused)
{
    // Items before the handshake do nothing.
    Send("p P 170 0 ");
    WaitFor([] { return false; }, 100);
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(connection->Started);

    // A bad request is refused, and the caller told why, as the log says it;
    // a good one after it is accepted.
    Send("Connection on IP 127.0.0.1 fast PC7");
    EXPECT_EQ(Receive(), "Refused by Kordex: Connection 0: not a valid connection request");
    Send("Connection on IP 127.0.0.1 20 ../etc");
    EXPECT_EQ(Receive(), "Refused by Kordex: Connection 0: master PC ../etc is not accepted");
    Send("Connection on IP 127.0.0.1 20 NOPC");  // no readable plan: refused, the server runs on
    EXPECT_TRUE(Receive().startsWith("Refused by Kordex: Couldn't  read from //NOPC/Vantrel/FMS/: "));
    EXPECT_TRUE(window.StatusText(2).startsWith("Couldn't  read from \\\\NOPC\\Vantrel\\FMS\\"));
    // The share is not there: the reason says so, not a permissions problem.
    EXPECT_TRUE(window.StatusText(2).contains("the share \\\\NOPC\\Vantrel is not in the share root"))
        << qPrintable(window.StatusText(2));
    Accept();

    // Another PC cannot take the connection over or send items: it is told
    // which PC holds the connection, once a second however often it calls.
    QUdpSocket other;
    ASSERT_TRUE(other.bind(QHostAddress("127.0.0.3"), port));
    for (int i = 0; i < 5; ++i)
        Send("Connection on IP 127.0.0.1 20 PC7", other);  // a copy of the served PC's settings
    Send("p P 1 0 ", other);
    const QString held = "Connection 0 is held by the PC at 127.0.0.1, request from 127.0.0.3 refused";
    ASSERT_TRUE(WaitFor([&] { return other.hasPendingDatagrams(); }));
    EXPECT_EQ(QString::fromLatin1(other.receiveDatagram().data()), "Refused by Kordex: " + held);
    WaitFor([] { return false; }, 200);
    EXPECT_FALSE(other.hasPendingDatagrams());
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(connection->IsUp);
    EXPECT_EQ(connection->PeerText(), "127.0.0.1:" + QString::number(port));
    const std::vector<QString> log = LogLines();
    EXPECT_EQ(Count(log, held), 1);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString& l) { return l.contains("dropped"); }));
}

TEST_F(ConnectionTest, ConfiguredClientAndMasterAreEnforced)
{
    connection->SetClientAddress("127.0.0.3");
    Send("Connection on IP 127.0.0.1 20 PC7");
    EXPECT_EQ(Receive(),
              "Refused by Kordex: Connection 0: request from 127.0.0.1, not from the configured client "
              "127.0.0.3");
    connection->SetClientAddress(QString());
    master = "OTHERPC";
    Send("Connection on IP 127.0.0.1 20 PC7");
    EXPECT_EQ(Receive(), "Refused by Kordex: Connection 0: master PC PC7 is not accepted");
    master = "pc7";
    Accept();
    EXPECT_FALSE(window.StatusText(2).contains("not accepted")) << qPrintable(window.StatusText(2));
}

}  // namespace

namespace {

TEST_F(ConnectionTest, TooFastIntervalsAreRaisedAndToldOnce)
{
    for (const QByteArray interval : {"0", "1"}) {
        SCOPED_TRACE(interval.constData());
        const QByteArray call = "Connection on IP 127.0.0.1 " + interval + " PC7";
        Send(call);
        ASSERT_TRUE(WaitFor([&] {
            if (!client.hasPendingDatagrams())
                return false;
            const QString got = QString::fromLatin1(client.receiveDatagram().data());
            // The served client's new interval is taken once it answers the check.
            if (const QString digits = DigitsOf(got); !digits.isEmpty())
                Send(call + " " + digits.toLatin1());
            return got == "80\\B737\\2\\2048\\.";
        }));
        Send("p1");
        ASSERT_TRUE(WaitFor([this] { return connection->TimerConn->isActive(); }));
        EXPECT_EQ(connection->TimerConn->interval(), SlotGuard::kMinIntervalMs);
    }
    // A burst of 300 ms holds about 15 records, not thousands.
    while (client.hasPendingDatagrams())
        client.receiveDatagram();
    int records = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        while (client.hasPendingDatagrams())
            records += client.receiveDatagram().data() == record ? 1 : 0;
    }
    EXPECT_LE(records, 20);
    EXPECT_EQ(Count(LogLines(), "send interval 0 ms raised to 20 ms"), 1);
    EXPECT_EQ(Count(LogLines(), "raised"), 1);

    // Asking on and on (as the slot serves it: no check) is not answered every time.
    WaitFor([] { return false; }, 1000);
    int replies = 0;
    for (int i = 0; i < 10; ++i)
        Send("Connection on IP 127.0.0.1 1 PC7");
    // The answered ones, however late they come; then no more.
    const auto count = [&] {
        while (client.hasPendingDatagrams())
            replies += client.receiveDatagram().data().contains('\\') ? 1 : 0;
    };
    WaitFor([&] {
        count();
        return replies >= SlotGuard::kRequestsPerSecond;
    });
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < 300) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        count();
    }
    EXPECT_EQ(replies, SlotGuard::kRequestsPerSecond);
}

TEST_F(ConnectionTest, APeerThatDoesNotListenIsFreedButSilenceIsNot)
{
    Accept();
    EXPECT_EQ(connection->PeerText(), "127.0.0.1:" + QString::number(port));
    int changes = 0;
    QObject::connect(connection, &frmConnect::SlotChanged, [&] { ++changes; });

    // A client that listens but says nothing keeps its slot.
    WaitFor([] { return false; }, 400);
    EXPECT_TRUE(connection->IsUp);
    while (client.hasPendingDatagrams())
        client.receiveDatagram();

    // Its port closes: a few refused records free the slot, and sending stops.
    client.close();
    ASSERT_TRUE(WaitFor([this] { return !connection->IsUp; }, 60000));
    EXPECT_FALSE(connection->TimerConn->isActive());
    EXPECT_TRUE(connection->PeerText().isEmpty());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Count(LogLines(), "does not listen any more, connection freed"), 1);
    auto* list = static_cast<ConnectionList*>(&ClientLinks());
    EXPECT_EQ(list->SlotsText(), "0: free");

    // The socket still hears: the client comes back and is served again.
    ASSERT_TRUE(client.bind(QHostAddress("127.0.0.1"), port));
    Accept();
    EXPECT_EQ(list->SlotsText(), "0: 127.0.0.1:" + QString::number(port));
    EXPECT_EQ(Receive(), "Data 2 1 end ");
}

TEST_F(ConnectionTest, AFloodOfRefusedRequestsWritesOneLineAPeriod)
{
    connection->SetClientAddress("127.0.0.3");
    const size_t before = LogLines().size();
    for (int i = 0; i < 200; ++i)
        Send("Connection on IP 127.0.0.1 20 PC7");
    for (int i = 0; i < 200; ++i)
        Send("Connection on IP 127.0.0.1 fast PC7 " + QByteArray(500, 'x'));
    WaitFor([] { return false; }, 300);
    const std::vector<QString> log = LogLines();
    EXPECT_LE(log.size() - before, 2u);  // the first request and why it was refused
    EXPECT_EQ(Count(log, "not from the configured client 127.0.0.3"), 1);
    EXPECT_EQ(window.StatusText(2), "Connection 0: request from 127.0.0.1, not from the configured client 127.0.0.3");
    // The caller is told, but a flood draws a few answers a second, not one each.
    int answers = 0;
    while (client.hasPendingDatagrams()) {
        EXPECT_TRUE(client.receiveDatagram().data().startsWith("Refused by Kordex: Connection 0: "));
        ++answers;
    }
    EXPECT_GE(answers, 1);
    EXPECT_LE(answers, 8);  // four a second, the flood within two of them
}

// A PC set up for a port past the served ones (the 65th client, or a
// server set up for fewer clients) is told why it gets no service, once a
// second at most; the server's log says it once.
TEST_F(ConnectionTest, ACallToAPortWithNoConnectionIsAnsweredWithWhy)
{
    // A server of two clients on the two ports below the fixture's: the
    // fixture's port is the first one past them.
    const int base = port - 2;
    connection->CloseSocket();
    NoSlotPorts ports;
    ports.Bind(QHostAddress("127.0.0.2"), base, 2);
    ASSERT_GE(ports.BoundCount(), 1);  // the fixture's port at least (another program may hold some of the rest)
    const QString why = "no connection on port " + QString::number(port) + ": Kordex serves 2 clients (ports " +
                        QString::number(base) + "-" + QString::number(base + 1) + ")";
    for (int i = 0; i < 5; ++i)
        Send("Connection on IP 127.0.0.1 20 PC7");
    Send("p P 1 0 ");  // not a call: not answered
    EXPECT_EQ(Receive(), "Refused by Kordex: " + why);
    EXPECT_EQ(Receive(300), "(nothing)");
    EXPECT_EQ(Count(LogLines(), "Call from 127.0.0.1 refused, " + why), 1);
    WaitFor([] { return false; }, 1000);
    Send("Connection on IP 127.0.0.1 20 PC7");
    EXPECT_EQ(Receive(), "Refused by Kordex: " + why);
    EXPECT_EQ(Count(LogLines(), "Call from 127.0.0.1 refused, " + why), 1);
    EXPECT_EQ(NoSlotPorts::Reason(9064, 9000, 64),
              "no connection on port 9064: Kordex serves 64 clients (ports 9000-9063)");
    EXPECT_EQ(NoSlotPorts::Reason(9001, 9000, 1), "no connection on port 9001: Kordex serves 1 client (port 9000)");
}

}  // namespace

// A request names its sender only by the datagram's source, which anyone
// can forge: a stranger naming another PC on a free slot used to have that
// PC streamed fifty records a second. Records flow only once the peer
// answered the configuration reply, which the forged PC never does.
TEST_F(ConnectionTest, AForgedRequestBringsItsNamedPcNoStream)
{
    QUdpSocket victim;
    ASSERT_TRUE(victim.bind(QHostAddress("127.0.0.3"), port));
    victim.writeDatagram("Connection on IP 127.0.0.3 20 PC7", QHostAddress("127.0.0.2"), port);
    ASSERT_TRUE(WaitFor([&] { return victim.hasPendingDatagrams(); }));
    EXPECT_EQ(QString::fromLatin1(victim.receiveDatagram().data()), "80\\B737\\2\\2048\\.");
    EXPECT_FALSE(connection->IsUp);
    EXPECT_EQ(connection->PeerText(), "");
    EXPECT_EQ(servingStarts, 0);

    // The slot is not held by a peer that never answered: the cockpit,
    // calling as a client does, takes it once the named PC had its moment,
    // answers, and is streamed; the named PC got nothing more.
    QElapsedTimer calling;
    calling.start();
    QString reply;
    while (reply != "80\\B737\\2\\2048\\." && calling.elapsed() < 5000) {
        Send("Connection on IP 127.0.0.1 20 PC7");
        reply = Receive(300);
    }
    ASSERT_EQ(reply, "80\\B737\\2\\2048\\.");
    EXPECT_GE(calling.elapsed(), 900);
    Send("p1");
    ASSERT_TRUE(WaitFor([this] { return connection->IsUp; }));
    EXPECT_EQ(servingStarts, 1);
    EXPECT_EQ(Receive(), "Data 2 1 end ");
    EXPECT_EQ(Receive(), "Data 2 1 end ");
    EXPECT_FALSE(victim.hasPendingDatagrams());
    EXPECT_EQ(connection->PeerText(), "127.0.0.1:" + QString::number(port));

    // The wire is unchanged: the same request and the same reply, and the
    // answer is the client's usual "p" reply with or without items.
    Send("p3P 170 0 ");
    ASSERT_TRUE(WaitFor([this] { return items.size() == 1; }));
    EXPECT_EQ(items[0].Code, 170);
}

namespace {

// A call in the served PC's name that would change its slot (anyone on the
// LAN can send one with the PC's address as sender: a forged 2,000 ms left
// it at 0.4 records a second for good) changes nothing: the server sends a
// check to the PC's own address and port, and takes a change only from a
// call that brings its digits back from there.
TEST_F(ConnectionTest, AChangeOfTheServedPcIsTakenOnlyWhenItAnswersTheCheck)
{
    home.Write("pc3/FMS/plan.cfg", "[Position]\r\n");
    Shares::Publish("PC3", "Vantrel", home.File("pc3"), nullptr);
    Accept();
    const QString checkText =
        "Refused by Kordex: Connection 0: a new interval or FMS master for 127.0.0.1:" + QString::number(port) +
        " is taken once that PC answers check ";
    for (const QByteArray forged : {"Connection on IP 127.0.0.1 2000 PC7", "Connection on IP 127.0.0.1 20 PC3"}) {
        SCOPED_TRACE(forged.constData());
        const QString check = CallUntil(client, port, forged, IsCheck);
        EXPECT_TRUE(check.startsWith(checkText)) << check.toStdString();
        // Wrong digits change nothing either, and no reply goes out.
        Send(forged + " 0123456789abcdef");
        Send("p1");  // a datagram of the PC's after it: every call before it was read
        ASSERT_TRUE(WaitFor([this] { return window.StatusText(1) == "p1"; }));
        EXPECT_EQ(connection->TimerConn->interval(), 20);
        EXPECT_EQ(connection->FmcName(), "PC7");
        EXPECT_EQ(window.FmcName(), "PC7");
        EXPECT_TRUE(connection->IsUp);
    }
    EXPECT_FALSE(IsReply(NotARecord(client, 300)));  // no configuration reply went to the PC

    // The PC's own call with the digits: its interval and master are taken.
    const QString digits = DigitsOf(CallUntil(client, port, "Connection on IP 127.0.0.1 100 PC3", IsCheck));
    ASSERT_EQ(digits.size(), 16);
    Send("Connection on IP 127.0.0.1 100 PC3 " + digits.toLatin1());
    EXPECT_EQ(NotARecord(client), "80\\B737\\2\\2048\\.");
    EXPECT_EQ(connection->TimerConn->interval(), 100);
    EXPECT_EQ(connection->FmcName(), "PC3");
    EXPECT_EQ(window.FmcName(), "PC3");
    // The same call again changes nothing: answered with no check, as a
    // restarted client is.
    EXPECT_EQ(CallUntil(client, port, "Connection on IP 127.0.0.1 100 PC3",
                        [](const QString& a) { return a != "(nothing)"; }),
              "80\\B737\\2\\2048\\.");
    EXPECT_EQ(connection->TimerConn->interval(), 100);
}

// A client that knows no check shows it as a refusal and calls on every 2 s
// with the same settings: it is served as before, with its slot's interval
// and master, and the log says why its change was not taken.
TEST_F(ConnectionTest, AnOlderClientThatAnswersNoCheckIsServedAsBefore)
{
    Accept();
    int checks = 0;
    QElapsedTimer calling;
    calling.start();
    const QString reply = CallUntil(client, port, "Connection on IP 127.0.0.1 2000 PC7", [&](const QString& a) {
        checks += IsCheck(a) ? 1 : 0;
        return IsReply(a);
    });
    EXPECT_EQ(reply, "80\\B737\\2\\2048\\.");
    // Sent once a second at most, for six seconds.
    EXPECT_GE(checks, CallCheck::kChecksOfOlderClient);
    EXPECT_LE(checks, 1 + CallCheck::kOlderClientMs / CallCheck::kResendMs);
    EXPECT_GE(calling.elapsed(), CallCheck::kOlderClientMs);
    EXPECT_EQ(connection->TimerConn->interval(), 20);
    EXPECT_EQ(connection->FmcName(), "PC7");
    EXPECT_EQ(Count(LogLines(), "Connection 0: 127.0.0.1:" + QString::number(port) +
                                    " answers no check: served as before, every 20 ms with the FMS master PC7, "
                                    "not 2000 ms and PC7"),
              1);
}

// A cockpit PC that names another FMS master than a served cockpit follows
// (a copied master's Vantrel.ini names the PC itself) is told so before its
// configuration reply, and served: no cockpit is held out, neither a
// cockpit that went away without a word nor the real master behind it.
TEST_F(ConnectionTest, ASecondMasterIsToldWhichMasterTheCockpitFollowsAndServed)
{
    home.Write("pc3/FMS/plan.cfg", "[Position]\r\n");
    Shares::Publish("PC3", "Vantrel", home.File("pc3"), nullptr);
    auto* links = dynamic_cast<ConnectionList*>(&ClientLinks());
    ASSERT_NE(links, nullptr);
    links->connections.push_back(std::make_unique<frmConnect>());
    frmConnect* second = links->connections.back().get();
    second->MyID = 1;
    const quint16 port2 = FreePort();
    ASSERT_TRUE(second->Bind(QHostAddress("127.0.0.2"), port2, nullptr));
    QUdpSocket pc3;
    ASSERT_TRUE(pc3.bind(QHostAddress("127.0.0.3"), port2));
    Accept();

    const QString note = "Connection 1: this PC names PC3 as its FMS master, connection 0 follows PC7";
    pc3.writeDatagram("Connection on IP 127.0.0.3 20 PC3", QHostAddress("127.0.0.2"), port2);
    EXPECT_EQ(NotARecord(pc3), "Note from Kordex: " + note);
    EXPECT_EQ(NotARecord(pc3), "80\\B737\\2\\2048\\.");
    pc3.writeDatagram("p2", QHostAddress("127.0.0.2"), port2);
    ASSERT_TRUE(WaitFor([&] { return second->IsUp; }));
    EXPECT_TRUE(connection->IsUp);
    EXPECT_EQ(Count(LogLines(), note), 1);
    // Naming the cockpit's master it is told nothing.
    second->Stop();
    ASSERT_TRUE(WaitFor([&] { return !second->TimerConn->isActive(); }));
    while (pc3.hasPendingDatagrams())  // its "Xterm"s
        pc3.receiveDatagram();
    pc3.writeDatagram("Connection on IP 127.0.0.3 20 PC7", QHostAddress("127.0.0.2"), port2);
    EXPECT_EQ(NotARecord(pc3), "80\\B737\\2\\2048\\.");
}

}  // namespace
