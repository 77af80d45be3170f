#include <gtest/gtest.h>
#include <map>
#include "TestSupport.h"
#include "client/hardware/FakePanelCommands.h"
#include "client/hardware/HardwareService.h"
#include "client/hardware/Hardwareclass.h"
#include "client/hardware/HwConnectors.h"
#include "client/state/ClientGlobals.h"
#include "common/hardware/HardwareMembers.h"

namespace {

int Index(const char* name) { return Hardware::IndexOfName(QString::fromLatin1(name)); }

Hardwareclass Object(const QByteArray& rows)
{
    QList<HwCommandTable::Row> entries;
    QString error;
    EXPECT_TRUE(HwCommandTable::ReadEntries(rows, &entries, &error)) << error.toStdString();
    HwCommandTable table;
    table.SetRows(entries);
    return Hardwareclass(table);
}

class HardwareclassPaths : public ::testing::Test {
protected:
    HwReply Call(const char* member, const HwValue& argument = {})
    {
        return object.Call(panel, Index(member), argument);
    }

    Hardwareclass object = Object(
        "ap_master,13\nMCP_ATHR,21\nMCP_BANK_LIMIT_SET,79\nCom1_Set,100\n"
        "EFIS_Mins,2059\nEFIS_NavL_Increase,2071\nEFIS_ND_Range_5,2000\n"
        "EFIS_Range_TFC,2092\nMCP_N1_Switch_Derease,31\nMCP_N1_INCREASE,32\n"
        "\"CDU_INIT/REF\",2114\nPANEL_1_Select,-31000\n");
    FakePanelCommands panel;
};

}  // namespace

TEST_F(HardwareclassPaths, EachKindTakesItsPathWithTheTableCode)
{
    EXPECT_EQ(Call("AP_MASTER").status, HwStatus::Ok);
    Call("MCP_ATHR", int16_t(1));
    Call("MCP_BANK_LIMIT_SET", int16_t(25));
    Call("Com1_Set", 1850.0f);  // the radio's digits: 118.50 MHz
    Call("EFIS_Mins");
    Call("EFIS_NavL_Increase");
    Call("EFIS_ND_Range_5");        // 2000: local code 0, which the panel ignores
    Call("EFIS_Range_TFC", 99.0f);  // the value is not used
    Call("CDU_INITREF");
    Call("AP_HDG_HOLD");  // not in the table: code 0
    Call("MCP_STOPPED");
    EXPECT_EQ(panel.calls,
              (QStringList{"P 13", "T 21 1", "A 79 25", "A 100 118.5", "L 59", "L 71", "L 0", "L 92", "L 114", "P 0"}));
}

TEST_F(HardwareclassPaths, MisspeltAndBlankEndedNamesFindTheirRows)
{
    Call("MCP_N1_Switch_Decrease");
    Call("MCP_N1_Increase");
    EXPECT_EQ(panel.calls, (QStringList{"P 31", "P 32"}));
    Hardwareclass proper = Object("MCP_N1_Switch_Decrease,33\n");
    proper.Call(panel, Index("MCP_N1_Switch_Decrease"), {});
    EXPECT_EQ(panel.calls.last(), "P 33");
}

TEST_F(HardwareclassPaths, WrongArgumentsOverflowAndPanelFailuresAreReported)
{
    EXPECT_EQ(Call("MCP_ATHR", 1.0f).status, HwStatus::Refused);
    EXPECT_EQ(Call("AP_MASTER", int16_t(1)).status, HwStatus::Refused);
    EXPECT_EQ(Call("Com1_Set").status, HwStatus::Refused);
    EXPECT_EQ(Call("Get_ParamSet1", int16_t(1)).status, HwStatus::Refused);
    EXPECT_EQ(Call("PANEL_1_Select").status, HwStatus::Overflow);  // -31000 - 2000
    EXPECT_TRUE(panel.calls.isEmpty());
    EXPECT_EQ(object.Call(panel, 383, {}).status, HwStatus::UnknownMember);
    panel.failing = true;
    const HwReply failed = Call("AP_MASTER");
    EXPECT_EQ(failed.status, HwStatus::PanelError);
    EXPECT_EQ(failed.result, HwValue(QStringLiteral("panel failed")));
}

TEST_F(HardwareclassPaths, ReadBacksAskThePanelByTheirOwnNameAndConvert)
{
    struct Case {
        const char* member;
        float panelValue;
        HwStatus status;
        HwValue result;
    };
    const Case cases[] = {
        {"Get_ParamSet2", 19, HwStatus::Ok, int16_t(19)},
        {"Get_MCP_HEADING", 2.5f, HwStatus::Ok, int16_t(2)},
        {"Get_MCP_HEADING", 3.5f, HwStatus::Ok, int16_t(4)},
        {"Get_MCP_HEADING", -2.5f, HwStatus::Ok, int16_t(-2)},
        {"Get_MCP_HEADING", 32767.4f, HwStatus::Ok, int16_t(32767)},
        {"Get_MCP_HEADING", 32768, HwStatus::Overflow, {}},
        {"Get_MCP_ALT", 35000, HwStatus::Ok, int32_t(35000)},
        {"Get_MCP_ALT", 3e9f, HwStatus::Overflow, {}},
        {"Get_MCP_MACH", 0.78f, HwStatus::Ok, 0.78f},
        {"Get_MCP_COM", 3, HwStatus::Ok, QStringLiteral("3")},
        {"Get_MCP_BACKLIGHT", 0, HwStatus::Ok, QStringLiteral("0")},
        {"Get_MCP_COM", 118.5f, HwStatus::Ok, QStringLiteral("118.5")},
    };
    for (const Case& c : cases) {
        panel.params[c.member] = c.panelValue;
        const HwReply reply = Call(c.member);
        EXPECT_EQ(reply.status, c.status) << c.member << " " << c.panelValue;
        if (c.status == HwStatus::Ok) {
            EXPECT_EQ(reply.result, c.result) << c.member << " " << c.panelValue;
        }
    }
    RegionalGuard comma(u',', u'.');
    EXPECT_EQ(Call("Get_MCP_COM").result, HwValue(QStringLiteral("118,5")));
    EXPECT_TRUE(panel.calls.isEmpty());
}

TEST(HwConnectors, OneTableLoadPerSharedObjectAndAFreshOneAfterTheLast)
{
    TempFolder folder;
    folder.Write("butsort.txt", "heading,0\nAP_MASTER,13\n");
    folder.Write("localsort.txt", "");
    folder.Write("anasort.txt", "");
    HwConnectors connectors(folder.Path());
    QString error;
    auto first = connectors.Create(&error);
    folder.Write("butsort.txt", "heading,0\nAP_MASTER,14\n");
    auto second = connectors.Create(&error);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(connectors.Count(), 2);
    connectors.Release();
    EXPECT_EQ(connectors.Shared(), first);
    connectors.Release();
    EXPECT_EQ(connectors.Count(), 0);
    EXPECT_EQ(connectors.Shared(), nullptr);
    EXPECT_EQ(first->Table().Lookup("AP_MASTER"), 13);  // the driver's old object lives on
    auto third = connectors.Create(&error);
    EXPECT_EQ(third->Table().Lookup("AP_MASTER"), 14);

    QFile::remove(folder.File("anasort.txt"));
    connectors.Release();
    EXPECT_EQ(connectors.Create(&error), nullptr);
    EXPECT_EQ(error, folder.File("anasort.txt") + " not found");
    EXPECT_EQ(connectors.Count(), 0);
}

TEST(HardwareService, RefusalsAndUnknownMembersAreLoggedOnceAndTheIdlePanelKnowsThePort)
{
    TempFolder folder;
    QStringList log;
    FakePanelCommands* panel = nullptr;
    HardwareService service(
        folder.Path(), [&] { return panel; }, [&](const QString& l) { log.append(l); });
    QString refusal;
    EXPECT_FALSE(service.Open(1, &refusal));
    EXPECT_EQ(log, QStringList{folder.File("butsort.txt") + " not found"});

    folder.Write("butsort.txt", "heading,0\nMCP_APDISCON,130\n");
    folder.Write("localsort.txt", "");
    folder.Write("anasort.txt", "");
    log.clear();
    ASSERT_TRUE(service.Open(2, &refusal));
    EXPECT_EQ(service.Connectors().Count(), 1);
    EXPECT_EQ(service.Call(2, {0x12345678, {}}).status, HwStatus::UnknownMember);
    EXPECT_EQ(service.Call(2, {Hardware::DispatchIdOfName("MCP_APDISCON"), 1.0f}).status, HwStatus::Refused);
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], "Hardware driver 2: unknown member 0x12345678");
    EXPECT_EQ(log[1], "Hardware driver 2: refused: wrong argument type for MCP_APDISCON");

    Globals().McpComPort = 4;
    EXPECT_EQ(service.Call(2, {Hardware::DispatchIdOfName("Get_MCP_COM"), {}}).result, HwValue(QStringLiteral("4")));
    FakePanelCommands real;
    panel = &real;
    EXPECT_EQ(service.Call(2, {Hardware::DispatchIdOfName("MCP_APDISCON"), {}}).status, HwStatus::Ok);
    EXPECT_EQ(real.calls, QStringList{"P 130"});
    // The MCP driver's word that its unit is gone reaches the log, once per word.
    log.clear();
    EXPECT_EQ(service.Call(2, {Hardware::DispatchIdOfName("MCP_STOPPED"), {}}).status, HwStatus::Ok);
    EXPECT_EQ(log, QStringList{"Hardware driver 2: its MCP unit is gone; the driver waits for it to come back"});
    EXPECT_EQ(real.calls, QStringList{"P 130"});
    service.Close(2);
    service.Close(2);
    EXPECT_EQ(service.Connectors().Count(), 0);
    Globals().McpComPort = 0;
}

TEST(HardwareTables, TheAnalogTableNamesEveryAnalogMember)
{
    QList<HwCommandTable::Row> rows;
    QString error;
    QFile file(DataPath("Vantrel/txt/anasort.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(HwCommandTable::ReadEntries(file.readAll(), &rows, &error)) << error.toStdString();
    HwCommandTable table;
    table.SetRows(rows);
    int analog = 0;
    for (const Hardware::Member& m : Hardware::Members()) {
        if (m.kind != Hardware::MemberKind::Analog)
            continue;
        ++analog;
        EXPECT_TRUE(table.Contains(QString::fromLatin1(m.commandName))) << m.name;
    }
    // Beside the members, the table holds the flight-control axes that the
    // joysticks' set-up offers (the sample stick's axes), and nothing else.
    QStringList others;
    for (const HwCommandTable::Row& row : rows) {
        bool member = false;
        for (const Hardware::Member& m : Hardware::Members())
            member = member || (m.kind == Hardware::MemberKind::Analog &&
                                row.name == QString::fromLatin1(m.commandName).toUpper());
        if (!member)
            others << row.name + "=" + QString::number(row.code);
    }
    EXPECT_EQ(others, QStringList({"AILERON=13", "ELEVATOR=14", "RUDDER=16", "THROTTLES=49"}));
    EXPECT_EQ(rows.size(), analog + others.size());
}

TEST(HardwareTables, EveryCommandMemberOfTheInstalledTablesResolves)
{
    if (!QFile::exists(DataPath("Vantrel/txt/butsort.txt")))
        GTEST_SKIP() << "the button and local tables are not installed in this tree";
    HwCommandTable table;
    QString error;
    ASSERT_TRUE(table.Load(DataPath("Vantrel/txt"), &error)) << error.toStdString();
    const Hardwareclass object(table);
    // The server's analog code for the value each analog member carries (the
    // radios' in MHz, kHz or the transponder code as the driver sends them);
    // 0 where the server has no code for it: no code sets a whole COM or ADF
    // frequency or a NAV standby frequency in one item.
    const std::map<QString, int> serverCodes = {
        {"Adf_Freq_Set", 0},
        {"Adf2_Freq_Set", 0},
        {"Com1_Set", 0},
        {"Com2_Set", 0},
        {"MCP_BANK_LIMIT_SET", 79},
        {"MCP_COURSE1_SET", 80},
        {"MCP_COURSE2_SET", 60},
        {"MCP_ALT_SET", 81},
        {"MCP_HEADING_SET", 82},
        {"MCP_MACH_SET", 83},
        {"MCP_SPD_SET", 84},
        {"MCP_VSPEED_SET", 85},
        {"MCP_N1_Target_set", 96},
        {"MCP_TURN_RATE_SET", 78},
        {"MCP_Turn_Range_Vor_set", 95},
        {"MCP_Turn_Range_wpt_set", 0},
        {"MCP_Bank_Limit_Low_Alt", 0},
        {"MCP_Bank_Limit_High_Alt", 0},
        {"MCP_Control_Factor", 0},
        {"NAV1_SET", 74},
        {"NAV1_SB_SET", 0},
        {"NAV2_SET", 76},
        {"NAV2_SB_SET", 0},
        {"XPNDR_SET", 97},
        {"EFIS_BARO_SET", 5},
        {"EFIS_MINS_SET", 89},
    };
    int analog = 0;
    for (int i = 0; i < Hardware::kCommandCount; ++i) {
        const Hardware::Member& m = Hardware::Members()[static_cast<size_t>(i)];
        if (m.kind == Hardware::MemberKind::Local) {
            EXPECT_GT(object.CodeOf(i), 2000) << m.name;
        } else if (m.kind == Hardware::MemberKind::Button || m.kind == Hardware::MemberKind::Switch) {
            EXPECT_TRUE(table.Contains(QString::fromLatin1(m.commandName)) ||
                        table.Contains(QString::fromLatin1(m.name)))
                << m.name;
        } else if (m.kind == Hardware::MemberKind::Analog) {
            ++analog;
            const auto expected = serverCodes.find(QString::fromLatin1(m.name));
            ASSERT_NE(expected, serverCodes.end()) << m.name;
            EXPECT_EQ(object.CodeOf(i), expected->second) << m.name;
        }
    }
    EXPECT_EQ(analog, static_cast<int>(serverCodes.size()));
    // The unit's A/T arm switch arms the server's own autothrottle, as the
    // unit's other keys drive the own autopilot; 16 is the simulator's.
    EXPECT_EQ(object.CodeOf(Index("MCP_ATHR")), 68);

    // A driver hands NAV and COM frequencies as the radio's digits; the
    // server takes MHz.
    FakePanelCommands panel;
    ASSERT_EQ(object.Call(panel, Index("NAV1_SET"), 1080.0f).status, HwStatus::Ok);
    ASSERT_EQ(object.Call(panel, Index("NAV2_SET"), 1795.0f).status, HwStatus::Ok);
    ASSERT_EQ(object.Call(panel, Index("XPNDR_SET"), 7700.0f).status, HwStatus::Ok);
    EXPECT_EQ(panel.calls, (QStringList{"A 74 110.8", "A 76 117.95", "A 97 7700"}));
}
