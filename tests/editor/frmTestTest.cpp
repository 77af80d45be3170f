#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSlider>
#include <memory>
#include "EditorHome.h"
#include "common/ini/clsIniRw.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "editor/core/Stagger.h"
#include "editor/window/frmTest.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/RecordingDevice.h"

namespace {

class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProgramPaths::SetProgramFolder(home.Path());
        QDir().mkpath(home.File("txt"));
        Log::SetPath(home.File("txt/mervale.log"));
        UserTridomo::SetDeviceFactory([](QSize size) { return std::make_unique<RecordingDevice>(size); });
    }
    void TearDown() override
    {
        window.reset();
        UserTridomo::SetDeviceFactory({});
    }
    frmTest& Open()
    {
        window = std::make_unique<frmTest>(
            home.Path(), [this] { ++ends; }, [this] { return now; });
        window->Start();
        return *window;
    }
    QString Key(const QString& file, const QString& section, const QString& key) const
    {
        return clsIniRw().ReadKey(section, key, home.File(file)).ToText();
    }
    QString Log() const { return LogText(home.Folder().Read("txt/mervale.log")); }

    EditorHome home;
    ScopedScriptedDialogs dialogs;
    std::unique_ptr<frmTest> window;
    int ends = 0;
    uint32_t now = 10000;
};

}  // namespace

TEST_F(EditorWindow, StartsOnTheRememberedCockpitPanelAndGauge)
{
    frmTest& w = Open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Boeing -  - Airspeed"));
    EXPECT_EQ(w.cboDir->currentText(), QStringLiteral("Jet"));
    EXPECT_EQ(w.cboDir->count(), 2);
    EXPECT_EQ(w.cboSub->currentText(), QStringLiteral("panel1 - Main"));
    EXPECT_EQ(w.cboSub->itemText(1), QStringLiteral("panel2 - Overhead"));
    EXPECT_EQ(w.cboGauges->currentText(), QStringLiteral("Dial"));
    EXPECT_EQ(w.GDir, QStringLiteral("gauges1"));
    EXPECT_TRUE(w.chkTransp->isChecked());
    EXPECT_TRUE(w.UC3D->GaugeTransparent());
    EXPECT_EQ(w.EditTab(), 3);
    EXPECT_EQ(w.RememberedIds[0], 1);
    EXPECT_TRUE(w.GaugeRunning);
    EXPECT_TRUE(w.RenderLoopActive());
    // [Panel] 600 x 400 pixels: height capped, a square render area.
    EXPECT_EQ(w.UC3D->ControlHeight(), 512);
    EXPECT_EQ(w.UC3D->ControlWidth(), 400);
    EXPECT_EQ(w.UC3D->RenderHeight(), 512);
    EXPECT_EQ(w.UC3D->height(), 512);
    EXPECT_EQ(w.UC3D->width(), 400);
    // The file's camera y of 0.5 puts the slider at the nearest whole, the even 0.
    EXPECT_EQ(w.SliderY->value(), 0);
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(EditorWindow, RendersBetweenEventsAndCountsFrames)
{
    frmTest& w = Open();
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        now += 300;
    }
    EXPECT_GT(w.Text1->text().toInt(), 0);
    // A handler that ends the drawing ends the loop at its next round.
    w.GaugeRunning = false;
    QApplication::processEvents();
    EXPECT_FALSE(w.RenderLoopActive());
    w.Renew();
    EXPECT_TRUE(w.RenderLoopActive());
}

TEST_F(EditorWindow, BrokenControlCfgStartsOnTheFirstOfEverything)
{
    struct Case {
        const char* fixture;  // nullptr: no Control.cfg at all
        size_t boxes;
    };
    const Case cases[] = {
        {nullptr, 0}, {"editor/cfg/short.cfg", 0}, {"editor/cfg/garbled.cfg", 0}, {"editor/cfg/badname.cfg", 1}};
    for (const Case& c : cases) {
        QFile::remove(home.File("Control.cfg"));
        if (c.fixture)
            QFile::copy(FixturePath(c.fixture), home.File("Control.cfg"));
        QFile::remove(home.File("txt/mervale.log"));
        dialogs->messages.clear();
        frmTest& w = Open();
        EXPECT_EQ(w.cboDir->currentText(), QStringLiteral("Jet")) << c.fixture;
        EXPECT_EQ(w.cboSub->currentText(), QStringLiteral("panel1 - Main"));
        EXPECT_EQ(w.cboGauges->currentIndex(), 0);
        EXPECT_EQ(w.EditTab(), 0);
        EXPECT_EQ(Log().count(QStringLiteral("Control.cfg")), 1);
        EXPECT_EQ(dialogs->messages.size(), c.boxes);
        window.reset();
    }
}

TEST_F(EditorWindow, GoneCockpitFallsBackToTheFirstFolderWithoutWarning)
{
    home.Folder().Write("Control.cfg", home.Folder().Read("Control.cfg").replace("Cockpit,Jet", "Cockpit,Gone"));
    // A file listed before every folder is never taken as the cockpit.
    home.Folder().Write("Cockpits/AAA.txt", "not a cockpit");
    frmTest& w = Open();
    EXPECT_EQ(w.CpDir, QStringLiteral("Jet"));
    EXPECT_TRUE(dialogs->messages.empty());

    window.reset();
    home.Folder().Write("Control.cfg", home.Folder().Read("Control.cfg").replace("Cockpit,Gone", "Cockpit,"));
    dialogs->messages.clear();
    Open();
    ASSERT_EQ(dialogs->messages.size(), 1U);
    EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("Aircraft requested by Kordex does not exist in Vantrel"));
    EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Mervale"));
    EXPECT_EQ(window->cboDir->currentText(), QStringLiteral("Jet"));
}

TEST_F(EditorWindow, ExitWritesControlCfgAndARestartOpensTheSame)
{
    frmTest& w = Open();
    w.cboSub->setCurrentIndex(1);
    w.cboSub_Click(1);
    EXPECT_EQ(w.GDir, QStringLiteral("gauges2"));
    EXPECT_EQ(w.cboGauges->currentText(), QStringLiteral("Other"));
    w.cboGauges_Click(0);
    w.SetEditTab(5);
    w.chkTransp->setChecked(false);
    w.Command1_Click();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(w.RenderLoopActive());
    EXPECT_EQ(home.Folder().Read("Control.cfg"),
              QByteArray("Cockpit,Jet\r\nType,panel2 - Overhead\r\nGauge,Other\r\nTransparent, 0 \r\nTab, 5 \r\n"
                         "CaptionId,1\r\nScaleId,0\r\nTicId,1\r\nAnnularId,0\r\nNeedleId,1\r\nBugId,0\r\n"
                         "IconId,0\r\nHubId,0\r\nFontId,1\r\n"));
    window.reset();
    frmTest& again = Open();
    EXPECT_EQ(again.cboSub->currentText(), QStringLiteral("panel2 - Overhead"));
    EXPECT_EQ(again.cboGauges->currentText(), QStringLiteral("Other"));
    EXPECT_EQ(again.EditTab(), 5);
}

TEST_F(EditorWindow, ACockpitAndGaugeNamedWithACommaComeBackAfterARestart)
{
    CopyTree(home.File("Cockpits/Jet"), home.File("Cockpits/Jet, twin"));
    ASSERT_TRUE(QFile::copy(home.File("Cockpits/Jet/gauges1/Dial.ini"),
                            home.File("Cockpits/Jet, twin/gauges1/Dial, spare.ini")));
    frmTest& w = Open();
    const int twin = w.cboDir->findText(QStringLiteral("Jet, twin"));
    ASSERT_GE(twin, 0);
    w.cboDir->setCurrentIndex(twin);
    w.cboDir_Click(twin);
    const int spare = w.cboGauges->findText(QStringLiteral("Dial, spare"));
    ASSERT_GE(spare, 0);
    w.cboGauges->setCurrentIndex(spare);
    w.cboGauges_Click(spare);
    w.Command1_Click();
    const QByteArray cfg = home.Folder().Read("Control.cfg");
    EXPECT_TRUE(cfg.startsWith("Cockpit,\"Jet, twin\"\r\nType,panel1 - Main\r\nGauge,\"Dial, spare\"\r\n"))
        << cfg.constData();
    window.reset();
    frmTest& again = Open();
    EXPECT_EQ(again.cboDir->currentText(), QStringLiteral("Jet, twin"));
    EXPECT_EQ(again.cboGauges->currentText(), QStringLiteral("Dial, spare"));
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(EditorWindow, CameraSlidersSmallDefaultAndSave)
{
    frmTest& w = Open();
    w.SliderY->setValue(-100);
    EXPECT_FLOAT_EQ(w.UC3D->CameraPositionY(), 100);
    EXPECT_EQ(w.txtY->text(), QStringLiteral("100"));
    w.SliderX->setValue(-100);
    EXPECT_FLOAT_EQ(w.UC3D->CameraPositionX(), -100);
    EXPECT_EQ(w.txtX->text(), QStringLiteral("-100"));
    w.SliderY->setValue(-20);
    w.Command4_Click();  // Small
    EXPECT_EQ(w.UC3D->width(), 145);
    EXPECT_EQ(w.SliderX->width(), 145);
    w.cmdSave_Click();
    const QString file = "Cockpits/Jet/gauges1/Dial.ini";
    EXPECT_EQ(Key(file, "Panel", "Height"), QStringLiteral("145"));
    EXPECT_EQ(Key(file, "Panel", "Width"), QStringLiteral("145"));
    // The reload shows the small gauge at a size one can work on; saving
    // again keeps the size it has on the panel.
    EXPECT_EQ(w.UC3D->width(), 480);
    EXPECT_EQ(w.UC3D->ControlWidth(), 145);
    EXPECT_EQ(w.SliderX->width(), 480);
    w.cmdSave_Click();
    EXPECT_EQ(Key(file, "Panel", "Height"), QStringLiteral("145"));
    EXPECT_EQ(Key(file, "Panel", "Width"), QStringLiteral("145"));
    EXPECT_EQ(Key(file, "Meta", "CameraPositionY"), QStringLiteral("20"));
    // The reload puts the slider at the saved camera.
    EXPECT_EQ(w.SliderY->value(), -20);
    w.Command5_Click();  // Default
    EXPECT_EQ(w.UC3D->ControlHeight(), 512);
    EXPECT_EQ(w.SliderY->height(), 512);
}

TEST_F(EditorWindow, ResetDropsUnsavedChangesAndTransparency)
{
    frmTest& w = Open();
    w.UC3D->SetCaptionID(0);
    w.UC3D->SetCaptionX(42);
    w.chkTransp->setChecked(false);
    w.Command3_Click();
    EXPECT_FALSE(w.UC3D->GaugeTransparent());
    w.UC3D->SetCaptionID(0);
    EXPECT_NE(w.UC3D->CaptionX(), 42);
}

TEST_F(EditorWindow, StaggerSavesOnlyOnOk)
{
    frmTest& w = Open();
    const QByteArray before = home.Folder().Read("Cockpits/Jet/gauges1/Dial.ini");
    w.cmdStagger_Click();  // the scripted dialog answers Cancel
    EXPECT_EQ(home.Folder().Read("Cockpits/Jet/gauges1/Dial.ini"), before);
    EXPECT_EQ(dialogs->modalWindows.size(), 1U);

    w.UC3D->SetCaptionID(1);
    const double x = w.UC3D->CaptionX();
    StaggerRequest request;
    request.captions = true;
    request.dx = 10;
    w.StaggerAndSave(request);
    w.UC3D->SetCaptionID(1);
    EXPECT_DOUBLE_EQ(w.UC3D->CaptionX(), x + 10);  // read back from the saved file
}

TEST_F(EditorWindow, SaveRefusesPathNamesAndAsksBeforeAnotherPanelsFile)
{
    frmTest& w = Open();
    w.cboGauges->setEditText(QStringLiteral("../../escape"));
    w.cmdSave_Click();
    ASSERT_EQ(dialogs->messages.size(), 1U);
    EXPECT_FALSE(QFile::exists(home.File("escape.ini")));

    // Dial is loaded; panel 2 holds a gauge of another name: write it there
    // only after Yes, and whole.
    home.Folder().Write("Cockpits/Jet/gauges2/Other.ini",
                        home.Folder().Read("Cockpits/Jet/gauges2/Other.ini") + "[Stale]\r\nKey=1\r\n");
    w.cboSub->setCurrentIndex(1);
    w.cboSub_Click(1);
    w.cboGauges->setEditText(QStringLiteral("Other"));
    dialogs->messageAnswers.push_back(MsgResult::No);
    w.cmdSave_Click();
    EXPECT_EQ(Key("Cockpits/Jet/gauges2/Other.ini", "Stale", "Key"), QStringLiteral("1"));
    w.cmdSave_Click();  // Yes by default
    EXPECT_EQ(Key("Cockpits/Jet/gauges2/Other.ini", "Stale", "Key"), QString());
    EXPECT_EQ(Key("Cockpits/Jet/gauges2/Other.ini", "Panel", "Width"), QStringLiteral("400"));
}

TEST_F(EditorWindow, MissingImageFolderIsAskedFor)
{
    frmTest& w = Open();
    w.cboGauges->setCurrentIndex(w.cboGauges->findText(QStringLiteral("NewFamily")));
    w.cboGauges_Click(w.cboGauges->currentIndex());
    ASSERT_FALSE(dialogs->messages.empty());
    EXPECT_TRUE(dialogs->messages.back().text.startsWith(QStringLiteral("Bitmap directory not found: ")));
    EXPECT_TRUE(home.Folder().Exists("GBmp/Fresh/tic.png"));
    EXPECT_TRUE(home.Folder().Exists("GBmp/Fresh/ann.png"));
    EXPECT_EQ(ends, 0);

    // No: the program ends and Control.cfg stays as it was.
    QDir(home.File("GBmp/Fresh")).removeRecursively();
    const QByteArray cfg = home.Folder().Read("Control.cfg");
    dialogs->messageAnswers.push_back(MsgResult::No);
    w.Renew();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(home.Folder().Exists("GBmp/Fresh"));
    EXPECT_EQ(home.Folder().Read("Control.cfg"), cfg);
}

TEST_F(EditorWindow, MissingGaugeFileKeepsTheEditorRunning)
{
    frmTest& w = Open();
    w.cboGauges->setEditText(QStringLiteral("Nothing"));
    w.Renew();
    EXPECT_EQ(w.UC3D->ControlHeight(), 512);
    EXPECT_EQ(w.UC3D->ControlWidth(), 512);
    EXPECT_TRUE(w.isVisible());
}

// A gauge file that is there but cannot be read leaves the gauge shown
// before in the control; Save must not write that over the broken file.
TEST_F(EditorWindow, UnreadableGaugeFileIsNeverOverwritten)
{
    frmTest& w = Open();
    const QByteArray broken = home.Folder().Read("Cockpits/Jet/gauges1/Dial.ini").replace("Height=600", "Height=abc");
    home.Folder().Write("Cockpits/Jet/gauges1/NewFamily.ini", broken);
    w.cboGauges->setCurrentIndex(w.cboGauges->findText("NewFamily"));
    w.cboGauges_Click(w.cboGauges->currentIndex());
    ASSERT_FALSE(dialogs->messages.empty());
    EXPECT_TRUE(dialogs->messages.back().text.contains("cannot be read"))
        << dialogs->messages.back().text.toStdString();
    w.cmdSave_Click();
    EXPECT_TRUE(dialogs->messages.back().text.contains("nothing was saved"));
    EXPECT_EQ(home.Folder().Read("Cockpits/Jet/gauges1/NewFamily.ini"), broken);
    // Another gauge, read well, saves again.
    w.cboGauges->setCurrentIndex(w.cboGauges->findText("Dial"));
    w.cboGauges_Click(w.cboGauges->currentIndex());
    const size_t shown = dialogs->messages.size();
    w.cmdSave_Click();
    EXPECT_EQ(dialogs->messages.size(), shown);
}

// A save that fails on a full or read-only disk says why, in the system's
// words, and leaves the gauge file as it was.
TEST_F(EditorWindow, AFailedSaveGivesTheSystemsReason)
{
    SmallDisk disk;
    ASSERT_TRUE(disk.Mounted());
    const QString gauges = home.File("Cockpits/Jet/gauges1");
    for (const QString& name : QDir(gauges).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(gauges + "/" + name, disk.Path() + "/" + name)) << name.toStdString();
    ASSERT_TRUE(QDir(gauges).removeRecursively());
    ASSERT_TRUE(QFile::link(disk.Path(), gauges));
    const QByteArray before = home.Folder().Read("Cockpits/Jet/gauges1/Dial.ini");
    frmTest& w = Open();
    ASSERT_EQ(w.cboGauges->currentText(), QStringLiteral("Dial"));
    dialogs->messages.clear();
    const struct {
        const char* disk;
        bool full;
        QString reason;
    } rows[] = {{"full", true, "No space left on device"},
                {"read-only", false, gauges + "/Dial.ini: read-only, not written"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.disk);
        if (row.full)
            disk.Fill();
        disk.ReadOnly(!row.full);
        w.UC3D->SetCaptionID(0);
        w.UC3D->SetCaptionX(w.UC3D->CaptionX() + 7);
        w.cmdSave_Click();
        ASSERT_EQ(dialogs->messages.size(), 1U);
        EXPECT_EQ(dialogs->messages[0].text, "Gauge file " + gauges + "/Dial.ini could not be written: " + row.reason);
        EXPECT_TRUE(Log().contains("Gauge Dial not saved: " + row.reason)) << Log().toStdString();
        EXPECT_EQ(home.Folder().Read("Cockpits/Jet/gauges1/Dial.ini"), before);
        dialogs->messages.clear();
        disk.ReadOnly(false);
        disk.Free();
    }
    window.reset();
}

// A Control.cfg far larger than any the editor writes is not read, the user
// is told, and the file stays on the disk as it was, even after the exit.
TEST_F(EditorWindow, AHugeControlCfgIsToldAndKept)
{
    const QByteArray head = home.Folder().Read("Control.cfg");
    ASSERT_FALSE(head.isEmpty());
    const qint64 huge = 100LL * 1024 * 1024;
    {
        QFile file(home.File("Control.cfg"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(huge));  // sparse: the head, then zeros
    }
    frmTest& w = Open();
    EXPECT_EQ(w.cboDir->currentText(), QStringLiteral("Jet"));
    EXPECT_EQ(w.cboGauges->currentIndex(), 0);
    ASSERT_EQ(dialogs->messages.size(), 1U);
    EXPECT_TRUE(dialogs->messages[0].text.startsWith("Control.cfg is larger than 1024 KB, not read;"))
        << dialogs->messages[0].text.toStdString();
    EXPECT_TRUE(Log().contains("Control.cfg is larger than 1024 KB, not read")) << Log().toStdString();
    w.Command1_Click();
    EXPECT_EQ(ends, 1);
    QFile file(home.File("Control.cfg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), huge);
    EXPECT_EQ(file.read(head.size()), head);
}
