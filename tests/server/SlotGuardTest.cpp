#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QUdpSocket>
#include <cerrno>
#include <vector>
#include "server/shell/CallCheck.h"
#include "server/shell/LogThrottle.h"
#include "server/shell/RefusedSends.h"
#include "server/shell/SlotGuard.h"

namespace {

// The check of a served PC's call: sent at once and then once a second, its
// digits taken only back from where they went and only for a few seconds;
// a client that calls on and on without them is an older one.
TEST(CallCheck, IsAnsweredOnlyFromWhereItWentAndTellsAnOlderClient)
{
    using Step = CallCheck::Step;
    const QHostAddress pc("192.168.1.20");
    const QHostAddress other("192.168.1.21");
    {
        SCOPED_TRACE("a client that calls every 2 s and knows no check");
        CallCheck check;
        EXPECT_EQ(check.Ask(pc, 9000, 10000), Step::Send);
        const QString digits = check.Digits();
        EXPECT_EQ(digits.size(), 16);
        EXPECT_EQ(check.Ask(pc, 9000, 10500), Step::Quiet);  // once a second at most
        EXPECT_EQ(check.Ask(pc, 9000, 12000), Step::Send);
        EXPECT_EQ(check.Digits(), digits);  // the same check, sent again
        EXPECT_EQ(check.Ask(pc, 9000, 14000), Step::Send);
        EXPECT_EQ(check.Ask(pc, 9000, 16000), Step::OlderClient);
        EXPECT_EQ(check.Ask(pc, 9000, 18000), Step::Send);  // a new check
        EXPECT_NE(check.Digits(), digits);
    }
    {
        SCOPED_TRACE("answers");
        CallCheck check;
        ASSERT_EQ(check.Ask(pc, 9000, 0), Step::Send);
        const QString digits = check.Digits();
        QString wrong = digits;
        wrong[0] = wrong[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_FALSE(check.Answered(wrong, pc, 9000, 100));
        EXPECT_FALSE(check.Answered(QString(), pc, 9000, 100));
        EXPECT_FALSE(check.Answered(digits, other, 9000, 100));  // not where it went
        EXPECT_FALSE(check.Answered(digits, pc, 9001, 100));
        EXPECT_FALSE(check.Answered(digits, pc, 9000, CallCheck::kAnswerMs + 1));  // too late
        EXPECT_TRUE(check.Answered(digits, pc, 9000, CallCheck::kAnswerMs));
        EXPECT_FALSE(check.Answered(digits, pc, 9000, CallCheck::kAnswerMs));  // used up
    }
    {
        SCOPED_TRACE("a check to another PC is a new one");
        CallCheck check;
        ASSERT_EQ(check.Ask(pc, 9000, 0), Step::Send);
        const QString first = check.Digits();
        EXPECT_EQ(check.Ask(other, 9000, 100), Step::Send);
        EXPECT_FALSE(check.Answered(first, pc, 9000, 200));
        EXPECT_TRUE(check.Answered(check.Digits(), other, 9000, 200));
    }
    // Random, not counted: 200 checks, 200 different digits.
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(CallCheck::NewDigits());
    EXPECT_EQ(seen.size(), 200);
}

TEST(SlotGuard, RaisesFastIntervalsAndSaysSoOnce)
{
    const struct {
        int requested;
        int sent;
        bool announce;
    } cases[] = {
        {50, 50, false}, {0, 20, true}, {1, 20, false}, {19, 20, false}, {20, 20, false}, {32767, 32767, false},
    };
    SlotGuard guard;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        bool announce = !c.announce;
        EXPECT_EQ(guard.SendInterval(c.requested, &announce), c.sent);
        EXPECT_EQ(announce, c.announce);
    }
}

// Only a port refused by the peer's own host, a few times in a row, frees
// the slot. A host that cannot be reached (its neighbour lost: a cable out,
// a cut longer than the kernel's neighbour probing) is held for however
// long the cut lasts; that it is cut is said once, and that it is back once.
TEST(SlotGuard, FreesOnRefusedPortsInARowButHoldsAPcThatCannotBeReached)
{
    constexpr int kHeard = 0;  // a datagram from the peer
    const struct {
        const char* name;
        std::vector<int> events;
        bool freed;
        int cutsTold;
        int backsTold;
    } cases[] = {
        {"three refused ports", {ECONNREFUSED, ECONNREFUSED, ECONNREFUSED}, true, 0, 0},
        {"the peer spoke between", {ECONNREFUSED, ECONNREFUSED, kHeard, ECONNREFUSED, ECONNREFUSED}, false, 0, 0},
        {"a long cut", std::vector<int>(1000, EHOSTUNREACH), false, 1, 0},
        {"no network", std::vector<int>(50, ENETUNREACH), false, 1, 0},
        {"a cut, then back", {EHOSTUNREACH, EHOSTUNREACH, kHeard, kHeard, EHOSTUNREACH, kHeard}, false, 2, 2},
        {"refused around a cut", {ECONNREFUSED, ECONNREFUSED, EHOSTUNREACH, ECONNREFUSED, ECONNREFUSED}, false, 1, 0},
        {"other errors", {EMSGSIZE, EMSGSIZE, EMSGSIZE, EMSGSIZE}, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlotGuard guard;
        bool freed = false;
        int cuts = 0, backs = 0;
        for (const int e : c.events) {
            if (e == kHeard) {
                guard.HeardFromPeer();
                backs += guard.TakeCutEnded() ? 1 : 0;
                continue;
            }
            bool cutStarts = false;
            freed = guard.Refused(e, &cutStarts) || freed;
            cuts += cutStarts ? 1 : 0;
        }
        EXPECT_EQ(freed, c.freed);
        EXPECT_EQ(cuts, c.cutsTold);
        EXPECT_EQ(backs, c.backsTold);
    }
}

TEST(SlotGuard, AnswersTheServedPeersRepeatsOnlyNowAndThen)
{
    SlotGuard guard;
    const struct {
        qint64 now;
        bool again;
        bool allowed;
    } steps[] = {
        {0, false, true},     // a new peer
        {10, true, true},     // it restarted
        {20, true, false},    // and asks on and on
        {999, true, false},   //
        {1000, true, true},   // a second later it is heard again
        {1001, true, true},   //
        {1002, true, false},  //
        {1003, false, true},  // another peer starts afresh
        {1004, true, true},   //
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.now);
        EXPECT_EQ(guard.RequestAllowed(s.now, s.again), s.allowed);
    }
}

TEST(LogThrottle, OneLineAPeriodWithTheCount)
{
    LogThrottle throttle(10000);
    const struct {
        qint64 now;
        bool written;
        int count;
    } steps[] = {
        {1000, true, 1},   {1001, false, 0}, {5000, false, 0}, {10999, false, 0}, {11000, true, 4},
        {11001, false, 0}, {40000, true, 2}, {39000, true, 1},  // the clock went back: a line at once rather than
                                                                // silence
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.now);
        int count = 0;
        EXPECT_EQ(throttle.Count(s.now, &count), s.written);
        if (s.written) {
            EXPECT_EQ(count, s.count);
        }
    }
}

// The real socket: a datagram to a port nobody listens on comes back as a
// refusal naming its target, and the socket still hears datagrams after.
TEST(RefusedSends, ReportsTheTargetThatRefused)
{
    QUdpSocket server;
    ASSERT_TRUE(server.bind(QHostAddress("127.0.0.2"), 0));
    ASSERT_TRUE(RefusedSends::Enable(server.socketDescriptor()));
    QUdpSocket gone;
    ASSERT_TRUE(gone.bind(QHostAddress("127.0.0.1"), 0));
    const quint16 port = gone.localPort();
    gone.close();

    EXPECT_TRUE(RefusedSends::Drain(server.socketDescriptor()).empty());
    // Each send after a drain goes out (a refusal left queued would fail the
    // next send instead), and each comes back refused.
    std::vector<RefusedSends::Refusal> got;
    QElapsedTimer clock;
    clock.start();
    for (int sent = 0; sent < 3 && clock.elapsed() < 30000;) {
        const size_t before = got.size();
        for (const auto& r : RefusedSends::Drain(server.socketDescriptor()))
            got.push_back(r);
        if (sent == 0 || got.size() > before)
            sent += server.writeDatagram("Data", QHostAddress("127.0.0.1"), port) == 4 ? 1 : 0;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    while (got.size() < 3 && clock.elapsed() < 30000) {
        for (const auto& r : RefusedSends::Drain(server.socketDescriptor()))
            got.push_back(r);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ASSERT_EQ(got.size(), 3u);
    for (const auto& r : got) {
        EXPECT_TRUE(r.to.isEqual(QHostAddress("127.0.0.1")));
        EXPECT_EQ(r.port, port);
        EXPECT_EQ(r.error, ECONNREFUSED);
    }
    EXPECT_EQ(server.writeDatagram("Data", QHostAddress("127.0.0.1"), port), 4);  // no stale error left

    EXPECT_FALSE(RefusedSends::Enable(-1));
    EXPECT_TRUE(RefusedSends::Drain(-1).empty());
}

}  // namespace
