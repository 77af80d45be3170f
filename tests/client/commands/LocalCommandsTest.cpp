// The local command table: EFIS mirrors, ND modes and ranges, overlays,
// sub-panels, PLAN steps and the CDU keys.
#include <gtest/gtest.h>
#include "FakeCommandPanel.h"
#include "client/commands/CommandSender.h"
#include "client/commands/LocalCommands.h"
#include "client/state/CommandQueue.h"

namespace {

class LocalCommandsTest : public ::testing::Test {
protected:
    // The items queued since the last look, without the reply's "p ".
    QString Items() { return queue.TakeReply().mid(2); }
    QString Run(int16_t code)
    {
        panel.calls.clear();
        local.ExecuteLocalCodes(code);
        return Items();
    }

    CommandQueue queue;
    CommandSender sender{queue};
    EfisState efis;
    FakeCommandPanel panel;
    LocalCommands local{efis, sender, panel};
};

TEST_F(LocalCommandsTest, FixedPushItemsAndClientOnlySettings)
{
    const struct {
        int16_t code;
        const char* item;
    } rows[] = {{60, "P 230 0 "}, {61, "P 229 0 "}, {62, "P 13 0 "}, {63, "P 228 0 "},
                {65, "P 16 0 "},  {66, "P 15 0 "},  {67, "P 14 0 "}, {68, "P 160 0 "}};
    for (const auto& r : rows)
        EXPECT_EQ(Run(r.code), r.item) << r.code;

    EXPECT_EQ(Run(59), "");
    EXPECT_EQ(efis.MinsReference, 1);
    Run(59);
    EXPECT_EQ(efis.MinsReference, 0);
    EXPECT_EQ(Run(64), "");
    EXPECT_EQ(efis.BaroUnit, 1);
    Run(64);
    EXPECT_EQ(efis.BaroUnit, 0);

    for (int16_t nothing : {0, -5, 73, 76, 79, 83, 200, 318, 402})
        EXPECT_EQ(Run(nothing), "") << nothing;
    EXPECT_TRUE(panel.calls.isEmpty());
}

TEST_F(LocalCommandsTest, SelectorsAndRangesStopAtTheirEnds)
{
    const struct {
        int16_t code;
        int16_t start;
        int16_t EfisState::*field;
        const char* item;
    } rows[] = {
        {71, 0, &EfisState::NavSwitchLeft, "A 104 1 "},  {71, 2, &EfisState::NavSwitchLeft, "A 104 2 "},
        {72, 0, &EfisState::NavSwitchLeft, "A 104 0 "},  {72, 2, &EfisState::NavSwitchLeft, "A 104 1 "},
        {74, 1, &EfisState::NavSwitchRight, "A 105 2 "}, {75, 0, &EfisState::NavSwitchRight, "A 105 0 "},
        {81, 320, &EfisState::NdRange, "A 103 640 "},    {81, 640, &EfisState::NdRange, "A 103 640 "},
        {81, 0, &EfisState::NdRange, "A 103 0 "},        {82, 5, &EfisState::NdRange, "A 103 5 "},
        {82, 10, &EfisState::NdRange, "A 103 5 "},       {82, 0, &EfisState::NdRange, "A 103 5 "},
        {92, 40, &EfisState::NdRange, "A 103 5 "},       {95, 40, &EfisState::NdRange, "A 103 40 "},
        {99, 40, &EfisState::NdRange, "A 103 640 "},
    };
    for (const auto& r : rows) {
        efis.*r.field = r.start;
        EXPECT_EQ(Run(r.code), r.item) << r.code << " from " << r.start;
        EXPECT_EQ(QString::number(efis.*r.field) + " ", QString(r.item).section(' ', 2));
        const bool range = r.field == &EfisState::NdRange;
        EXPECT_EQ(panel.calls.contains("UpdateMap"), range) << r.code;
    }
}

TEST_F(LocalCommandsTest, NdModeStepsKeepToTheFamilyAndCode80SwitchesIt)
{
    // An expanded ND in MAP: mode 3.
    EXPECT_EQ(Run(77), "A 102 3 ");  // the upper bound is 3
    EXPECT_EQ(panel.calls, QStringList{"SwitchMode 3"});
    EXPECT_EQ(Run(78), "A 102 2 ");
    EXPECT_EQ(efis.NdModeCode, 2);
    Run(77);
    EXPECT_EQ(Run(80), "A 102 6 ");
    EXPECT_EQ(efis.NdModeLow, 4);
    EXPECT_EQ(efis.NdModeHigh, 7);
    EXPECT_EQ(efis.CTRMode(), 1);
    EXPECT_EQ(Run(77), "A 102 7 ");
    EXPECT_EQ(Run(80), "A 102 4 ");  // 7 goes to 4 and the family back to 1 .. 3
    EXPECT_EQ(efis.NdModeHigh, 3);
    EXPECT_EQ(efis.CTRMode(), 0);

    // A direct choice leaves the code and the bounds as they were.
    efis.NdModeCode = 2;
    EXPECT_EQ(Run(316), "A 102 6 ");
    EXPECT_EQ(panel.calls, QStringList{"SwitchMode 6"});
    EXPECT_EQ(efis.NdModeCode, 2);
    EXPECT_EQ(efis.NdModeHigh, 3);

    // Another code base: every step goes to mode 0.
    panel.codeBase = "Airbus";
    EXPECT_EQ(Run(77), "A 102 0 ");
    EXPECT_EQ(panel.calls, QStringList{"SwitchMode 0"});
}

TEST_F(LocalCommandsTest, OverlaysAndServerSwitchesToggleTheirMirrors)
{
    EXPECT_EQ(Run(86), "T 72 1 ");
    EXPECT_EQ(efis.NdStationLabel, "STA");
    EXPECT_EQ(panel.calls, (QStringList{"Caption 12", "UpdateMap"}));
    EXPECT_EQ(Run(86), "T 72 0 ");
    EXPECT_EQ(efis.NdStationLabel, "");
    EXPECT_EQ(Run(87), "T 73 1 ");
    EXPECT_EQ(efis.NdWaypointLabel, "WPT ");
    EXPECT_EQ(Run(88), "T 74 1 ");
    EXPECT_EQ(efis.NdAirportLabel, "APRT");
    EXPECT_TRUE(panel.calls.contains("Caption 10"));

    // The server's switches change state, as the overlays do.
    const struct {
        int16_t code;
        const char* on;
        const char* off;
    } rows[] = {{69, "T 69 1 ", "T 69 0 "},  {70, "T 70 1 ", "T 70 0 "}, {85, "T 71 1 ", "T 71 0 "},
                {89, "T 75 1 ", "T 75 0 "},  {90, "T 76 1 ", "T 76 0 "}, {91, "T 77 1 ", "T 77 0 "},
                {84, "A 106 1 ", "A 106 0 "}};
    for (const auto& r : rows) {
        EXPECT_EQ(Run(r.code), r.on) << r.code;
        EXPECT_EQ(Run(r.code), r.off) << r.code;
    }
    // From what the tick last wrote into the mirror.
    efis.Switch69 = 5;
    EXPECT_EQ(Run(69), "T 69 0 ");
}

TEST_F(LocalCommandsTest, SubPanelsPlanStepsAndCduKeys)
{
    Run(305);
    EXPECT_EQ(panel.calls, QStringList{"Reload"});  // three sub-panels only
    Run(302);
    EXPECT_EQ(panel.calls, QStringList{"Select 1"});
    panel.subIndex = -1;
    Run(301);
    EXPECT_TRUE(panel.calls.isEmpty());

    Run(400);
    EXPECT_TRUE(panel.calls.isEmpty());  // MAP, not PLAN
    panel.mode = "PLAN";
    Run(400);
    EXPECT_EQ(panel.calls, QStringList{"Cycle 1"});
    Run(401);
    EXPECT_EQ(panel.calls, QStringList{"Cycle -1"});

    const int16_t cduCodes[] = {114, 128, 140, 500, 501, 503, 506, 507, 509, 512, 513, 600};
    for (const int16_t code : cduCodes)
        Run(code);
    EXPECT_TRUE(panel.calls.isEmpty());  // no CDU page
    panel.cduPage = "INIT REF";
    QStringList all;
    for (const int16_t code : cduCodes) {
        Run(code);
        all << panel.calls;
    }
    EXPECT_EQ(all, (QStringList{"Function 114", "Function 128", "Function 140", "Function 500", "Lsk 1", "Lsk 3",
                                "Lsk 6", "Rsk 1", "Rsk 3", "Rsk 6"}));
    EXPECT_EQ(Items(), "");
}

}  // namespace
