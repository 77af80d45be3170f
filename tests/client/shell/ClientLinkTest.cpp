#include <gtest/gtest.h>
#include <functional>
#include "client/shell/ClientLink.h"

namespace {

constexpr const char* kRecord = "Data 1 0 end ";
constexpr const char* kReply = "30\\Default\\2\\2048\\.";

ClientLink Connected()
{
    ClientLink link;
    link.Bound();
    link.Arrived(kReply, 0);
    link.Arrived(kRecord, 1000);
    return link;
}

// Records count only after this run's call was answered; every other text
// is handled whatever came before. The refusal is told once per spell.
TEST(ClientLink, RecordsOnlyAfterTheConfigurationReply)
{
    ClientLink link;
    bool tell = false;
    EXPECT_FALSE(link.Takes(kRecord, &tell));
    EXPECT_TRUE(tell);
    EXPECT_FALSE(link.Takes(kRecord, &tell));
    EXPECT_FALSE(tell);
    EXPECT_TRUE(link.Takes(kReply, &tell));
    EXPECT_TRUE(link.Takes("Xterm", &tell));
    EXPECT_FALSE(link.TakeFirstRecord());
    link.Configured();
    EXPECT_TRUE(link.Takes(kRecord, &tell));
    EXPECT_FALSE(tell);
    EXPECT_TRUE(link.TakeFirstRecord());  // once per configuration reply
    EXPECT_FALSE(link.TakeFirstRecord());
    link.Arrived("Xterm", 0);  // the server's next service starts with its reply
    EXPECT_FALSE(link.Takes(kRecord, &tell));
    EXPECT_TRUE(tell);
}

TEST(ClientLink, StatesFromBindToStop)
{
    ClientLink link;
    EXPECT_EQ(link.State(), LinkState::Unbound);
    EXPECT_TRUE(link.ShouldCall());
    link.Bound();
    EXPECT_EQ(link.State(), LinkState::Calling);
    EXPECT_EQ(link.Arrived(kReply, 0), Link::ServerText::ConfigurationReply);
    link.Configured();  // as the window does once it has read the reply
    EXPECT_EQ(link.State(), LinkState::Configured);
    EXPECT_FALSE(link.ShouldCall());  // answered: the records are awaited
    EXPECT_EQ(link.Arrived(kRecord, 0), Link::ServerText::DataRecord);
    EXPECT_EQ(link.State(), LinkState::Connected);
    EXPECT_FALSE(link.ShouldCall());
    link.Bound();  // a re-bind while served changes nothing
    EXPECT_EQ(link.State(), LinkState::Connected);

    EXPECT_TRUE(link.StopOrStart());
    EXPECT_EQ(link.State(), LinkState::Stopped);
    EXPECT_FALSE(link.ServerConnected());
    EXPECT_FALSE(link.StopOrStart());  // Start
    EXPECT_EQ(link.State(), LinkState::Calling);

    link.BindFailed();
    EXPECT_EQ(link.State(), LinkState::Unbound);
}

TEST(ClientLink, SilenceIsToldOnceAfterUnansweredCallsAndTheAnswerOnce)
{
    ClientLink link;
    link.Bound();
    for (int call = 1; call < ClientLink::kUnansweredCalls; ++call)
        EXPECT_FALSE(link.Called());
    EXPECT_TRUE(link.Called());
    EXPECT_FALSE(link.Called());  // once
    EXPECT_FALSE(link.TakeAnswerAfterSilence());
    link.Arrived(kReply, 0);
    EXPECT_TRUE(link.TakeAnswerAfterSilence());
    EXPECT_FALSE(link.TakeAnswerAfterSilence());
    // A server that answered and fell silent again is told again; an answer
    // between calls starts the count over.
    for (int call = 1; call < ClientLink::kUnansweredCalls; ++call)
        EXPECT_FALSE(link.Called());
    link.Arrived(kRecord, 0);
    EXPECT_FALSE(link.TakeAnswerAfterSilence());
    for (int call = 1; call < ClientLink::kUnansweredCalls; ++call)
        EXPECT_FALSE(link.Called());
    EXPECT_TRUE(link.Called());
}

TEST(ClientLink, StopStartsANewEpoch)
{
    ClientLink link = Connected();
    const uint64_t before = link.Epoch();
    EXPECT_EQ(link.Arrived("Xterm", 0), Link::ServerText::StopRequest);
    EXPECT_FALSE(link.IsCurrent(before));  // whatever was queued behind it is stale
    EXPECT_TRUE(link.IsCurrent(link.Epoch()));
    link.Arrived(kRecord, 0);
    EXPECT_TRUE(link.IsCurrent(link.Epoch()));  // records never end an epoch
}

TEST(ClientLink, WatchFindsASilentServer)
{
    // Connected by a record at 1000 ms; more records at the times given.
    const struct {
        const char* what;
        int talkMs;
        std::vector<int64_t> records;
        int64_t checkedAt;
        bool lost;
    } cases[] = {
        {"records keep coming", 100, {2000, 5900}, 10000, false},
        {"just under a whole period", 100, {}, 5999, false},
        {"a whole period", 100, {}, 6000, true},
        {"the newest record counts", 100, {3000}, 7999, false},
        {"a slow talker gets two of its intervals", 4000, {}, 8999, false},
        {"two slow intervals passed", 4000, {}, 9000, true},
    };
    for (const auto& c : cases) {
        ClientLink link = Connected();
        for (const int64_t at : c.records)
            link.Arrived(kRecord, at);
        EXPECT_EQ(link.CheckSilence(c.checkedAt, c.talkMs), c.lost) << c.what;
        EXPECT_EQ(link.ServerConnected(), !c.lost) << c.what;
        if (c.lost) {
            EXPECT_EQ(link.State(), LinkState::Calling) << c.what;
            EXPECT_TRUE(link.ShouldCall()) << c.what;
            EXPECT_FALSE(link.CheckSilence(c.checkedAt + 60000, c.talkMs)) << "found once: " << c.what;
        }
    }
    // A link that is not served has nothing to lose; a stopped one stays stopped.
    ClientLink calling;
    calling.Bound();
    EXPECT_FALSE(calling.CheckSilence(60000, 100));
    ClientLink stopped = Connected();
    stopped.StopOrStart();
    EXPECT_FALSE(stopped.CheckSilence(60000, 100));
    EXPECT_EQ(stopped.State(), LinkState::Stopped);
}

// The panel's mark follows the records themselves: whatever ended them
// (the watch found the link lost, the server asked to stop, the user
// stopped), a whole period without one says so, and a new record ends it.
TEST(ClientLink, RecordsStoppedWhateverEndedThem)
{
    ClientLink fresh;
    fresh.Bound();
    EXPECT_FALSE(fresh.RecordsStopped(60000, 100)) << "no record yet: nothing stopped";
    ClientLink lost = Connected();
    EXPECT_FALSE(lost.RecordsStopped(5999, 100));
    EXPECT_TRUE(lost.CheckSilence(6000, 100));
    EXPECT_TRUE(lost.RecordsStopped(6000, 100));
    EXPECT_TRUE(lost.RecordsStopped(40000, 100)) << "still none while calling again";
    ClientLink stopped = Connected();
    stopped.StopOrStart();
    EXPECT_FALSE(stopped.CheckSilence(60000, 100));
    EXPECT_TRUE(stopped.RecordsStopped(60000, 100));
    EXPECT_FALSE(stopped.RecordsStopped(8999, 4000)) << "a slow talker gets two of its intervals";
    ClientLink back = Connected();
    back.Arrived(kRecord, 30000);
    EXPECT_FALSE(back.RecordsStopped(30001, 100));
}

// A call answered is not made again while the records are awaited: on a
// loaded PC the panel build after the reply can outlast the call period, and
// every further call draws another reply that builds the panel again. Only a
// reply that brings no record within the watch's period calls again.
TEST(ClientLink, AnAnsweredCallWaitsForTheRecordsAWatchPeriod)
{
    // The period counts from the end of the reply's handling: the panel
    // build it starts holds the window, and the records wait behind it.
    const struct {
        const char* what;
        int talkMs;
        int64_t handledAt;  // the reply came at 1000
        int64_t checkedAt;
        bool callsAgain;
    } cases[] = {
        {"just answered", 100, 1000, 1000, false},
        {"just under a period", 100, 1000, 5999, false},
        {"no record for a whole period", 100, 1000, 6000, true},
        {"the panel took 8 s to build", 100, 9000, 13999, false},
        {"a whole period after the build", 100, 9000, 14000, true},
        {"a slow talker gets two of its intervals", 4000, 1000, 8999, false},
        {"two slow intervals passed", 4000, 1000, 9000, true},
    };
    for (const auto& c : cases) {
        ClientLink link;
        link.Bound();
        link.Arrived(kReply, 1000);
        link.Configured();
        link.ReplyHandled(c.handledAt);
        EXPECT_FALSE(link.ShouldCall()) << c.what;
        EXPECT_EQ(link.CheckSilence(c.checkedAt, c.talkMs), c.callsAgain) << c.what;
        EXPECT_EQ(link.ShouldCall(), c.callsAgain) << c.what;
        EXPECT_EQ(link.State(), c.callsAgain ? LinkState::Calling : LinkState::Configured) << c.what;
    }
    // A reply that could not be read leaves the calls going.
    ClientLink unread;
    unread.Bound();
    unread.Arrived("30\\Default", 1000);
    EXPECT_TRUE(unread.ShouldCall());
}

// Calls that crossed the server's answer on a slow network or a busy PC are
// answered too: a reply that repeats the one taken, for the same call of
// this PC, is the same service and rebuilds nothing. A changed reply, or one
// after a record and a new call, is the server's new set-up.
TEST(ClientLink, AReplyRepeatedBeforeTheFirstRecordOrAfterACutIsTheSameService)
{
    const char* other = "30\\Second\\2\\2048\\.";
    const struct {
        const char* what;
        std::vector<const char*> before;  // arrived after the first reply
        const char* reply;
        bool repeat;
        bool callAgain = false;  // this PC called again before the reply
    } cases[] = {
        {"the same reply again", {}, kReply, true},
        {"twice again", {kReply}, kReply, true},
        {"another cockpit", {}, other, false},
        {"after a record, for the same call", {kRecord}, kReply, true},
        {"after a record and a new call", {kRecord}, kReply, false, true},
        {"after a stop", {"Xterm"}, kReply, false},
    };
    for (const auto& c : cases) {
        ClientLink link;
        link.Bound();
        link.Arrived(kReply, 0);
        EXPECT_FALSE(link.RepeatedReply()) << c.what;
        link.Configured();
        for (const char* text : c.before) {
            link.Arrived(text, 100);
            if (Link::ClassifyServerText(text) == Link::ServerText::ConfigurationReply)
                link.Configured();
        }
        if (c.callAgain)
            link.CallMade(150);
        link.Arrived(c.reply, 200);
        EXPECT_EQ(link.RepeatedReply(), c.repeat) << c.what;
    }
    // Lost and called again (a cable out: the server held the connection and
    // answers the call made during the cut before or after its records come
    // back): the same reply is the same service, the panel stands; another
    // reply, or the same after a stop, the Stop button or records out of
    // step, is a new set-up.
    const struct {
        const char* what;
        std::function<void(ClientLink&)> between;  // after the loss
        const char* reply;
        bool repeat;
    } lossCases[] = {
        {"the same reply", [](ClientLink&) {}, kReply, true},
        {"the same reply behind the records", [](ClientLink& l) { l.Arrived(kRecord, 60000); }, kReply, true},
        {"another cockpit", [](ClientLink&) {}, other, false},
        {"after a stop", [](ClientLink& l) { l.Arrived("Xterm", 60000); }, kReply, false},
        {"after the Stop button", [](ClientLink& l) { l.StopOrStart(); }, kReply, false},
        {"after records out of step", [](ClientLink& l) { l.SyncError(); }, kReply, false},
    };
    for (const auto& c : lossCases) {
        ClientLink lost;
        lost.Bound();
        lost.Arrived(kReply, 0);
        lost.Configured();
        lost.Arrived(kRecord, 100);
        ASSERT_TRUE(lost.CheckSilence(60000, 100)) << c.what;
        c.between(lost);
        lost.Arrived(c.reply, 60000);
        EXPECT_EQ(lost.RepeatedReply(), c.repeat) << c.what;
        // The same service awaits its records: no call goes out meanwhile,
        // and a reply that brings none within the watch period is lost.
        if (c.repeat && !lost.ServerConnected()) {
            EXPECT_FALSE(lost.ShouldCall()) << c.what;
            EXPECT_FALSE(lost.CheckSilence(60000 + ClientLink::kWatchPeriodMs - 1, 100)) << c.what;
            EXPECT_TRUE(lost.CheckSilence(60000 + ClientLink::kWatchPeriodMs, 100)) << c.what;
        }
        if (lost.ServerConnected()) {
            EXPECT_EQ(lost.State(), LinkState::Connected) << c.what;
        }
    }
}

// Only a call of this PC is answered: a reply or a refusal a watch period
// after the last call answers none; records and stop requests are no answers.
TEST(ClientLink, RepliesAndRefusalsAnswerOnlyACallMade)
{
    const struct {
        const char* text;
        bool answer;
    } texts[] = {{kReply, true}, {"Refused by Kordex: no slot", true}, {kRecord, false}, {"Xterm", false}};
    for (const auto& t : texts) {
        ClientLink link;
        link.Bound();
        EXPECT_EQ(link.Unasked(t.text, 0), t.answer) << t.text << ": no call made";
        link.CallMade(1000);
        EXPECT_FALSE(link.Unasked(t.text, 1000 + ClientLink::kWatchPeriodMs)) << t.text;
        EXPECT_EQ(link.Unasked(t.text, 1001 + ClientLink::kWatchPeriodMs), t.answer) << t.text;
    }
}

// One answer per call: the first configuration reply after a call of this
// PC is taken; within the same watch period another set-up, a refusal, a
// note or a check answers no call of ours (a sender on the LAN that forged
// the server's address, or the server's answer to calls forged in our name)
// and is not handled, while the same reply again is the same service, the
// panel standing, whether records came meanwhile or not. The next call of
// this PC is answered afresh.
TEST(ClientLink, AConfigurationReplyIsTakenOncePerCall)
{
    const QString other = "30\\Second\\2\\2048\\.";
    const QString check =
        "Refused by Kordex: Connection 0: a new interval is taken once that PC answers check "
        "0123456789abcdef";
    for (const bool recordsCame : {false, true}) {
        const char* when = recordsCame ? "after a record" : "before any record";
        ClientLink link;
        link.Bound();
        link.CallMade(1000);
        ASSERT_FALSE(link.Unasked(kReply, 1100)) << when;
        link.Arrived(kReply, 1100);
        link.Configured();
        if (recordsCame)
            link.Arrived(kRecord, 1200);
        for (const QString& text :
             {other, QString("Refused by Kordex: any text"), QString("Note from Kordex: any"), check})
            EXPECT_TRUE(link.Unasked(text, 1300)) << when << ": " << text.toStdString();
        EXPECT_FALSE(link.AnswersCheck(check, 1300)) << when << ": the call was answered";
        ASSERT_FALSE(link.Unasked(kReply, 1300)) << when;
        link.Arrived(kReply, 1300);
        EXPECT_TRUE(link.RepeatedReply()) << when;
        EXPECT_EQ(link.ServerConnected(), recordsCame) << when;
        EXPECT_FALSE(link.ShouldCall()) << when;
        // A stop ends the service: a reply before the next call answers none.
        link.Arrived("Xterm", 1400);
        EXPECT_TRUE(link.Unasked(kReply, 1500)) << when << ": after a stop";
        link.CallMade(3000);
        EXPECT_FALSE(link.Unasked(other, 3100)) << when << ": the next call";
        link.Arrived(other, 3100);
        link.Configured();
        EXPECT_FALSE(link.RepeatedReply()) << when << ": the next call";
        EXPECT_TRUE(link.Unasked(kReply, 3200)) << when << ": the next call's answer was taken";
    }
}

// The server's check of a call is answered once for a call of this PC made
// within the watch period, and only while the PC is not served: once records
// come it calls no more, and a check is of another's call in its name.
TEST(ClientLink, AChecksIsAnsweredOnceForACallAndNeverWhileServed)
{
    const QString check =
        "Refused by Kordex: Connection 0: a new interval is taken once that PC answers check "
        "0123456789abcdef";
    ClientLink link;
    link.Bound();
    EXPECT_FALSE(link.AnswersCheck(check, 0)) << "no call made";
    link.CallMade(1000);
    EXPECT_FALSE(link.AnswersCheck("Refused by Kordex: no slot", 1100)) << "no check";
    EXPECT_TRUE(link.AnswersCheck(check, 1100));
    EXPECT_FALSE(link.AnswersCheck(check, 1200)) << "a second check of the same call";
    link.CallMade(3000);
    EXPECT_FALSE(link.AnswersCheck(check, 3001 + ClientLink::kWatchPeriodMs)) << "too late";
    link.CallMade(10000);
    link.Arrived(kReply, 10100);
    link.Configured();
    link.Arrived(kRecord, 10200);
    ASSERT_TRUE(link.ServerConnected());
    EXPECT_FALSE(link.AnswersCheck(check, 10300)) << "served";
}

// Records at under a quarter of the asked rate two watch periods running are
// another's setting of the slot: the link calls again, and the server's
// answer, the same as before, is the same service (the panel stands).
TEST(ClientLink, RecordsFarSlowerThanAskedCallAgain)
{
    const struct {
        const char* what;
        int talkMs;
        std::vector<int> periods;  // records in each watch period
        bool callsAgain;
    } cases[] = {
        {"as asked", 100, {50, 50, 50}, false},
        {"a slow period between good ones", 100, {12, 50, 12, 50}, false},
        {"a quarter", 100, {13, 13, 13}, false},
        {"2 s records for 100 ms asked", 100, {3, 2}, true},
        {"none at all: the silence watch's", 100, {0, 0, 0}, false},
        {"asked for few", 1000, {1, 1, 1}, false},
    };
    for (const auto& c : cases) {
        ClientLink link;
        link.Bound();
        link.Arrived(kReply, 0);
        link.Configured();
        link.Arrived(kRecord, 1000);
        bool again = false;
        for (const int records : c.periods)
            again = again || link.RecordsTooSlow(records, c.talkMs);
        EXPECT_EQ(again, c.callsAgain) << c.what;
        EXPECT_EQ(link.ShouldCall(), c.callsAgain) << c.what;
        if (c.callsAgain) {
            link.Arrived(kReply, 20000);
            EXPECT_TRUE(link.RepeatedReply()) << c.what;
        }
    }
}

// The PC's address changed under the socket (a new lease): the link calls
// from the new one as after a loss, and the same answer is the same service.
TEST(ClientLink, AMovedPcCallsAgainAndTheSameAnswerIsTheSameService)
{
    const QStringList own{"127.0.0.1", "192.0.2.30"};
    EXPECT_FALSE(ClientLink::AddressGone("192.0.2.30", own));
    EXPECT_TRUE(ClientLink::AddressGone("192.0.2.21", own));
    EXPECT_FALSE(ClientLink::AddressGone("", own));
    ClientLink link;
    link.Bound();
    link.Arrived(kReply, 0);
    link.Configured();
    link.Arrived(kRecord, 1000);
    link.Moved();
    EXPECT_FALSE(link.ServerConnected());
    EXPECT_TRUE(link.ShouldCall());
    EXPECT_TRUE(link.Unasked(kReply, 1500));  // no call from the new address yet
    link.CallMade(2000);
    EXPECT_FALSE(link.Unasked(kReply, 2001));
    link.Arrived(kReply, 2001);
    EXPECT_TRUE(link.RepeatedReply());
}

TEST(ClientLink, ReplyAfterConfigurationIsNeverEmpty)
{
    EXPECT_EQ(ClientLink::ReplyAfterConfiguration("", 2003), "p3");
    EXPECT_EQ(ClientLink::ReplyAfterConfiguration("", 2010), "p0");
    EXPECT_EQ(ClientLink::ReplyAfterConfiguration("p3A 5 1234 ", 2003), "p3A 5 1234 ");
}

}  // namespace
