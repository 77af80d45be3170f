// The local command table: EFIS mirrors, ND modes and ranges, overlays,
// sub-panels, PLAN steps and the CDU keys.
#include <gtest/gtest.h>
#include "CommandItems.h"
#include "FakeCommandPanel.h"
#include "client/commands/CommandSender.h"
#include "client/commands/LocalCommands.h"
#include "client/state/CommandQueue.h"

using namespace Commands;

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
        QString item;
    } rows[] = {{60, Item::Push(ButtonCode::MinimumsUp)},      {61, Item::Push(ButtonCode::MinimumsDown)},
                {62, Item::Push(ButtonCode::AltimeterDown10)}, {63, Item::Push(ButtonCode::MinimumsReset)},
                {65, Item::Push(ButtonCode::AltimeterUp1)},    {66, Item::Push(ButtonCode::AltimeterDown1)},
                {67, Item::Push(ButtonCode::AltimeterUp10)},   {68, Item::Push(ButtonCode::AltimeterStandard)}};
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
        QString item;
    } rows[] = {
        {71, 0, &EfisState::NavSwitchLeft, Item::Analog(AnalogCode::NavSwitchLeft, "1")},
        {71, 2, &EfisState::NavSwitchLeft, Item::Analog(AnalogCode::NavSwitchLeft, "2")},
        {72, 0, &EfisState::NavSwitchLeft, Item::Analog(AnalogCode::NavSwitchLeft, "0")},
        {72, 2, &EfisState::NavSwitchLeft, Item::Analog(AnalogCode::NavSwitchLeft, "1")},
        {74, 1, &EfisState::NavSwitchRight, Item::Analog(AnalogCode::NavSwitchRight, "2")},
        {75, 0, &EfisState::NavSwitchRight, Item::Analog(AnalogCode::NavSwitchRight, "0")},
        {81, 320, &EfisState::NdRange, Item::Analog(AnalogCode::NdRange, "640")},
        {81, 640, &EfisState::NdRange, Item::Analog(AnalogCode::NdRange, "640")},
        {81, 0, &EfisState::NdRange, Item::Analog(AnalogCode::NdRange, "0")},
        {82, 5, &EfisState::NdRange, Item::Analog(AnalogCode::NdRange, "5")},
        {82, 10, &EfisState::NdRange, Item::Analog(AnalogCode::NdRange, "5")},
        {82, 0, &EfisState::NdRange, Item::Analog(AnalogCode::NdRange, "5")},
        {92, 40, &EfisState::NdRange, Item::Analog(AnalogCode::NdRange, "5")},
        {95, 40, &EfisState::NdRange, Item::Analog(AnalogCode::NdRange, "40")},
        {99, 40, &EfisState::NdRange, Item::Analog(AnalogCode::NdRange, "640")},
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
    EXPECT_EQ(Run(77), Item::Analog(AnalogCode::NdMode, "3"));  // the upper bound is 3
    EXPECT_EQ(panel.calls, QStringList{"SwitchMode 3"});
    EXPECT_EQ(Run(78), Item::Analog(AnalogCode::NdMode, "2"));
    EXPECT_EQ(efis.NdModeCode, 2);
    Run(77);
    EXPECT_EQ(Run(80), Item::Analog(AnalogCode::NdMode, "6"));
    EXPECT_EQ(efis.NdModeLow, 4);
    EXPECT_EQ(efis.NdModeHigh, 7);
    EXPECT_EQ(efis.CTRMode(), 1);
    EXPECT_EQ(Run(77), Item::Analog(AnalogCode::NdMode, "7"));
    EXPECT_EQ(Run(80), Item::Analog(AnalogCode::NdMode, "4"));  // 7 goes to 4 and the family back to 1 .. 3
    EXPECT_EQ(efis.NdModeHigh, 3);
    EXPECT_EQ(efis.CTRMode(), 0);

    // A direct choice leaves the code and the bounds as they were.
    efis.NdModeCode = 2;
    EXPECT_EQ(Run(316), Item::Analog(AnalogCode::NdMode, "6"));
    EXPECT_EQ(panel.calls, QStringList{"SwitchMode 6"});
    EXPECT_EQ(efis.NdModeCode, 2);
    EXPECT_EQ(efis.NdModeHigh, 3);

    // Another code base: every step goes to mode 0.
    panel.codeBase = "Airbus";
    EXPECT_EQ(Run(77), Item::Analog(AnalogCode::NdMode, "0"));
    EXPECT_EQ(panel.calls, QStringList{"SwitchMode 0"});
}

TEST_F(LocalCommandsTest, OverlaysAndServerSwitchesToggleTheirMirrors)
{
    EXPECT_EQ(Run(86), Item::Switch(ToggleCode::NdStations, "1"));
    EXPECT_EQ(efis.NdStationLabel, "STA");
    EXPECT_EQ(panel.calls, (QStringList{"Caption 12", "UpdateMap"}));
    EXPECT_EQ(Run(86), Item::Switch(ToggleCode::NdStations, "0"));
    EXPECT_EQ(efis.NdStationLabel, "");
    EXPECT_EQ(Run(87), Item::Switch(ToggleCode::NdWaypoints, "1"));
    EXPECT_EQ(efis.NdWaypointLabel, "WPT ");
    EXPECT_EQ(Run(88), Item::Switch(ToggleCode::NdAirports, "1"));
    EXPECT_EQ(efis.NdAirportLabel, "APRT");
    EXPECT_TRUE(panel.calls.contains("Caption 10"));

    // The server's switches change state, as the overlays do.
    const struct {
        int16_t code;
        QString on;
        QString off;
    } rows[] = {{69, Item::Switch(ToggleCode::SwitchState6, "1"), Item::Switch(ToggleCode::SwitchState6, "0")},
                {70, Item::Switch(ToggleCode::SwitchState7, "1"), Item::Switch(ToggleCode::SwitchState7, "0")},
                {85, Item::Switch(ToggleCode::SwitchState14, "1"), Item::Switch(ToggleCode::SwitchState14, "0")},
                {89, Item::Switch(ToggleCode::SwitchState9, "1"), Item::Switch(ToggleCode::SwitchState9, "0")},
                {90, Item::Switch(ToggleCode::SwitchState10, "1"), Item::Switch(ToggleCode::SwitchState10, "0")},
                {91, Item::Switch(ToggleCode::SwitchState11, "1"), Item::Switch(ToggleCode::SwitchState11, "0")},
                {84, Item::Analog(AnalogCode::EfisSelector, "1"), Item::Analog(AnalogCode::EfisSelector, "0")}};
    for (const auto& r : rows) {
        EXPECT_EQ(Run(r.code), r.on) << r.code;
        EXPECT_EQ(Run(r.code), r.off) << r.code;
    }
    // From what the tick last wrote into the mirror.
    efis.Switch69 = 5;
    EXPECT_EQ(Run(69), Item::Switch(ToggleCode::SwitchState6, "0"));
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
