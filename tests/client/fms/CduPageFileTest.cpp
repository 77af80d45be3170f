#include <gtest/gtest.h>

#include "client/fms/CduPageFile.h"

namespace {
CduLayout Parse(const char* text) { return CduLayout::Parse(QByteArray(text)); }
}  // namespace

TEST(CduPageFile, TitleItemsAndEnd)
{
    const CduLayout l = Parse(
        "\"PERF INIT\"\r\n\"GR WT\",\"<LSK1\"\r\n\"A, B\",  plain text  \r\n"
        "\"\",\"CEN7\"\r\n\"X\",\"RSK\"\r\n\"Y\",\"A<LSK\"\r\n  END  \r\n\"Z\",\"after\"\r\n");
    EXPECT_EQ(l.title, "PERF INIT");
    ASSERT_EQ(l.items.size(), 5u);
    EXPECT_EQ(l.At(1).label, "GR WT");
    EXPECT_EQ(l.At(1).text, "");  // a field the FMS fills
    EXPECT_EQ(l.At(2).label, "A, B");
    EXPECT_EQ(l.At(2).text, "plain text");
    EXPECT_EQ(l.At(3).text, "");
    EXPECT_EQ(l.At(4).text, "");
    EXPECT_EQ(l.At(5).text, "A<LSK");  // only at the start it marks a field
    EXPECT_EQ(l.At(6).label, "");      // beyond the items read
    EXPECT_TRUE(l.problems.isEmpty());
}

TEST(CduPageFile, EndInLowerCaseIsALabel)
{
    const CduLayout l = Parse("T\nend,x\nEND\n");
    ASSERT_EQ(l.items.size(), 1u);
    EXPECT_EQ(l.At(1).label, "end");
}

TEST(CduPageFile, DamagedFilesAreReadAsFarAsValid)
{
    // Cut short after a label.
    CduLayout l = Parse("T\n\"A\",\"1\"\n\"B\"");
    ASSERT_EQ(l.items.size(), 2u);
    EXPECT_EQ(l.At(2).label, "B");
    EXPECT_EQ(l.At(2).text, "");
    EXPECT_FALSE(l.problems.isEmpty());

    // Without END: every pair up to the end of the file.
    l = Parse("T\nA,1\nB,2\n");
    EXPECT_EQ(l.items.size(), 2u);
    EXPECT_TRUE(l.problems.isEmpty());

    // More than 25 pairs: 25 are held.
    QByteArray many("T\n");
    for (int i = 1; i <= 30; ++i)
        many += QByteArray::number(i) + ",t" + QByteArray::number(i) + "\n";
    l = CduLayout::Parse(many);
    EXPECT_EQ(l.items.size(), 25u);
    EXPECT_EQ(l.At(25).text, "t25");
    EXPECT_FALSE(l.problems.isEmpty());

    // A quote left open ends the items there.
    l = Parse("T\nA,1\n\"B,2\nC,3\nEND\n");
    EXPECT_EQ(l.items.size(), 1u);
    EXPECT_FALSE(l.problems.isEmpty());
    l = Parse("T\nA,\"1\nB,2\n");
    ASSERT_EQ(l.items.size(), 1u);
    EXPECT_EQ(l.At(1).text, "");

    // Nothing at all: no title, no items.
    l = Parse("");
    EXPECT_TRUE(l.title.isEmpty());
    EXPECT_TRUE(l.items.empty());
}

TEST(CduPageFile, BoxAndDegreeCharactersSurvive)
{
    const CduLayout l = CduLayout::Parse(QByteArray("T\n\"ORIGIN\",\"\x01\x01\x01\x01\"\n\"HDG\",\"090\xF8\"\n"));
    EXPECT_EQ(l.At(1).text, QString(4, QChar(1)));
    EXPECT_EQ(l.At(2).text, QStringLiteral("090") + QChar(248));
}
