#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include "peers/mcpunit/McpUnitScript.h"
#include "support/TestSupport.h"

TEST(McpUnitScript, StepsInTimeOrderWithNulsWhereTheyBelong)
{
    QList<McpUnitStep> steps;
    QString error;
    ASSERT_TRUE(McpUnitScript::Parse("# a comment\n900 send K030\n\n100 raw V02\\025\\\\\n2000 off\n", &steps, &error));
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(steps[0].atMs, 100);
    EXPECT_EQ(steps[0].bytes, QByteArray("V02\0"
                                         "25\\",
                                         7));
    EXPECT_EQ(steps[1].bytes, QByteArray("K030\0", 5));
    EXPECT_EQ(steps[2].kind, McpUnitStep::Kind::Off);
    for (const char* bad : {"x send K030", "-1 send K030", "100 shout K030", "after", "after  ", "until"}) {
        EXPECT_FALSE(McpUnitScript::Parse(bad, &steps, &error)) << bad;
        EXPECT_TRUE(error.startsWith("line 1: ")) << error.toStdString();
    }
}

TEST(McpUnitScript, StepsAfterAMessageCountFromItsArrival)
{
    QList<McpUnitStep> steps;
    QString error;
    ASSERT_TRUE(
        McpUnitScript::Parse("after Q001\n2000 send K019\n1000 send K019\n"
                             "after L0097\n500 send K020\n"
                             "after Q001\nuntil L0097\n1500 send K030\n",
                             &steps, &error))
        << error.toStdString();
    struct Expected {
        const char* after;
        const char* until;
        int atMs;
        QByteArray bytes;
    };
    const Expected expected[] = {{"Q001", "", 1000, QByteArray("K019\0", 5)},
                                 {"Q001", "L0097", 1500, QByteArray("K030\0", 5)},
                                 {"Q001", "", 2000, QByteArray("K019\0", 5)},
                                 {"L0097", "", 500, QByteArray("K020\0", 5)}};
    ASSERT_EQ(steps.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(steps[i].after, QByteArray(expected[i].after)) << i;
        EXPECT_EQ(steps[i].until, QByteArray(expected[i].until)) << i;
        EXPECT_EQ(steps[i].atMs, expected[i].atMs) << i;
        EXPECT_EQ(steps[i].bytes, expected[i].bytes) << i;
    }
}

// The run command's unit scripts (one a flight) load, each with steps to play.
TEST(McpUnitScript, TheRunCommandsScriptsLoad)
{
    const QStringList names = QDir(DataPath("mcpunit")).entryList({"*.txt"}, QDir::Files);
    EXPECT_EQ(names, (QStringList{"level.txt", "run.txt"}));
    for (const QString& name : names) {
        QFile file(DataPath("mcpunit/" + name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QList<McpUnitStep> steps;
        QString error;
        EXPECT_TRUE(McpUnitScript::Parse(file.readAll(), &steps, &error))
            << name.toStdString() << ": " << error.toStdString();
        EXPECT_FALSE(steps.isEmpty()) << name.toStdString();
    }
}
