#include <QFile>
#include <QRegularExpression>
#include "CommandItems.h"
#include "DispatchTestSupport.h"
#include "TestSupport.h"
#include "common/joysticks/StickPoll.h"

using namespace Commands;

namespace {

using LocalSticks = DispatchTest;

// The code the server's own push-button table gives a command's name, as its
// stick set-up window offers it; -1 when the table does not name it.
int ServerTableCode(const QString& name)
{
    QFile file(DataPath(QStringLiteral("Kordex/butsort.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression pair(QStringLiteral("^\"%1\",(-?\\d+)\r?$").arg(QRegularExpression::escape(name)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pair.match(QString::fromLatin1(file.readAll()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The server's poll of one stick, its items handed to the dispatch as the
// server window does after each poll.
class ServerStick : public StickHost {
public:
    int64_t TickMs() override { return now += 200; }
    float PollPeriod() override { return 200; }
    FlapContext Flaps() override { return {8, 2047, &flaps}; }
    void Append(const QString& item) override { items += item; }

    // Presses and releases stick button `index` (0..3).
    void Press(ServerObjects& objects, const StickSettings& settings, int index)
    {
        JoystickState js;
        js.axes.fill(65535);
        js.buttons[static_cast<size_t>(index)] = 128;
        poll.Poll(settings, js, *this);
        js.buttons[static_cast<size_t>(index)] = 0;
        poll.Poll(settings, js, *this);
        sent += items;
        modMain::ProcessLocalStick(objects, items);
        items.clear();
    }

    StickPoll poll{StickProgram::Server};
    FlapDetentArray flaps{};
    int64_t now = 100000;
    QString items, sent;
};

// A stick button set to the MCP unit's A/T arm command in the server's own
// table arms the own autothrottle and, pressed again, disarms it; it leaves
// the altimeter setting alone.
TEST_F(LocalSticks, AButtonSetToTheAtArmCommandArmsTheOwnAutothrottle)
{
    const int code = ServerTableCode(QStringLiteral("MCP_ATHR"));
    ASSERT_GT(code, 0);
    StickSettings settings;
    for (ButtonSetting& b : settings.buttons)
        b.CommandCode = 0;
    settings.buttons[0] = {code, ButtonSetting::Push, 1};
    ServerStick stick;
    stick.Press(RunObjects(), settings, 0);
    EXPECT_EQ(At().armed, 1) << stick.sent.toStdString();
    EXPECT_EQ(Writes(), QStringList{}) << "no simulator write: neither the altimeter nor a DME selector";
    stick.Press(RunObjects(), settings, 0);
    EXPECT_EQ(At().armed, 0) << stick.sent.toStdString();
    EXPECT_EQ(Status(), QString());
}

TEST_F(LocalSticks, ItemsOfAPollReachTheDispatchInOrder)
{
    struct Case {
        const char* what;
        QString text;
        QStringList writes;
    };
    const Case cases[] = {
        {"two items",
         Item::Analog(AnalogCode::AltimeterSetting, "1013") + Item::Switch(ToggleCode::SimApMachHold, "1"),
         {"WRITE 0330 50 3F", "WRITE 07E4 01", "WRITE 07E8 00 00"}},
        // An item without a value is passed over; the next one still runs.
        {"empty value", "A 80  A 5 1013 ", {"WRITE 0330 50 3F"}},
        // A word that does not read ends the text there.
        {"bad code", "A 5 1013 A x 1 A 5 1013 ", {"WRITE 0330 50 3F"}},
        {"bad value",
         Item::Analog(AnalogCode::AltimeterSetting, "abc") + Item::Analog(AnalogCode::AltimeterSetting, "1013"),
         {}},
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
