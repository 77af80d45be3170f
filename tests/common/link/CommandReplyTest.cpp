#include <gtest/gtest.h>

#include "common/link/CommandItem.h"
#include "common/link/CommandReply.h"

namespace {

using namespace Link;

TEST(CommandItems, EachKindHasItsText)
{
    EXPECT_EQ(ButtonItem(170), "P 170 0 ");
    EXPECT_EQ(ToggleItem(12, 1, '.'), "T 12 1 ");
    EXPECT_EQ(AnalogItem(5, 0.5f, ','), "A 5 0,5 ");
    EXPECT_EQ(AnalogItem(-3, -1234.25f, '.'), "A -3 -1234.25 ");
    EXPECT_EQ(WriteCommandItem({QStringLiteral("E"), 40, -1}, '.'), "E 40 -1 ");
}

TEST(CommandReplies, ThePendingCommandReachesTheServer)
{
    const QString text = WriteCommandReply(ButtonItem(170));
    EXPECT_EQ(text, "p P 170 0 ");
    ASSERT_TRUE(IsCommandReply(text));
    const CommandReplyItems read = ReadCommandReply(text, '.');
    EXPECT_TRUE(read.Complete);
    ASSERT_EQ(read.Items.size(), 1u);
    EXPECT_EQ(read.Items[0], (CommandItem{QStringLiteral("P"), 170, 0}));
}

TEST(CommandReplies, TheJoystickReplyCarriesItsItemsInOrder)
{
    EXPECT_EQ(JoystickReplyPrefix(2003), "p3");
    EXPECT_EQ(JoystickReplyPrefix(2010), "p0");
    const CommandReplyItems bare = ReadCommandReply(WriteJoystickReply(2003, {}, ','), ',');
    EXPECT_TRUE(bare.Complete);
    EXPECT_TRUE(bare.Items.empty());

    for (const QChar separator : {QChar('.'), QChar(',')}) {
        const std::vector<CommandItem> sent{{QStringLiteral("T"), 12, 1},    {QStringLiteral("A"), 5, 0.5f},
                                            {QStringLiteral("E"), 7, -1},    {QStringLiteral("A"), 6, 1234.5f},
                                            {QStringLiteral("A"), 8, 1e-6f}, {QStringLiteral("A"), 9, 3e12f}};
        const QString text = WriteJoystickReply(2003, sent, separator);
        ASSERT_TRUE(text.startsWith("p3T 12 1 A 5 0" + QString(separator) + "5 ")) << text.toStdString();
        const CommandReplyItems read = ReadCommandReply(text, separator);
        EXPECT_TRUE(read.Complete) << text.toStdString();
        EXPECT_EQ(read.Items, sent) << text.toStdString();
    }
}

TEST(CommandReplies, ReadingStopsAtTheFirstBadItemAndKeepsTheOnesBefore)
{
    const struct {
        const char* text;
        size_t items;  // read before the fault
        bool complete;
    } cases[] = {
        {"p", 0, true},
        {"", 0, true},
        {"p P 170 0", 0, false},  // no final blank
        {"p P 170", 0, false},
        {"p P 1 0 P x 0 P 2 0 ", 1, false},  // a code that is no number drops the rest
        {"p P 1 0 A 2 y ", 1, false},        // so does a value
        {"p P 99999 0 ", 0, false},          // not a 16-bit code
        {"p P 1.5 0 ", 1, true},             // a fraction goes to the nearest code
        {"p A 1 1e39 ", 0, false},           // beyond the single range
        {"p A 1 1e400 ", 0, false},          // beyond the double range
        {"p  1 0 ", 1, true},                // an empty kind is an analog item
        {"p A  0 ", 0, false},               // an empty code is not a number
        {"p X 7 3 ", 1, true},
    };
    for (const auto& c : cases) {
        const CommandReplyItems read = ReadCommandReply(QString::fromLatin1(c.text), '.');
        EXPECT_EQ(read.Items.size(), c.items) << c.text;
        EXPECT_EQ(read.Complete, c.complete) << c.text;
    }
    // A comma under a decimal point is a thousands separator.
    EXPECT_FLOAT_EQ(ReadCommandReply("p A 5 1,5 ", '.').Items.at(0).Value, 15.0f);
    EXPECT_FALSE(IsCommandReply("P P 1 0 "));
}

}  // namespace
