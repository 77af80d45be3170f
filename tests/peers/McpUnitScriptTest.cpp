#include <gtest/gtest.h>
#include "peers/mcpunit/McpUnitScript.h"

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
    for (const char* bad : {"x send K030", "-1 send K030", "100 shout K030"}) {
        EXPECT_FALSE(McpUnitScript::Parse(bad, &steps, &error)) << bad;
        EXPECT_TRUE(error.startsWith("line 1: ")) << error.toStdString();
    }
}
