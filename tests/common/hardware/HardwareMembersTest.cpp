#include <gtest/gtest.h>
#include <QSet>
#include <map>
#include "common/hardware/HardwareMembers.h"

using namespace Hardware;

TEST(HardwareMembers, CountsOfEachKindAndArgument)
{
    std::map<MemberKind, int> kinds;
    int withArgument = 0;
    std::map<ValueType, int> results;
    QSet<QString> names;
    for (const Member& m : Members()) {
        ++kinds[m.kind];
        withArgument += m.argument != ValueType::None;
        if (m.kind == MemberKind::ReadBack)
            ++results[m.result];
        names.insert(QString::fromLatin1(m.name));
    }
    EXPECT_EQ(Members().size(), 383u);
    EXPECT_EQ(names.size(), 383);
    EXPECT_EQ(kinds[MemberKind::Button], 228);
    EXPECT_EQ(kinds[MemberKind::Local], 74);
    EXPECT_EQ(kinds[MemberKind::Analog], 26);
    EXPECT_EQ(kinds[MemberKind::Switch], 1);
    EXPECT_EQ(kinds[MemberKind::Empty], 1);
    EXPECT_EQ(kinds[MemberKind::ReadBack], 53);
    EXPECT_EQ(withArgument, 28);
    EXPECT_EQ(results[ValueType::Int16], 40);
    EXPECT_EQ(results[ValueType::Int32], 3);
    EXPECT_EQ(results[ValueType::Single], 8);
    EXPECT_EQ(results[ValueType::Text], 2);
    // Commands first, read-backs after: the two ranges of identifiers meet nowhere.
    for (int i = 0; i < kMemberCount; ++i)
        EXPECT_EQ(Members()[static_cast<size_t>(i)].kind == MemberKind::ReadBack, i >= kCommandCount) << i;
}

TEST(HardwareMembers, SlotsAndDispatchIdentifiersAtTheEndsOfEachRange)
{
    struct Case {
        int slot;
        const char* name;
        uint32_t id;
    };
    const Case cases[] = {
        {7, "ADF_100_DEC", 0x60030035},          {21, "Adf_Freq_Set", 0x60030043},   {138, "MCP_ATHR", 0x600300B8},
        {193, "MCP_BANK_LIMIT_SET", 0x600300EF}, {336, "PREV_WP", 0x6003017E},       {337, "Get_ParamSet1", 0x68030034},
        {339, "Get_ParamSet3", 0x68030032},      {385, "Get_COM1_FREQ", 0x68030004}, {389, "Get_XPNDR", 0x68030000},
    };
    for (const Case& c : cases) {
        const int index = IndexOfName(QString::fromLatin1(c.name));
        ASSERT_GE(index, 0) << c.name;
        EXPECT_EQ(SlotOf(index), c.slot) << c.name;
        EXPECT_EQ(DispatchIdOf(index), c.id) << c.name;
        EXPECT_EQ(IndexOfDispatchId(c.id), index) << c.name;
    }
    for (uint32_t outside : {0x60030034u, 0x6003017Fu, 0x68030035u, 0x67FFFFFFu, 0u})
        EXPECT_EQ(IndexOfDispatchId(outside), -1) << std::hex << outside;
}

TEST(HardwareMembers, TheMembersThatPassAnotherNameOrTakeAValue)
{
    auto member = [](const char* name) { return Members()[static_cast<size_t>(IndexOfName(name))]; };
    EXPECT_STREQ(member("MCP_N1_Switch_Decrease").commandName, "MCP_N1_Switch_Derease");
    EXPECT_STREQ(member("MCP_N1_Increase").commandName, "MCP_N1_Increase ");
    EXPECT_STREQ(member("MCP_Abort_TO__Discon_AT").commandName, "MCP_Abort_TO_/_Discon_AT");
    EXPECT_STREQ(member("CDU_INITREF").commandName, "CDU_INIT/REF");
    EXPECT_STREQ(member("CDU_DEPARR").commandName, "CDU_DEP/ARR");
    EXPECT_EQ(member("MCP_ATHR").kind, MemberKind::Switch);
    EXPECT_EQ(member("MCP_ATHR").argument, ValueType::Int16);
    EXPECT_EQ(member("MCP_BANK_LIMIT_SET").argument, ValueType::Int16);
    EXPECT_EQ(member("EFIS_Range_TFC").kind, MemberKind::Local);
    EXPECT_EQ(member("EFIS_Range_TFC").argument, ValueType::Single);
    EXPECT_EQ(member("MCP_STOPPED").kind, MemberKind::Empty);
    EXPECT_EQ(member("EFIS_MINS_SET").kind, MemberKind::Analog);
    EXPECT_EQ(member("Get_MCP_SPEED").result, ValueType::Int32);
    EXPECT_EQ(member("Get_MCP_COM").result, ValueType::Text);
    EXPECT_EQ(IndexOfName("no such member"), -1);
}
