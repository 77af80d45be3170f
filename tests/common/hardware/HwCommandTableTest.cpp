#include <gtest/gtest.h>
#include "TestSupport.h"
#include "common/hardware/HwCommandTable.h"

namespace {

QList<HwCommandTable::Row> Read(const QByteArray& text, QString* error = nullptr)
{
    QList<HwCommandTable::Row> rows;
    QString reason;
    const bool ok = HwCommandTable::ReadEntries(text, &rows, &reason);
    if (error)
        *error = ok ? QString() : reason;
    else
        EXPECT_TRUE(ok) << reason.toStdString();
    return rows;
}

}  // namespace

TEST(HwCommandTableReader, FieldsByCommaOrLineEndQuotesAndHashes)
{
    const auto rows = Read(
        "AP_MASTER,12\r\n  \"Name, with blank \" , 7\nsplit\n-3\n#AP_ALT_HOLD,5\nmix#ed , 32767\n\n"
        "last,-32768");
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0].name, "AP_MASTER");
    EXPECT_EQ(rows[0].code, 12);
    EXPECT_EQ(rows[1].name, "NAME, WITH BLANK ");
    EXPECT_EQ(rows[1].code, 7);
    EXPECT_EQ(rows[2].name, "SPLIT");
    EXPECT_EQ(rows[2].code, -3);
    EXPECT_EQ(rows[3].name, "AP_ALT_HOLD");
    EXPECT_EQ(rows[4].name, "MIXED");
    EXPECT_EQ(rows[4].code, 32767);
    EXPECT_EQ(rows[5].code, -32768);
}

TEST(HwCommandTableReader, EntriesThatCannotBeReadNameTheirLine)
{
    struct Case {
        QByteArray text;
        const char* reason;
    };
    const Case cases[] = {
        {"A,1\nB,32768\n", "line 2: code \"32768\" is not a whole number"},
        {"A,1\nB\n", "line 2: entry without its code"},
        {"A,1\nB,\n", "line 2: entry without its code"},
        {"A,x1\n", "line 1: code \"x1\""},
        {"A,1.5\n", "line 1: code \"1.5\""},
    };
    for (const Case& c : cases) {
        QString error;
        Read(c.text, &error);
        EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.reason)))
            << c.text.toStdString() << ": " << error.toStdString();
    }
}

class HwCommandTableFiles : public ::testing::Test {
protected:
    void Write(const QByteArray& but, const QByteArray& local, const QByteArray& ana)
    {
        folder.Write("butsort.txt", but);
        folder.Write("localsort.txt", local);
        folder.Write("anasort.txt", ana);
    }
    TempFolder folder;
    HwCommandTable table;
    QString error;
};

TEST_F(HwCommandTableFiles, FirstButtonEntryDroppedEarlierRowsWinCaseAndBlanksIgnored)
{
    Write("AP_MASTER,1\nap_master,2\nFD_Toggle,3\n", "AP_MASTER,4\nFD_TOGGLE,2033\nEFIS_FPV,2044\n",
          "\"MCP_N1_Increase \",66\nMCP_SPD_SET,84\n");
    ASSERT_TRUE(table.Load(folder.Path(), &error)) << error.toStdString();
    EXPECT_EQ(table.Rows().size(), 7);
    EXPECT_EQ(table.Lookup("AP_MASTER"), 2);  // the first entry of butsort.txt is its heading
    EXPECT_EQ(table.Lookup("fd_toggle"), 3);  // butsort.txt before localsort.txt
    EXPECT_EQ(table.Lookup("EFIS_FPV"), 2044);
    EXPECT_EQ(table.Lookup("MCP_N1_Increase"), 66);
    EXPECT_EQ(table.Lookup(" mcp_spd_set "), 84);
    EXPECT_EQ(table.Lookup("MCP_SPD"), 0);
    EXPECT_EQ(table.Lookup(""), 0);
}

TEST_F(HwCommandTableFiles, AMissingOrBadFileLeavesTheTableAsItWas)
{
    Write("H,0\nA,1\n", "", "");
    ASSERT_TRUE(table.Load(folder.Path(), &error));
    folder.Write("localsort.txt", "B,2\nC\n");
    EXPECT_FALSE(table.Load(folder.Path(), &error));
    EXPECT_EQ(error, folder.File("localsort.txt") + " line 2: entry without its code");
    QFile::remove(folder.File("anasort.txt"));
    folder.Write("localsort.txt", "");
    EXPECT_FALSE(table.Load(folder.Path(), &error));
    EXPECT_EQ(error, folder.File("anasort.txt") + " not found");
    EXPECT_EQ(table.Lookup("A"), 1);
}
