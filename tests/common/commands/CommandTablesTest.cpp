#include <gtest/gtest.h>
#include <QFile>
#include <QList>
#include <set>
#include "TestSupport.h"
#include "common/commands/CommandCodes.h"
#include "common/commands/CommandTables.h"

using namespace Commands;

namespace {

QByteArray FileBytes(const QString& relative)
{
    QFile file(DataPath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return "<" + relative.toUtf8() + " not found>";
    return file.readAll();
}

// The differing lines, "line 129: file <...> table <...>", for a readable failure.
std::string Differences(const QByteArray& file, const QByteArray& table)
{
    const QList<QByteArray> a = file.split('\n');
    const QList<QByteArray> b = table.split('\n');
    std::string out;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray x = i < a.size() ? a[i].trimmed() : "(none)";
        const QByteArray y = i < b.size() ? b[i].trimmed() : "(none)";
        if (x != y)
            out += "line " + std::to_string(i + 1) + ": file " + x.toStdString() + " table " + y.toStdString() + "\n";
    }
    return out;
}

struct Installed {
    const char* file;
    std::span<const TableEntry> (*table)();
};

}  // namespace

// Both programs read the same four tables: every installed copy is the table
// of CommandTables.cpp, byte for byte, so a name means one code everywhere.
TEST(CommandTables, EveryInstalledCopyIsTheOneTable)
{
    const Installed tables[] = {{"butsort.txt", PushTable},
                                {"togsort.txt", SwitchTable},
                                {"anasort.txt", AnalogTable},
                                {"encoder.txt", EncoderTable}};
    for (const Installed& t : tables) {
        const QByteArray expected = TableFileText(t.table());
        for (const QString& folder : {QStringLiteral("Vantrel/txt/"), QStringLiteral("Kordex/")}) {
            const QByteArray bytes = FileBytes(folder + t.file);
            EXPECT_EQ(bytes, expected) << (folder + t.file).toStdString() << "\n" << Differences(bytes, expected);
        }
    }
}

// The MCP unit's A/T arm switch arms the own autothrottle in both programs'
// tables; 16 in the push-button table is the altimeter's +1.
TEST(CommandTables, TheAtArmSwitchIsTheOwnAutothrottle)
{
    EXPECT_EQ(CodeOf(PushTable(), "MCP_ATHR"), ToggleCode::OwnAutothrottleArm);
    EXPECT_EQ(CodeOf(PushTable(), "Altimeter_1_Inc"), ButtonCode::AltimeterUp1);
    EXPECT_EQ(CodeOf(PushTable(), "no such command"), -1);
}

TEST(CommandTables, FileTextIsQuotedNameCommaCodeCrLf)
{
    const TableEntry entries[] = {{"AP master", 13}, {"Reversers", -1}};
    EXPECT_EQ(TableFileText(entries), QByteArray("\"AP master\",13\r\n\"Reversers\",-1\r\n"));
}
