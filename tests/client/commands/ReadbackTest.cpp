// The read-back of the hardware drivers, and the command code tables.
#include <gtest/gtest.h>
#include <set>
#include "TestSupport.h"
#include "client/commands/CommandTable.h"
#include "client/commands/EfisState.h"
#include "client/commands/PanelReadings.h"
#include "client/commands/ParamReadback.h"
#include "common/keys/KeyTable.h"

namespace {

TEST(GetParams, FlagBitsByName)
{
    PanelReadings r;
    EfisState efis;
    r.ApFlags = {0, 0, 0};
    const struct {
        const char* name;
        int word;
        int bit;
    } rows[] = {
        {"Get_MCP_SPD", 1, 0},     {"Get_MCP_ALTHLD", 1, 1},   {"Get_MCP_HDGHLD", 1, 5},  {"Get_MCP_HDGSEL", 1, 5},
        {"Get_MCP_At_Spd", 1, 7},  {"Get_MCP_APDISCON", 2, 0}, {"Get_MCP_CMD_L_A", 2, 1}, {"Get_MCP_CWS_L", 2, 2},
        {"Get_MCP_CMD_R_B", 2, 3}, {"Get_MCP_VORLOC", 2, 4},   {"Get_MCP_VS", 2, 5},      {"Get_MCP_N1", 2, 6},
        {"Get_MCP_CWS_R", 2, 7},   {"Get_MCP_AT", 3, 0},       {"Get_MCP_TOGA", 3, 1},    {"Get_MCP_CO", 3, 3},
        {"Get_MCP_LNAV", 3, 4},    {"Get_MCP_VNAV", 3, 5},     {"Get_MCP_LVLCHG", 3, 6},  {"Get_MCP_APP", 3, 7},
    };
    for (const auto& row : rows) {
        r.ApFlags = {0, 0, 0};
        EXPECT_EQ(ParamReadback::GetParams(row.name, r, efis, 0), 0) << row.name;
        r.ApFlags[static_cast<size_t>(row.word - 1)] = 1 << row.bit;
        EXPECT_EQ(ParamReadback::GetParams(row.name, r, efis, 0), 1) << row.name;
        // Every other bit of the words leaves it 0.
        r.ApFlags = {0xFF, 0xFF, 0xFF};
        r.ApFlags[static_cast<size_t>(row.word - 1)] &= ~(1 << row.bit);
        EXPECT_EQ(ParamReadback::GetParams(row.name, r, efis, 0), 0) << row.name;
    }
    r.ApFlags = {0, 0, 0x30};
    EXPECT_EQ(ParamReadback::GetParams("Get_MCP_LNAV", r, efis, 0), 1);
    EXPECT_EQ(ParamReadback::GetParams("Get_MCP_VNAV", r, efis, 0), 1);
    EXPECT_EQ(ParamReadback::GetParams("Get_MCP_APP", r, efis, 0), 0);
    EXPECT_EQ(ParamReadback::GetParams("Get_ParamSet3", r, efis, 0), 48);
    EXPECT_EQ(ParamReadback::GetParams("get_mcp_vnav", r, efis, 0), 0);
    EXPECT_EQ(ParamReadback::GetParams("Get_MCP_CMD_C", r, efis, 0), 0);
}

TEST(GetParams, ValuesOfTheRecordTheEfisAndTheSettings)
{
    PanelReadings r;
    r.McpAltitude = 12000;
    r.McpHeading = 270;
    r.McpMach = 0.78f;
    r.McpSpeed = 250;
    r.McpVerticalSpeed = -1500;
    r.McpRpm = 2300;
    r.Course1 = 90;
    r.Course2 = 180;
    r.FlightDirector = 1;
    r.PanelLighting = 1;
    r.Minimums = 200;
    r.AltimeterHpa = 1013;
    r.Nav1 = 110.5f;
    r.Nav2 = 113.9f;
    r.Com1 = 118.1f;
    r.Com2 = 121.5f;
    r.Adf1 = 350;
    r.Adf2 = 1200;
    r.Transponder = 7000;
    EfisState efis;
    efis.MinsReference = 1;
    efis.BaroUnit = 1;
    efis.NavSwitchLeft = 2;
    efis.NavSwitchRight = 1;
    const struct {
        const char* name;
        float value;
    } rows[] = {
        {"Get_MCP_ALT", 12000},
        {"Get_MCP_HEADING", 270},
        {"Get_MCP_MACH", 0.78f},
        {"Get_MCP_SPEED", 250},
        {"Get_MCP_VSPEED", -1500},
        {"Get_MCP_RPM", 2300},
        {"Get_MCP_COURSE1", 90},
        {"Get_MCP_COURSE2", 180},
        {"Get_MCP_FD_L", 1},
        {"Get_MCP_FD_R", 1},
        {"Get_MCP_BACKLIGHT", 1},
        {"Get_EFIS_MINS_VALUE", 200},
        {"Get_EFIS_BARO_VALUE", 1013},
        {"Get_NAV1_FREQ", 110.5f},
        {"Get_NAV2_FREQ", 113.9f},
        {"Get_COM1_FREQ", 118.1f},
        {"Get_COM2_FREQ", 121.5f},
        {"Get_ADF1_FREQ", 350},
        {"Get_ADF2_FREQ", 1200},
        {"Get_XPNDR", 7000},
        {"Get_EFIS_MINS", 1},
        {"Get_EFIS_BARO", 1},
        {"Get_EFIS_NavSwitchL", 2},
        {"Get_EFIS_NavSwitchR", 1},
        {"Get_MCP_COM", 4},
        {"Get_MCP_STOP", 0},
        {"Get_MCP_SPD_INTV", 0},
        {"Get_MCP_ALT_INTV", 0},
        {"Get_EFIS_CTR", 0},
        {"Unknown", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ParamReadback::GetParams(row.name, r, efis, 4), row.value) << row.name;
    efis.NdModeHigh = 7;
    EXPECT_EQ(ParamReadback::GetParams("Get_EFIS_CTR", r, efis, 4), 1);
}

TEST(CommandTable, PairsInFileOrderBadLinesToldWithFileAndLine)
{
    const CommandTable t = CommandTable::Read(
        "\"# Cockpit commands\",0\r\n"
        "\"AP master\",13\r\n"
        "\r\n"
        "\"Gear\"\r\n"
        "\"Flaps\",12,3\r\n"
        "\"Lights\",abc\r\n"
        "\"Big\",40000\r\n"
        "\"Half\",1.5\r\n"
        "\"Mins up\",2060\r\n"
        "\"unclosed,5\r\n",
        "butsort.txt");
    EXPECT_EQ(t.Entries,
              (std::vector<CommandTableEntry>{{"# Cockpit commands", 0}, {"AP master", 13}, {"Mins up", 2060}}))
        << t.Errors.join('\n').toStdString();
    ASSERT_EQ(t.Errors.size(), 6) << t.Errors.join('\n').toStdString();
    EXPECT_EQ(t.Errors[0], "butsort.txt line 4: an entry is a name and a code");
    EXPECT_TRUE(t.Errors[1].startsWith("butsort.txt line 5: "));
    EXPECT_TRUE(t.Errors[4].startsWith("butsort.txt line 8: "));
    EXPECT_TRUE(t.Errors[5].startsWith("butsort.txt line 10: "));  // the quote never closes
    EXPECT_EQ(t.Commands().size(), 2u);
    EXPECT_TRUE(t.Entries[0].IsComment());
}

TEST(CommandTable, TheInstalledTablesReadCleanAndTheirLocalCodesAreKnown)
{
    const QString folder = DataPath("Vantrel/txt/");
    std::set<int> known;
    for (const char* name : {"butsort.txt", "localsort.txt"}) {
        CommandTable t;
        ASSERT_TRUE(CommandTable::ReadFile(folder + name, t)) << name;
        EXPECT_TRUE(t.Errors.isEmpty()) << t.Errors.join('\n').toStdString();
        EXPECT_GT(t.Commands().size(), 10u) << name;
        // The first entry is a comment: the hardware drivers' table drops it.
        EXPECT_TRUE(t.Entries.at(0).IsComment()) << name;
        for (const CommandTableEntry& e : t.Commands())
            known.insert(e.Code);
        for (const CommandTableEntry& e : t.Commands()) {
            if (QLatin1String(name) == QLatin1String("localsort.txt"))
                EXPECT_GE(e.Code, 2000) << e.Name.toStdString();
            else
                EXPECT_TRUE(e.Code >= 0 && e.Code < 2000) << e.Name.toStdString();
        }
    }
    // The sample key table binds only commands the dialog lists.
    KeyTable keys;
    QStringList errors;
    ASSERT_TRUE(keys.Load(folder + "keyconfig.txt", &errors));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_GE(keys.Rows(), 10);
    for (int row = 1; row <= keys.Rows(); ++row)
        EXPECT_TRUE(known.count(static_cast<int>(keys.Row(row).commandCode.ToDouble())))
            << keys.Row(row).commandName.ToText().toStdString();
}

}  // namespace
