// "Configure Key Commands", scripted: key capture, assignments, deletion,
// OK and Cancel, the view list.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include "TestSupport.h"
#include "client/commands/frmKeyCmd.h"
#include "common/keys/KeyTable.h"
#include "platform/dialogs/ScriptedDialogs.h"

namespace {

class KeyDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteFile(folder.Path() + "/butsort.txt",
                  "\"# Cockpit commands\",0\r\n\"AP master\",13\r\n"
                  "\"Gear toggle\",64\r\n\"# not a command\",99\r\n\"Flaps up\",55\r\n");
        WriteFile(folder.Path() + "/localsort.txt", "\"# Panel\",0\r\n\"EFIS_STA\",2086\r\n\"NEXT_WP\",2400\r\n");
        WriteFile(keyFile(),
                  "13,\t1065,\t\"AP master\",\"A\"\r\n64,\t1071,\t\"Gear toggle\",\"G\"\r\n"
                  "2000,\t1072,\t\"nothing\",\"H\"\r\n");
        ASSERT_TRUE(table.Load(keyFile()));
        files.TextPath = folder.Path();
        files.RequireFile = [this](const QString& path) { required << path; };
        files.LoadKeyConfig = [this] { table.Load(keyFile()); };
        files.SaveKeyConfig = [this] { table.Save(keyFile()); };
        dialog = std::make_unique<frmKeyCmd>(table, files);
        dialog->show();
    }
    QString keyFile() const { return folder.Path() + "/keyconfig.txt"; }
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Clicks entry `i` of a list as the user does.
    void Click(QComboBox* box, int i)
    {
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        dialog->txtKeyBtn->setFocus();
        QApplication::processEvents();
        QTest::keyClick(dialog->txtKeyBtn, key, mods);
    }
    QString Row(int r) const
    {
        const KeyRow& row = table.Row(r);
        return row.commandCode.ToText() + "|" + row.keyCode.ToText() + "|" + row.commandName.ToText() + "|" +
               row.keyText.ToText();
    }

    TempFolder folder;
    ScopedScriptedDialogs boxes;
    KeyTable table;
    frmKeyCmd::Files files;
    QStringList required;
    std::unique_ptr<frmKeyCmd> dialog;
};

TEST_F(KeyDialog, ListsComeFromBothTablesWithoutCommentsAndShowTheFirstKey)
{
    EXPECT_EQ(required, (QStringList{folder.Path() + "/butsort.txt", folder.Path() + "/localsort.txt"}));
    ASSERT_EQ(dialog->cboFsimCmd->count(), 3);
    EXPECT_EQ(dialog->cboFsimCmd->itemText(2), "Flaps up");
    EXPECT_EQ(dialog->cboFsimCmd->itemData(1).toInt(), 64);
    EXPECT_EQ(dialog->cboLocalCmd->count(), 2);
    EXPECT_TRUE(dialog->optFsimCmd->isChecked());
    EXPECT_FALSE(dialog->cboLocalCmd->isEnabled());
    EXPECT_EQ(dialog->txtKeyBtn->text(), "A");  // AP master's key
    Click(dialog->cboFsimCmd, 2);
    EXPECT_EQ(dialog->txtKeyBtn->text(), "");
}

TEST_F(KeyDialog, AMalformedTableLineIsSkippedAndLoggedWithFileAndLine)
{
    WriteFile(folder.Path() + "/localsort.txt", "\"EFIS_STA\",2086\r\n\"broken\r\n\"NEXT_WP\",2400\r\n");
    QStringList log;
    files.Log = [&log](const QString& line) { log << line; };
    frmKeyCmd again(table, files);
    EXPECT_EQ(again.cboLocalCmd->count(), 2);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("localsort.txt line 2: ")) << log[0].toStdString();
}

TEST_F(KeyDialog, CaptureWithModifiersAndCtrlV)
{
    QApplication::clipboard()->setText("kept");
    Press(Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(dialog->txtKeyBtn->text(), "Ctrl-Alt-B");
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    QTest::keyClick(dialog->txtKeyBtn, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog->txtKeyBtn->text(), "Ctrl-V");
    EXPECT_EQ(dialog->Editor().CapturedKeyCode(), 7066);
    QTest::keyClick(dialog->txtKeyBtn, Qt::Key_F2, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(dialog->txtKeyBtn->text(), "Shft-Alt-F2");

    Click(dialog->cboFsimCmd, 2);  // Flaps up
    Press(Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    dialog->cmdAssign->click();
    ASSERT_EQ(table.Rows(), 4);
    EXPECT_EQ(Row(4), "55|7066|Flaps up|Ctrl-Alt-B");
    EXPECT_TRUE(boxes->messages.empty());
}

TEST_F(KeyDialog, AKeyInUseIsTakenOverOnlyWhenTheUserSaysYes)
{
    Click(dialog->cboFsimCmd, 2);  // Flaps up
    Press(Qt::Key_G);              // Gear toggle's key
    boxes->messageAnswers = {MsgResult::No};
    dialog->cmdAssign->click();
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, "This key combination is already in use, overwrite it?");
    EXPECT_EQ(boxes->messages[0].title, "Set key command");
    EXPECT_EQ(boxes->messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(Row(2), "64|1071|Gear toggle|G");

    boxes->messageAnswers = {MsgResult::Yes};
    dialog->cmdAssign->click();
    EXPECT_EQ(Row(2), "55|1071|Flaps up|G");
    EXPECT_EQ(table.Rows(), 3);

    // A key on the placeholder code 2000 is taken without asking.
    Press(Qt::Key_H);
    dialog->cmdAssign->click();
    EXPECT_EQ(Row(3), "55|1072|Flaps up|H");
    EXPECT_EQ(boxes->messages.size(), 2u);
}

TEST_F(KeyDialog, TwoKeysForOneCommandAndAssignNeedsAFreshKey)
{
    dialog->optLocalCmd->click();
    EXPECT_TRUE(dialog->cboLocalCmd->isEnabled());
    Press(Qt::Key_S);
    dialog->cmdAssign->click();
    Press(Qt::Key_T, Qt::ShiftModifier);
    dialog->cmdAssign->click();
    EXPECT_EQ(Row(4), "2086|1083|EFIS_STA|S");
    EXPECT_EQ(Row(5), "2086|2084|EFIS_STA|Shft-T");
    Click(dialog->cboLocalCmd, 0);
    EXPECT_EQ(dialog->txtKeyBtn->text(), "S");

    // The box shows the command's key, but no key was pressed for it.
    Click(dialog->cboLocalCmd, 1);
    Click(dialog->cboLocalCmd, 0);
    dialog->cmdAssign->click();
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, "Please click box and press a keycombination");
    EXPECT_EQ(table.Rows(), 5);
}

TEST_F(KeyDialog, DeleteMarksTheFirstRowOkWritesWithoutItCancelReadsTheFileAgain)
{
    dialog->optLocalCmd->click();
    Click(dialog->cboLocalCmd, 1);  // NEXT_WP
    Press(Qt::Key_N);
    dialog->cmdAssign->click();
    Press(Qt::Key_M);
    dialog->cmdAssign->click();
    dialog->cmdDelete->click();
    EXPECT_EQ(dialog->cboLocalCmd->currentIndex(), 0);
    EXPECT_EQ(Row(4), "9999|1078|NEXT_WP|N");
    EXPECT_EQ(Row(5), "2400|1077|NEXT_WP|M");
    EXPECT_FALSE(dialog->Editor().ViewLines().join('\n').contains("1078"));
    EXPECT_EQ(dialog->Editor().ViewLines(), (QStringList{"A\t\t\tAP master", "G\t\t\tGear toggle", "M\t\t\tNEXT_WP"}));
    dialog->cmdView->click();
    EXPECT_EQ(boxes->modalWindows.back(), "Assigned keys");

    dialog->cmdOK->click();
    KeyTable saved;
    ASSERT_TRUE(saved.Load(keyFile()));
    EXPECT_EQ(saved.Rows(), 4);
    EXPECT_EQ(saved.FindKeyCode(1078), 0);
    EXPECT_EQ(saved.FindKeyCode(1077), 4);

    // The marked row stays in memory until the next load. A new dialog:
    // Assign, then Cancel drops the new row and the marked one.
    EXPECT_EQ(table.Rows(), 5);
    dialog = std::make_unique<frmKeyCmd>(table, files);
    Press(Qt::Key_Q);
    dialog->cmdAssign->click();
    EXPECT_EQ(table.Rows(), 6);
    dialog->cmdCancel->click();
    EXPECT_EQ(table.Rows(), 4);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

}  // namespace
