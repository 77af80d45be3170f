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
    // is given, and its SIGTERM in the working folder.
    folder.Write("childapps/pelorin",
                 "#!/bin/sh\necho started \"$*\" >> runs.txt\ntrap 'echo term >> runs.txt; exit 0' TERM\n"
                 "while true; do sleep 0.05; done\n");
    ::chmod(QFile::encodeName(folder.File("childapps/pelorin")).constData(), 0755);
    McpDriverProcess driver(folder.File("childapps/pelorin"), folder.Path());
    QString error;
    ASSERT_EQ(driver.Launch(&error), McpDriverProcess::Start::Started) << error.toStdString();
    EXPECT_EQ(driver.Launch(&error), McpDriverProcess::Start::AlreadyRunning);
    QElapsedTimer clock;
    clock.start();
    while (!folder.Exists("runs.txt") && clock.elapsed() < 30000)
        QThread::msleep(20);
    EXPECT_TRUE(driver.Close(5000));
    EXPECT_FALSE(driver.Running());
    EXPECT_EQ(folder.Read("runs.txt"), "started --home " + folder.Path().toUtf8() + "\nterm\n");
    EXPECT_FALSE(driver.Close(100));
    ASSERT_EQ(driver.Launch(&error), McpDriverProcess::Start::Started);
    EXPECT_TRUE(driver.Close(5000));

    McpDriverProcess missing(folder.File("childapps/none"), folder.Path());
    EXPECT_EQ(missing.Launch(&error), McpDriverProcess::Start::Missing);
    EXPECT_EQ(error, folder.File("childapps/none") + " not found");
}
