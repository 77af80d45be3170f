#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include "TestSupport.h"
#include "client/hardware/McpDriverProcess.h"

TEST(McpDriverProcess, OneChildAtATimeEndedBySigterm)
{
    TempFolder folder;
    // Stands in for the driver: notes its start, with the program folder it
    // is given, and its SIGTERM in the working folder. The trap is set before
    // the start is noted, so a SIGTERM that follows the note is always noted
    // too.
    folder.Write("childapps/pelorin",
                 "#!/bin/sh\ntrap 'echo term >> runs.txt; exit 0' TERM\necho started \"$*\" >> runs.txt\n"
                 "while true; do sleep 0.05; done\n");
    ::chmod(QFile::encodeName(folder.File("childapps/pelorin")).constData(), 0755);
    McpDriverProcess driver(folder.File("childapps/pelorin"), folder.Path());
    QString error;
    ASSERT_EQ(driver.Launch(&error), McpDriverProcess::Start::Started) << error.toStdString();
    EXPECT_EQ(driver.Launch(&error), McpDriverProcess::Start::AlreadyRunning);
    QElapsedTimer clock;
    clock.start();
    // The line itself, not the file: the file exists before the line is in it.
    const QByteArray started = "started --home " + folder.Path().toUtf8() + "\n";
    while ((!folder.Exists("runs.txt") || folder.Read("runs.txt") != started) && clock.elapsed() < 30000)
        QThread::msleep(20);
    ASSERT_EQ(folder.Read("runs.txt"), started);
    EXPECT_TRUE(driver.Close(30000));
    EXPECT_FALSE(driver.Running());
    EXPECT_EQ(folder.Read("runs.txt"), started + "term\n");
    EXPECT_FALSE(driver.Close(100));
    ASSERT_EQ(driver.Launch(&error), McpDriverProcess::Start::Started);
    EXPECT_TRUE(driver.Close(30000));

    McpDriverProcess missing(folder.File("childapps/none"), folder.Path());
    EXPECT_EQ(missing.Launch(&error), McpDriverProcess::Start::Missing);
    EXPECT_EQ(error, folder.File("childapps/none") + " not found");
}

namespace {
// Runs the window thread's events until `done` holds or 60 s have gone.
bool RunEventsUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}
}  // namespace

// A driver that dies is told and started again a bounded number of times; one
// that ends by itself (code 0: its window closed; any other: a failure it has
// told in its own box) is told and left ended; a close of ours is no death.
TEST(McpDriverProcess, DeathToldAndRestartedBoundedTimes)
{
    struct Case {
        const char* name;
        const char* body;
        int starts;
        QStringList notices;
    };
    const QString died = "MCP driver died";
    const std::vector<Case> cases = {
        {"killed",
         "kill -KILL $$\n",
         1 + McpDriverProcess::kMaxRestarts,
         {died + ", starting it again (1 of 3)", died + ", starting it again (2 of 3)",
          died + ", starting it again (3 of 3)", died + ", not started again after 3 restarts"}},
        // Its own end after its box (no unit, a port it cannot open): started
        // again it would only show the same box again.
        {"failed", "exit 2\n", 1, {"MCP driver failed with code 2, not started again: its own message said why"}},
        {"killed once",
         "[ \"$(wc -l < runs.txt)\" -gt 1 ] && exec sleep 600\nkill -KILL $$\n",
         2,
         {died + ", starting it again (1 of 3)"}},
        {"window closed", "exit 0\n", 1, {"MCP driver ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Write("childapps/pelorin", QByteArray("#!/bin/sh\necho started >> runs.txt\n") + c.body);
        ::chmod(QFile::encodeName(folder.File("childapps/pelorin")).constData(), 0755);
        McpDriverProcess driver(folder.File("childapps/pelorin"), folder.Path());
        QStringList notices;
        driver.SetNotice([&](const QString& text) { notices << text; });
        QString error;
        ASSERT_EQ(driver.Launch(&error), McpDriverProcess::Start::Started) << error.toStdString();
        EXPECT_TRUE(RunEventsUntil(
            [&] { return notices.size() >= c.notices.size() && folder.Read("runs.txt").count('\n') >= c.starts; }));
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(folder.Read("runs.txt").count('\n'), c.starts);
        driver.Close(5000);
        QCoreApplication::processEvents();
        EXPECT_EQ(notices, c.notices) << "a close of ours is told as a death";
    }
}
