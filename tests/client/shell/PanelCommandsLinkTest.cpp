// The hardware drivers' calls reach the panel the main window shows.
#include <gtest/gtest.h>
#include <QKeyEvent>
#include <iterator>
#include <memory>
#include "client/commands/VirtualKeys.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/frmPanel.h"
#include "client/shell/KeyScript.h"
#include "client/shell/PanelCommandsLink.h"
#include "client/state/ClientGlobals.h"

namespace {

class QuietHost : public IPanelHost {
public:
    void SetPanelName(const QString&) override {}
    QString PanelName() const override { return {}; }
    void PanelTick() override {}
    void QuitDirectly() override {}
};

TEST(PanelCommandsLink, CallsGoToTheShownPanelAndWithoutOneOnlyThePortIsAnswered)
{
    Globals() = ClientGlobals{};
    Globals().McpComPort = 3;
    frmPanel* shown = nullptr;
    QStringList told;
    PanelCommandsLink link([&shown] { return shown; }, [&told](const QString& text) { told.append(text); });
    // A driver started before any panel still finds its port, and reading
    // is no command: nothing to tell yet.
    EXPECT_EQ(link.GetParams("Get_MCP_COM"), 3);
    EXPECT_EQ(link.GetParams("Get_ParamSet1"), 0);
    EXPECT_TRUE(told.isEmpty());
    // Commands without a panel are not sent, and the user is told once.
    link.ExecuteGlobalCodes(12);
    link.ExecuteAnalogCodes(74, 110.8f);
    link.ExecuteLocalCodes(86);
    EXPECT_TRUE(Globals().PendingPanelCommand.IsEmpty());
    EXPECT_EQ(told, QStringList{PanelCommandsLink::NoPanelText()});

    QuietHost host;
    frmPanel panel(&host);
    shown = &panel;
    Globals().McpComPort = 4;
    link.ExecuteGlobalCodes(12);
    link.ExecuteGlobalSwitchCodes(3, 1);
    link.ExecuteAnalogCodes(85, 2);
    link.ExecuteLocalCodes(86);
    EXPECT_EQ(link.GetParams("Get_MCP_COM"), 4);
    EXPECT_EQ(Globals().PendingPanelCommand.TakeReply(), "p P 12 0 T 3 1 A 85 2 T 72 1 ");

    // The panel gone again (switched off): told once more.
    shown = nullptr;
    link.ExecuteGlobalCodes(12);
    link.ExecuteGlobalCodes(13);
    EXPECT_EQ(told.size(), 2);
}

// A panel built again (a panel change, the link called again) reads 0 until
// its first record: the unit's lamps would go out and its A/T arm switch be
// dropped, as if the server had disarmed. The last record's figures stand
// until the new panel has one of its own.
TEST(PanelCommandsLink, AReadBackKeepsTheLastRecordsFiguresWhileAPanelIsBuiltAgain)
{
    Globals() = ClientGlobals{};
    Globals().McpComPort = 3;
    frmPanel* shown = nullptr;
    PanelCommandsLink link([&shown] { return shown; });
    QuietHost host;
    auto first = std::make_unique<frmPanel>(&host);
    shown = first.get();
    PanelReadings& r = first->Readings();
    r.ApFlags = {2, 2, 1};  // ALT HOLD, CMD A, A/T armed
    r.McpSpeed = 250;
    r.FromRecord = true;
    struct Case {
        const char* name;
        float value;
    };
    const Case armed[] = {{"Get_ParamSet1", 2}, {"Get_ParamSet2", 2},   {"Get_ParamSet3", 1},
                          {"Get_MCP_AT", 1},    {"Get_MCP_SPEED", 250}, {"Get_MCP_COM", 3}};
    const auto expectAll = [&](const Case* cases, size_t n, const char* when) {
        for (size_t i = 0; i < n; ++i)
            EXPECT_EQ(link.GetParams(cases[i].name), cases[i].value) << cases[i].name << " " << when;
    };
    expectAll(armed, std::size(armed), "with the panel");
    first.reset();
    shown = nullptr;
    expectAll(armed, std::size(armed), "while no panel is shown");
    frmPanel second(&host);
    shown = &second;
    expectAll(armed, std::size(armed), "before the new panel's first record");
    // Its first record says disarmed: that is told.
    second.Readings().ApFlags = {0, 0, 0};
    second.Readings().FromRecord = true;
    const Case disarmed[] = {{"Get_ParamSet1", 0}, {"Get_ParamSet3", 0}, {"Get_MCP_AT", 0}};
    expectAll(disarmed, std::size(disarmed), "after the new panel's record");
}

TEST(KeyScript, StepsAreReadWholeOrRefusedWithTheLine)
{
    KeyScript script;
    QStringList errors;
    ASSERT_TRUE(KeyScript::Parse("# keys\n500 1071\n\n1500 3112\n", &script, &errors));
    EXPECT_EQ(script.steps, (std::vector<KeyScript::Step>{{500, 1071}, {1500, 3112}}));
    for (const char* bad : {"500\n", "x 1065\n", "500 1019\n", "500 PAUSE\n", "500 Ctrl-\n", "500 Ctrl-Ctrl-A\n",
                            "500 NOKEY\n", "-1 1065\n", "500 9065\n", "1 1065 2\n"}) {
        errors.clear();
        KeyScript kept = script;
        EXPECT_FALSE(KeyScript::Parse(QByteArray("10 1065\n") + bad, &kept, &errors)) << bad;
        EXPECT_EQ(kept.steps, script.steps) << bad;
        ASSERT_EQ(errors.size(), 1) << bad;
        EXPECT_TRUE(errors[0].startsWith("line 2: ")) << errors[0].toStdString();
    }
}

// A key by its name as the key table writes it, in any case, or by its code.
TEST(KeyScript, KeyNamesGiveTheKeyTablesCodes)
{
    const struct {
        const char* key;
        int code;
    } cases[] = {
        {"A", 1065},          {"a", 1065},           {"Shft-A", 2065},   {"Shift+A", 2065},
        {"Ctrl-Alt-B", 7066}, {"Alt-Ctrl-B", 7066},  {"F1", 1112},       {"Ctrl-F1", 3112},
        {"Shft-F7", 2118},    {"Ctrl-Shft-F", 4070}, {"NUMPAD 5", 1101}, {"numpad 0", 1096},
        {"GREY *", 1106},     {"GREY +", 1107},      {"PAGE UP", 1033},  {"Ctrl-PAGE DOWN", 3034},
        {"DELETE", 1046},     {"BACKSPACE", 1008},   {"ENTER", 1013},    {"SPACE", 1032},
        {".", 1190},          {"/", 1191},           {"Ctrl-/", 3191},   {"Shft-5", 2053},
        {"3112", 3112},
    };
    for (const auto& c : cases) {
        KeyScript script;
        QStringList errors;
        ASSERT_TRUE(KeyScript::Parse(QByteArray("10 ") + c.key + "\n", &script, &errors))
            << c.key << ": " << errors.join("; ").toStdString();
        ASSERT_EQ(script.steps.size(), 1u) << c.key;
        EXPECT_EQ(script.steps[0].keyCode, c.code) << c.key;
    }
    // A name that is no key, or a key a script cannot press, says which and why.
    QStringList errors;
    EXPECT_FALSE(KeyScript::Parse("10 A\n20 Ctrl-Shift-NOKEY\n30 PAUSE\n", nullptr, &errors));
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].startsWith("line 2: \"Ctrl-Shift-NOKEY\" is neither a key code")) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].startsWith("line 3: \"PAUSE\" (PAUSE) cannot be pressed")) << errors[1].toStdString();
}

// The CDU types digits only from the keypad, so a script presses keypad keys
// (and the space bar, "." and "/"); each comes back as the key it names.
TEST(KeyScript, KeypadAndCduPunctuationKeysArriveAsTheKeysTheyName)
{
    KeyScript script;
    ASSERT_TRUE(
        KeyScript::Parse("10 1096\n20 1105\n30 1110\n40 1111\n50 1032\n60 1190\n70 1191\n80 1106\n", &script, nullptr));
    for (int vk : {8,  13, 27,  32,  33,  34,  35,  36,  37,  38,  39,  40,  45,  46,  96, 97,
                   98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 109, 110, 111, 190, 191}) {
        ASSERT_NE(KeyScript::QtKey(vk), 0) << vk;
        const QKeyEvent press(QEvent::KeyPress, KeyScript::QtKey(vk),
                              KeyScript::OnKeypad(vk) ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(VirtualKeys::VirtualKey(press), vk);
    }
    // The main keyboard's digits stay what they are.
    const QKeyEvent five(QEvent::KeyPress, KeyScript::QtKey('5'), Qt::NoModifier);
    EXPECT_EQ(VirtualKeys::VirtualKey(five), '5');
}

}  // namespace
