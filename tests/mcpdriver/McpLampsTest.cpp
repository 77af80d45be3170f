#include <gtest/gtest.h>
#include "McpTestLink.h"
#include "TestSupport.h"
#include "mcpdriver/McpCalls.h"
#include "mcpdriver/McpLamps.h"

namespace {

class McpLampPass : public ::testing::Test {
protected:
    void Words(int16_t w1, int16_t w2, int16_t w3)
    {
        link.Answer("Get_ParamSet1", w1);
        link.Answer("Get_ParamSet2", w2);
        link.Answer("Get_ParamSet3", w3);
    }
    QList<QByteArray> Pass()
    {
        sent.clear();
        lamps.UpdateLamps();
        return sent;
    }

    McpTestLink link;
    McpCalls calls{link};
    QList<QByteArray> sent;
    QStringList shown;
    McpLamps lamps{calls, [this](const QByteArray& m) { sent.append(m); },
                   [this](const QString& l) { shown.append(l); }};
};

using L = QList<QByteArray>;

}  // namespace

TEST_F(McpLampPass, OnlyChangesGoOutInTheOrderOfThePass)
{
    Words(0, 0, 0);
    EXPECT_EQ(Pass(), L{});
    Words(2, 2, 0);  // altitude hold and CMD A
    EXPECT_EQ(Pass(), (L{"L0130", "L0132"}));
    EXPECT_EQ(Pass(), L{});
    Words(0, 2, 0);
    EXPECT_EQ(Pass(), L{"L1130"});
    Words(2 | 32 | 128, 4 | 8 | 16 | 32 | 64 | 128, 16 | 32 | 64 | 128);
    EXPECT_EQ(Pass(), (L{"L0130", "L0125", "L0122", "L1132", "L0134", "L0133", "L0128", "L0131", "L0121", "L0135",
                         "L0127", "L0126", "L0124", "L0129"}));
    EXPECT_EQ(lamps.LampState(127), 1);
}

TEST_F(McpLampPass, AutothrottleDisarmAndMasterStateSendOnlyWhatTheyShould)
{
    Words(0, 1, 1);
    EXPECT_EQ(Pass(), L{});
    EXPECT_EQ(lamps.ApMasterState(), 1);
    Words(0, 0, 0);
    EXPECT_EQ(Pass(), L{"L0097"});
    EXPECT_EQ(lamps.ApMasterState(), 0);
    EXPECT_EQ(Pass(), L{});
}

TEST_F(McpLampPass, TheSpeedWindowFollowsEveryChangeover)
{
    link.Answer("Get_MCP_MACH", 0.78f);
    link.Answer("Get_MCP_SPEED", int32_t(250));
    Words(0, 0, 8);
    EXPECT_EQ(Pass(), (L{"L1155", "V02.78"}));
    Words(0, 0, 8 | 16);
    EXPECT_EQ(Pass(), L{"L0127"});
    // Back to IAS the speed goes out, far from any earlier value, and the
    // lamps after the window are not held back.
    Words(0, 0, 16 | 32);
    EXPECT_EQ(Pass(), (L{"L0155", "V02250", "L0126"}));
    EXPECT_EQ(lamps.LastIasSent(), 250.0f);
    link.Answer("Get_MCP_SPEED", int32_t(95));
    Words(0, 0, 8);
    Pass();
    Words(0, 0, 0);
    EXPECT_EQ(Pass(), (L{"L0155", "V02095"}));
}

TEST(McpLampMessages, Formats)
{
    EXPECT_EQ(McpLamps::LampMessage(130, 1), "L0130");
    EXPECT_EQ(McpLamps::LampMessage(97, 0), "L1097");
    EXPECT_EQ(McpLamps::LampMessage(155, 1), "L1155");
    EXPECT_EQ(McpLamps::MachWindow(0.78f), "V02.78");
    EXPECT_EQ(McpLamps::MachWindow(1.05f), "V021.05");
    EXPECT_EQ(McpLamps::SpeedWindow(95), "V02095");
    RegionalGuard comma(u',', u'.');
    EXPECT_EQ(McpLamps::MachWindow(0.8f), "V02,80");
}

TEST_F(McpLampPass, RadiosEveryThirdTickFromTheFourthShownWhenChangedWithoutPausing)
{
    Words(0, 0, 0);
    for (const char* radio : {"Get_ADF1_FREQ", "Get_ADF2_FREQ", "Get_COM1_FREQ", "Get_COM2_FREQ", "Get_NAV2_FREQ"})
        link.Answer(radio, 0.0f);
    link.Answer("Get_NAV1_FREQ", 110.8f);
    link.Answer("Get_XPNDR", 7700.0f);
    for (int tick = 1; tick <= 3; ++tick)
        lamps.Tick();
    EXPECT_TRUE(shown.isEmpty());
    lamps.Tick();
    EXPECT_EQ(shown, (QStringList{"110.8", "7700"}));
    lamps.Tick();
    lamps.Tick();
    lamps.Tick();
    EXPECT_EQ(shown.size(), 2);
    link.down = true;
    EXPECT_THROW(lamps.Tick(), McpCallError);
}
