#include <gtest/gtest.h>
#include <QFile>
#include "platform/sysinfo/SystemInfo.h"
#include "support/TestSupport.h"

namespace {

QByteArray Fixture(const QString& name)
{
    QFile file(FixturePath("sysinfo/" + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(CpuSpeed, FirstCpuMHzLineRoundedToNearest)
{
    struct Case {
        const char* name;
        QByteArray text;
        int mhz;
    };
    const Case cases[] = {
        {"x86: the first processor's line", Fixture("cpuinfo_x86.txt"), 2395},
        {"arm: no speed line", Fixture("cpuinfo_arm.txt"), 0},
        {"half rounds up", "cpu MHz : 1999.5\n", 2000},
        {"decimal comma", "cpu MHz\t\t: 2400,5\n", 0},
        {"no colon", "cpu MHz 2400\n", 0},
        {"empty value", "cpu MHz\t:\n", 0},
        {"negative", "cpu MHz : -5\n", 0},
        {"not a number", "cpu MHz : nan\n", 0},
        {"the words under another key", "model name : cpu MHz 2400\n", 0},
        {"garbage", QByteArray("\x01\xff\x00zz:::\n\n", 9), 0},
        {"empty", "", 0},
    };
    ASSERT_FALSE(cases[0].text.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CpuSpeedFromCpuInfo(c.text), c.mhz);
    }
}

TEST(CpuSpeed, FallsBackToTheHighestFrequency)
{
    TempFolder folder;
    folder.Write("max_freq", "1500000\n");
    folder.Write("bad_freq", "fast\n");
    const QString x86 = FixturePath("sysinfo/cpuinfo_x86.txt");
    const QString arm = FixturePath("sysinfo/cpuinfo_arm.txt");

    EXPECT_EQ(ReadCpuSpeedMHz(x86, folder.File("max_freq")), 2395);
    EXPECT_EQ(ReadCpuSpeedMHz(arm, folder.File("max_freq")), 1500);
    EXPECT_EQ(ReadCpuSpeedMHz(arm, folder.File("bad_freq")), 0);
    EXPECT_EQ(ReadCpuSpeedMHz(arm, folder.File("missing")), 0);
    EXPECT_EQ(ReadCpuSpeedMHz(folder.File("missing"), folder.File("max_freq")), 0);
    EXPECT_GE(ReadCpuSpeedMHz(), 0);  // this machine's files read without failing
}

TEST(Screen, OffscreenPlatformHasAScreen) { EXPECT_FALSE(ScreenSizePixels().isEmpty()); }
