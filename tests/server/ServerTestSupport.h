#pragma once
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QHostAddress>
#include <QProcess>
#include <QUdpSocket>
#include <memory>
#include <utility>
#include <vector>
#include "PortClaim.h"
#include "TestSupport.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "common/simwire/LinkProtocol.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "server/cycle/CycleTicks.h"
#include "server/dispatch/Dispatch.h"
#include "server/guidance/ServerObjects.h"
#include "server/shell/modMain.h"
#include "server/simlink/FakeTransport.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/state/ClientLinks.h"
#include "server/state/ServerWindow.h"

// Client connections the tests set up by hand.
struct FakeClients : IClientLinks {
    struct Client {
        bool up;
        QString master;
    };
    std::vector<Client> clients;
    int* xterms = nullptr;
    int ClientCount() const override { return static_cast<int>(clients.size()); }
    bool IsUp(int i) const override { return clients.at(static_cast<size_t>(i)).up; }
    QString FmcName(int i) const override { return clients.at(static_cast<size_t>(i)).master; }
    void SendXterm() override { ++*xterms; }
};

// A first port for a server under test: a server answers on its first port
// and the 64 past it (its slots, then "no slot" answers), so the test programs
// that ctest starts side by side, one process after the other, each keep 65
// ports of their own, spread by process, free on every address named.
inline quint16 FreeServerPorts(std::initializer_list<QHostAddress> addresses)
{
    constexpr int kServerPorts = 65;
    constexpr int kFirst = 2000, kLast = 11999;
    const int spread = (kLast - kFirst + 1) / kServerPorts;
    int port = kFirst + static_cast<int>(QCoreApplication::applicationPid() % spread) * kServerPorts;
    for (int tried = 0; tried < spread; ++tried, port += kServerPorts) {
        if (port + kServerPorts > kLast)
            port = kFirst;
        bool free = true;
        for (int i = 0; i < kServerPorts && free; ++i)
            for (const QHostAddress& a : addresses) {
                QUdpSocket s;
                if (!s.bind(a, static_cast<quint16>(port + i), QAbstractSocket::DontShareAddress)) {
                    free = false;
                    break;
                }
            }
        if (free && ClaimPorts(port, kServerPorts))
            return static_cast<quint16>(port);
    }
    ADD_FAILURE() << "no 65 free UDP ports between " << kFirst << " and " << kLast;
    return static_cast<quint16>(kFirst);
}

// Link timings that notice a dead simulator within milliseconds.
inline LinkTiming FastTiming()
{
    LinkTiming t;
    t.sendTimeoutMs = 300;
    t.sendPauseMs = 1;
    t.versionPauseMs = 0;
    return t;
}

// A server with fresh objects over the in-process fake simulator, a
// headless window, scripted dialogs, a program folder of its own and
// client connections the test fills.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetServerObjects();
        modMain::CancelConnectionWait();
        modMain::SetSimulatorPollInterval(1);
        ProgramPaths::SetProgramFolder(home.Path());
        Log::SetPath(home.File("log.txt"));
        sim = std::make_shared<FakeSimulator>();
        FSUIPC().SetTransport(std::make_unique<FakeTransport>(sim));
        FSUIPC().SetTiming(FastTiming());
        AttachServerWindow(&window);
        auto links = std::make_unique<FakeClients>();
        links->xterms = &xterms;
        clients = links.get();
        SetClientLinks(std::move(links));
    }

    void TearDown() override
    {
        modMain::CancelConnectionWait();
        AttachServerWindow(nullptr);
        SetClientLinks(nullptr);
        ResetServerObjects();
    }

    // Opens the link and forgets what the open wrote.
    void OpenLink()
    {
        ASSERT_TRUE(FSUIPC().Open());
        sim->TakeWrites();
    }

    std::vector<QString> LogLines() const
    {
        std::vector<QString> lines;
        for (QByteArray l : home.Read("log.txt").split('\n')) {
            if (l.endsWith('\r'))
                l.chop(1);
            if (!l.isEmpty())
                lines.push_back(Log::TextOf(QString::fromLatin1(l)));
        }
        return lines;
    }

    TempFolder home;
    std::shared_ptr<FakeSimulator> sim;
    HeadlessServerWindow window;
    FakeClients* clients = nullptr;
    int xterms = 0;
    ScopedScriptedDialogs dialogs;
};

// The requests of a request area as (kind, offset, size), up to its end mark.
struct AreaRequest {
    uint32_t kind;
    uint32_t offset;
    uint32_t size;
};
inline std::vector<AreaRequest> Requests(const std::vector<uint8_t>& area)
{
    std::vector<AreaRequest> out;
    size_t at = 0;
    while (at + 4 <= area.size()) {
        const uint32_t kind = LinkArea::Get32(area.data() + at);
        if (kind == 0)
            break;
        const uint32_t header = kind == LinkArea::kRead ? LinkArea::kReadHeader : LinkArea::kWriteHeader;
        const uint32_t size = LinkArea::Get32(area.data() + at + 8);
        out.push_back({kind, LinkArea::Get32(area.data() + at + 4), size});
        at += header + size;
    }
    return out;
}

// The real stand-in simulator as a child process on a socket of its own.
class StandinProcess {
public:
    // With no arguments named, an image of zeros (the stand-in's own
    // default is the airliner's climb).
    explicit StandinProcess(const QStringList& extraArguments = {"--blank"})
    {
        socket_ = folder_.File("sim.sock");
        logFile_ = folder_.File("standin.log");
        QStringList args{"--name", socket_, "--log", logFile_};
        args += extraArguments;
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(QStringLiteral(KX_STANDIN), args);
        started_ = process_.waitForStarted(5000);
        // It says LISTENING once the socket takes connections.
        while (started_ && !output_.contains("LISTENING") && process_.waitForReadyRead(5000))
            output_ += process_.readAllStandardOutput();
        started_ = started_ && output_.contains("LISTENING");
    }
    ~StandinProcess()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }
    bool Started() const { return started_; }
    QString Socket() const { return socket_; }
    void Kill()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }
    // Log lines written since the last call.
    QStringList NewLogLines()
    {
        QFile f(logFile_);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        f.seek(logRead_);
        const QByteArray bytes = f.readAll();
        logRead_ += bytes.size();
        QStringList lines;
        for (const QByteArray& l : bytes.split('\n'))
            if (!l.isEmpty())
                lines << QString::fromLatin1(l);
        return lines;
    }

private:
    TempFolder folder_;
    QString socket_;
    QString logFile_;
    QProcess process_;
    QByteArray output_;
    qint64 logRead_ = 0;
    bool started_ = false;
};
