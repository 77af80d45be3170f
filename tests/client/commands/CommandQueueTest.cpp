// The panel's queue of command items between two data records.
#include <gtest/gtest.h>
#include <QStringList>
#include "client/commands/CommandSender.h"
#include "client/state/CommandQueue.h"

namespace {

TEST(CommandQueue, ItemsGoInOrderAsWholeItemsThatFitTheDatagram)
{
    CommandQueue q;
    EXPECT_EQ(q.TakeReply(), "");  // nothing waits: no reply
    q.Push("P 12 0 ");
    q.Push("A 85 0,5 ");
    EXPECT_EQ(q.TakeReply(), "p P 12 0 A 85 0,5 ");
    EXPECT_TRUE(q.IsEmpty());

    // 2 + 5 × 8 bytes: a limit of 30 takes three whole items, the rest waits.
    for (int i = 10; i < 15; ++i)
        q.Push(QStringLiteral("P %1 0 ").arg(i * 10));
    EXPECT_EQ(q.TakeReply(30), "p P 100 0 P 110 0 P 120 0 ");
    EXPECT_EQ(q.TakeReply(30), "p P 130 0 P 140 0 ");
    EXPECT_EQ(q.TakeReply(30), "");
}

TEST(CommandQueue, AFullQueueRepeatsNoReplyLongerThanTheServerReads)
{
    CommandQueue q;
    for (int i = 0; i < CommandQueue::kCapacity; ++i)
        q.Push(QStringLiteral("A %1 -12345.67 ").arg(1000 + i));
    int taken = 0;
    for (QString reply = q.TakeReply(); !reply.isEmpty(); reply = q.TakeReply()) {
        EXPECT_LE(reply.size(), CommandQueue::kMaxReplyBytes);
        EXPECT_TRUE(reply.endsWith(' '));
        taken += static_cast<int>(reply.count(QLatin1String("A ")));
    }
    EXPECT_EQ(taken, CommandQueue::kCapacity);
}

TEST(CommandQueue, WhenFullAnAnalogItemReplacesItsCodeAndOthersAreRefusedAndToldOnce)
{
    CommandQueue q;
    q.Push("A 85 1 ");
    for (int i = 1; i < CommandQueue::kCapacity; ++i)
        q.Push("P 5 0 ");
    EXPECT_EQ(q.Push("A 85 2 "), CommandQueue::Pushed::Replaced);
    EXPECT_EQ(q.Push("A 86 2 "), CommandQueue::Pushed::Refused);
    EXPECT_EQ(q.Push("P 6 0 "), CommandQueue::Pushed::Refused);
    EXPECT_TRUE(q.TellRefusal());
    EXPECT_FALSE(q.TellRefusal());
    EXPECT_TRUE(q.TakeReply().startsWith("p A 85 2 P 5 0 "));
    // Room again: a new run of refusals is told again.
    q.Push("P 7 0 ");
    while (q.Size() < CommandQueue::kCapacity)
        q.Push("P 8 0 ");
    q.Push("P 9 0 ");
    EXPECT_TRUE(q.TellRefusal());
}

TEST(CommandSender, EntryPointsWriteTheirItemsAndIgnoreCodesBelowOne)
{
    CommandQueue q;
    QStringList log;
    CommandSender s(q, QLatin1Char(','));
    s.Log = [&log](const QString& line) { log << line; };
    s.ExecuteGlobalCodes(1999);
    s.ExecuteGlobalSwitchCodes(3, 1);
    s.ExecuteAnalogCodes(85, 0.5f);
    s.ExecuteAnalogCodes(13, -16384);
    s.ExecuteAnalogCodes(7, 1.0f / 3);
    for (int16_t none : {0, -1}) {
        s.ExecuteGlobalCodes(none);
        s.ExecuteGlobalSwitchCodes(none, 1);
        s.ExecuteAnalogCodes(none, 1);
    }
    EXPECT_EQ(q.TakeReply(), "p P 1999 0 T 3 1 A 85 0,5 A 13 -16384 A 7 0,3333333 ");

    for (int i = 0; i < CommandQueue::kCapacity + 3; ++i)
        s.ExecuteGlobalCodes(5);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("Panel commands: 64 items wait for the server")) << log[0].toStdString();
}

}  // namespace
