#include <gtest/gtest.h>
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
    EXPECT_EQ(link.State(), LinkState::Configured);
    EXPECT_TRUE(link.ShouldCall());  // until the first record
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

TEST(ClientLink, ReplyAfterConfigurationIsNeverEmpty)
{
    EXPECT_EQ(ClientLink::ReplyAfterConfiguration("", 2003), "p3");
    EXPECT_EQ(ClientLink::ReplyAfterConfiguration("", 2010), "p0");
    EXPECT_EQ(ClientLink::ReplyAfterConfiguration("p3A 5 1234 ", 2003), "p3A 5 1234 ");
}

}  // namespace
