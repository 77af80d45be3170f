#include "TestSupport.h"
#include "common/log/Log.h"
#include <gtest/gtest.h>

TEST(Log, AppendsOneLinePerCallInWindows1252)
{
    TempFolder dir;
    Log::SetPath(dir.File("log.txt"));
    EXPECT_TRUE(WriteLog("Init Eng: Overflow"));
    EXPECT_TRUE(WriteLog(QString::fromUtf8("Zürich €")));
    EXPECT_EQ(dir.Read("log.txt"), QByteArray("Init Eng: Overflow\r\nZ\xFCrich \x80\r\n"));
}

TEST(Log, UnwritableLogIsReportedToTheCaller)
{
    TempFolder dir;
    Log::SetPath(dir.File("missing/folder/log.txt"));
    EXPECT_FALSE(WriteLog("line"));
    EXPECT_FALSE(dir.Exists("missing"));
}
