#include <gtest/gtest.h>
#include "McpTestLink.h"
#include "TestSupport.h"
#include "mcpdriver/McpCalls.h"
#include "mcpdriver/McpMessageHandler.h"

namespace {

class McpMessages : public ::testing::Test {
protected:
    QStringList Handle(const QByteArray& message)
    {
        link.calls.clear();
        handler.Handle(message);
        return link.Commands();
    }

    McpTestLink link;
    McpCalls calls{link};
    McpMessageHandler handler{calls};
};

}  // namespace

TEST(McpBcd, BcdToDecimalAndSplitAdfValue)
{
    struct Case {
        int16_t in, out;
    };
    for (const Case c :
         {Case{0x2345, 2345}, Case{0x1080, 1080}, Case{0, 0}, Case{0x0105, 105}, Case{0x7999, 7999}, Case{0x0345, 345}})
        EXPECT_EQ(McpMessageHandler::BcdToDecimal(c.in), c.out) << c.in;
    int16_t thousands = -1;
    EXPECT_EQ(McpMessageHandler::SplitAdfValue(261, &thousands), 5);
    EXPECT_EQ(thousands, 1);
    EXPECT_EQ(McpMessageHandler::SplitAdfValue(256, &thousands), 0);
    EXPECT_EQ(thousands, 1);
    EXPECT_EQ(McpMessageHandler::SplitAdfValue(0x09, &thousands), 9);
    EXPECT_EQ(thousands, 0);
}

TEST_F(McpMessages, KeysWithoutCondition)
{
    struct Case {
        const char* message;
        const char* member;
    };
    const Case cases[] = {
        {"K019", "MCP_ATHR i1"}, {"K020", "MCP_ATHR i0"}, {"K021", "MCP_N1"},          {"K022", "MCP_SPD"},
        {"K023", "MCP_CO"},      {"K024", "MCP_LVLCHG"},  {"K025", "MCP_HDGSEL"},      {"K026", "MCP_VNAV"},
        {"K027", "MCP_LNAV"},    {"K028", "MCP_VORLOC"},  {"K029", "MCP_APP"},         {"K030", "MCP_ALTHLD"},
        {"K031", "MCP_VS"},      {"K032", "MCP_CMD_L_A"}, {"K033", "MCP_CMD_R_B"},     {"K034", "MCP_CWS_L"},
        {"K035", "MCP_CWS_R"},   {"K121", "MCP_TOGA"},    {"K010", "MCP_SPD_INTV"},    {"K012", "MCP_ALT_INTV"},
        {"K044", "EFIS_FPV"},    {"K045", "EFIS_MTRS"},   {"K048", "EFIS_Mins_Reset"}, {"K049", "EFIS_Baro_STD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Handle(c.message), QStringList{c.member}) << c.message;
    for (const char* nothing : {"k019", "K019 ", "K999", "K", "", "X019", "E1034E09029"})
        EXPECT_TRUE(Handle(nothing).isEmpty()) << nothing;
}

TEST_F(McpMessages, SwitchesCallTheToggleOnlyWhenTheClientDiffers)
{
    link.Answer("Get_MCP_FD_L", int16_t(1));
    EXPECT_TRUE(Handle("K037").isEmpty());
    EXPECT_EQ(Handle("K038"), QStringList{"MCP_FD_L"});
    link.Answer("Get_MCP_FD_L", int16_t(0));
    EXPECT_EQ(Handle("K037"), QStringList{"MCP_FD_L"});
    link.Answer("Get_MCP_FD_R", int16_t(0));
    EXPECT_EQ(Handle("K017"), QStringList{"MCP_FD_R"});
    EXPECT_TRUE(Handle("K018").isEmpty());
    // The disengage bar follows the master state the lamp pass keeps.
    EXPECT_TRUE(Handle("K040").isEmpty());
    EXPECT_EQ(Handle("K041"), QStringList{"MCP_APDISCON"});
    handler.SetApMasterState(1);
    EXPECT_EQ(Handle("K040"), QStringList{"MCP_APDISCON"});
    EXPECT_TRUE(Handle("K041").isEmpty());
    link.Answer("Get_EFIS_MINS", int16_t(1));
    EXPECT_EQ(Handle("K065"), QStringList{"EFIS_Mins"});
    EXPECT_TRUE(Handle("K164").isEmpty());
    link.Answer("Get_EFIS_BARO", int16_t(0));
    EXPECT_EQ(Handle("K162"), QStringList{"EFIS_Baro"});
    EXPECT_TRUE(Handle("K063").isEmpty());
}

TEST_F(McpMessages, TheNavSelectorsHaveThreePositions)
{
    link.Answer("Get_EFIS_NavSwitchL", int16_t(2));
    EXPECT_TRUE(Handle("K070").isEmpty());
    EXPECT_EQ(Handle("K072"), QStringList{"EFIS_NavL_Decrease"});
    link.Answer("Get_EFIS_NavSwitchL", int16_t(1));
    EXPECT_EQ(Handle("K170"), QStringList{"EFIS_NavL_Decrease"});
    EXPECT_EQ(Handle("K071"), QStringList{"EFIS_NavL_Increase"});
    EXPECT_TRUE(Handle("K172").isEmpty());
    link.Answer("Get_EFIS_NavSwitchR", int16_t(0));
    EXPECT_EQ(Handle("K175"), QStringList{"EFIS_NavR_Increase"});
    EXPECT_TRUE(Handle("K074").isEmpty());
}

TEST_F(McpMessages, WindowValuesAndSteps)
{
    struct Case {
        const char* message;
        const char* call;
    };
    link.Answer("Get_EFIS_MINS_VALUE", int16_t(200));
    link.Answer("Get_EFIS_BARO_VALUE", int16_t(1013));
    const Case cases[] = {
        {"V01090", "MCP_COURSE1_SET 90"},    {"V06270", "MCP_COURSE2_SET 270"},    {"V02250", "MCP_SPD_SET 250"},
        {"V03005", "MCP_HEADING_SET 5"},     {"V0435000", "MCP_ALT_SET 35000"},    {"V05-1200", "MCP_VSPEED_SET -1200"},
        {"V0925", "MCP_BANK_LIMIT_SET i25"}, {"V101010", "EFIS_MINS_SET 210"},     {"V120010", "EFIS_MINS_SET 190"},
        {"V131002", "EFIS_BARO_SET 1015"},   {"V110xyz013", "EFIS_BARO_SET 1000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Handle(c.message), QStringList{c.call}) << c.message;
    for (const char* dropped : {"V01abc", "V01", "V07123", "V09x5"})
        EXPECT_TRUE(Handle(dropped).isEmpty()) << dropped;
    // The read-back of a step comes before its value is converted.
    link.calls.clear();
    EXPECT_FALSE(handler.Handle("V101abc"));
    EXPECT_EQ(link.calls.size(), 1);
}

TEST_F(McpMessages, EfisButtonsModesAndRanges)
{
    struct Case {
        const char* message;
        const char* member;
    };
    const Case cases[] = {
        {"B001", "EFIS_WXR"},        {"B012", "EFIS_STA"},         {"B003", "EFIS_WPT"},
        {"B014", "EFIS_ARPT"},       {"B005", "EFIS_DATA"},        {"B016", "EFIS_POS"},
        {"B017", "EFIS_POS"},        {"M004", "EFIS_ND_MODE_7"},   {"M015", "EFIS_ND_Mode_CTR"},
        {"S000", "EFIS_ND_Range_5"}, {"S013", "EFIS_ND_Range_40"}, {"S017", "EFIS_ND_Range_640"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Handle(c.message), QStringList{c.member}) << c.message;
    link.Answer("Get_EFIS_CTR", int16_t(0));
    EXPECT_EQ(Handle("M011"), QStringList{"EFIS_ND_MODE_1"});
    link.Answer("Get_EFIS_CTR", int16_t(1));
    EXPECT_EQ(Handle("M003"), QStringList{"EFIS_ND_MODE_6"});
    EXPECT_TRUE(handler.Handle("S018"));
    for (const char* nothing : {"S009", "S020", "M006", "B008", "M0010", "S00x"})
        EXPECT_TRUE(Handle(nothing).isEmpty()) << nothing;
}

TEST_F(McpMessages, RadiosFromBcdAndTheTwoAdfParts)
{
    // COM and NAV go out as the unit's digits, which leave out the leading 1
    // of the MHz; the client's members turn them into MHz.
    EXPECT_EQ(Handle("E003504224"), QStringList{"NAV1_SET 1080"});
    EXPECT_EQ(Handle("E003524405"), QStringList{"NAV2_SET 1135"});
    EXPECT_EQ(Handle("E0034E09029"), QStringList{"Com1_Set 2345"});
    EXPECT_EQ(Handle("E0311809029"), QStringList{"Com2_Set 2345"});
    EXPECT_EQ(Handle("E0035430464"), QStringList{"XPNDR_SET 7700"});
    EXPECT_TRUE(Handle("E0034E9029").isEmpty());  // four digits: the tag's last letter is read
    EXPECT_TRUE(Handle("E0099909029").isEmpty());
    EXPECT_EQ(Handle("E003560837"), QStringList{"Adf_Freq_Set 345"});
    EXPECT_EQ(Handle("E0034C261"), QStringList{"Adf_Freq_Set 1345.5"});
    EXPECT_EQ(Handle("E002D60837"), QStringList{"Adf2_Freq_Set 345"});
    EXPECT_EQ(handler.AdfState(1).thousands, 1);
    EXPECT_EQ(handler.AdfState(2).thousands, 0);
    EXPECT_EQ(Handle("E002D4256"), QStringList{"Adf2_Freq_Set 1345"});
}

TEST_F(McpMessages, AFailedCallIsDroppedAndTheNextMessageIsHandled)
{
    link.status = HwStatus::PanelError;
    EXPECT_FALSE(handler.Handle("K030"));
    link.down = true;
    EXPECT_FALSE(handler.Handle("K037"));
    link.down = false;
    link.status = HwStatus::Ok;
    EXPECT_EQ(Handle("K030"), QStringList{"MCP_ALTHLD"});
}
