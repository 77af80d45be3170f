#include "TestSupport.h"
#include "server/state/ConnectionTexts.h"
#include <gtest/gtest.h>
#include <random>

namespace {

TEST(ConnectionTexts, RequestsAreReadByTheirTokens)
{
    auto r = ParseConnectionRequest("Connection on IP 192.168.0.5 100 PC7");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ClientAddress, "192.168.0.5");
    EXPECT_EQ(r->IntervalMs, 100);
    EXPECT_EQ(r->MasterPc, "PC7");
    EXPECT_EQ(ParseConnectionRequest("Connection on IP a 99.5 m")->IntervalMs, 100);  // to the nearest, even
    for (const char* bad : {"Connection on IP a x m", "Connection on IP a 100", "Connection on IP a 40000 m",
                            "connection on IP a 100 m", "Data 1 end "})
        EXPECT_FALSE(ParseConnectionRequest(bad)) << bad;
}

TEST(ConnectionTexts, ConfigurationReplyCarriesTheVersionInItsFirstCharacter)
{
    EXPECT_EQ(ConfigurationReplyText(1, "B737", 2, 0, ","), "10\\B737\\2\\0\\,");
    EXPECT_EQ(ConfigurationReplyText(8, "B737", 4, 2048, "."), "80\\B737\\4\\2048\\.");
    EXPECT_EQ(ConfigurationReplyText(10, "B737", 2, 4096, "."), "90\\B737\\2\\4096\\.");
    EXPECT_EQ(ConfigurationReplyText(7, "C172", 1, 8192, ""), "70\\C172\\1\\8192\\");
}

TEST(ConnectionTexts, CommandRepliesSplitIntoItems)
{
    bool complete = false;
    auto items = SplitCommandReply("p P 170 0 ", '.', &complete);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Kind, "P");
    EXPECT_EQ(items[0].Code, 170);
    EXPECT_TRUE(complete);

    items = SplitCommandReply("p3T 12 1 A 5 0,5 ", ',', &complete);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Kind, "T");
    EXPECT_EQ(items[1].Kind, "A");
    EXPECT_FLOAT_EQ(items[1].Value, 0.5f);

    EXPECT_TRUE(SplitCommandReply("p P 170 0", '.', &complete).empty());  // no final blank
    EXPECT_FALSE(complete);
    items = SplitCommandReply("p X 7 3 ", '.');
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Kind, "X");
    items = SplitCommandReply("p P 1 0 P x 0 P 2 0 ", '.', &complete);  // a bad code drops the rest
    EXPECT_EQ(items.size(), 1u);
    EXPECT_FALSE(complete);
    EXPECT_TRUE(SplitCommandReply("p", '.').empty());
    EXPECT_TRUE(SplitCommandReply("p P 99999 0 ", '.').empty());  // not a 16-bit code
}

TEST(ConnectionTexts, RemoteTextIsMadePrintableAndShort)
{
    EXPECT_EQ(PrintableText(QString("a\r\nb\x01") + "c"), "a  b c");
    EXPECT_EQ(PrintableText(QString(500, 'x')).size(), 160);
}

}  // namespace

namespace {

// Garbage of every kind never crashes the splitter, and whatever it returns
// has a whole-number code.
TEST(ConnectionTexts, SplitterSurvivesGarbage)
{
    std::mt19937 random(42);
    const QString alphabet = QStringLiteral("pPTEA 0123456789,.-\x01\xFF");
    for (int n = 0; n < 5000; ++n) {
        QString text;
        const int length = static_cast<int>(random() % 80);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(static_cast<qsizetype>(random() % alphabet.size()));
        bool complete = false;
        const auto items = SplitCommandReply(text, n % 2 ? ',' : '.', &complete);
        EXPECT_LE(items.size(), static_cast<size_t>(length / 6 + 1));
    }
    EXPECT_TRUE(SplitCommandReply(QString(100000, ' '), '.').empty());
}

}  // namespace
