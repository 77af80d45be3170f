#include "DispatchTestSupport.h"

namespace {

using LocalSticks = DispatchTest;

TEST_F(LocalSticks, ItemsOfAPollReachTheDispatchInOrder)
{
    struct Case {
        const char* what;
        QString text;
        QStringList writes;
    };
    const Case cases[] = {
        {"two items", "A 5 1013 T 12 1 ", {"WRITE 0330 50 3F", "WRITE 07E4 01", "WRITE 07E8 00 00"}},
        // An item without a value is passed over; the next one still runs.
        {"empty value", "A 80  A 5 1013 ", {"WRITE 0330 50 3F"}},
        // A word that does not read ends the text there.
        {"bad code", "A 5 1013 A x 1 A 5 1013 ", {"WRITE 0330 50 3F"}},
        {"bad value", "A 5 abc A 5 1013 ", {}},
        {"cut short", "A 5 1013 A 5", {"WRITE 0330 50 3F"}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        modMain::ProcessLocalStick(RunObjects(), c.text);
        EXPECT_EQ(Writes(), c.writes);
    }
}

TEST_F(LocalSticks, PushValueOfTheRadioCodes)
{
    Cycle().StandbyValues[StandbySlot::Com1] = 121.5f;
    Cycle().StandbyValues[StandbySlot::Nav1] = 110.3f;
    Cycle().StandbyValues[StandbySlot::Nav2] = 111.1f;
    Cycle().StandbyValues[StandbySlot::Adf] = 350;
    Cycle().StandbyValues[8] = 7;
    struct Case {
        int version;
        int code;
        int state;
        float value;
    };
    const Case cases[] = {
        {1, 46, 1, 121.5f}, {1, 95, 0, 110.3f}, {1, 100, 1, 111.1f}, {1, 12, 1, 350},
        {1, 120, 1, 7},     {1, 47, 1, 1},      {8, 46, 0, 0},       {2, 12, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modJoyst::ButtonValue(c.version, c.code, c.state), c.value) << c.version << " " << c.code;
}

}  // namespace
