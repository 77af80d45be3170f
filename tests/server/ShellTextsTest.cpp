#include <gtest/gtest.h>
#include <random>
#include "TestSupport.h"
#include "common/link/CommandReply.h"
#include "common/link/ConfigurationReply.h"
#include "common/link/ConnectionRequest.h"
#include "server/state/PrintableText.h"

namespace {

using namespace Link;

TEST(ConnectionTexts, RequestsAreReadByTheirTokens)
{
    auto r = ReadConnectionRequest("Connection on IP 192.168.0.5 100 PC7");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ClientAddress, "192.168.0.5");
    EXPECT_EQ(r->IntervalMs, 100);
    EXPECT_EQ(r->MasterPc, "PC7");
    EXPECT_EQ(ReadConnectionRequest("Connection on IP a 99.5 m")->IntervalMs, 100);  // to the nearest, even
    for (const char* bad : {"Connection on IP a x m", "Connection on IP a 100", "Connection on IP a 40000 m",
                            "connection on IP a 100 m", "Data 1 end "})
        EXPECT_FALSE(ReadConnectionRequest(bad)) << bad;
}

TEST(ConnectionTexts, ConfigurationReplyCarriesTheVersionInItsFirstCharacter)
{
    EXPECT_EQ(WriteConfigurationReply({1, "B737", 2, 0, ","}), "10\\B737\\2\\0\\,");
    EXPECT_EQ(WriteConfigurationReply({8, "B737", 4, 2048, "."}), "80\\B737\\4\\2048\\.");
    EXPECT_EQ(WriteConfigurationReply({10, "B737", 2, 4096, "."}), "90\\B737\\2\\4096\\.");
    EXPECT_EQ(WriteConfigurationReply({7, "C172", 1, 8192, ""}), "70\\C172\\1\\8192\\");
}

TEST(ConnectionTexts, CommandRepliesSplitIntoItems)
{
    auto read = ReadCommandReply("p P 170 0 ", '.');
    ASSERT_EQ(read.Items.size(), 1u);
    EXPECT_EQ(read.Items[0].Kind, "P");
    EXPECT_EQ(read.Items[0].Code, 170);
    EXPECT_TRUE(read.Complete);

    read = ReadCommandReply("p3T 12 1 A 5 0,5 ", ',');
    ASSERT_EQ(read.Items.size(), 2u);
    EXPECT_EQ(read.Items[0].Kind, "T");
    EXPECT_EQ(read.Items[1].Kind, "A");
    EXPECT_FLOAT_EQ(read.Items[1].Value, 0.5f);

    read = ReadCommandReply("p P 170 0", '.');  // no final blank
    EXPECT_TRUE(read.Items.empty());
    EXPECT_FALSE(read.Complete);
    read = ReadCommandReply("p X 7 3 ", '.');
    ASSERT_EQ(read.Items.size(), 1u);
    EXPECT_EQ(read.Items[0].Kind, "X");
    read = ReadCommandReply("p P 1 0 P x 0 P 2 0 ", '.');  // a bad code drops the rest
    EXPECT_EQ(read.Items.size(), 1u);
    EXPECT_FALSE(read.Complete);
    EXPECT_TRUE(ReadCommandReply("p", '.').Items.empty());
    EXPECT_TRUE(ReadCommandReply("p P 99999 0 ", '.').Items.empty());  // not a 16-bit code
    // Beyond the single range: refused rather than sent on as infinity.
    read = ReadCommandReply("p A 5 1 A 5 1e39 ", '.');
    EXPECT_EQ(read.Items.size(), 1u);
    EXPECT_FALSE(read.Complete);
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
        const auto read = ReadCommandReply(text, n % 2 ? ',' : '.');
        EXPECT_LE(read.Items.size(), static_cast<size_t>(length / 6 + 1));
    }
    EXPECT_TRUE(ReadCommandReply(QString(100000, ' '), '.').Items.empty());
}

}  // namespace
