// The panel window with a host of the test's own: no main window needed.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHostInfo>
#include <functional>
#include "TestSupport.h"
#include "client/commands/EfisState.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "common/paths/ProgramPaths.h"

namespace {

class RecordingHost : public IPanelHost {
public:
    void SetPanelName(const QString& name) override { name_ = name; }
    QString PanelName() const override { return name_; }
    void PanelTick() override { ++ticks; }
    void QuitDirectly() override { ++quits; }
    int ticks = 0;
    int quits = 0;

private:
    QString name_;
};

void Spin(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Runs the event loop until `done`, with a bound reached only when it never
// comes.
void SpinUntil(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(PanelHost, NameTickAndCloseBoxGoToTheHost)
{
    TempFolder home;
    home.Write("Cockpits/Default/panel1.ini", "[General]\r\nName=Overhead\r\n");
    ProgramPaths::SetProgramFolder(home.Path());
    Globals() = ClientGlobals{};
    Globals().CockpitDir = home.File("Cockpits/Default/");
    Globals().PanelFileName = "panel1";
    Globals().PanelTickInterval = 100;

    RecordingHost host;
    auto* panel = new frmPanel(&host);
    panel->InitPanel();
    EXPECT_EQ(host.PanelName(), "Overhead");
    EXPECT_EQ(panel->windowTitle(), "Panel: ");

    Globals().PanelFileName = "panel9";  // no such file: the panel has no name
    panel->InitPanel();
    EXPECT_EQ(host.PanelName(), "No name");

    panel->StartTick();
    SpinUntil([&] { return host.ticks >= 2; });
    EXPECT_GE(host.ticks, 2);
    panel->StopTick();

    // The close box ends the program the short way, through the host.
    EXPECT_FALSE(panel->close());
    SpinUntil([&] { return host.quits >= 1; });
    EXPECT_EQ(host.quits, 1);
    panel->Unload();
    Spin(50);
}

TEST(PanelHost, FreshWindowState)
{
    Globals() = ClientGlobals{};
    RecordingHost host;
    frmPanel panel(&host);
    EXPECT_EQ(panel.NdRange(), 40);
    ASSERT_EQ(panel.RecordFields().size(), 513u);
    EXPECT_EQ(panel.RecordFields()[512], "0");
    EXPECT_FALSE(panel.CTRMode());
    panel.Efis().NdModeHigh = 7;  // the centred family
    EXPECT_TRUE(panel.CTRMode());
    EXPECT_EQ(panel.CurrentBaro(), 0);  // no record yet
    EXPECT_EQ(panel.CustomNeedleTable().size(), 5u);
    EXPECT_EQ(panel.CustomNeedleTable()[0].size(), 1u);

    panel.SetFMC("pc7");
    EXPECT_EQ(panel.FMCShare(), "\\\\pc7\\Vantrel\\FMS\\");
    EXPECT_EQ(panel.FMCFile(), "ND_PC7");
    EXPECT_EQ(panel.NDFile(), "ND_" + QHostInfo::localHostName().toUpper());
    panel.SetMapLat(52.2f);
    EXPECT_EQ(static_cast<float>(panel.MapLat()), 52.2f);
}

}  // namespace
