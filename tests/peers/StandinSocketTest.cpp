#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include "LocalSocketAddress.h"
#include "TestSupport.h"
#include "common/paths/RuntimePaths.h"
#include "peers/standin/StandinSimulator.h"

namespace {

StandinSimulator::Options At(const QString& path)
{
    StandinSimulator::Options o;
    o.name = path;
    o.echo = false;
    return o;
}

// A socket file nobody listens on, as a killed run leaves it.
void LeaveStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const LocalSocketAddress address(path);
    ASSERT_TRUE(address.Fits()) << path.toStdString();
    ASSERT_EQ(::bind(fd, address.Get(), address.Size()), 0);
    ::close(fd);
}

TEST(StandinSocket, OnlyASocketIsEverReplacedAndTheOwnGoesAtTheEnd)
{
    TempFolder dir;
    dir.Write("notes.txt", "keep me");
    ASSERT_TRUE(QDir(dir.Path()).mkdir("folder"));
    for (const char* taken : {"notes.txt", "folder"}) {
        StandinSimulator simulator(At(dir.File(taken)));
        QString error;
        EXPECT_FALSE(simulator.Listen(&error)) << taken;
        EXPECT_TRUE(error.contains("not a socket")) << error.toStdString();
    }
    EXPECT_EQ(dir.Read("notes.txt"), "keep me");
    EXPECT_TRUE(QFileInfo(dir.File("folder")).isDir());

    // A stale socket of an earlier run is taken over; the stand-in's own
    // socket is gone when it ends.
    const QString socket = dir.File("sim.sock");
    LeaveStaleSocket(socket);
    {
        StandinSimulator simulator(At(socket));
        QString error;
        ASSERT_TRUE(simulator.Listen(&error)) << error.toStdString();
        QLocalSocket probe;
        probe.connectToServer(socket);
        EXPECT_TRUE(probe.waitForConnected(1000));

        // A second stand-in at the same place leaves the first one alone.
        StandinSimulator second(At(socket));
        EXPECT_FALSE(second.Listen(&error));
        EXPECT_TRUE(error.contains("another simulator answers")) << error.toStdString();
    }
    EXPECT_FALSE(QFileInfo(socket).exists() || QFileInfo(socket).isSymLink());
}

TEST(StandinSocket, DefaultNameIsInTheUsersRuntimeFolder)
{
    const QString socket = RuntimePaths::SimulatorLinkSocket();
    ASSERT_FALSE(socket.isEmpty());
    EXPECT_EQ(StandinSimulator::Options().name, socket);
    EXPECT_TRUE(socket.endsWith("/kordex-sim"));
    EXPECT_NE(QFileInfo(socket).path(), QDir::tempPath());
    const QFileInfo folder(QFileInfo(socket).path());
    EXPECT_TRUE(folder.isDir());
    EXPECT_EQ(folder.ownerId(), ::getuid());
    EXPECT_EQ(folder.permissions() &
                  (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup | QFileDevice::WriteGroup),
              QFileDevice::Permissions());
}

}  // namespace
