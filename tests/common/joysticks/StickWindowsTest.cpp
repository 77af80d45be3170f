#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "TestSupport.h"
#include "common/curves/frmXY.h"
#include "common/joysticks/AxisConversion.h"
#include "common/joysticks/StickFile.h"
#include "common/joysticks/StickSet.h"
#include "common/joysticks/windows/KeyCaptureBox.h"
#include "common/joysticks/windows/StickCommandTable.h"
#include "common/joysticks/windows/StickWindows.h"
#include "common/joysticks/windows/frmCMore.h"
#include "common/joysticks/windows/frmCStick.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/joystick/FakeJoysticks.h"

namespace {

const char* const kStick0 =
    "X-Axis, 1,0,0,0,1,0,33,66,1,1,1,0\r\n"
    "Y-Axis, 2,5,1,0,1,0,33,66,1,1,1,0\r\n"
    "Z-Axis, 77,0,0,0,1,50,33,66,1,1,1,0\r\n"
    "R-Axis, 13,0,0,0,1,0,33,66,1,1,1,0\r\n"
    "Button-1,46,0,1\r\n"
    "Button-2,3065,0,1\r\n"
    "Button-3,22,1,1\r\n"
    "Button-4,13,0,1\r\n"
    "Button-5,101\r\nButton-6,0\r\nButton-7,0\r\nButton-8,0\r\nButton-9,0\r\nButton-10,0\r\n"
    "Button-11,0\r\nButton-12,0\r\nButton-13,0\r\nButton-14,0\r\nButton-15,2112\r\n";

class StickWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake.devices.resize(1);
        StickSet::Hooks hooks;
        hooks.append = [this](const QString& item) { items << item; };
        sticks = std::make_unique<StickSet>(StickProgram::Client, hooks);
        sticks->SetDevices(&fake);
        int found = 0;
        ASSERT_EQ(sticks->OpenDevices(&found), Joysticks::OpenResult::Ok);
        home.Write("stick/stick0.cfg", kStick0);
        ASSERT_EQ(sticks->Load(0, Cockpit()), QString());
        StickWindowVariant variant;
        variant.tableFolder = FixturePath("joysticks");
        windows = std::make_unique<StickWindows>(
            *sticks, variant, [this] { return Cockpit(); }, nullptr);
    }
    void TearDown() override
    {
        windows.reset();
        sticks.reset();
        QApplication::processEvents();
    }
    QString Cockpit() const { return home.Path() + "/"; }
    StickSettings& Settings() { return *sticks->Settings(0); }
    frmCStick& Window()
    {
        frmCStick* w = windows->SetupWindow(0);
        EXPECT_NE(w, nullptr);
        return *w;
    }
    static void Choose(QComboBox* box, const QString& name)
    {
        const int index = box->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // Shows the window and presses a key in its key box.
    static void PressKey(QWidget* window, KeyCaptureBox* box, int key, Qt::KeyboardModifiers modifiers)
    {
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        box->setFocus();
        QApplication::processEvents();
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(box, &press);
    }

    TempFolder home;
    ScopedScriptedDialogs dialogs;
    FakeJoysticks fake;
    QStringList items;
    std::unique_ptr<StickSet> sticks;
    std::unique_ptr<StickWindows> windows;
};

}  // namespace

TEST_F(StickWindowsTest, OpensOnTheFirstRowsWithTheirCommandsChosenByCode)
{
    frmCStick& w = Window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Joystick #1 setup - 4 axes, 4 buttons/switches"));
    EXPECT_TRUE(w.WindowReady());
    EXPECT_TRUE(w.optAxes[0]->isChecked());
    EXPECT_EQ(w.ChannelID(), 0);
    EXPECT_EQ(w.cboAxes->currentText(), QStringLiteral("Aileron"));
    EXPECT_TRUE(w.optSwitches[0]->isChecked());
    EXPECT_EQ(w.cboButtons->currentText(), QStringLiteral("Gear toggle"));
    // Headings of the tables are no commands.
    EXPECT_EQ(w.cboButtons->findText(QStringLiteral("# Autopilot")), -1);
    EXPECT_EQ(w.cboSwitches->findText(QStringLiteral("# Lights")), -1);
    // Button 3 is an on/off switch: its box is ticked, "Button 5-15..." is off.
    EXPECT_TRUE(w.OnOff[2]->isChecked());
    EXPECT_FALSE(w.cmdMore->isEnabled());
    EXPECT_EQ(w.ButtonMode(), 0);
    EXPECT_EQ(w.lblAxisHead[4]->text(), QStringLiteral("Invert"));
    EXPECT_EQ(w.txtNull[1]->text(), QStringLiteral("5"));
    EXPECT_TRUE(w.chkDamp[1]->isChecked());

    // A code that no entry carries shows the last entry and stays as it is.
    w.optAxes[2]->setChecked(true);
    w.optAxes_Click(2);
    EXPECT_EQ(w.cboAxes->currentText(), QStringLiteral("Sub-panel"));
    EXPECT_EQ(Settings().axes[2].CommandCode, QStringLiteral("77"));
    EXPECT_EQ(w.ChannelID(), 2);
}

TEST_F(StickWindowsTest, AxisEditsReachTheSettingsTheyName)
{
    frmCStick& w = Window();
    w.optAxes[1]->setChecked(true);
    w.optAxes_Click(1);
    w.txtNull[1]->setText(QStringLiteral("25"));
    EXPECT_EQ(Settings().axes[1].NullZone, QStringLiteral("25"));
    EXPECT_EQ(Settings().axes[1].CommandCode, QStringLiteral("2"));
    Choose(w.cboAxes, QStringLiteral("Flaps"));
    EXPECT_EQ(Settings().axes[1].CommandCode, QStringLiteral("51"));
    EXPECT_EQ(Settings().axes[0].CommandCode, QStringLiteral("1"));
    EXPECT_EQ(w.cboAxes->toolTip(), QStringLiteral("Flaps"));

    w.txtNull[0]->setText(QStringLiteral("1x"));
    EXPECT_EQ(w.txtNull[0]->text(), QStringLiteral("1"));
    w.txtAccA[0]->setText(QString());
    EXPECT_EQ(w.txtAccA[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(Settings().axes[0].Acceleration, QStringLiteral("0"));
    w.chkInvert[3]->setChecked(true);
    EXPECT_EQ(Settings().axes[3].Invert, 1);
}

TEST_F(StickWindowsTest, AxesTurnIntoTwoEncodersAndBack)
{
    frmCStick& w = Window();
    w.show();
    w.cmdCoderAxis->click();
    for (const AxisSetting& a : Settings().axes)
        EXPECT_EQ(a.EncoderPair, QStringLiteral("1"));
    EXPECT_EQ(w.AxisEncoderMode(), 1);
    EXPECT_EQ(w.optAxes[0]->text(), QStringLiteral("Encoder 1"));
    EXPECT_EQ(w.optAxes[2]->text(), QStringLiteral("Encoder 2"));
    EXPECT_FALSE(w.optAxes[1]->isVisible());
    EXPECT_FALSE(w.optAxes[3]->isVisible());
    EXPECT_TRUE(w.cboACoder->isVisible());
    EXPECT_FALSE(w.cboAxes->isVisible());
    EXPECT_TRUE(w.txtAccA[0]->isVisible());
    EXPECT_FALSE(w.txtNull[0]->isVisible());
    EXPECT_FALSE(w.cmdSens->isEnabled());
    EXPECT_EQ(w.cmdCoderAxis->text(), QStringLiteral("Axes..."));
    EXPECT_EQ(w.lblAxisHead[0]->text(), QStringLiteral("Active"));
    // Row 0's code 1 is no encoder: the list shows its last entry.
    EXPECT_EQ(w.cboACoder->currentText(), QStringLiteral("Trim wheel"));
    Choose(w.cboACoder, QStringLiteral("AP heading"));
    EXPECT_EQ(Settings().axes[0].CommandCode, QStringLiteral("18"));

    w.cmdCoderAxis->click();
    EXPECT_EQ(Settings().axes[2].EncoderPair, QStringLiteral("0"));
    EXPECT_EQ(w.AxisEncoderMode(), 0);
    EXPECT_TRUE(w.optAxes[3]->isVisible());
    EXPECT_TRUE(w.cmdSens->isEnabled());
    EXPECT_EQ(w.cmdCoderAxis->text(), QStringLiteral("Encoder..."));
    w.reject();
}

TEST_F(StickWindowsTest, ButtonsTurnIntoEncodersDroppingKeysAndBackAsPushButtons)
{
    frmCStick& w = Window();
    w.show();
    Settings().buttons[0].CommandCode = 1112;  // F1
    w.cmdCoderBtn->click();
    EXPECT_EQ(w.ButtonMode(), 2);
    EXPECT_TRUE(w.ButtonEncoderMode());
    EXPECT_EQ(Settings().buttons[0].CommandCode, 126);
    EXPECT_EQ(Settings().buttons[3].ButtonKind, ButtonSetting::Encoder);
    EXPECT_EQ(Settings().ButtonMode(), 2);
    EXPECT_EQ(w.optSwitches[2]->text(), QStringLiteral("Encoder 2"));
    EXPECT_TRUE(w.optSwitches[3]->isHidden());
    EXPECT_TRUE(w.OnOff[2]->isHidden());
    EXPECT_TRUE(w.chkKeyBtn->isHidden());
    EXPECT_FALSE(w.cboCoder->isHidden());
    EXPECT_EQ(w.cboCoder->currentText(), QStringLiteral("Trim wheel"));
    EXPECT_FALSE(w.cmdMore->isEnabled());

    w.cmdCoderBtn->click();
    for (const ButtonSetting& b : Settings().buttons)
        EXPECT_EQ(b.ButtonKind, ButtonSetting::Push);  // the former switch too
    EXPECT_EQ(w.ButtonMode(), 1);
    EXPECT_TRUE(w.cmdMore->isEnabled());
    EXPECT_EQ(w.cmdCoderBtn->text(), QStringLiteral("Encoder..."));
    w.reject();
}

TEST_F(StickWindowsTest, OnOffBoxDecidesTheListAndTheExtraButtons)
{
    frmCStick& w = Window();
    w.show();
    w.optSwitches[2]->click();
    EXPECT_FALSE(w.cboSwitches->isHidden());
    EXPECT_EQ(w.cboSwitches->currentText(), QStringLiteral("Gear"));
    EXPECT_FALSE(w.chkKeyBtn->isEnabled());
    EXPECT_TRUE(w.OnOff[2]->isEnabled());
    EXPECT_FALSE(w.OnOff[0]->isEnabled());

    w.OnOff[2]->click();  // untick
    EXPECT_EQ(Settings().buttons[2].ButtonKind, ButtonSetting::Push);
    EXPECT_FALSE(w.cboButtons->isHidden());
    EXPECT_TRUE(w.cmdMore->isEnabled());
    EXPECT_EQ(Settings().ButtonMode(), 1);
    w.OnOff[2]->click();  // tick again
    EXPECT_EQ(Settings().buttons[2].ButtonKind, ButtonSetting::Switch);
    EXPECT_FALSE(w.cmdMore->isEnabled());
    Choose(w.cboSwitches, QStringLiteral("Landing lights"));
    EXPECT_EQ(Settings().buttons[2].CommandCode, 20);
    w.reject();
}

TEST_F(StickWindowsTest, KeysAreCapturedForPushButtonsAndRefusedForSwitches)
{
    frmCStick& w = Window();
    // Button 2 holds Ctrl+A: its key shows as text.
    w.tabs->setCurrentIndex(1);
    w.show();
    w.optSwitches[1]->click();
    EXPECT_TRUE(w.chkKeyBtn->isChecked());
    EXPECT_FALSE(w.txtKeyBtn->isHidden());
    EXPECT_EQ(w.txtKeyBtn->text(), QStringLiteral("Ctrl-A"));

    w.optSwitches[0]->click();
    w.chkKeyBtn->click();
    EXPECT_FALSE(w.txtKeyBtn->isHidden());
    EXPECT_TRUE(w.cboButtons->isHidden());
    EXPECT_EQ(w.txtKeyBtn->text(), QStringLiteral("46"));
    PressKey(&w, w.txtKeyBtn, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(Settings().buttons[0].CommandCode, 2112);
    EXPECT_EQ(w.txtKeyBtn->text(), QStringLiteral("Shft-F1"));
    EXPECT_EQ(w.txtKeyBtn->palette().color(QPalette::Base), QColor(255, 192, 192));
    EXPECT_TRUE(dialogs->messages.empty());

    // A switch takes no keystroke (its key box is hidden, so only a key
    // that reaches the box's handler some other way gets this far).
    w.optSwitches[2]->click();
    EXPECT_TRUE(w.txtKeyBtn->isHidden());
    w.txtKeyBtn_KeyDown(1066);
    ASSERT_EQ(dialogs->messages.size(), 1U);
    EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("Switches are not allowed to have keystrokes assigned!"));
    EXPECT_EQ(dialogs->messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(Settings().buttons[2].CommandCode, 22);
    w.reject();
}

TEST_F(StickWindowsTest, KeyCodesFollowTheShiftState)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, 1065},         {Qt::Key_A, Qt::ControlModifier, 3065},
        {Qt::Key_F1, Qt::ShiftModifier, 2112},     {Qt::Key_F12, Qt::AltModifier | Qt::ControlModifier, 7123},
        {Qt::Key_Exclam, Qt::ShiftModifier, 2049}, {Qt::Key_5, Qt::KeypadModifier, 1101},
        {Qt::Key_Shift, Qt::ShiftModifier, 0},
    };
    for (const Case& c : cases) {
        const QKeyEvent e(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(KeyCaptureBox::KeyCode(e), c.code) << c.key;
    }
}

TEST_F(StickWindowsTest, OkWritesTheFileWholeThroughARename)
{
    // A longer file than the settings need: its tail must not survive.
    home.Write("stick/stick0.cfg", QByteArray(kStick0) + "Button-16,7\r\n");
    frmCStick& w = Window();
    Choose(w.cboAxes, QStringLiteral("Throttle 1"));
    windows->ExtraWindow(0)->optSwitches[2]->click();
    Choose(windows->ExtraWindow(0)->cboButtons, QStringLiteral("Flaps down"));
    windows->ExtraWindow(0)->cmdCancel->click();  // keeps the choice
    w.cmdOK->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const QByteArray written = home.Read("stick/stick0.cfg");
    EXPECT_EQ(written, StickFile::Format(Settings()));
    EXPECT_TRUE(written.startsWith("X-Axis, 13,"));
    EXPECT_TRUE(written.contains("\r\nButton-7,102\r\n"));
    EXPECT_FALSE(written.contains("Button-16"));
    // Read and written again: the same bytes.
    ASSERT_EQ(sticks->Load(0, Cockpit()), QString());
    windows->SetupWindow(0)->cmdOK->click();
    EXPECT_EQ(home.Read("stick/stick0.cfg"), written);
}

TEST_F(StickWindowsTest, OkWithoutItsFileSaysSoAndKeepsTheWindowOpen)
{
    frmCStick& w = Window();
    w.show();
    QFile::remove(home.File("stick/stick0.cfg"));
    w.cmdOK->click();
    ASSERT_EQ(dialogs->messages.size(), 1U);
    EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("File error"));
    EXPECT_EQ(dialogs->messages[0].text, home.File("stick/stick0.cfg") + " not found");
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(home.Exists("stick/stick0.cfg"));
    w.reject();
}

TEST_F(StickWindowsTest, CancelKeepsTheEditsInUseAndTheFileAsItWas)
{
    frmCStick& w = Window();
    w.show();
    Choose(w.cboAxes, QStringLiteral("Elevator"));
    w.cmdCancel->click();
    EXPECT_EQ(home.Read("stick/stick0.cfg"), QByteArray(kStick0));
    EXPECT_FALSE(w.SetupActive());
    fake.devices[0].state.axes[JoystickState::X] = 65535;
    sticks->PollStick(0);
    ASSERT_FALSE(items.isEmpty());
    EXPECT_TRUE(items[0].startsWith(QStringLiteral("A 2 "))) << items[0].toStdString();
    // The next reading of the file brings the saved settings back.
    ASSERT_EQ(sticks->Load(0, Cockpit()), QString());
    EXPECT_EQ(sticks->Settings(0)->axes[0].CommandCode, QStringLiteral("1"));
}

TEST_F(StickWindowsTest, AnOpenWindowShapesEveryAxisWithItsAxisCurveAndShowsThePoll)
{
    frmCStick& w = Window();
    w.optAxes[2]->click();  // Z: the curve starts at 50 %
    w.show();
    EXPECT_TRUE(w.SetupActive());
    EXPECT_EQ(w.ChannelID(), 2);
    sticks->PollStick(0);
    // Axis X at 0 goes through Z's curve, which starts at 50 % of travel.
    const auto item = [](int c) {
        return QStringLiteral("A 1 %1 ").arg(
            StickConversion::AxisToSimValue(StickProgram::Client, 1, static_cast<float>(c), {}).Text());
    };
    EXPECT_TRUE(items.contains(item(16384))) << items.join('|').toStdString();
    EXPECT_EQ(w.txtValue[0]->text(), QStringLiteral("0"));
    w.reject();
    items.clear();
    fake.devices[0].state.axes[JoystickState::X] = 2000;
    sticks->PollStick(0);
    EXPECT_TRUE(items.contains(item(1000))) << items.join('|').toStdString();
}

TEST_F(StickWindowsTest, SensitivityOpensTheCurveEditorOnTheSelectedAxis)
{
    frmCStick& w = Window();
    w.optAxes[2]->click();
    w.cmdSens->click();
    ASSERT_EQ(dialogs->modalWindows.size(), 1U);
    EXPECT_EQ(dialogs->modalWindows[0], QStringLiteral("Sensitivity"));
    frmXY& editor = windows->CurveEditor();
    EXPECT_EQ(editor.Model().StickNumber(), 0);
    EXPECT_FLOAT_EQ(editor.Model().Point(1).y(), 50.0f);  // Z's y1
    editor.cmdDefault->click();
    EXPECT_EQ(Settings().axes[2].Curve, ResponseCurve{});
    EXPECT_FLOAT_EQ(Settings().axes[0].Curve.y1, 0.0f);
}

TEST_F(StickWindowsTest, ExtraButtonsShowTheirCodesAndTakeKeys)
{
    frmCStick& w = Window();
    w.OnOff[2]->setEnabled(true);
    w.optSwitches[2]->click();
    w.OnOff[2]->click();  // no switch left: buttons 5..15 usable
    w.cmdMore->click();
    ASSERT_EQ(dialogs->modalWindows.size(), 1U);
    frmCMore& more = *windows->ExtraWindow(0);
    more.show();
    EXPECT_EQ(more.windowTitle(), QStringLiteral("Joystick #1 setup - Assign 4 additional buttons"));
    EXPECT_TRUE(more.optSwitches[0]->isChecked());
    EXPECT_EQ(more.cboButtons->currentText(), QStringLiteral("Flaps up"));
    EXPECT_FALSE(more.chkKeyBtn->isChecked());

    // Button 15 holds Shift+F1.
    more.optSwitches[10]->click();
    EXPECT_TRUE(more.chkKeyBtn->isChecked());
    EXPECT_FALSE(more.cboButtons->isVisible());
    EXPECT_EQ(more.txtKeyBtn->text(), QStringLiteral("Shft-F1"));
    EXPECT_EQ(Settings().extraButtonCodes[10], 2112);

    // Button 6 gets Alt+X.
    more.optSwitches[1]->click();
    EXPECT_EQ(more.cboButtons->currentText(), QStringLiteral("Trim up"));  // code 0: the last entry
    more.chkKeyBtn->click();
    EXPECT_TRUE(more.txtKeyBtn->isVisible());
    PressKey(&more, more.txtKeyBtn, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(Settings().extraButtonCodes[1], 5088);
    EXPECT_EQ(more.txtKeyBtn->text(), QStringLiteral("Alt-X"));
    more.chkKeyBtn->click();
    EXPECT_TRUE(more.cboButtons->isVisible());
    more.cmdOK->click();
    EXPECT_EQ(Settings().extraButtonCodes[1], 5088);
}

TEST_F(StickWindowsTest, StoppedSticksTakeTheirWindowsWithThem)
{
    frmCStick* w = windows->SetupWindow(0);
    ASSERT_NE(w, nullptr);
    w->show();
    const QPointer<frmCStick> watched(w);
    sticks->StopAll();
    EXPECT_FALSE(watched->isVisible());
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(windows->SetupWindow(0), nullptr);
    windows->ShowSetup(0);  // nothing happens
    EXPECT_TRUE(dialogs->modalWindows.empty());
}

TEST_F(StickWindowsTest, AMissingTableLeavesItsListEmptyAndSaysSo)
{
    TempFolder tables;
    for (const char* name : {"anasort.txt", "togsort.txt", "encoder.txt"})
        QFile::copy(FixturePath(QStringLiteral("joysticks/") + name), tables.File(name));
    StickWindowVariant variant;
    variant.tableFolder = tables.Path();
    variant.program = StickProgram::Server;
    QStringList reports;
    windows = std::make_unique<StickWindows>(
        *sticks, variant, [this] { return Cockpit(); }, nullptr);
    windows->report = [&](const QString& text) { reports << text; };
    frmCStick& w = Window();
    EXPECT_EQ(reports, QStringList{tables.File("butsort.txt") + " not found"});
    ASSERT_EQ(dialogs->messages.size(), 1U);
    EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("File error"));
    EXPECT_EQ(w.cboButtons->count(), 0);
    EXPECT_EQ(w.cboSwitches->count(), 3);
    EXPECT_EQ(w.lblAxisHead[4]->text(), QStringLiteral("Invert Axis"));
    w.optSwitches[0]->click();
    EXPECT_EQ(Settings().buttons[0].CommandCode, 46);
}

TEST(StickCommandTable, ReadsPairsSkippingHeadingsAndRecordingBadCodes)
{
    const StickCommandTable t = StickCommandTable::Parse(
        "\"# Head\",0\r\n\"Gear\",22\r\n\"Bad\",x\r\n\"Big\",70000\r\n\"Last\",7", true, "t.txt");
    ASSERT_EQ(t.Entries().size(), 2U);
    EXPECT_EQ(t.Entries()[0].name, QStringLiteral("Gear"));
    EXPECT_EQ(t.Entries()[1].code, 7);
    EXPECT_EQ(t.Errors().size(), 2);
    EXPECT_TRUE(t.Errors()[0].startsWith(QStringLiteral("t.txt line 3")));
    const StickCommandTable all = StickCommandTable::Parse("\"# Head\",0\r\n", false);
    ASSERT_EQ(all.Entries().size(), 1U);
}

TEST(StickCommandTable, TheRealTablesReadWhenThere)
{
    for (const char* name : {"txt/anasort.txt", "txt/togsort.txt", "txt/butsort.txt", "txt/encoder.txt"}) {
        const QString path = DataPath(QStringLiteral("Vantrel/") + name);
        if (!QFile::exists(path))
            continue;
        const StickCommandTable t = StickCommandTable::Read(path, true);
        EXPECT_TRUE(t.Errors().isEmpty()) << t.Errors().join('\n').toStdString();
        EXPECT_FALSE(t.Entries().empty()) << name;
    }
}
