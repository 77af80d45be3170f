#include <gtest/gtest.h>
#include <QStringList>
#include "common/commands/CommandTables.h"
#include "common/joysticks/StickPoll.h"

namespace {

class Host : public StickHost {
public:
    int64_t now = 100000;
    float period = 200;
    int subpanels = 0;
    QStringList items;
    QList<int> selected;
    QList<bool> lost;
    FlapDetentArray flaps{};

    int64_t TickMs() override { return now; }
    float PollPeriod() override { return period; }
    FlapContext Flaps() override { return {8, 2048, &flaps}; }
    void Append(const QString& item) override { items << item; }
    int SubpanelCount() override { return subpanels; }
    void SelectSubpanel(int index) override { selected << index; }
    float ButtonValue(int code, int latch) override { return code == 46 ? 121.5f : static_cast<float>(latch); }
    void StickLost(bool l) override { lost << l; }

    QStringList Take()
    {
        QStringList out = items;
        items.clear();
        return out;
    }
};

// A stick at rest: every axis at the raw value that inverts to 0.
JoystickState Rest()
{
    JoystickState s;
    s.axes.fill(65535);
    return s;
}

JoystickState WithAxis(int slotInput, int value)
{
    JoystickState s = Rest();
    s.axes[static_cast<size_t>(slotInput)] = value;
    return s;
}

StickSettings Plain()
{
    StickSettings s;
    for (ButtonSetting& b : s.buttons)
        b.CommandCode = 0;
    return s;
}

}  // namespace

TEST(StickPoll, AxisSendsPastItsNullZoneOnly)
{
    StickSettings s = Plain();
    s.axes[0].CommandCode = "34";  // 0..100
    s.axes[0].Invert = 0;
    s.axes[0].NullZone = "100";
    Host host;
    StickPoll poll(StickProgram::Client);
    JoystickState js = Rest();
    js.axes[JoystickState::X] = 10000;  // 5000 after halving
    poll.Poll(s, js, host);
    EXPECT_EQ(host.Take(), QStringList{"A 34 15 "});
    js.axes[JoystickState::X] = 10200;  // 5100: exactly the null zone
    poll.Poll(s, js, host);
    EXPECT_TRUE(host.Take().isEmpty());
    js.axes[JoystickState::X] = 10202;  // 5101
    poll.Poll(s, js, host);
    EXPECT_EQ(host.Take(), QStringList{"A 34 16 "});
    EXPECT_EQ(poll.State().LastSentAxis[0], 5101);
    // An axis resting at the bottom never sends.
    EXPECT_EQ(poll.State().LastSentAxis[1], 0);
}

TEST(StickPoll, DampingAndInversion)
{
    StickSettings s = Plain();
    s.axes[0].CommandCode = "999";
    s.axes[0].Damping = 1;
    s.axes[0].Invert = 0;
    s.axes[1].Damping = 1;  // inverted
    Host host;
    StickPoll poll(StickProgram::Client);
    JoystickState js = Rest();
    js.axes[JoystickState::X] = 65535;
    js.axes[JoystickState::Y] = 65535;
    poll.Poll(s, js, host);
    EXPECT_EQ(poll.State().ShownAxis[0], 8192);
    EXPECT_EQ(poll.State().ShownAxis[1], 24575);
    poll.Poll(s, js, host);
    EXPECT_EQ(poll.State().ShownAxis[0], 14336);
    struct Case {
        int raw;
        int damped;
    };
    for (const Case c : {Case{4, 0}, Case{12, 2}}) {  // raw 2 and 6 after halving; the half goes to even
        StickPoll fresh(StickProgram::Client);
        fresh.Poll(s, WithAxis(JoystickState::X, c.raw), host);
        EXPECT_EQ(fresh.State().ShownAxis[0], c.damped);
    }
}

TEST(StickPoll, CodeWithoutConversionSendsNothingAndTheOthersStillDo)
{
    StickSettings s = Plain();
    s.axes[0].CommandCode = "80";
    s.axes[0].Invert = 0;
    s.axes[1].CommandCode = "23";
    s.axes[1].Invert = 0;
    Host host;
    StickPoll poll(StickProgram::Client);
    JoystickState js = Rest();
    js.axes[JoystickState::X] = 40000;
    poll.Poll(s, js, host);
    EXPECT_EQ(host.Take(), QStringList{"A 23 7 "});
}

// Code 0 is what the command tables give an entry the server has no code
// for ("Com1_Set", 0) and what an axis line without a code reads as: no
// function. It sends nothing, on the client's sticks and the server's, where
// it used to set the ADF card.
TEST(StickPoll, AxisWithCodeZeroHasNoFunction)
{
    for (const StickProgram program : {StickProgram::Client, StickProgram::Server}) {
        StickSettings s = Plain();
        s.axes[0].CommandCode = "0";
        s.axes[0].Invert = 0;
        s.axes[1].CommandCode = "23";
        s.axes[1].Invert = 0;
        Host host;
        StickPoll poll(program);
        JoystickState js = Rest();
        js.axes[JoystickState::X] = 40000;
        poll.Poll(s, js, host);
        EXPECT_EQ(host.Take(), QStringList{"A 23 7 "});
    }
}

TEST(StickPoll, SetupWindowCurveShapesEveryAxis)
{
    StickSettings s = Plain();
    for (AxisSetting& a : s.axes) {
        a.CommandCode = "34";
        a.Invert = 0;
    }
    s.axes[2].Curve.y1 = 10;  // lifts everything by 3277
    Host host;
    StickPoll poll(StickProgram::Client);
    JoystickState js;
    js.axes.fill(0);
    poll.Poll(s, js, host, 2);
    EXPECT_EQ(host.Take(), QStringList(4, "A 34 10 "));
    StickPoll own(StickProgram::Client);
    own.Poll(s, js, host);
    EXPECT_EQ(host.Take(), QStringList{"A 34 10 "});  // only the first slider's own curve lifts it
}

TEST(StickPoll, PlainButtonsAndChordsSendOnThePress)
{
    StickSettings s = Plain();
    s.buttons[0].CommandCode = 30;
    s.extraButtonCodes[0] = 105;  // button 5 = buttons 1+2
    s.extraButtonCodes[2] = 107;  // button 7
    ASSERT_EQ(s.ButtonMode(), 1);
    Host host;
    StickPoll poll(StickProgram::Client);
    JoystickState js = Rest();
    js.buttons[0] = 128;
    js.buttons[6] = 128;  // device button 7 counts only in a chord poll
    poll.Poll(s, js, host);
    EXPECT_EQ(host.Take(), QStringList{"P 30 1 "});
    poll.Poll(s, js, host);  // held: nothing more
    EXPECT_TRUE(host.Take().isEmpty());
    js.buttons[1] = 128;
    poll.Poll(s, js, host);
    EXPECT_EQ(host.Take(), (QStringList{"P 105 1 ", "P 107 1 "}));
    js.buttons = {};
    poll.Poll(s, js, host);
    js.buttons[0] = js.buttons[1] = 128;
    poll.Poll(s, js, host);
    EXPECT_EQ(host.Take(), QStringList{"P 105 0 "});
    EXPECT_FALSE(poll.State().ButtonIndicator[4]);
}

TEST(StickPoll, ChordTable)
{
    const int expected[16] = {0, 0, 1, 4, 2, 11, 8, 5, 3, 12, 9, 6, 14, 13, 10, 7};
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(ChordButton(n), expected[n]) << n;
}

TEST(StickPoll, SwitchesSendTheirChangesAndPushButtonsTheirValue)
{
    StickSettings s = Plain();
    s.buttons[0] = {999, ButtonSetting::Switch, 1};
    s.buttons[1] = {46, ButtonSetting::Push, 1};
    s.buttons[2] = {70, ButtonSetting::Switch, 1};
    ASSERT_EQ(s.ButtonMode(), 0);
    Host host;
    host.subpanels = 3;
    StickPoll poll(StickProgram::Client);
    JoystickState js = Rest();
    js.buttons[0] = 128;
    js.buttons[1] = 128;
    poll.Poll(s, js, host);
    EXPECT_EQ(host.Take(), (QStringList{"T 999 1 ", "P 46 121.5 "}));
    EXPECT_EQ(host.selected, QList<int>{1});
    poll.Poll(s, js, host);
    EXPECT_TRUE(host.Take().isEmpty());
    js.buttons[0] = 0;
    js.buttons[2] = 128;
    poll.Poll(s, js, host);
    EXPECT_EQ(host.Take(), (QStringList{"T 999 0 ", "T 70 1 "}));
    EXPECT_TRUE(poll.State().ButtonIndicator[2]);
}

// The push-button table's A/T arm command is a switch: a push button set to
// it sends its own on/off state as a switch item, in both programs.
TEST(StickPoll, APushButtonSetToTheAtArmSwitchSendsItsStateAsASwitch)
{
    const int atArm = Commands::CodeOf(Commands::PushTable(), "MCP_ATHR");
    for (const StickProgram program : {StickProgram::Client, StickProgram::Server}) {
        StickSettings s = Plain();
        s.buttons[0] = {atArm, ButtonSetting::Push, 1};
        Host host;
        StickPoll poll(program);
        JoystickState js = Rest();
        QStringList sent;
        for (int press = 0; press < 2; ++press) {
            js.buttons[0] = 128;
            poll.Poll(s, js, host);
            js.buttons[0] = 0;
            poll.Poll(s, js, host);
            sent += host.Take();
        }
        const QString code = QString::number(atArm);
        EXPECT_EQ(sent, (QStringList{"T " + code + " 1 ", "T " + code + " 0 "}));
    }
}

TEST(StickPoll, UnpluggedStickKeepsItsLastReadingAndSaysSoOnce)
{
    StickSettings s = Plain();
    s.axes[0].CommandCode = "34";
    s.axes[0].Invert = 0;
    s.buttons[0] = {70, ButtonSetting::Switch, 1};
    Host host;
    StickPoll poll(StickProgram::Client);
    JoystickState js = Rest();
    js.axes[JoystickState::X] = 65535;
    js.buttons[0] = 128;
    poll.Poll(s, js, host);
    EXPECT_EQ(host.Take().size(), 2);
    poll.Poll(s, std::nullopt, host);
    poll.Poll(s, std::nullopt, host);
    EXPECT_TRUE(host.Take().isEmpty());
    EXPECT_EQ(host.lost, QList<bool>{true});
    poll.Poll(s, js, host);  // back as it was: nothing changed
    EXPECT_TRUE(host.Take().isEmpty());
    EXPECT_EQ(host.lost, (QList<bool>{true, false}));
}

TEST(StickPoll, SubpanelByAxis)
{
    struct Case {
        int entries;
        int curved;
        QList<int> selected;
    };
    const Case cases[] = {
        {4, 32767, {}},  // index 0 equals the empty start
        {4, 16384, {1}},
        {4, 0, {3}},  // the bottom belongs to the last entry
        {3, 0, {2}},
    };
    for (const Case& c : cases) {
        Host host;
        host.subpanels = c.entries;
        StickPoll poll(StickProgram::Client);
        EXPECT_EQ(poll.LocalAnalog(c.curved, host), !c.selected.isEmpty());
        EXPECT_EQ(host.selected, c.selected) << c.entries << " " << c.curved;
    }
    // Through a poll: the item carries the curved value.
    StickSettings s = Plain();
    s.axes[0].CommandCode = "999";
    s.axes[0].Invert = 0;
    Host host;
    host.subpanels = 2;
    StickPoll poll(StickProgram::Client);
    poll.Poll(s, WithAxis(JoystickState::X, 0), host);
    EXPECT_TRUE(host.Take().isEmpty());  // 0 is no item: nothing moved
    poll.Poll(s, WithAxis(JoystickState::X, 65535), host);
    EXPECT_TRUE(host.Take().isEmpty());  // top: index 0, the start
    poll.Poll(s, WithAxis(JoystickState::X, 0), host);
    EXPECT_EQ(host.Take(), QStringList{"A 999 0 "});
    EXPECT_EQ(host.selected, QList<int>{1});
}

namespace {

// Drives axis encoder 1 (X and Y) through its phases, one step a call.
struct AxisEncoder {
    StickSettings s;
    Host host;
    StickPoll poll{StickProgram::Client};
    int position = 0;  // index into the forward sequence 11, 10, 00, 01
    AxisEncoder(StickProgram program = StickProgram::Client, int acceleration = 1) : poll(program)
    {
        s.axes[0].CommandCode = "8";
        s.axes[0].Acceleration = QString::number(acceleration);
        s.axes[3].EncoderPair = "1";
        for (AxisSetting& a : s.axes)
            a.Invert = 0;
        poll.Poll(s, Phases(), host);  // learns the resting phases
    }
    JoystickState Phases() const
    {
        static const int a[4] = {1, 1, 0, 0};
        static const int b[4] = {1, 0, 0, 1};
        JoystickState js;
        js.axes.fill(0);
        // Client phase 1 is the lower part of the travel.
        js.axes[JoystickState::X] = a[position] ? 0 : 65535;
        js.axes[JoystickState::Y] = b[position] ? 0 : 65535;
        return js;
    }
    QStringList Step(int dir, int64_t after)
    {
        position = (position + (dir > 0 ? 1 : 3)) % 4;
        host.now += after;
        poll.Poll(s, Phases(), host);
        return host.Take();
    }
};

}  // namespace

TEST(StickPoll, EncoderAccelerationFromTheStepRate)
{
    AxisEncoder enc;
    EXPECT_TRUE(enc.host.Take().isEmpty());              // a resting encoder sends nothing at first
    EXPECT_EQ(enc.Step(1, 200), QStringList{"E 8 1 "});  // the first step has nothing to be fast against
    EXPECT_EQ(enc.Step(1, 200), QStringList{"E 8 8 "});
    EXPECT_EQ(enc.Step(1, 2000), QStringList{"E 8 1 "});
    EXPECT_EQ(enc.Step(1, 800), QStringList{"E 8 2 "});
    EXPECT_TRUE(enc.poll.State().AxisIndicator[0]);
    AxisEncoder fast(StickProgram::Client, 3);
    fast.Step(1, 400);
    EXPECT_EQ(fast.Step(1, 400), QStringList{"E 8 12 "});
}

TEST(StickPoll, EncoderReversalNeedsARestAndAConfirmation)
{
    AxisEncoder enc;
    EXPECT_EQ(enc.Step(1, 200), QStringList{"E 8 1 "});
    EXPECT_TRUE(enc.Step(-1, 300).isEmpty());   // within eight periods: dropped
    EXPECT_TRUE(enc.Step(-1, 2000).isEmpty());  // offered, nothing to confirm it
    EXPECT_EQ(enc.Step(-1, 2000), QStringList{"E 8 -1 "});
    EXPECT_EQ(enc.Step(-1, 200), QStringList{"E 8 -8 "});
    EXPECT_FALSE(enc.poll.State().AxisIndicator[0]);
}

TEST(StickPoll, ServerEncoderWindowIsTenPeriodsAndButtonEncodersAddOne)
{
    AxisEncoder enc(StickProgram::Server);
    // The server's phases read the other way round; a step is a step.
    ASSERT_EQ(enc.Step(1, 200).size(), 1);
    QStringList second = enc.Step(1, 200);
    ASSERT_EQ(second.size(), 1);
    EXPECT_TRUE(second[0] == "E 8 10 " || second[0] == "E 8 -10 ") << second[0].toStdString();

    StickSettings s;
    s.buttons[0] = {126, ButtonSetting::Encoder, 1};
    s.buttons[3].ButtonKind = ButtonSetting::Encoder;
    ASSERT_EQ(s.ButtonMode(), 2);
    Host host;
    StickPoll poll(StickProgram::Server);
    JoystickState js = Rest();
    js.buttons[0] = js.buttons[1] = 128;  // 11: learnt, not stepped
    poll.Poll(s, js, host);
    EXPECT_TRUE(host.Take().isEmpty());
    host.now += 200;
    js.buttons[1] = 0;  // 10: forward, the first step
    poll.Poll(s, js, host);
    EXPECT_EQ(host.Take(), QStringList{"E 126 1 "});
    host.now += 200;
    js.buttons[0] = 0;  // 00: forward, fast
    poll.Poll(s, js, host);
    EXPECT_EQ(host.Take(), QStringList{"E 126 11 "});
}
