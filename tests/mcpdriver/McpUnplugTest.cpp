// The MCP unit unplugged and plugged back, on a real serial line: a
// pseudo-terminal whose unit side is closed and then made anew behind the
// same device path, as a USB adapter comes back under its fixed name.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <memory>
#include "McpTestLink.h"
#include "TestSupport.h"
#include "mcpdriver/McpDriver.h"
#include "peers/mcpunit/PtyPair.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/serial/QtSerialPort.h"

namespace {

// What the unit side received, message by message, while events run.
QList<QByteArray> UnitReads(int master, const std::function<bool(const QList<QByteArray>&)>& enough, int ms)
{
    QList<QByteArray> messages;
    QByteArray pending;
    WaitFor(
        [&] {
            pollfd p{master, POLLIN, 0};
            while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
                char buffer[256];
                const ssize_t n = ::read(master, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                pending.append(buffer, n);
            }
            for (qsizetype nul; (nul = pending.indexOf('\0')) >= 0;) {
                messages.append(pending.left(nul));
                pending.remove(0, nul + 1);
            }
            return enough(messages);
        },
        ms);
    return messages;
}

}  // namespace

TEST(McpUnplug, AUnitPulledAndPluggedBackOnTheSamePathIsServedAgain)
{
    auto scripted = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* dialogs = scripted.get();
    std::unique_ptr<IDialogs> previous = SetDialogs(std::move(scripted));

    TempFolder folder;
    const QString device = folder.File("mcp");
    auto unit = std::make_unique<PtyPair>();
    QString error;
    ASSERT_TRUE(unit->Open(&error)) << error.toStdString();
    ASSERT_TRUE(QFile::link(unit->SlavePath(), device));

    McpTestLink link;
    link.Answer("Get_MCP_COM", QStringLiteral("3"));
    link.Answer("Get_ParamSet1", int16_t(2));  // lamp 130 lit
    link.Answer("Get_ParamSet2", int16_t(0));
    link.Answer("Get_ParamSet3", int16_t(8));  // Mach in the speed window
    link.Answer("Get_MCP_MACH", 0.78f);
    QtSerialPort port;
    McpDriver driver(port, link, device);
    QStringList log;
    int ended = -1;
    driver.onLog = [&](const QString& line) { log.append(line); };
    driver.onEnd = [&](int code) { ended = code; };
    ASSERT_TRUE(driver.Start());
    const auto has = [](const QByteArray& m) { return [m](const QList<QByteArray>& got) { return got.contains(m); }; };
    EXPECT_TRUE(UnitReads(unit->Master(), has("V02.78"), 10000).contains("Q001"));

    // Pulled: the unit's side goes away, and its device name with it. A name
    // left behind would lead to the next pseudo-terminal made under it,
    // which may be another program's unit.
    unit.reset();
    ASSERT_TRUE(QFile::remove(device));
    ASSERT_TRUE(WaitFor([&] { return driver.UnitGone(); }, 10000));
    EXPECT_TRUE(driver.Running());
    EXPECT_EQ(ended, -1);
    EXPECT_TRUE(dialogs->messages.empty());
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("the MCP unit on " + device + " is gone")) << log[0].toStdString();
    EXPECT_EQ(link.Commands().count("MCP_STOPPED"), 1);

    // Plugged back on the same path: switched on, lamps and window again.
    unit = std::make_unique<PtyPair>();
    ASSERT_TRUE(unit->Open(&error)) << error.toStdString();
    ASSERT_TRUE(QFile::link(unit->SlavePath(), device));
    const QList<QByteArray> again = UnitReads(
        unit->Master(), [](const QList<QByteArray>& got) { return got.contains("V02.78") && got.contains("L0130"); },
        10000);
    ASSERT_FALSE(again.isEmpty());
    EXPECT_EQ(again[0], "Q001");
    EXPECT_TRUE(again.contains("L0130"));
    EXPECT_TRUE(again.contains("V02.78"));
    EXPECT_FALSE(driver.UnitGone());
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[1], "the MCP unit on " + device + " is back");

    // A key of the unit reaches the client again.
    ASSERT_EQ(::write(unit->Master(), "K030\0", 5), 5);
    EXPECT_TRUE(WaitFor([&] { return link.Commands().contains("MCP_ALTHLD"); }, 10000));
    driver.Close();
    EXPECT_EQ(ended, -1);
    SetDialogs(std::move(previous));
}
