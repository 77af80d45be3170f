#include "client/hardware/McpDriverProcess.h"
#include "TestSupport.h"
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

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
