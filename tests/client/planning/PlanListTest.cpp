#include <gtest/gtest.h>
#include "client/planning/PlanListBuilder.h"
#include "client/planning/RouteLegs.h"
#include "support/TestSupport.h"

namespace {

// Departure, four waypoints, the end of descent and the destination runway,
// every leg on track 090.
void Route()
{
    struct Point {
        const char* ident;
        const char* type;
        float dxInt, dxAc;
    } points[] = {{"EHAM", "RWY    ", 0, 0},  {"WP1", "VOR    ", 20, 20},  {"WP2", "INT", 30, 50},
                  {"WP3", "NDB    ", 40, 90}, {"WP4", "VOR    ", 30, 120}, {"E/D", "PRF    ", 10, 130},
                  {"27", "RWY    ", 5, 135}};
    auto& legs = RouteLegs();
    legs.assign(8, RouteRecord{});
    for (int i = 0; i < 7; ++i) {
        legs[i].SetIdent(QString::fromLatin1(points[i].ident));
        legs[i].Type = QString::fromLatin1(points[i].type);
        legs[i].DxInt = points[i].dxInt;
        legs[i].DxAc = points[i].dxAc;
        legs[i].TT = legs[i].MH = 90;
        legs[i].Lat = 50;
        legs[i].Lon = 4.0f + 0.1f * i;
        legs[i].Color = 16776960;
    }
    legs[1].Name = QStringLiteral("ONE");
    legs[1].Freq = 113.3f;
    legs[5].Alt = 53;
}

PlanListBuilder::Inputs Inputs()
{
    PlanListBuilder::Inputs in;
    in.finalCruiseFL = 300;
    in.depElevation = -11;
    in.desElevation = 53;
    in.currentAlt = [] { return 0.0f; };
    return in;
}

QStringList Idents()
{
    QStringList idents;
    for (const RouteRecord& r : RouteLegs())
        idents.append(r.Ident.trimmed());
    return idents;
}

}  // namespace

TEST(PlanListTest, PseudoPointsTimesAndProfile)
{
    RegionalGuard regional(QLatin1Char('.'), QLatin1Char(','));
    Route();
    PlanListBuilder list;
    int16_t top = 6;
    list.FillPlanlist(Inputs(), 45, 35, 400, 420, 300, 280, top);
    EXPECT_EQ(top, 8);
    EXPECT_EQ(Idents(), QStringList({"EHAM", "WP1", "T/C", "WP2", "WP3", "T/D", "WP4", "E/D", "27", ""}));
    const auto& legs = RouteLegs();
    // T/C: 45 from the start, the displaced WP2 keeps the rest of its leg.
    EXPECT_EQ(legs[2].DxAc, 45);
    EXPECT_EQ(legs[2].DxInt, 25);
    EXPECT_EQ(legs[3].DxInt, 5);
    EXPECT_EQ(legs[2].Name, QStringLiteral("Top Of Climb").leftJustified(35));
    EXPECT_EQ(legs[2].Type, "PRF    ");
    EXPECT_NEAR(legs[2].Lon, 4.1f + 25 / (60 * std::cos(50 * 3.14159265358979 / 180)), 1e-5);
    // T/D: 35 before the end.
    EXPECT_EQ(legs[5].DxAc, 100);
    EXPECT_EQ(legs[5].DxInt, 10);
    EXPECT_EQ(legs[6].DxInt, 20);
    EXPECT_EQ(legs[5].Color, 16776960);
    // Times at the climb speed, the cruise speed (410) from the T/C, the
    // descent speed from the T/D.
    const float times[] = {0, 4, 4, 1, 6, 1, 4, 2, 1};
    const float speeds[] = {0, 300, 300, 410, 410, 410, 280, 280, 280};
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(legs[k].Time, times[k]);
        EXPECT_EQ(legs[k].GS, speeds[k]);
        EXPECT_EQ(legs[k].TAS, speeds[k]);
        EXPECT_EQ(legs[k].TmAc, legs[k - 1].TmAc + legs[k].Time);
    }
    const int32_t alts[] = {-11, 13333, 30000, 30000, 30000, 30000, 12887, 53, 53};
    for (int k = 0; k <= 8; ++k)
        EXPECT_EQ(legs[k].Alt, alts[k]) << k;
    EXPECT_EQ(list.SavedAlt1, 13333);
    EXPECT_EQ(list.SavedDxAc1, 20);
    EXPECT_EQ(legs[1].NavaidNr, 1);
    EXPECT_EQ(legs[4].NavaidNr, 1);  // the first NDB
    EXPECT_EQ(legs[6].NavaidNr, 2);

    ASSERT_EQ(list.Lines().size(), 11);
    EXPECT_EQ(list.Lines()[0], PlanListBuilder::kHeader);
    EXPECT_EQ(list.Lines()[2],
              QStringLiteral("WP1       ONE             113.30 13333 90  0   0   90  20    20    4    4    "
                             "300  300  50        4.1       "));
    EXPECT_TRUE(list.Lines()[10].startsWith(QStringLiteral("                          000.00 0     0   ")));
    EXPECT_EQ(PlanListBuilder::PlanTitle(top), "From:   EHAM     to:    27    ");
}

TEST(PlanListTest, EdgesOfClimbAndDescent)
{
    // A climb longer than the route stops two records short of the end; a
    // descent longer than the route lands at 1.
    Route();
    PlanListBuilder list;
    int16_t top = 6;
    list.FillPlanlist(Inputs(), 500, 500, 400, 420, 300, 280, top);
    EXPECT_EQ(Idents(), QStringList({"EHAM", "T/D", "WP1", "WP2", "WP3", "WP4", "T/C", "E/D", "27", ""}));

    // No pseudo points (descent phase): the slope runs from the saved values;
    // no speed gives legs of no time.
    Route();
    PlanListBuilder descent;
    descent.SavedAlt1 = 20000;
    descent.SavedDxAc1 = 20;
    top = 6;
    descent.FillPlanlist(Inputs(), 0, 0, 0, 0, 0, 0, top);
    EXPECT_EQ(top, 6);
    const auto& legs = RouteLegs();
    EXPECT_EQ(legs[1].Time, 0);
    EXPECT_EQ(legs[4].Alt, 20000 - static_cast<int32_t>(std::floor((1 - 15.0 / 115) * (20000 - 53) + 0.5)));
    EXPECT_EQ(legs[5].Alt, 53);  // the E/D keeps its altitude
}

TEST(PlanListTest, TwoRunsGiveTwoBlocksAndTheFileHoldsThem)
{
    TempFolder folder;
    PlanListBuilder list;
    for (int run = 0; run < 2; ++run) {
        Route();
        int16_t top = 6;
        list.FillPlanlist(Inputs(), 0, 0, 400, 420, 300, 280, top);
    }
    EXPECT_EQ(list.Lines().count(PlanListBuilder::kHeader), 2);
    QString error;
    ASSERT_TRUE(list.SaveFP(QStringLiteral("From: A"), folder.File(QStringLiteral("plan.txt")), &error));
    const QByteArray bytes = folder.Read(QStringLiteral("plan.txt"));
    EXPECT_TRUE(bytes.startsWith("From: A\r\n" + PlanListBuilder::kHeader.toLatin1() + "\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 1 + list.Lines().size());
    EXPECT_FALSE(list.SaveFP(QStringLiteral("x"), folder.File(QStringLiteral("missing/plan.txt")), &error));
    EXPECT_TRUE(error.contains("missing/plan.txt"));
    RouteLegs().assign(1, RouteRecord{});
}
