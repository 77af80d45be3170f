// Keys pressed on the panel window and the calls of the hardware drivers, on
// a real panel window: the key preview ahead of the child widgets, the
// queue, the CDU, the sub-panel list and the read-back.
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include "PanelTestHost.h"
#include "RecordingFmsLink.h"
#include "TestSupport.h"
#include "client/commands/EfisState.h"
#include "client/commands/PanelReadings.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "common/keys/KeyTable.h"

namespace {

class KeyHost : public PanelTestHost {
public:
    const KeyTable* KeyAssignments() const override { return &keys; }
    int SubPanelIndex() const override { return 0; }
    int SubPanelCount() const override { return 2; }
    void SelectSubPanel(int index) override { sub << QStringLiteral("Select %1").arg(index); }
    void ReloadPanel() override { sub << QStringLiteral("Reload"); }
    KeyTable keys;
    QStringList sub;
};

class PanelKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals() = ClientGlobals{};
        Globals().KeyCommandsOn = 1;
        const auto row = [this](double command, double key) {
            host.keys.AddRow(KeyRow{Variant::FromDouble(command), Variant::FromDouble(key),
                                    Variant::FromText(QStringLiteral("command")), Variant::FromText(QString())});
        };
        row(12, 1065);    // A
        row(2086, 1066);  // B: the stations overlay
        row(2302, 1067);  // C: the second sub-panel
        panel = std::make_unique<frmPanel>(&host);
        panel->SetFmsLink(&fms);
        panel->show();
        QApplication::setActiveWindow(panel.get());
    }
    void TearDown() override
    {
        panel->Unload();
        panel.reset();
        Globals().PendingPanelCommand.Clear();
    }
    QString Sent() { return Globals().PendingPanelCommand.TakeReply(); }

    KeyHost host;
    RecordingFmsLink fms;
    std::unique_ptr<frmPanel> panel;
};

TEST_F(PanelKeys, AKeyOnTheWindowOrOnAChildReachesTheLookupFirst)
{
    EXPECT_TRUE(panel->KeyPreview());
    auto* box = new QLineEdit(panel.get());
    box->show();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A);
    QTest::keyClick(panel.get(), Qt::Key_B);
    EXPECT_EQ(box->text(), "");  // the panel took the key
    EXPECT_EQ(Sent(), "p P 12 0 T 72 1 ");
    EXPECT_EQ(panel->Efis().NdStationLabel, "STA");
    EXPECT_TRUE(panel->UpdateMap());

    panel->SetKeyPreview(false);
    QTest::keyClick(panel.get(), Qt::Key_A);
    EXPECT_EQ(Sent(), "");
}

// A key pressed twice is two presses however late the busy window thread
// gets to them: the repeat window is measured between the moments the
// window system saw the keys, not when they were handled.
TEST_F(PanelKeys, ARepeatIsToldByWhenTheKeyWasPressedNotWhenItWasHandled)
{
    struct Case {
        const char* what;
        quint64 apartMs;
        const char* sent;
    };
    const Case cases[] = {
        {"the double letter of EBBR typed on a busy PC", 400, "p P 12 0 P 12 0 "},
        {"a held key's auto-repeat", 30, "p P 12 0 "},
        {"typed again just after the window", 50, "p P 12 0 P 12 0 "},
    };
    quint64 at = 100000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const quint64 pressedAt : {at, at + c.apartMs}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            press.setTimestamp(pressedAt);
            QApplication::sendEvent(panel.get(), &press);
        }
        EXPECT_EQ(Sent(), QString::fromLatin1(c.sent));
        at += 10000;
    }
}

TEST_F(PanelKeys, KeysWithoutARowTypeIntoTheShownCduPage)
{
    QTest::keyClick(panel.get(), Qt::Key_E);
    EXPECT_TRUE(fms.calls.isEmpty());
    fms.page = "LEGS";
    QTest::keyClick(panel.get(), Qt::Key_D);
    QTest::keyClick(panel.get(), Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(panel.get(), Qt::Key_5);
    EXPECT_EQ(fms.calls, (QStringList{"Type 68", "Type 53"}));
    EXPECT_EQ(host.status, QStringList{"Unknown keycode"});

    panel->ExecuteLocalCodes(128);
    panel->ExecuteLocalCodes(503);
    panel->ExecuteLocalCodes(509);
    EXPECT_EQ(fms.calls.mid(2), (QStringList{"Function 128", "Lsk 3", "Rsk 3"}));
}

TEST_F(PanelKeys, SubPanelChoicesWaitUntilTheKeyHasLeftThePanel)
{
    // The choice comes once the event loop has run after the key: wait for
    // it (a busy machine may take longer than one short wait), then check it.
    const auto waitForChoices = [this](qsizetype count) {
        QElapsedTimer t;
        t.start();
        while (host.sub.size() < count && t.elapsed() < 30000)
            QTest::qWait(10);
    };
    QTest::keyClick(panel.get(), Qt::Key_C);
    EXPECT_TRUE(host.sub.isEmpty());
    waitForChoices(1);
    EXPECT_EQ(host.sub, QStringList{"Select 1"});
    panel->SetPanel(4);
    waitForChoices(2);
    EXPECT_EQ(host.sub, (QStringList{"Select 1", "Reload"}));
}

TEST_F(PanelKeys, DriverEntryPointsAndReadBack)
{
    panel->ExecuteGlobalSwitchCodes(3, 1);
    panel->ExecuteAnalogCodes(85, 0.25f);
    panel->ExecuteGlobalCodes(0);
    EXPECT_EQ(Sent(), "p T 3 1 A 85 0.25 ");

    panel->Readings().ApFlags = {0x20, 0, 0x30};
    EXPECT_EQ(panel->GetParams("Get_MCP_HDGHLD"), 1);
    EXPECT_EQ(panel->GetParams("Get_MCP_VNAV"), 1);
    EXPECT_EQ(panel->GetParams("Get_EFIS_CTR"), 0);
    Globals().McpComPort = 3;
    EXPECT_EQ(panel->GetParams("Get_MCP_COM"), 3);
    // The panel window starts at range 40; the range mirror is the EFIS one.
    EXPECT_EQ(panel->NdRange(), 40);
    panel->ExecuteLocalCodes(82);
    EXPECT_EQ(panel->NdRange(), 20);
    EXPECT_EQ(Sent(), "p A 103 20 ");
}

}  // namespace
