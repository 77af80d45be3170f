// From a key to its command: key codes, the key table lookup, the CDU
// keyboard and the repeat window.
#include <gtest/gtest.h>
#include <QKeyEvent>
#include "FakeCommandPanel.h"
#include "client/commands/CduKeys.h"
#include "client/commands/CommandSender.h"
#include "client/commands/KeyCommands.h"
#include "client/commands/LocalCommands.h"
#include "client/commands/VirtualKeys.h"
#include "client/state/CommandQueue.h"
#include "common/commands/CommandTables.h"
#include "common/keys/KeyTable.h"

namespace {

TEST(VirtualKeys, KeyEventsGiveTheKeyTablesCodes)
{
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        int code;
    } rows[] = {
        {Qt::Key_A, Qt::NoModifier, 1065},
        {Qt::Key_A, Qt::ShiftModifier, 2065},
        {Qt::Key_B, Qt::ControlModifier | Qt::AltModifier, 7066},
        {Qt::Key_B, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, 8066},
        {Qt::Key_Shift, Qt::NoModifier, 2016},
        {Qt::Key_Shift, Qt::ShiftModifier, 2016},
        {Qt::Key_Control, Qt::ControlModifier, 3017},
        {Qt::Key_F1, Qt::ControlModifier, 3112},
        {Qt::Key_5, Qt::KeypadModifier, 1101},
        {Qt::Key_5, Qt::NoModifier, 1053},
        {Qt::Key_Exclam, Qt::ShiftModifier, 2049},
        {Qt::Key_Asterisk, Qt::KeypadModifier, 1106},
        {Qt::Key_Period, Qt::NoModifier, 1190},
        {Qt::Key_Period, Qt::KeypadModifier, 1110},
        {Qt::Key_Slash, Qt::NoModifier, 1191},
        {Qt::Key_Space, Qt::NoModifier, 1032},
        {Qt::Key_PageUp, Qt::NoModifier, 1033},
    };
    for (const auto& r : rows) {
        const QKeyEvent e(QEvent::KeyPress, r.key, r.mods);
        EXPECT_EQ(VirtualKeys::KeyCode(VirtualKeys::VirtualKey(e), VirtualKeys::ShiftState(e)), r.code)
            << "key " << r.key;
    }
}

class KeyLookup : public ::testing::Test {
protected:
    void Row(double command, double key)
    {
        table.AddRow(KeyRow{Variant::FromDouble(command), Variant::FromDouble(key),
                            Variant::FromText(QStringLiteral("name")), Variant::FromText(QString())});
    }
    QString Press(int keyCode)
    {
        keys.Dispatch(keyCode);
        return queue.TakeReply().mid(2);
    }

    KeyTable table;
    CommandQueue queue;
    CommandSender sender{queue};
    EfisState efis;
    FakeCommandPanel panel;
    LocalCommands local{efis, sender, panel};
    CduKeys cdu{panel};
    KeyCommands keys{&table, sender, local, cdu, panel};
};

TEST_F(KeyLookup, TheFirstLiveRowActsGlobalBelow2000LocalFrom2000)
{
    Row(9999, 1065);  // deleted in the dialog
    Row(12, 1065);
    Row(13, 1065);
    Row(1999, 1066);
    Row(2000, 1067);
    Row(2060, 1068);
    Row(9999, 1069);
    EXPECT_EQ(Press(1065), "P 12 0 ");
    EXPECT_EQ(Press(1066), "P 1999 0 ");
    EXPECT_EQ(Press(1067), "");  // local 0: nothing
    EXPECT_EQ(Press(1068), "P 230 0 ");
    EXPECT_EQ(Press(1069), "");  // its only row deleted: a key without a row
    EXPECT_TRUE(panel.calls.isEmpty());

    // A key with a row never reaches the CDU, even when its command did nothing.
    panel.cduPage = "RTE";
    EXPECT_EQ(Press(1067), "");
    EXPECT_TRUE(panel.calls.isEmpty());
    Press(1069);
    EXPECT_EQ(panel.calls, QStringList{"Type 69"});
}

// The key dialog lists the MCP unit's A/T arm switch (MCP_ATHR) among the
// push commands; its code is a switch code, so a key set to it works the
// switch, on and off by turns, as a stick button does, and never pushes the
// button of that number (the HSI's DME).
TEST_F(KeyLookup, AKeySetToTheAtArmSwitchArmsAndDisarmsByTurns)
{
    const int atArm = Commands::CodeOf(Commands::PushTable(), "MCP_ATHR");
    Row(atArm, 1065);
    EXPECT_EQ(Press(1065), QString("T %1 1 ").arg(atArm));
    EXPECT_EQ(Press(1065), QString("T %1 0 ").arg(atArm));
    EXPECT_EQ(Press(1065), QString("T %1 1 ").arg(atArm));
}

TEST_F(KeyLookup, KeysWithoutARowTypeIntoTheCduOnlyWhileAPageIsShown)
{
    Press(1065);
    EXPECT_TRUE(panel.calls.isEmpty());
    panel.cduPage = "INIT REF";
    const struct {
        int keyCode;
        const char* call;
    } rows[] = {
        {1032, "Type 32"},
        {1065, "Type 65"},
        {1090, "Type 90"},
        {1096, "Type 48"},
        {1105, "Type 57"},
        {1107, "Type 43"},
        {1109, "Type 45"},
        {1110, "Type 46"},
        {1111, "Type 47"},
        {1190, "Type 46"},
        {1191, "Type 47"},
        {2065, "Status 2 Unknown keycode"},
        {1048, "Status 2 Unknown keycode"},
        {1057, "Status 2 Unknown keycode"},
        {1013, "Status 2 Unknown keycode"},
        // Shift, Ctrl and Alt alone, as their own key-down brings them, are
        // no keys: nothing typed, nothing said.
        {2016, nullptr},
        {3017, nullptr},
        {5018, nullptr},
        {4016, nullptr},
    };
    for (const auto& r : rows) {
        panel.calls.clear();
        Press(r.keyCode);
        EXPECT_EQ(panel.calls, r.call ? QStringList{r.call} : QStringList{}) << r.keyCode;
    }
    panel.calls.clear();
    for (int i = 0; i < 3; ++i)
        Press(1106);  // keypad "*"
    EXPECT_EQ(panel.calls, (QStringList{"Type 43", "Type 45", "Type 43"}));
    EXPECT_EQ(cdu.LastKeypadSign(), 43);
}

TEST_F(KeyLookup, OnlyRepeatsOfTheSameKeyWithin50MsAreDropped)
{
    Row(1, 1065);
    Row(2, 1066);
    Row(3, 2016);
    EXPECT_TRUE(keys.FormKeyDown('A', 0, 1000));
    EXPECT_FALSE(keys.FormKeyDown('A', 0, 1049));  // auto-repeat
    EXPECT_TRUE(keys.FormKeyDown('B', 0, 1010));   // another key typed quickly
    EXPECT_TRUE(keys.FormKeyDown('A', 0, 1060));
    // Timed by another clock, before the last press: a press of its own.
    EXPECT_TRUE(keys.FormKeyDown('A', 0, 20));
    // Shift alone is looked up, and the shifted key follows at once.
    EXPECT_TRUE(keys.FormKeyDown(16, 1, 2000));
    EXPECT_TRUE(keys.FormKeyDown(16, 1, 2001));
    EXPECT_EQ(queue.TakeReply(), "p P 1 0 P 2 0 P 1 0 P 1 0 P 3 0 P 3 0 ");
}

}  // namespace
