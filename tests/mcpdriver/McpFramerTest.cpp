#include <gtest/gtest.h>
#include "mcpdriver/McpFramer.h"

TEST(McpFramer, MessagesSplitOnNulAcrossReads)
{
    McpFramer framer;
    using L = QList<QByteArray>;
    EXPECT_EQ(framer.Push(QByteArray("K019\0", 5)), L{"K019"});
    // Two in one read stay two; the last byte of a read is never lost.
    EXPECT_EQ(framer.Push(QByteArray("K021\0K022\0", 10)), (L{"K021", "K022"}));
    // A speed message cut in two is one message.
    EXPECT_EQ(framer.Push("V0225"), L{});
    EXPECT_EQ(framer.Push(QByteArray("0\0V022", 6)), L{"V02250"});
    EXPECT_EQ(framer.Pending(), 4);
    EXPECT_EQ(framer.Push(QByteArray("60\0\0", 4)), (L{"V02260", ""}));
    EXPECT_EQ(framer.Pending(), 0);
}

TEST(McpFramer, LineNoiseWithoutNulIsDropped)
{
    McpFramer framer;
    framer.Push(QByteArray(McpFramer::kMaxMessage + 1, 'x'));
    EXPECT_EQ(framer.Pending(), 0);
    EXPECT_EQ(framer.Push(QByteArray("K030\0", 5)), QList<QByteArray>{"K030"});
}
