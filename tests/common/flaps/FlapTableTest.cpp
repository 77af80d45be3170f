#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "TestSupport.h"
#include "common/classic/RuntimeError.h"
#include "common/flaps/FlapTable.h"
#include "common/ini/clsIniRw.h"

namespace {

TEST(FlapTable, DetentsFromTheServersIncrement)
{
    FlapDetentArray t{};
    t[2].FlapAngle = 1;
    t[3].FlapAngle = 5;
    int maxAngle = -1;
    Flaps::FromStep(t, 2048, &maxAngle);
    EXPECT_EQ(t[0].FlapAngle, 9);
    EXPECT_EQ(maxAngle, 5);
    const int lever[] = {0, 2047, 4094, 6141, 8188, 10235, 12282, 14329, 16376, 16383};
    // Each switch point lies halfway between a detent and the one before it,
    // inside the lever's travel.
    const int sw[] = {0, 0, 1024, 3070, 5118, 7164, 9212, 11258, 13306, 15352};
    for (int d = 0; d <= 9; ++d) {
        EXPECT_EQ(t[d].LeverPosition, lever[d]) << d;
        EXPECT_EQ(t[d].SwitchPoint, sw[d]) << d;
    }
    Flaps::FromStep(t, 4096, &maxAngle);
    EXPECT_EQ(t[0].FlapAngle, 5);
    EXPECT_EQ(t[1].LeverPosition, 4095);
    EXPECT_EQ(t[5].LeverPosition, 16383);

    // More detents than the table holds: an error, the table as it was.
    const FlapDetentArray before = t;
    EXPECT_THROW(Flaps::FromStep(t, 1000, &maxAngle), RuntimeError);
    EXPECT_EQ(t[0].FlapAngle, before[0].FlapAngle);
}

TEST(FlapTable, DetentsFromTheCockpitsAngles)
{
    FlapDetentArray t{};
    int maxAngle = 0;
    Flaps::FromAngles(t, "1,2,5,10,15,25,30,40", &maxAngle);
    EXPECT_EQ(t[0].FlapAngle, 9);
    EXPECT_EQ(t[1].FlapAngle, 0);
    EXPECT_EQ(t[2].FlapAngle, 1);
    EXPECT_EQ(t[9].FlapAngle, 40);
    EXPECT_EQ(maxAngle, 40);
    Flaps::FromAngles(t, "30", &maxAngle);
    EXPECT_EQ(t[0].FlapAngle, 2);
    EXPECT_EQ(maxAngle, 30);
    EXPECT_THROW(Flaps::FromAngles(t, "1,x", &maxAngle), RuntimeError);
    EXPECT_THROW(Flaps::FromAngles(t, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", &maxAngle), RuntimeError);
    EXPECT_EQ(t[0].FlapAngle, 2);
    EXPECT_EQ(maxAngle, 30);
}

TEST(FlapTable, IndicatorFileMatchesTheDetents)
{
    TempFolder dir;
    FlapDetentArray t{};
    int maxAngle = 0;
    Flaps::FromAngles(t, "1,2,5,10,15,25,30,40", &maxAngle);
    const QString file = dir.File("FlapInd.ini");
    ASSERT_TRUE(Flaps::WriteFlapIndicator(t, maxAngle, file));
    const clsIniRw rw;
    auto key = [&](const char* s, const char* k) { return rw.ReadKey(s, k, file).ToText(); };
    EXPECT_EQ(key("Scale0", "ScaleMaxValue"), "40");
    EXPECT_EQ(key("Tic0", "TicLabels"), "9");
    EXPECT_EQ(key("Tic0", "LabelValue0"), "");
    EXPECT_EQ(key("Tic0", "LabelValue1"), "1");
    EXPECT_EQ(key("Tic0", "LabelValue8"), "40");
    EXPECT_EQ(key("Tic0", "TicDelta"), "5");
    EXPECT_EQ(key("Annular1", "AnnularStartValue"), "-0.5");
    EXPECT_EQ(key("Annular9", "AnnularStopValue"), "40.5");
    EXPECT_EQ(key("Annular9", "AnnularOn"), "True");
    EXPECT_EQ(key("Annular1", "AnnularInnerRadius"), "12.8");
    EXPECT_EQ(key("Meta", "Annulars"), "10");
    EXPECT_EQ(key("Annular0", "AnnularStopValue"), "40");
}

TEST(FlapTable, AnglesThatAreNotWholeNumbersAreRefusedBeforeAnythingChanges)
{
    struct Case {
        const char* line;
        bool accepted;
        int detents;  // when accepted
    };
    const Case cases[] = {
        {"1,2.5,5", false, 0}, {"1,2,5.0", false, 0}, {"1,x", false, 0},    {"1,,5", false, 0}, {"1e1", false, 0},
        {"0x10", false, 0},    {"", false, 0},        {"1, 2 ,5", true, 4}, {"+5,-3", true, 3},
    };
    for (const Case& c : cases) {
        FlapDetentArray t{};
        int maxAngle = 0;
        Flaps::FromAngles(t, "10,20", &maxAngle);
        const FlapDetentArray before = t;
        if (c.accepted) {
            EXPECT_NO_THROW(Flaps::FromAngles(t, c.line, &maxAngle)) << c.line;
            EXPECT_EQ(t[0].FlapAngle, c.detents) << c.line;
            continue;
        }
        try {
            Flaps::FromAngles(t, c.line, &maxAngle);
            ADD_FAILURE() << c.line << " was taken";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), ErrTypeMismatch) << c.line;
        }
        EXPECT_EQ(maxAngle, 20) << c.line;
        for (int d = 0; d <= kMaxFlapDetents; ++d)
            EXPECT_EQ(t[d].FlapAngle, before[d].FlapAngle) << c.line << " detent " << d;
    }
}

TEST(FlapTable, OnlyRegularWritableFilesTakeTheFlapLine)
{
    TempFolder dir, outside;
    const QByteArray original = "1,5\r\nsecond line\r\n";

    dir.Write("Flaps.cfg", original);
    ASSERT_TRUE(Flaps::WriteFlapLine(dir.File("Flaps.cfg"), "2,10"));
    EXPECT_EQ(dir.Read("Flaps.cfg"), "2,10\r\nsecond line\r\n");

    // Read-only: left as it is, as the ini files are.
    dir.Write("ReadOnly.cfg", original);
    QFile::setPermissions(dir.File("ReadOnly.cfg"), QFileDevice::ReadOwner);
    EXPECT_FALSE(Flaps::WriteFlapLine(dir.File("ReadOnly.cfg"), "2,10"));
    QFile::setPermissions(dir.File("ReadOnly.cfg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(dir.Read("ReadOnly.cfg"), original);

    // A link to a file elsewhere: neither written through nor replaced.
    outside.Write("Flaps.cfg", original);
    ASSERT_TRUE(QFile::link(outside.File("Flaps.cfg"), dir.File("Linked.cfg")));
    EXPECT_FALSE(Flaps::WriteFlapLine(dir.File("Linked.cfg"), "2,10"));
    EXPECT_EQ(outside.Read("Flaps.cfg"), original);
    EXPECT_TRUE(QFileInfo(dir.File("Linked.cfg")).isSymLink());

    // A folder of that name.
    ASSERT_TRUE(QDir(dir.Path()).mkdir("Folder.cfg"));
    EXPECT_FALSE(Flaps::WriteFlapLine(dir.File("Folder.cfg"), "2,10"));
}

// A save that fails says why: the refusal of a file that may not be
// replaced, or the system's reason for a write that failed.
TEST(FlapTable, AFailedSaveSaysWhy)
{
    TempFolder dir;
    dir.Write("ReadOnly.cfg", "1,5\r\n");
    QFile::setPermissions(dir.File("ReadOnly.cfg"), QFileDevice::ReadOwner);
    QString why;
    EXPECT_FALSE(Flaps::WriteFlapLine(dir.File("ReadOnly.cfg"), "2,10", &why));
    EXPECT_FALSE(why.isEmpty());
    QFile::setPermissions(dir.File("ReadOnly.cfg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    SmallDisk disk;
    ASSERT_TRUE(disk.Mounted());
    {
        QFile f(disk.Path() + "/Flaps.cfg");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1,5\r\n");
    }
    disk.Fill();
    why.clear();
    EXPECT_FALSE(Flaps::WriteFlapLine(disk.Path() + "/Flaps.cfg", QString(4000, '5'), &why));
    EXPECT_TRUE(why.contains("No space left on device")) << why.toStdString();
}

TEST(FlapTable, IndicatorIsNotWrittenThroughALink)
{
    TempFolder dir, outside;
    outside.Write("FlapInd.ini", "[Meta]\r\nAnnulars=1\r\n");
    ASSERT_TRUE(QFile::link(outside.File("FlapInd.ini"), dir.File("FlapInd.ini")));
    FlapDetentArray t{};
    int maxAngle = 0;
    Flaps::FromAngles(t, "1,5", &maxAngle);
    EXPECT_FALSE(Flaps::WriteFlapIndicator(t, maxAngle, dir.File("FlapInd.ini")));
    EXPECT_EQ(outside.Read("FlapInd.ini"), "[Meta]\r\nAnnulars=1\r\n");
}

TEST(FlapTable, DetentsSpreadFromACount)
{
    // Three angles under X-Plane: four detents.
    FlapDetentArray t{};
    int maxAngle = 0;
    Flaps::FromAngles(t, "10,20,40", &maxAngle);
    Flaps::SpreadDetents(t, t[0].FlapAngle);
    const int lever[] = {0, 5461, 10922, 16383, 16383};
    for (int d = 0; d <= 4; ++d)
        EXPECT_EQ(t[d].LeverPosition, lever[d]) << d;
    EXPECT_EQ(t[4].FlapAngle, 40);
    EXPECT_THROW(Flaps::SpreadDetents(t, 17), RuntimeError);
    EXPECT_THROW(Flaps::SpreadDetents(t, 1), RuntimeError);
}

}  // namespace
