#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cerrno>
#include "TestSupport.h"
#include "peers/mcpunit/PtyPair.h"
#include "platform/serial/QtSerialPort.h"

TEST(SerialDevicePath, PortNumberOrTheConfiguredDevice)
{
    EXPECT_EQ(SerialDevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(SerialDevicePath(3), "/dev/ttyS2");
    EXPECT_EQ(SerialDevicePath(3, " /dev/ttyUSB0 "), "/dev/ttyUSB0");
}

TEST(QtSerialPort, APseudoTerminalOpensAt38400AndPassesNulBothWays)
{
    PtyPair pty;
    QString error;
    ASSERT_TRUE(pty.Open(&error)) << error.toStdString();
    QtSerialPort port;
    ASSERT_TRUE(port.Open(pty.SlavePath(), &error)) << error.toStdString();
    ASSERT_TRUE(port.Write(QByteArray("Q001\0", 5), &error));
    QByteArray fromDriver;
    QElapsedTimer clock;
    clock.start();
    char buffer[64];
    while (fromDriver.size() < 5 && clock.elapsed() < 3000) {
        const ssize_t n = ::read(pty.Master(), buffer, sizeof buffer);
        if (n > 0)
            fromDriver.append(buffer, n);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(fromDriver, QByteArray("Q001\0", 5));

    ASSERT_EQ(::write(pty.Master(), "K019\0K0", 7), 7);
    QByteArray toDriver;
    while (toDriver.size() < 7 && clock.elapsed() < 6000) {
        toDriver += port.ReadAll();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(toDriver, QByteArray("K019\0K0", 7));
    EXPECT_TRUE(port.Failure().isEmpty());

    QtSerialPort second;
    EXPECT_FALSE(second.Open(pty.SlavePath(), &error));
    port.Close();
    EXPECT_TRUE(second.Open(pty.SlavePath(), &error)) << error.toStdString();
}

TEST(QtSerialPort, AMissingDeviceNamesItsPath)
{
    QtSerialPort port;
    QString error;
    EXPECT_FALSE(port.Open("/dev/no-such-mcp", &error));
    EXPECT_TRUE(error.startsWith("/dev/no-such-mcp: no such device")) << error.toStdString();
    EXPECT_FALSE(port.Write("x", &error));
}

TEST(SerialOpenReason, TheSystemsReasonInTheUsersWords)
{
    const struct {
        int error;
        const char* starts;
        const char* names;
    } cases[] = {
        {ENOENT, "no such device", "MCP_Device"},      {ENODEV, "no such device", "USB adapter"},
        {EACCES, "permission denied", "dialout"},      {EPERM, "permission denied", "usermod -aG dialout"},
        {EBUSY, "the layer's own", "the layer's own"}, {0, "the layer's own", "the layer's own"},
    };
    for (const auto& c : cases) {
        const QString reason = SerialOpenReason(c.error, QStringLiteral("the layer's own"));
        EXPECT_TRUE(reason.startsWith(c.starts)) << c.error << " " << reason.toStdString();
        EXPECT_TRUE(reason.contains(c.names)) << c.error << " " << reason.toStdString();
    }
}
