#include "mcpdriver/McpDriver.h"
#include "McpTestLink.h"
#include "TestSupport.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/serial/FakeSerialPort.h"
#include <gtest/gtest.h>

namespace {

class McpDriverRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        previous = SetDialogs(std::move(scripted));
        link.Answer("Get_MCP_COM", QStringLiteral("3"));
        driver.onEnd = [this](int code) { ended = code; };
    }
    void TearDown() override { SetDialogs(std::move(previous)); }

    McpTestLink link;
    FakeSerialPort port;
    McpDriver driver{port, link, QString()};
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<IDialogs> previous;
    int ended = -1;
};

using L = QList<QByteArray>;

}  // namespace

TEST_F(McpDriverRun, OpensThePortOfTheClientsSettingAndSwitchesTheUnitOnAndOff)
{
    ASSERT_TRUE(driver.Start());
    EXPECT_EQ(port.openedDevice, "/dev/ttyS2");
    EXPECT_EQ(port.written, L{QByteArray("Q001\0", 5)});
    port.incoming = {QByteArray("K030\0K03", 8), QByteArray("1\0", 2)};
    driver.InputPass();
    driver.InputPass();
    EXPECT_EQ(link.Commands(), (QStringList{"MCP_ALTHLD", "MCP_VS"}));
    driver.Close();
    driver.Close();
    EXPECT_EQ(port.written.last(), QByteArray("K999\0", 5));
    EXPECT_EQ(port.written.size(), 2);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(ended, -1);
}

TEST_F(McpDriverRun, APortThatWillNotOpenShowsOneBoxAndNothingIsWritten)
{
    struct Case {
        HwValue setting;
        bool refuse;
        const char* box;
    };
    const Case cases[] = {
        {QStringLiteral("3"), true, "No com port 3. Is your MCP plugged in? \r\nIs port value in Vantrel.ini right?"},
        {QStringLiteral("x"), false, "No com port 1. Is your MCP plugged in? \r\nIs port value in Vantrel.ini right?"},
        {QStringLiteral("70000"), false, "No com port 1. Is your MCP plugged in? \r\nIs port value in Vantrel.ini right?"},
        {QStringLiteral("0"), false, "No com port 0. Is your MCP plugged in? \r\nIs port value in Vantrel.ini right?"},
    };
    for (const Case& c : cases) {
        FakeSerialPort p;
        p.refuseOpen = c.refuse;
        McpTestLink l;
        l.answers[Hardware::DispatchIdOfName("Get_MCP_COM")] = c.setting;
        McpDriver d(p, l, QString());
        dialogs->messages.clear();
        EXPECT_FALSE(d.Start());
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, QString::fromLatin1(c.box));
        EXPECT_EQ(dialogs->messages[0].title, "Pelorin");
        EXPECT_TRUE(p.written.isEmpty());
    }
}

TEST_F(McpDriverRun, AConfiguredDeviceAndGarbageOnTheLine)
{
    McpDriver configured(port, link, QStringLiteral("/dev/pts/9"));
    ASSERT_TRUE(configured.Start());
    EXPECT_EQ(port.openedDevice, "/dev/pts/9");
    port.incoming = {QByteArray("\x01\xff zz\0K9\0\0", 9)};
    configured.InputPass();
    EXPECT_TRUE(link.Commands().isEmpty());
    EXPECT_TRUE(configured.Running());
}

TEST_F(McpDriverRun, TheClientGoneOrTheUnitPulledEndsTheDriverAfterOneBox)
{
    ASSERT_TRUE(driver.Start());
    link.down = true;
    driver.LampTick();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(driver.Running());
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "Get_ParamSet1: link down");

    McpTestLink l2;
    l2.Answer("Get_MCP_COM", QStringLiteral("1"));
    FakeSerialPort p2;
    McpDriver d2(p2, l2, QString());
    int end2 = -1;
    d2.onEnd = [&](int code) { end2 = code; };
    ASSERT_TRUE(d2.Start());
    p2.failure = "Resource error";
    d2.InputPass();
    EXPECT_EQ(end2, 1);
}
