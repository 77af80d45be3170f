// The panel build on a small twin cockpit: what each kind loads, where it
// goes and what a bad file costs (the build always goes on).
#include <gtest/gtest.h>
#include <QDirIterator>
#include <QLabel>
#include "TestSupport.h"
#include "client/panel/IFmsLink.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/PanelTestHost.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/RecordingDevice.h"

namespace {

using Host = PanelTestHost;

class Fms : public NoFms {
public:
    bool IsInitialised() const override { return initialised; }
    QString Aircraft() const override { return "737-400"; }
    void SetCduDisplay(UserTridomo* cdu) override { display = cdu; }
    void Initialise(bool first) override
    {
        initialised = true;
        starts << first;
    }
    bool initialised = false;
    UserTridomo* display = nullptr;
    QList<bool> starts;
};

class PanelBuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserTridomo::SetDeviceFactory([](QSize size) { return std::make_unique<RecordingDevice>(size); });
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        previous = SetDialogs(std::move(scripted));
        CopyTree(FixturePath("panel/Cockpits"), home.File("Cockpits"));
        CopyTree(DataPath("Vantrel/GBmp"), home.File("GBmp"));
        CopyTree(DataPath("Vantrel/MBmp"), home.File("MBmp"));
        ProgramPaths::SetProgramFolder(home.Path());
        Globals() = ClientGlobals{};
        Globals().CockpitName = "Twin";
        Globals().CockpitDir = home.File("Cockpits/Twin/");
        Globals().PanelFileName = "panel1";
        Globals().GaugesFolder = "gauges1";
        panel = std::make_unique<frmPanel>(&host);
        panel->SetFmsLink(&fms);
    }
    void TearDown() override
    {
        panel.reset();
        SetDialogs(std::move(previous));
        UserTridomo::SetDeviceFactory({});
    }
    QStringList Names(PanelCollection c) const
    {
        QStringList names;
        for (QWidget* w : panel->Collection(c))
            names << w->objectName() + QString::number(w->property("index").toInt());
        return names;
    }
    QStringList Messages() const
    {
        QStringList texts;
        for (const MessageRequest& m : dialogs->messages)
            texts << m.text;
        return texts;
    }

    TempFolder home;
    Host host;
    Fms fms;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<IDialogs> previous;
    std::unique_ptr<frmPanel> panel;
};

TEST_F(PanelBuild, EachEnabledKindInItsCollectionInFileOrder)
{
    ASSERT_TRUE(panel->InitPanel());
    EXPECT_EQ(host.PanelName(), "Test twin");
    EXPECT_EQ(panel->windowTitle(), "Panel: Twin");
    EXPECT_EQ(Globals().EngineCount, 2);

    // Alti has no definition file: it is left out, the rest builds.
    EXPECT_EQ(Names(PanelCollection::Acf), QStringList{"Asi0"});
    EXPECT_EQ(Names(PanelCollection::Glass), QStringList{"ND0"});
    EXPECT_EQ(Names(PanelCollection::Fuel), (QStringList{"Custom0", "Custom2"}));
    EXPECT_EQ(panel->Control("Custom", 1), nullptr);
    EXPECT_EQ(panel->CustomNeedleTable()[4].size(), 4u);  // columns 0 .. 3
    EXPECT_EQ(Names(PanelCollection::Eng), (QStringList{"Egtemp0", "Egtemp1", "EngInd0", "EngInd1"}));
    EXPECT_EQ(Names(PanelCollection::Dig), (QStringList{"dgN10", "dgN11"}));
    EXPECT_EQ(Names(PanelCollection::Radio), QStringList{"NavCom2"});
    EXPECT_EQ(Names(PanelCollection::VB), (QStringList{"MfdLabel11", "CustomLbl1", "CustomVal1"}));
    // 1.4 ticks the box without building; 2 is the grey state.
    EXPECT_TRUE(panel->Collection(PanelCollection::Tape).empty());
    EXPECT_EQ(panel->CheckValue("tpN1"), 1);
    EXPECT_EQ(panel->CheckValue("tpN2"), 2);
    EXPECT_EQ(panel->CheckValue("Custom2"), 0);
}

TEST_F(PanelBuild, GaugesArePlacedAsTheirFilesSay)
{
    panel->InitPanel();
    UserTridomo* asi = panel->Gauge3D("Asi");
    ASSERT_NE(asi, nullptr);
    EXPECT_EQ(asi->geometry(), QRect(20, 10, 200, 150));
    EXPECT_EQ(asi->RenderWidth(), 200);
    EXPECT_EQ(asi->RenderHeight(), 200);
    EXPECT_EQ(asi->DirectionY(), 1);
    EXPECT_EQ(asi->property("Tag").toString(), asi->GaugeName());

    UserTridomo* egt1 = panel->Gauge3D("Egtemp", 0);
    EXPECT_EQ(egt1->geometry(), QRect(0, 200, 120, 120));
    EXPECT_EQ(egt1->DirectionX(), -1);
    EXPECT_EQ(egt1->DirectionY(), 0);
    EXPECT_EQ(egt1->ControlID(), 0);
    EXPECT_EQ(panel->Gauge3D("Egtemp", 1)->ControlID(), 1);

    UserTridomo* nd = panel->Gauge3D("ND");
    EXPECT_EQ(nd->ModeId(), "1");
    EXPECT_EQ(nd->geometry(), QRect(300, 0, 300, 300));

    // 2D boxes take the place their files give.
    EXPECT_EQ(panel->Control("EngInd", 0)->geometry(), QRect(220, 400, 90, 30));
    EXPECT_EQ(panel->Control("EngInd", 1)->geometry(), QRect(220, 440, 90, 30));
    EXPECT_EQ(panel->Control("dgN1", 0)->geometry(), QRect(600, 12, 40, 40));
    EXPECT_EQ(panel->Control("EngInd", 1)->property("Tag").toString(), "Engine status indicator2");
    EXPECT_EQ(panel->Control("NavCom", 2)->toolTip(), "Nav2 radio");
    EXPECT_EQ(panel->Control("NavCom", 2)->geometry(), QRect(600, 300, 120, 40));
    EXPECT_TRUE(panel->RadioDigitsOnly());
}

TEST_F(PanelBuild, BadFilesAreNamedAndTheBuildGoesOn)
{
    ASSERT_TRUE(panel->InitPanel());
    EXPECT_TRUE(panel->Built());
    const QString status = host.status.join("\n");
    EXPECT_TRUE(status.contains("Init panel: panel1.ini [Gauges] HQuant: not a number")) << status.toStdString();
    EXPECT_TRUE(status.contains("Init Eng: Width: 0, division by zero")) << status.toStdString();
    EXPECT_TRUE(status.contains("Init Dig: BmpFile: ..\\..\\secret.bmp is not a picture of the image folders"))
        << status.toStdString();
    EXPECT_TRUE(status.contains("Init VBC: Type mismatch")) << status.toStdString();
    // An airspeed indicator without TAS and Mach windows builds.
    EXPECT_FALSE(status.contains("Init Acf: ")) << status.toStdString();

    const QStringList messages = Messages();
    EXPECT_TRUE(messages.contains("CDU not loaded due to missing FMC machine"));
    // A missing definition file: the control's message, then the panel's
    // "File error" naming it, each path with one kind of separator.
    const QString alti = Globals().CockpitDir + "gauges1/Alti.ini";
    EXPECT_EQ(messages.filter("does not exist"), QStringList{"Gauge File " + alti + " does not exist"});
    const auto fileError = std::find_if(dialogs->messages.begin(), dialogs->messages.end(),
                                        [](const MessageRequest& m) { return m.title == "File error"; });
    ASSERT_NE(fileError, dialogs->messages.end()) << messages.join("\n").toStdString();
    EXPECT_EQ(fileError->text, alti + " not found");
    EXPECT_EQ(std::count_if(dialogs->messages.begin(), dialogs->messages.end(),
                            [](const MessageRequest& m) { return m.title == "File error"; }),
              1);
    EXPECT_FALSE(panel->NavModeFMS());
    EXPECT_FALSE(panel->Gauge3D("Alti")->isEnabled());
}

// A 2D file of random bytes is refused, never taken: its box is left out with
// a "File error" naming the file and the fault, and the rest of the panel
// builds as before.
TEST_F(PanelBuild, ABoxFileOfRandomBytesLeavesItsBoxOut)
{
    QByteArray noise;
    uint32_t seed = 72;
    for (int i = 0; i < 4096; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise.append(char(seed >> 16));
    }
    const struct {
        const char* file;
        const char* control;
        int index;
    } rows[] = {{"dgN12.cfg", "dgN1", 1},
                {"EngInd2.cfg", "EngInd", 1},
                {"NavCom3.cfg", "NavCom", 2},
                {"MfdLabel12.cfg", "MfdLabel", 11}};
    const QString folder = Globals().CockpitDir + "gauges1/";
    for (const auto& row : rows)
        ASSERT_TRUE(home.Exists(QString("Cockpits/Twin/gauges1/") + row.file)) << row.file;
    for (const auto& row : rows)
        home.Write(QString("Cockpits/Twin/gauges1/") + row.file, noise);
    ASSERT_TRUE(panel->InitPanel());
    QStringList refused;
    for (const MessageRequest& m : dialogs->messages)
        if (m.title == "File error" && m.text.contains(" cannot be read: "))
            refused << m.text;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const QString path = folder + row.file;
        EXPECT_EQ(refused.filter(path + " cannot be read: ").size(), 1) << refused.join("\n").toStdString();
        QWidget* box = panel->Control(row.control, row.index);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isHidden());
        EXPECT_FALSE(box->isEnabled());
    }
    EXPECT_EQ(refused.size(), 4) << refused.join("\n").toStdString();
    // The boxes of good files take their places as ever.
    EXPECT_EQ(panel->Control("EngInd", 0)->geometry(), QRect(220, 400, 90, 30));
    EXPECT_EQ(panel->Control("dgN1", 0)->geometry(), QRect(600, 12, 40, 40));
    EXPECT_FALSE(panel->Control("dgN1", 0)->isHidden());
}

TEST_F(PanelBuild, LabelsShowTheirTextsAsPlainText)
{
    panel->InitPanel();
    auto* n1 = qobject_cast<QLabel*>(panel->Control("MfdLabel", 11));
    ASSERT_NE(n1, nullptr);
    EXPECT_EQ(n1->textFormat(), Qt::PlainText);
    EXPECT_EQ(n1->text(), "<b>LB</b> x1000");
    EXPECT_EQ(n1->geometry(), QRect(10, 500, 120, 20));
    EXPECT_EQ(n1->property("Tag").toString(), "LBx1000");

    auto* name = qobject_cast<QLabel*>(panel->Control("CustomLbl", 1));
    EXPECT_EQ(name->text(), "FUEL");
    EXPECT_EQ(name->toolTip(), "255 0");
    EXPECT_EQ(name->font().pointSizeF(), 9.0);
    // The value label broke off at its width: the items before it stand.
    auto* value = qobject_cast<QLabel*>(panel->Control("CustomVal", 1));
    EXPECT_EQ(value->property("Tag").toString(), "43");
    EXPECT_EQ(value->y(), 520);
}

TEST_F(PanelBuild, CduGoesToTheFmsAlsoOnARebuild)
{
    panel->SetHasMaster(true);
    QByteArray text = home.Read("Cockpits/Twin/panel1.ini");
    home.Write("Cockpits/Twin/gauges1/CDU.ini", home.Read("Cockpits/Twin/gauges1/Asi.ini"));
    panel->InitPanel();
    EXPECT_TRUE(panel->NavModeFMS());
    EXPECT_EQ(host.fmsType, 1);
    EXPECT_EQ(fms.display, panel->Gauge3D("CDU"));
    EXPECT_EQ(fms.starts, QList<bool>{true});

    // A fresh window for the rebuild: the running FMS gets the new CDU.
    panel = std::make_unique<frmPanel>(&host);
    panel->SetFmsLink(&fms);
    panel->SetHasMaster(true);
    panel->InitPanel();
    EXPECT_EQ(fms.display, panel->Gauge3D("CDU"));
    EXPECT_EQ(fms.starts, (QList<bool>{true, false}));
    (void)text;
}

TEST_F(PanelBuild, RemoveElementsHidesThePrintedScale)
{
    panel->InitPanel();
    for (const char* name : {"Egtemp", "Asi"}) {
        UserTridomo* g = panel->Gauge3D(name);
        panel->RemoveElements(g, false);
        for (int i = 0; i < g->Captions(); ++i) {
            g->SetCaptionID(static_cast<int16_t>(i));
            EXPECT_FALSE(g->CaptionOn()) << name << " caption " << i;
        }
        for (int i = 0; i < g->tics(); ++i) {
            g->SetTicID(static_cast<int16_t>(i));
            EXPECT_FALSE(g->TicON()) << name << " tic " << i;
        }
        panel->RemoveElements(g, true);
        g->SetCaptionID(0);
        EXPECT_TRUE(g->CaptionOn()) << name;
    }
    // The airspeed indicator here has no TAS or Mach window to keep.
    EXPECT_FALSE(host.status.join("\n").contains("Rem Elements: "));
}

TEST_F(PanelBuild, AnNdWithAMapGetsItsFirstMapAtTheBuildsRange)
{
    QByteArray nd = home.Read("Cockpits/Twin/gauges1/ND1.ini");
    nd.replace("HasMap=False", "HasMap=True\r\nNavLabelOffsetX=0\r\nNavLabelOffsetY=-6");
    home.Write("Cockpits/Twin/gauges1/ND1.ini", nd);
    QList<float> radii;
    panel->InitNavData = [&](float radius, int& symbols, int& lines) {
        radii << radius;
        symbols = lines = 0;
    };
    panel->InitPanel();
    ASSERT_EQ(radii.size(), 1) << host.status.join("\n").toStdString();
    EXPECT_FLOAT_EQ(panel->NdMapFactor(), 4.0f * 30 / 22);
    EXPECT_NEAR(radii[0], 5 * 30.0 / 22, 1e-5);  // EXP display at the build's range of 5
    EXPECT_FALSE(host.status.join("\n").contains("Init Glass: ")) << host.status.join("\n").toStdString();
}

TEST_F(PanelBuild, CollinsNdShowsAndPublishesMode4)
{
    QByteArray nd = home.Read("Cockpits/Twin/gauges1/ND1.ini");
    nd.replace("CodeBase=Generic", "CodeBase=Collins");
    home.Write("Cockpits/Twin/gauges1/ND1.ini", nd);
    panel->InitPanel();
    UserTridomo* g = panel->Gauge3D("ND");
    EXPECT_EQ(g->DispType(), "CENT");
    EXPECT_EQ(g->ModeId(), "4");
    EXPECT_EQ(panel->GetNdModeCode(), "4");
    EXPECT_EQ(g->geometry(), QRect(300, 0, 280, 280));
    EXPECT_EQ(host.master.last(), "NDMODE=4");

    // Switching reads the mode's own file; every switch is published.
    panel->SwitchMode("1");
    EXPECT_EQ(g->DispType(), "EXP");
    EXPECT_EQ(g->geometry(), QRect(300, 0, 300, 300));
    EXPECT_EQ(host.master.last(), "NDMODE=1");
}

}  // namespace
