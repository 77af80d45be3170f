// The ND's moving map on a built panel: the first map at the build, the
// update through the real control, and mode codes that name no gauge file.
#include "TestSupport.h"
#include "client/display/NdMapUpdate.h"
#include "client/panel/PanelNdMap.h"
#include "client/panel/PanelTestHost.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "common/navdb/MemoryNavMapSource.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/RecordingDevice.h"
#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

void CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

class PanelNdMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserTridomo::SetDeviceFactory([](QSize size) { return std::make_unique<RecordingDevice>(size); });
        previous = SetDialogs(std::make_unique<ScriptedDialogs>());
        CopyTree(FixturePath("panel/Cockpits"), home.File("Cockpits"));
        CopyTree(DataPath("Vantrel/GBmp"), home.File("GBmp"));
        CopyTree(DataPath("Vantrel/MBmp"), home.File("MBmp"));
        QByteArray nd = home.Read("Cockpits/Twin/gauges1/ND1.ini");
        nd.replace("HasMap=False", "HasMap=True\r\nNavLabelOffsetX=0\r\nNavLabelOffsetY=-6");
        home.Write("Cockpits/Twin/gauges1/ND1.ini", nd);
        ProgramPaths::SetProgramFolder(home.Path());
        Globals() = ClientGlobals{};
        Globals().CockpitName = "Twin";
        Globals().CockpitDir = home.File("Cockpits/Twin/");
        Globals().PanelFileName = "panel1";
        Globals().GaugesFolder = "gauges1";
        Globals().MainWindowLoaded = true;
        nav.NavTables["Navaids"] =
            NavRecordset::FromRows({"id", "Type", "Lat", "Lon", "range"}, {{"ABC", "VOR", 0.02, 0.0, 40}});
        panel = std::make_unique<frmPanel>(&host);
        panel->ServerConnected = true;
        panel->NdMap().SetSource(&nav);
        panel->NdMap().Stations = true;
    }
    void TearDown() override
    {
        panel.reset();
        SetDialogs(std::move(previous));
        UserTridomo::SetDeviceFactory({});
    }
    TempFolder home;
    PanelTestHost host;
    MemoryNavMapSource nav;
    std::unique_ptr<frmPanel> panel;
    std::unique_ptr<IDialogs> previous;
};

TEST_F(PanelNdMapTest, TheBuildHandsTheFirstMapToTheNd)
{
    ASSERT_TRUE(panel->InitPanel());
    UserTridomo* nd = panel->Gauge3D("ND");
    ASSERT_NE(nd, nullptr);
    EXPECT_EQ(nav.MapQueries, 1);
    EXPECT_EQ(nd->Symbols(), 1);
    EXPECT_EQ(nd->MapLabels(), 1);
    EXPECT_FALSE(host.status.join("\n").contains("InitNavData")) << host.status.join("\n").toStdString();
}

TEST_F(PanelNdMapTest, EachTickMovesTheMapAndARequestRebuildsIt)
{
    ASSERT_TRUE(panel->InitPanel());
    UserTridomo* nd = panel->Gauge3D("ND");
    host.status.clear();  // what the fixture's other gauges say of themselves
    panel->SetUpdateMap(true);
    panel->NdMap().UpdateNdMap(*nd);
    EXPECT_FALSE(panel->UpdateMap());
    EXPECT_EQ(nav.MapQueries, 2);
    panel->NdMap().UpdateNdMap(*nd);  // no movement, no rebuild
    EXPECT_EQ(nav.MapQueries, 2);
    EXPECT_NEAR(panel->NdMap().Update().MapRange(), 5 * 3.7737 / 4, 1e-4);
    EXPECT_TRUE(host.status.isEmpty()) << host.status.join("\n").toStdString();
}

TEST_F(PanelNdMapTest, ModeCodesThatNameNoGaugeFileAreRefused)
{
    ASSERT_TRUE(panel->InitPanel());
    host.master.clear();
    for (const char* code : {"../../x", "8", "", "1\\..\\ND4"}) {
        panel->SwitchMode(code);
        EXPECT_TRUE(host.master.isEmpty()) << code;
    }
    EXPECT_TRUE(host.status.last().startsWith("SwitchMode: no ND mode: ")) << host.status.last().toStdString();
    EXPECT_EQ(panel->GetNdModeCode(), "1");
    panel->SwitchMode(" 4 ");
    EXPECT_EQ(panel->GetNdModeCode(), "4");
    EXPECT_EQ(host.master.last(), "NDMODE=4");
}

}  // namespace
