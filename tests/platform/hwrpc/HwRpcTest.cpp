#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <thread>
#include "LocalSocketAddress.h"
#include "TestSupport.h"
#include "platform/hwrpc/HwFrames.h"
#include "platform/hwrpc/HwRpcClient.h"
#include "platform/hwrpc/HwRpcServer.h"
#include "platform/hwrpc/HwSocketPath.h"
#include "platform/hwrpc/IHwService.h"

namespace {

// Answers each call with the member number as a 32-bit value; member 0
// stands for a member the service does not know.
class EchoService : public IHwService {
public:
    bool Open(uint64_t connection, QString* refusal) override
    {
        QThread::msleep(static_cast<unsigned long>(busyMs));
        if (!refuse.isEmpty()) {
            *refusal = refuse;
            return false;
        }
        open.insert(connection);
        return true;
    }
    HwReply Call(uint64_t, const HwRequest& request) override
    {
        QThread::msleep(static_cast<unsigned long>(busyMs));
        ++calls;
        if (request.member == 0)
            return {HwStatus::UnknownMember, {}};
        return {HwStatus::Ok, static_cast<int32_t>(request.member)};
    }
    void Close(uint64_t connection) override { open.remove(connection); }

    QString refuse;
    QSet<uint64_t> open;
    int calls = 0;
    int busyMs = 0;  // the window thread busy before it answers (a panel being built)
};

// The server runs on this thread's event loop; the synchronous client runs
// on a second thread, as a driver would in its own process.
template <typename F>
void OnClientThread(F&& f)
{
    bool done = false;
    std::thread t([&] {
        f();
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    t.join();
}

void Pump(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class HwRpc : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(server.Listen(Socket(), &error)) << error.toStdString();
    }
    QString Socket() const { return folder.File("run/hardware"); }

    TempFolder folder;
    EchoService service;
    QStringList log;
    HwRpcServer server{service, [this](const QString& line) { log.append(line); }};
};

}  // namespace

TEST_F(HwRpc, ACallGoesThereAndBackAndTheConnectionIsOneConnector)
{
    OnClientThread([&] {
        HwRpcClient client;
        QString error;
        ASSERT_TRUE(client.Connect(Socket(), &error)) << error.toStdString();
        HwReply reply;
        ASSERT_TRUE(client.Call({0x68030034, {}}, &reply, &error)) << error.toStdString();
        EXPECT_EQ(reply.status, HwStatus::Ok);
        EXPECT_EQ(reply.result, HwValue(int32_t(0x68030034)));
        ASSERT_TRUE(client.Call({0, {}}, &reply, &error));
        EXPECT_EQ(reply.status, HwStatus::UnknownMember);
    });
    Pump(100);
    EXPECT_EQ(service.calls, 2);
    EXPECT_TRUE(service.open.isEmpty());
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.File("run")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(HwRpc, ARefusedConnectorTellsTheDriverWhy)
{
    service.refuse = "/x/txt/butsort.txt not found";
    OnClientThread([&] {
        HwRpcClient client;
        QString error;
        EXPECT_FALSE(client.Connect(Socket(), &error));
        EXPECT_EQ(error, "/x/txt/butsort.txt not found");
    });
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(HwRpc, APeerOfAnotherUserIsRefusedWithOneLogLine)
{
    server.SetAllowedUser(::getuid() + 1);
    OnClientThread([&] {
        HwRpcClient client(500);
        QString error;
        EXPECT_FALSE(client.Connect(Socket(), &error));
    });
    Pump(50);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("a program of user %1 refused").arg(::getuid())))
        << log[0].toStdString();
    EXPECT_TRUE(service.open.isEmpty());
}

TEST_F(HwRpc, BadFramesAreRefusedAndTheServerServesOn)
{
    // Raw sockets on this thread: the server answers between the waits.
    auto connectRaw = [&](QLocalSocket& s) {
        s.connectToServer(Socket());
        ASSERT_TRUE(s.waitForConnected(2000));
        Pump(50);
        s.readAll();  // the greeting
    };
    {
        QLocalSocket s;
        connectRaw(s);
        QByteArray garbled(
            "\x03\x00"
            "Cxx",
            5);
        s.write(garbled);
        s.flush();
        Pump(100);
        HwReply reply;
        QString error;
        const QByteArray answer = s.readAll();
        ASSERT_TRUE(HwFrames::DecodeReply(answer.mid(2), &reply, &error)) << error.toStdString();
        EXPECT_EQ(reply.status, HwStatus::Refused);
        EXPECT_EQ(reply.result, HwValue(QStringLiteral("member identifier cut short")));
    }
    {
        QLocalSocket s;
        connectRaw(s);
        s.write(QByteArray("\xff\xff", 2));
        s.flush();
        Pump(100);
        EXPECT_NE(s.state(), QLocalSocket::ConnectedState);
    }
    {
        QLocalSocket s;
        connectRaw(s);
        s.write(HwFrames::EncodeRequest({5, {}}).left(4));
        s.flush();
        Pump(50);
        s.abort();
        Pump(100);
    }
    ASSERT_EQ(log.size(), 3) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].endsWith("request refused: member identifier cut short"));
    EXPECT_TRUE(log[1].endsWith("frame of 65535 bytes refused"));
    EXPECT_TRUE(log[2].endsWith("connection ended inside a frame"));
    EXPECT_TRUE(service.open.isEmpty());
    OnClientThread([&] {
        HwRpcClient client;
        QString error;
        HwReply reply;
        ASSERT_TRUE(client.Connect(Socket(), &error));
        EXPECT_TRUE(client.Call({7, {}}, &reply, &error));
    });
}

TEST_F(HwRpc, AClientThatDoesNotAnswerTimesOut)
{
    server.Stop();
    QLocalServer silent;
    QLocalServer::removeServer(Socket());
    ASSERT_TRUE(silent.listen(Socket()));
    OnClientThread([&] {
        HwRpcClient client(300);
        QString error;
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(client.Connect(Socket(), &error));
        EXPECT_EQ(error, "no reply from the client");
        EXPECT_LT(clock.elapsed(), 3000);
    });
}

// The client answers on its window thread, which builds a whole panel when
// the server's set-up arrives: on a loaded PC that takes many seconds (a
// minute with every core busy), and a driver that gave up then would end
// with its error box.
TEST_F(HwRpc, AWindowBusyForSecondsIsWaitedFor)
{
    service.busyMs = 12000;
    OnClientThread([&] {
        HwRpcClient client;
        QString error;
        HwReply reply;
        ASSERT_TRUE(client.Connect(Socket(), &error)) << error.toStdString();
        EXPECT_TRUE(client.Call({7, {}}, &reply, &error)) << error.toStdString();
        EXPECT_EQ(std::get<int32_t>(reply.result), 7);
    });
}

TEST(HwSocketPath, AFolderOfOthersOrALinkIsNotUsed)
{
    TempFolder folder;
    QString error;
    const QString open = folder.File("open");
    ASSERT_TRUE(QDir().mkpath(open));
    ::chmod(QFile::encodeName(open).constData(), 0777);
    EXPECT_TRUE(HwSocketPath::PrepareFolder(open, &error));
    struct stat st {};
    ::stat(QFile::encodeName(open).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_TRUE(QFile::link(open, folder.File("link")));
    EXPECT_FALSE(HwSocketPath::PrepareFolder(folder.File("link"), &error));
    EXPECT_EQ(error, folder.File("link") + ": not a folder");
    qputenv("KX_HW_DIR", folder.File("hw").toLocal8Bit());
    EXPECT_EQ(HwSocketPath::SocketPath(), folder.File("hw") + "/hardware");
    qunsetenv("KX_HW_DIR");
}

TEST(HwRpcClient, NoClientRunningIsSaidPlainly)
{
    TempFolder folder;
    HwRpcClient client(300);
    QString error;
    EXPECT_FALSE(client.Connect(folder.File("hardware"), &error));
    EXPECT_EQ(error, folder.File("hardware") + ": no client serves hardware drivers here (is Vantrel running?)");
    HwReply reply;
    EXPECT_FALSE(client.Call({1, {}}, &reply, &error));
    EXPECT_EQ(error, "not connected to the client");
}

// A second client of the same user used to take the socket over silently,
// so the drivers reached only the second one.
TEST_F(HwRpc, ASocketALiveClientAnswersOnIsNotTakenOver)
{
    EchoService second;
    HwRpcServer other(second, [](const QString&) {});
    QString error;
    EXPECT_FALSE(other.Listen(Socket(), &error));
    EXPECT_EQ(error, Socket() + ": another Vantrel of this user serves the hardware drivers there; this one does not");
    EXPECT_FALSE(other.Listening());
    // The drivers still reach the first.
    OnClientThread([&] {
        HwRpcClient client;
        QString e;
        ASSERT_TRUE(client.Connect(Socket(), &e)) << e.toStdString();
        HwReply reply;
        ASSERT_TRUE(client.Call({7, {}}, &reply, &e)) << e.toStdString();
    });
    Pump(50);
    EXPECT_EQ(service.calls, 1);
    EXPECT_EQ(second.calls, 0);

    // Once the first has ended, its socket left behind is taken.
    server.Stop();
    ASSERT_TRUE(other.Listen(Socket(), &error)) << error.toStdString();
}

TEST(HwSocketPath, TheFallbackFolderIsMadeForThisUserAloneAndAnotherUsersIsRefused)
{
    TempFolder folder;
    QString error;
    const QString fresh = folder.File("vantrel-1000");
    ASSERT_TRUE(HwSocketPath::PrepareFolder(fresh, &error)) << error.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fresh).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());

    // Made first by another user: refused, and said plainly.
    if (::getuid() != 0)
        GTEST_SKIP() << "handing a folder to another user needs the superuser";
    const QString taken = folder.File("taken");
    ASSERT_TRUE(QDir().mkpath(taken));
    ASSERT_EQ(::chown(QFile::encodeName(taken).constData(), 65534, 65534), 0);
    ::chmod(QFile::encodeName(taken).constData(), 0700);
    EXPECT_FALSE(HwSocketPath::PrepareFolder(taken, &error));
    EXPECT_EQ(error, taken +
                         ": belongs to another user, so the hardware interface stays off "
                         "(remove the folder or set XDG_RUNTIME_DIR)");
    qputenv("KX_HW_DIR", QByteArray());
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(HwSocketPath::Folder(), QStringLiteral("/tmp/vantrel-%1").arg(::getuid()));
    if (!runtime.isEmpty())
        qputenv("XDG_RUNTIME_DIR", runtime);
    qunsetenv("KX_HW_DIR");
}

// A socket another user serves (made first in a shared folder) never gets
// the driver's calls, which would tell the driver which port to open.
TEST(HwRpcClient, ASocketServedByAnotherUserIsNotUsed)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "serving as another user needs the superuser";
    TempFolder folder;
    ::chmod(QFile::encodeName(folder.Path()).constData(), 0777);
    const QString path = folder.File("hardware");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another user's server: listens, accepts one caller, says nothing.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const LocalSocketAddress address(path);
        if (!address.Fits() || ::bind(fd, address.Get(), address.Size()) != 0 || ::listen(fd, 1) != 0)
            ::_exit(3);
        (void)::write(ready[1], "r", 1);
        const int peer = ::accept(fd, nullptr, nullptr);
        char byte;
        (void)::read(peer, &byte, 1);
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    HwRpcClient client(2000);
    QString error;
    EXPECT_FALSE(client.Connect(path, &error));
    EXPECT_EQ(error, path + ": served by a program of another user, not used");
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}
