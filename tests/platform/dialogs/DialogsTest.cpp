#include "platform/dialogs/ScriptedDialogs.h"
#include <QCoreApplication>
#include <QDialog>
#include <gtest/gtest.h>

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
