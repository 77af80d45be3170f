#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDialog>
#include <cstdio>
#include <string>
#include "platform/dialogs/HeadlessDialogs.h"
#include "platform/dialogs/ScriptedDialogs.h"

TEST(Dialogs, ScriptedAnswersAndDefaultsNeverBlock)
{
    ScopedScriptedDialogs dialogs;
    QCoreApplication::setApplicationName("Vantrel");
    EXPECT_EQ(MsgBox("Do you want to exit Vantrel?", MsgButtons::YesNo), MsgResult::Yes);
    dialogs->messageAnswers.push_back(MsgResult::No);
    EXPECT_EQ(MsgBox("again?", MsgButtons::YesNo), MsgResult::No);
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages[0].title, "Vantrel");

    bool ok = true;
    EXPECT_EQ(Dialogs().InputBox("Please enter the COM port of your MCP:", "Vantrel", "", &ok, nullptr), "");
    EXPECT_FALSE(ok);
    dialogs->inputAnswers.push_back("3");
    EXPECT_EQ(Dialogs().InputBox("Please enter the COM port of your MCP:", "Vantrel", "", &ok, nullptr), "3");
    EXPECT_TRUE(ok);

    QDialog modal;
    modal.setWindowTitle("Something went wrong with the network...");
    EXPECT_EQ(Dialogs().ExecModal(&modal), QDialog::Rejected);
    EXPECT_EQ(dialogs->modalWindows, std::vector<QString>{"Something went wrong with the network..."});
}

TEST(Dialogs, HeadlessRunsAreToldFromThePlatformAndTheDisplay)
{
    const struct {
        const char* platform;
        const char* x11;
        const char* wayland;
        bool headless;
    } cases[] = {
        {"offscreen", ":0", "wayland-0", true},
        {"minimal", ":0", "", true},
        {"xcb", "", "", true},
        {"xcb", ":0", "", false},
        {"wayland", "", "", true},
        {"wayland", "", "wayland-0", false},
        {"eglfs", "", "", true},
        {"eglfs", ":1", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsHeadless(c.platform, c.x11, c.wayland), c.headless)
            << c.platform << " " << c.x11 << " " << c.wayland;
}

TEST(Dialogs, HeadlessBoxesArePrintedAndAnsweredByTheirDefault)
{
    // The tests run offscreen: the program's own switch installs the
    // headless boxes, which never wait.
    auto previous = SetDialogs(nullptr);
    ASSERT_TRUE(UseHeadlessDialogsWithoutDisplay());
    EXPECT_NE(dynamic_cast<HeadlessDialogs*>(&Dialogs()), nullptr);

    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    SetDialogs(std::make_unique<HeadlessDialogs>(out));
    EXPECT_EQ(MsgBox("Kordex could not connect.\r\nTry again?", MsgButtons::YesNo, MsgIcon::Question, "Kordex"),
              MsgResult::Yes);
    EXPECT_EQ(MsgBox("Panel requested by Kordex not in Vantrel", MsgButtons::OkCancel, MsgIcon::None, "Vantrel"),
              MsgResult::Ok);
    std::rewind(out);
    char buffer[512] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, out);
    std::fclose(out);
    EXPECT_EQ(std::string(buffer, n),
              "[Kordex] Kordex could not connect. / Try again? -> Yes\n"
              "[Vantrel] Panel requested by Kordex not in Vantrel -> OK\n");
    SetDialogs(std::move(previous));
}
