#include <gtest/gtest.h>

#include <QFile>

#include "common/keys/KeyNames.h"
#include "common/keys/KeyTable.h"
#include "support/TestSupport.h"

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

KeyRow MakeRow(int command, int keyCode, const QString& name)
{
    return KeyRow{Variant::FromLong(command), Variant::FromLong(keyCode), Variant::FromText(name),
                  Variant::FromText(KeyCodeToText(keyCode))};
}

void ExpectRow(const KeyTable& table, int index, int command, int keyCode, const QString& name, const QString& text)
{
    SCOPED_TRACE(index);
    const KeyRow& row = table.Row(index);
    EXPECT_EQ(row.commandCode.ToDouble(), command);
    EXPECT_EQ(row.keyCode.ToDouble(), keyCode);
    EXPECT_EQ(row.commandName, Variant::FromText(name));
    EXPECT_EQ(row.keyText, Variant::FromText(text));
}

}  // namespace

TEST(KeyTable, LoadsRowsAndSkipsComments)
{
    KeyTable table;
    QStringList errors;
    ASSERT_TRUE(table.Load(FixturePath("keys/keyconfig.txt"), &errors));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(table.Rows(), 4);
    ExpectRow(table, 1, 12, 3112, "LIGHTS NAV", "Ctrl-F1");
    ExpectRow(table, 2, 13, 8112, "LIGHTS STROBE", "Ctrl-Alt-F1");
    ExpectRow(table, 3, 2005, 1065, "PANEL NEXT", "A");
    ExpectRow(table, 4, 2006, 4009, "PANEL PREVIOUS", "Ctrl-Shft-TAB");
    EXPECT_EQ(table.Row(0).commandCode, Variant());
    EXPECT_EQ(table.FindKeyCode(1065), 3);
    EXPECT_EQ(table.FindKeyCode(0), 0);  // the comment rows carry key code 0
    EXPECT_EQ(table.FindKeyCode(1066), 0);
}

TEST(KeyTable, SaveWritesTheFileBackAsItWasWithItsComments)
{
    KeyTable table;
    ASSERT_TRUE(table.Load(FixturePath("keys/keyconfig.txt")));
    TempFolder dir;
    ASSERT_TRUE(table.Save(dir.File("keyconfig.txt")));
    EXPECT_EQ(dir.Read("keyconfig.txt"), ReadAll(FixturePath("keys/keyconfig.txt")));
}

TEST(KeyTable, DeletedRowsMatchNothingAndAreDroppedOnSave)
{
    KeyTable table;
    ASSERT_TRUE(table.Load(FixturePath("keys/keyconfig.txt")));
    table.Row(2).commandCode = Variant::FromLong(KeyTable::kDeletedRow);
    EXPECT_EQ(table.FindKeyCode(8112), 0);
    EXPECT_EQ(table.AddRow(MakeRow(14, 8112, "LIGHTS BEACON")), 5);
    EXPECT_EQ(table.FindKeyCode(8112), 5);

    TempFolder dir;
    ASSERT_TRUE(table.Save(dir.File("keyconfig.txt")));
    KeyTable again;
    ASSERT_TRUE(again.Load(dir.File("keyconfig.txt")));
    ASSERT_EQ(again.Rows(), 4);
    ExpectRow(again, 1, 12, 3112, "LIGHTS NAV", "Ctrl-F1");
    ExpectRow(again, 2, 2005, 1065, "PANEL NEXT", "A");
    ExpectRow(again, 4, 14, 8112, "LIGHTS BEACON", "Ctrl-Alt-F1");
    // The notes stay where they were among the rows kept.
    const QStringList lines = QString::fromLatin1(dir.Read("keyconfig.txt")).split("\r\n");
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[0].contains("# Lights"));
    EXPECT_TRUE(lines[2].contains("# Local commands"));
    EXPECT_TRUE(lines[5].contains("# end"));
    EXPECT_TRUE(lines[6].startsWith("14,\t8112,\tLIGHTS BEACON"));
}

TEST(KeyTable, AwkwardTextsReadBackIntact)
{
    KeyTable table;
    const QString longName = QStringLiteral("AUTOPILOT ALTITUDE PRESELECT INCREASE FAST BY 1000");
    table.AddRow(MakeRow(2001, 3188, "VIEW, NEXT"));  // key text "Ctrl-,"
    table.AddRow(MakeRow(31, 3107, longName));        // key text ends in a blank
    table.AddRow(MakeRow(32, 1110, "  padded  "));    // key text "GREY . "
    table.AddRow(MakeRow(33, 1188, "1234"));          // a name made of digits stays text
    table.AddRow(MakeRow(34, 1065, ""));
    table.AddRow(MakeRow(35, 1066, "say \"hi\", then go"));  // quotes cannot be kept inside quotes
    table.AddRow(MakeRow(36, 1067, "PLAIN"));
    TempFolder dir;
    ASSERT_TRUE(table.Save(dir.File("keyconfig.txt")));
    EXPECT_TRUE(
        dir.Read("keyconfig.txt").contains("2001,\t3188,\t\"VIEW, NEXT\"                       ,\"Ctrl-,\"\r\n"));

    KeyTable again;
    QStringList errors;
    ASSERT_TRUE(again.Load(dir.File("keyconfig.txt"), &errors));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(again.Rows(), 7);
    ExpectRow(again, 1, 2001, 3188, "VIEW, NEXT", "Ctrl-,");
    ExpectRow(again, 2, 31, 3107, longName, "Ctrl-GREY + ");
    ExpectRow(again, 3, 32, 1110, "  padded  ", "GREY . ");
    ExpectRow(again, 4, 33, 1188, "1234", ",");
    ExpectRow(again, 5, 34, 1065, "", "A");
    ExpectRow(again, 6, 35, 1066, "say 'hi', then go", "B");
    ExpectRow(again, 7, 36, 1067, "PLAIN", "C");
}

TEST(KeyTable, MalformedLinesAreSkippedWithoutShiftingTheRest)
{
    TempFolder dir;
    dir.Write("keyconfig.txt",
              "1,\t1065,\tA                                  ,A\r\n"
              "2,\t1066,\tMISSING KEY TEXT\r\n"
              "\r\n"
              "x,\t1067,\tNOT A CODE,C\r\n"
              "4,\t1068,\tONE FIELD,TOO,MANY\r\n"
              "5,\t1069,\tE,E\n"
              "   \r\n"
              "6,\t1070,\tF,F");
    KeyTable table;
    QStringList errors;
    ASSERT_TRUE(table.Load(dir.File("keyconfig.txt"), &errors));
    ASSERT_EQ(table.Rows(), 3);
    ExpectRow(table, 1, 1, 1065, "A", "A");
    ExpectRow(table, 2, 5, 1069, "E", "E");
    ExpectRow(table, 3, 6, 1070, "F", "F");
    ASSERT_EQ(errors.size(), 3);
    EXPECT_TRUE(errors[0].startsWith("keyconfig.txt line 2: ")) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].startsWith("keyconfig.txt line 4: ")) << errors[1].toStdString();
    EXPECT_TRUE(errors[2].startsWith("keyconfig.txt line 5: ")) << errors[2].toStdString();
}

TEST(KeyTable, EmptyOrMissingFile)
{
    TempFolder dir;
    dir.Write("keyconfig.txt", "");
    KeyTable table;
    table.AddRow(MakeRow(1, 1065, "A"));
    ASSERT_TRUE(table.Load(dir.File("keyconfig.txt")));
    EXPECT_EQ(table.Rows(), 0);
    EXPECT_EQ(table.FindKeyCode(1065), 0);
    EXPECT_EQ(table.FindKeyCode(0), 0);

    // A file that cannot be read leaves the table as it was.
    table.AddRow(MakeRow(1, 1065, "A"));
    EXPECT_FALSE(table.Load(dir.File("missing.txt")));
    EXPECT_EQ(table.FindKeyCode(1065), 1);
    table.Clear();
    EXPECT_EQ(table.Rows(), 0);
}

// A damaged key table of 100 MB is refused before it is read, with its reason,
// and the table in use stays.
TEST(KeyTable, AFileFarLargerThanAnyKeyTableIsNotRead)
{
    TempFolder folder;
    KeyTable table;
    ASSERT_TRUE(table.Load(FixturePath("keys/keyconfig.txt")));
    {
        QFile big(folder.File("keyconfig.txt"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        const QByteArray row = "12,3112,\"LIGHTS NAV\",\"Ctrl-F1\"\r\n";
        for (qint64 written = 0; written <= KeyTable::kMaxFileSize; written += row.size())
            big.write(row);
    }
    QStringList errors;
    EXPECT_FALSE(table.Load(folder.File("keyconfig.txt"), &errors));
    EXPECT_EQ(errors, QStringList({"keyconfig.txt: larger than 1024 KB, not read"}));
    EXPECT_EQ(table.Rows(), 4);
}
