#include "TestSupport.h"
#include "common/classic/RuntimeError.h"
#include "common/flaps/FlapTable.h"
#include "common/ini/clsIniRw.h"
#include <gtest/gtest.h>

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
    Flaps::WriteFlapIndicator(t, maxAngle, file);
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
