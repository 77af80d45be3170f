#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QUdpSocket>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include "TestSupport.h"
#include "client/panel/frmPanel.h"
#include "client/shell/frmMainClient.h"
#include "client/shell/modClient.h"
#include "client/shell/modPing.h"
#include "client/state/ClientGlobals.h"
#include "common/ini/clsIniRw.h"
#include "common/locale/modLocale.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/app/ProgramEnd.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/icmp/IcmpEcho.h"
#include "platform/shares/Shares.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/RecordingDevice.h"

// An echo that always answers (or never), so tests need no ICMP rights.
// The echo runs off the window thread: `held` makes it wait (as a slow or
// lost echo does) until `Release`, or the bound.
class FakeEcho : public IEchoSender {
public:
    std::atomic<int32_t> status = IcmpSuccess;
    int calls = 0;
    bool held = false;
    std::atomic<bool> waiting = false;
    int32_t Echo(uint32_t, const QByteArray&, int) override
    {
        ++calls;
        if (held) {
            waiting = true;
            std::unique_lock<std::mutex> lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
            waiting = false;
        }
        return status;
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        release_ = true;
        released_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// A file of a shared folder that hangs as a dead network share's files do:
// a pipe in its place, whose open waits for a writer. `Free` (at the latest
// when it goes, or after `bound`) ends a waiting open with nothing in it
// and puts the file's own bytes back, so what is read after it is the real
// file; a window that waited with the folder is freed only then.
class HungFile {
public:
    HungFile(const TempFolder& folder, const QString& relative, std::chrono::seconds bound)
        : folder_(folder), path_(folder.File(relative)), bytes_(folder.Read(relative))
    {
        if (bytes_.isEmpty() || !QFile::remove(path_) || ::mkfifo(QFile::encodeName(path_).constData(), 0644) != 0) {
            ADD_FAILURE() << "no pipe in place of " << path_.toStdString();
            return;
        }
        hung_ = true;
        share_ = std::thread([this, bound] {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, bound, [this] { return release_; });
            lock.unlock();
            const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK);
            // Written at the folder's top, outside the folders a look lists.
            const QString written = QFileInfo(path_).fileName() + ".new";
            folder_.Write(written, bytes_);
            ::rename(QFile::encodeName(folder_.File(written)).constData(), QFile::encodeName(path_).constData());
            if (fd >= 0)
                ::close(fd);
        });
    }
    HungFile(const HungFile&) = delete;
    HungFile& operator=(const HungFile&) = delete;
    ~HungFile() { Free(); }
    bool Hung() const { return hung_; }  // the pipe stood in the file's place
    void Free()
    {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        if (share_.joinable())
            share_.join();
    }

private:
    const TempFolder& folder_;
    const QString path_;
    const QByteArray bytes_;
    bool hung_ = false;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::thread share_;
};

// A name resolver with names of the test's own (any other name goes to the
// system's resolver). `Hold` makes it wait, as a resolver whose name server
// is down does, until `Release` or the bound.
class FakeResolver {
public:
    std::atomic<int> calls = 0;
    std::atomic<bool> waiting = false;
    void Add(const QString& name, const QString& address)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        names_.insert(name.toUpper(), address);
    }
    void Hold()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = true;
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = false;
        released_.notify_all();
    }
    QString Resolve(const QString& name)
    {
        ++calls;
        std::unique_lock<std::mutex> lock(mutex_);
        if (held_) {
            waiting = true;
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return !held_; });
            waiting = false;
        }
        if (names_.contains(name.toUpper()))
            return names_.value(name.toUpper());
        lock.unlock();
        return modPing::SystemResolve(name);
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
    QHash<QString, QString> names_;
};

// A UDP port below 32767 that is free on both loopback addresses the tests
// use, so test programs running side by side never share one.
inline quint16 FreeClientPort()
{
    static quint16 next = static_cast<quint16>(10000 + QCoreApplication::applicationPid() % 2000 * 10);
    for (int tries = 0; tries < 2000; ++tries) {
        const quint16 port = next;
        next = static_cast<quint16>(next >= 32000 ? 10000 : next + 1);
        QUdpSocket a, b;
        if (a.bind(QHostAddress("127.0.0.1"), port) && b.bind(QHostAddress("127.0.0.2"), port))
            return port;
    }
    return 0;
}

// A program folder made from the sample data, with the client's globals and
// separators reset, and scripted dialogs.
class ClientFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDirIterator it(DataPath("Vantrel"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            home.Write(QDir(DataPath("Vantrel")).relativeFilePath(file), f.readAll());
        }
        home.Write("FMS/db/empty.mdb", "empty database");
        // This PC is the FMS master and its share is already there.
        Shares::SetShareRoot(home.File("net"));
        Shares::Publish(QHostInfo::localHostName(), "Vantrel", home.Path(), nullptr);
        SetKey("FMC", QHostInfo::localHostName());
        SetKey("IP", "127.0.0.1");
        SetKey("Port", QString::number(FreeClientPort()));
        auto fakeEcho = std::make_unique<FakeEcho>();
        echo = fakeEcho.get();
        previousEcho_ = SetEchoSender(std::move(fakeEcho));
        previousResolver_ = modPing::SetNameResolver([this](const QString& name) { return resolver.Resolve(name); });
        ProgramPaths::SetProgramFolder(home.Path());
        Log::SetPath(home.File("txt/log.txt"));
        // Each test's client serves hardware drivers on a socket of its own:
        // a client never takes over the socket another one answers on.
        qputenv("KX_HW_DIR", home.File("hw").toLocal8Bit());
        Globals() = ClientGlobals{};
        modLocale::RestoreSeparators();
        savedRegional_ = Regional::Current();
        // The sample panel's 3D gauges draw without a display.
        UserTridomo::SetDeviceFactory([](QSize size) { return std::make_unique<RecordingDevice>(size); });
    }

    void TearDown() override
    {
        if (echo)
            echo->Release();
        resolver.Release();
        modLocale::RestoreSeparators();
        Regional::Current() = savedRegional_;
        if (frmMainClient* w = frmMainClient::Instance()) {
            if (w->Panel())
                delete w->Panel();
            delete w;
        }
        // After the window: its echo may still be under way.
        SetEchoSender(std::move(previousEcho_));
        modPing::SetNameResolver(std::move(previousResolver_));
        QApplication::processEvents();
        qunsetenv("KX_HW_DIR");
        UserTridomo::SetDeviceFactory({});
    }

    void SetKey(const QString& key, const QString& value)
    {
        clsIniRw().WriteKey("Vantrel", key, Variant::FromText(value), home.File("Vantrel.ini"));
    }
    QString Key(const QString& key) const
    {
        return clsIniRw().ReadKey("Vantrel", key, home.File("Vantrel.ini")).ToText();
    }
    QStringList LogLines() const
    {
        QStringList lines = QString::fromLatin1(home.Read("txt/log.txt")).split("\r\n", Qt::SkipEmptyParts);
        for (QString& line : lines)
            line = Log::TextOf(line);
        return lines;
    }
    // Runs the start procedure and gives the main window it opened.
    frmMainClient* Start()
    {
        modClient::Main();
        return frmMainClient::Instance();
    }

    TempFolder home;
    ScopedScriptedDialogs dialogs;
    Regional savedRegional_;
    FakeEcho* echo = nullptr;
    std::unique_ptr<IEchoSender> previousEcho_;
    FakeResolver resolver;
    modPing::NameResolver previousResolver_;
};
