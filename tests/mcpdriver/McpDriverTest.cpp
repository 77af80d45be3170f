#include <gtest/gtest.h>
#include "McpTestLink.h"
#include "TestSupport.h"
#include "mcpdriver/McpDriver.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/serial/FakeSerialPort.h"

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
        {QStringLiteral("3"), true,
         "No com port 3. Is your MCP plugged in? \r\nIs port value in Vantrel.ini right?\r\n/dev/ttyS2: no such port"},
        {QStringLiteral("x"), false, "No com port 1. Is your MCP plugged in? \r\nIs port value in Vantrel.ini right?"},
        {QStringLiteral("70000"), false,
         "No com port 1. Is your MCP plugged in? \r\nIs port value in Vantrel.ini right?"},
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

TEST_F(McpDriverRun, TheClientGoneEndsTheDriverAfterOneBoxWithTheErrorNumber)
{
    ASSERT_TRUE(driver.Start());
    link.down = true;
    driver.LampTick();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(driver.Running());
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "Error 440: Get_ParamSet1: link down");
    EXPECT_EQ(dialogs->messages[0].title, "Pelorin");
}

// With the unit away nothing asked the client, so a driver whose client had
// gone waited on and opened whatever came next under the unit's device name.
TEST_F(McpDriverRun, TheClientGoneWhileTheUnitIsAwayEndsTheDriverBeforeThePortIsTriedAgain)
{
    ASSERT_TRUE(driver.Start());
    port.failure = "Resource error";
    driver.InputPass();
    ASSERT_TRUE(driver.UnitGone());
    port.failure.clear();
    port.written.clear();
    port.openedDevice.clear();

    link.down = true;
    driver.TryReopen();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(driver.Running());
    EXPECT_TRUE(port.openedDevice.isEmpty()) << "the port was opened for a client that is gone";
    EXPECT_TRUE(port.written.isEmpty());
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "Error 440: Get_MCP_COM: link down");
    driver.TryReopen();
    EXPECT_EQ(dialogs->messages.size(), 1u);
}

// The unit pulled used to end the driver; it now waits for the unit on the
// same device, tells the loss once, and serves the unit again when it is back.
TEST_F(McpDriverRun, AUnitPulledIsToldOnceAndServedAgainWhenItIsBack)
{
    QStringList log;
    driver.onLog = [&](const QString& line) { log.append(line); };
    link.Answer("Get_ParamSet1", int16_t(2));
    link.Answer("Get_ParamSet2", int16_t(0));
    link.Answer("Get_ParamSet3", int16_t(0));
    link.Answer("Get_MCP_SPEED", int32_t(250));
    ASSERT_TRUE(driver.Start());
    driver.LampTick();
    ASSERT_EQ(ended, -1);
    port.written.clear();

    port.failure = "Resource error";
    driver.InputPass();
    driver.InputPass();
    driver.LampTick();
    EXPECT_TRUE(driver.Running());
    EXPECT_TRUE(driver.UnitGone());
    EXPECT_EQ(ended, -1);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(link.Commands().count("MCP_STOPPED"), 1);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], "the MCP unit on /dev/ttyS2 is gone (Resource error); waiting for it to come back");
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(port.written.isEmpty());

    // Still gone: nothing changes. Back: on, and the lamps sent afresh.
    port.refuseOpen = true;
    driver.TryReopen();
    EXPECT_TRUE(driver.UnitGone());
    port.refuseOpen = false;
    port.failure.clear();
    driver.TryReopen();
    EXPECT_FALSE(driver.UnitGone());
    EXPECT_EQ(port.openedDevice, "/dev/ttyS2");
    ASSERT_FALSE(port.written.isEmpty());
    EXPECT_EQ(port.written[0], QByteArray("Q001\0", 5));
    EXPECT_TRUE(port.written.contains(QByteArray("L0130\0", 6)));
    EXPECT_TRUE(port.written.contains(QByteArray("L1125\0", 6)));
    EXPECT_EQ(log.size(), 2);
    port.incoming = {QByteArray("K030\0", 5)};
    driver.InputPass();
    EXPECT_EQ(link.Commands().last(), "MCP_ALTHLD");
}
