#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include "platform/joystick/FakeJoysticks.h"
#include "platform/joystick/SdlJoysticks.h"
#include "platform/joystick/StickScript.h"
#include "platform/joystick/VirtualSticks.h"

TEST(SdlJoysticks, ReadsVirtualSticksInAttachOrderOnTheSticksLayout)
{
    VirtualSticks virt;
    QString error;
    ASSERT_EQ(virt.Attach(&error), 0) << error.toStdString();
    ASSERT_EQ(virt.Attach(&error), 1) << error.toStdString();
    virt.SetAxis(0, 0, 0);      // X
    virt.SetAxis(0, 1, 65535);  // Y
    virt.SetAxis(0, 2, 1000);   // third SDL axis: the first slider
    virt.SetAxis(0, 3, 40000);  // fourth: Rz
    virt.SetAxis(0, 4, 12345);  // fifth: Z
    virt.SetButton(0, 0, true);
    virt.SetButton(0, 31, true);
    virt.SetAxis(1, 0, 65535);

    SdlJoysticks sticks;
    ASSERT_EQ(sticks.Open(), Joysticks::OpenResult::Ok) << sticks.LastError().toStdString();
    ASSERT_EQ(sticks.Count(), 2);
    JoystickState s;
    ASSERT_TRUE(sticks.Read(0, s));
    EXPECT_EQ(s.axes[JoystickState::X], 0);
    EXPECT_EQ(s.axes[JoystickState::Y], 65535);
    EXPECT_EQ(s.axes[JoystickState::Slider0], 1000);
    EXPECT_EQ(s.axes[JoystickState::Rz], 40000);
    EXPECT_EQ(s.axes[JoystickState::Z], 12345);
    EXPECT_EQ(s.axes[JoystickState::Rx], 32768);
    EXPECT_EQ(s.buttons[0], 128);
    EXPECT_EQ(s.buttons[1], 0);
    EXPECT_EQ(s.buttons[31], 128);
    JoystickState second;
    ASSERT_TRUE(sticks.Read(1, second));
    EXPECT_EQ(second.axes[JoystickState::X], 65535);
    EXPECT_FALSE(sticks.Read(2, second));

    // Moves after the open are seen on the next read.
    virt.SetButton(0, 0, false);
    ASSERT_TRUE(sticks.Read(0, s));
    EXPECT_EQ(s.buttons[0], 0);

    // An unplugged stick cannot be read and its last state stays with the caller.
    virt.Detach(1);
    second.axes[0] = 777;
    EXPECT_FALSE(sticks.Read(1, second));
    EXPECT_EQ(second.axes[0], 777);
}

TEST(SdlJoysticks, NoDevicesAndNoTakingOfTheEndingSignals)
{
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    SdlJoysticks sticks;
    EXPECT_EQ(sticks.Open(), Joysticks::OpenResult::NoDevices);
    EXPECT_EQ(sticks.Count(), 0);
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(before.sa_handler, after.sa_handler);
}

TEST(SdlJoysticks, TakesAtMostEightDevices)
{
    VirtualSticks virt;
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(virt.Attach(), i);
    SdlJoysticks sticks;
    ASSERT_EQ(sticks.Open(), Joysticks::OpenResult::Ok);
    EXPECT_EQ(sticks.Count(), 8);
    // A second open starts afresh on what is attached now.
    virt.Detach(9);
    virt.Detach(8);
    virt.Detach(7);
    ASSERT_EQ(sticks.Open(), Joysticks::OpenResult::Ok);
    EXPECT_EQ(sticks.Count(), 7);
}

TEST(FakeJoysticks, OpenCountsFailsAndUnplugs)
{
    FakeJoysticks fake;
    EXPECT_EQ(fake.Open(), Joysticks::OpenResult::NoDevices);
    fake.devices.resize(10);
    EXPECT_EQ(fake.Open(), Joysticks::OpenResult::Ok);
    EXPECT_EQ(fake.Count(), 8);
    fake.devices[1].attached = false;
    JoystickState s;
    EXPECT_TRUE(fake.Read(0, s));
    EXPECT_FALSE(fake.Read(1, s));
    fake.failOpen = true;
    EXPECT_EQ(fake.Open(), Joysticks::OpenResult::Failed);
    EXPECT_EQ(fake.Count(), 0);
    EXPECT_FALSE(fake.LastError().isEmpty());
}

TEST(StickScript, ReadsStepsAndRefusesFaultyLines)
{
    StickScript script;
    QStringList errors;
    ASSERT_TRUE(
        StickScript::Parse("# throttle up, gear down\n0 0 axis 2 65535\n\n250 1 button 31 1\r\n", &script, &errors));
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_EQ(script.steps[0], (StickScript::Step{0, 0, false, 2, 65535}));
    EXPECT_EQ(script.steps[1], (StickScript::Step{250, 1, true, 31, 1}));
    EXPECT_EQ(script.stickCount, 2);
    const char* faulty[] = {"0 0 axis 8 1", "0 8 axis 0 1", "0 0 button 0 2", "-1 0 axis 0 0",
                            "0 0 hat 0 0",  "0 0 axis 0",   "x 0 axis 0 0",   "0 0 axis 0 65536"};
    for (const char* line : faulty) {
        StickScript untouched;
        EXPECT_FALSE(StickScript::Parse(QByteArray("0 0 axis 0 0\n") + line, &untouched, &errors)) << line;
        EXPECT_TRUE(untouched.steps.empty());
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith("line 2: ")) << errors[0].toStdString();
    }
}

TEST(StickScript, PlayerMovesItsVirtualSticksOnTime)
{
    StickScript script;
    ASSERT_TRUE(StickScript::Parse("0 0 button 3 1\n30 0 axis 0 0\n", &script, nullptr));
    StickScriptPlayer player(script);
    QString error;
    ASSERT_TRUE(player.Start(&error)) << error.toStdString();
    SdlJoysticks sticks;
    ASSERT_EQ(sticks.Open(), Joysticks::OpenResult::Ok);
    ASSERT_EQ(sticks.Count(), 1);
    JoystickState s;
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_TRUE(sticks.Read(0, s));
    } while (s.axes[JoystickState::X] != 0 && t.elapsed() < 2000);
    EXPECT_EQ(s.axes[JoystickState::X], 0);
    EXPECT_EQ(s.buttons[3], 128);
}
