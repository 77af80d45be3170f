// The sample cockpit built for real: the settings window builds the twin-jet
// panel on OpenGL (software OpenGL under a virtual X server), every enabled
// kind lands in its collection in file order at the place its file gives,
// nothing is reported, and the picture matches the reference picture.
// Without OpenGL the test skips. KX_UPDATE_GOLDEN=1 writes the picture anew.
#include <gtest/gtest.h>
#include "platform/agauge/AGauge.h"

#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>

#include "client/panel/GaugePlacement.h"
#include "client/panel/IFmsLink.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/PanelTestHost.h"
#include "client/panel/frmPanel.h"
#include "client/panel/frmSetup.h"
#include "client/state/ClientGlobals.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/gl/GlDevice.h"

namespace {

using Host = PanelTestHost;

class Fms : public NoFms {
public:
    bool IsInitialised() const override { return initialised; }
    void SetCduDisplay(UserTridomo* cdu) override { display = cdu; }
    void Initialise(bool) override { initialised = true; }
    bool initialised = false;
    UserTridomo* display = nullptr;
};

// Top, left, height and width of a 2D gauge or label file, by their labels.
QRect BoxPlace(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(f.readAll());
    const auto item = [&text](const char* label) {
        const QRegularExpression re(QStringLiteral("\"%1: \",([-0-9.]+)").arg(QLatin1String(label)));
        const QRegularExpressionMatch m = re.match(text);
        return m.hasMatch() ? static_cast<int>(std::lround(m.captured(1).toDouble())) : -1;
    };
    return QRect(item("Left"), item("Top"), item("Width"), item("Height"));
}

class SamplePanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        if (!GlDevice::Available(&why))
            KX_SKIP_WITHOUT_GL(why.toStdString());
        for (const char* folder : {"Cockpits/Default", "GBmp", "MBmp", "txt"})
            CopyTree(DataPath(QStringLiteral("Vantrel/") + folder), home.File(folder));
        ProgramPaths::SetProgramFolder(home.Path());
        Globals() = ClientGlobals{};
        Globals().CockpitName = "Default";
        Globals().CockpitDir = home.File("Cockpits/Default/");
        Globals().PanelFileName = "panel1";
        Globals().GaugesFolder = "gauges1";
        panel = std::make_unique<frmPanel>(&host);
        panel->SetFmsLink(&fms);
        // This cockpit is the FMS master, so the CDU is built.
        panel->SetHasMaster(true);
        panel->SetIsMaster(true);
        panel->resize(1024, 768);
    }
    void TearDown() override { panel.reset(); }

    QStringList Names(PanelCollection c) const
    {
        QStringList names;
        for (QWidget* w : panel->Collection(c))
            names << w->objectName() + QString::number(w->property("index").toInt());
        return names;
    }
    QString GaugeFile(const QString& name, const char* ext) const
    {
        return home.File("Cockpits/Default/gauges1/" + name + ext);
    }

    TempFolder home;
    Host host;
    Fms fms;
    ScopedScriptedDialogs dialogs;
    std::unique_ptr<frmPanel> panel;
};

TEST_F(SamplePanel, BuildsEveryGaugeInFileOrderWherePlacedAndAsPictured)
{
    frmSetup setup(panel.get());
    ASSERT_TRUE(setup.PanelBuilt());
    EXPECT_EQ(host.PanelName(), "Main panel");
    EXPECT_EQ(setup.txtEng->text(), "2");
    // Every file is there and every item reads: nothing to tell the user.
    EXPECT_TRUE(host.status.isEmpty()) << host.status.join('\n').toStdString();
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front().text.toStdString();
    EXPECT_EQ(fms.display, panel->Gauge3D("CDU"));

    using C = PanelCollection;
    const std::pair<C, QStringList> collections[] = {
        {C::Glass, {"PFD0", "ND0", "CDU0"}},
        {C::Acf, {"Asi0", "Hori0", "Alti0", "DirInd0", "Verti0", "Clock10", "AltAsi0"}},
        {C::Nav, {"HSInd0", "Vor10", "AdfInd0"}},
        {C::Fuel, {"Fuel0", "Fuel1"}},
        {C::Eng, {"Egtemp0", "Egtemp1", "N10", "N11"}},
        {C::Dig, {"dgN10", "dgN11", "dgEGT0", "dgEGT1", "dgFF0", "dgFF1", "dgFU0", "dgFU1"}},
        {C::Tape, {"tpN20", "tpN21", "tpOilP0", "tpOilP1"}},
        {C::Radio, {"NavCom0", "NavCom1", "NavCom2", "NavCom3", "NavCom4", "NavCom5", "NavCom6", "NavCom7", "NavCom8"}},
        {C::Misc, {"AutoP0", "Cntls0", "ModeInd0", "GenAnn0"}},
        {C::VB,
         {"MfdLabel0", "MfdLabel1", "MfdLabel2", "MfdLabel3", "MfdLabel5", "MfdActiveLbl0", "MfdActiveVal0",
          "MfdActiveLbl1", "MfdActiveVal1", "MfdActiveLbl2", "MfdActiveVal2"}},
    };
    int gauges = 0;
    for (const auto& [collection, names] : collections) {
        EXPECT_EQ(Names(collection), names);
        if (collection != C::VB)
            gauges += static_cast<int>(names.size());
    }
    EXPECT_GE(gauges, 40);

    // Each widget stands where its own file puts it.
    for (const auto& [collection, names] : collections)
        for (QWidget* w : panel->Collection(collection)) {
            SCOPED_TRACE(w->objectName().toStdString() + std::to_string(w->property("index").toInt()));
            EXPECT_TRUE(w->isVisible() || !panel->isVisible());
            if (auto* g = qobject_cast<UserTridomo*>(w)) {
                const QString file = g->objectName() == "ND" ? "ND" + g->ModeId() : g->property("defFile").toString();
                GaugePlacement p;
                QString error;
                ASSERT_TRUE(GaugePlacement::Read(GaugeFile(file, ".ini"), p, error)) << error.toStdString();
                EXPECT_EQ(w->geometry(), QRect(static_cast<int>(p.Left), static_cast<int>(p.Top),
                                               static_cast<int>(p.Width), static_cast<int>(p.Height)));
                EXPECT_TRUE(g->ControlInitialised());
            } else {
                QString name = w->objectName();
                if (w->property("array").toBool())
                    name += QString::number(w->property("index").toInt() + 1);
                QRect place = BoxPlace(GaugeFile(name, ".cfg"));
                // A radio in its normal layout takes its height from its width.
                if (auto* radio = qobject_cast<AGauge*>(w);
                    radio && w->objectName() == "NavCom" && place.height() != w->height()) {
                    const double ratio = radio->Needles() == 3 ? 2.050227 : 2.071823;
                    EXPECT_NEAR(w->height(), place.width() / ratio, 1.0);
                    place.setHeight(w->height());
                }
                EXPECT_EQ(w->geometry(), place);
            }
        }
    // The ND starts in its first mode, the expanded approach display, which
    // shows the radio course without the FMS map.
    ASSERT_NE(panel->Gauge3D("ND"), nullptr);
    EXPECT_EQ(panel->Gauge3D("ND")->ModeId(), "1");
    EXPECT_FALSE(panel->Gauge3D("ND")->HasNavMap());

    panel->show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QImage shot = panel->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(1024, 768));
    const QString path = FixturePath("sample/panel1.png");
    if (qEnvironmentVariableIsSet("KX_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(shot.save(path, "PNG"));
        return;
    }
    const QImage reference(path);
    ASSERT_FALSE(reference.isNull()) << "no picture " << path.toStdString();
    ASSERT_EQ(reference.size(), shot.size());
    const ImageDifference d = CompareImages(shot, reference);
    // Font rasterising and software OpenGL differ a little between versions;
    // a missing or misplaced gauge differs far more.
    EXPECT_LT(d.meanAbs, 2.0);
    EXPECT_LT(d.outliers, 0.01);
    if (d.meanAbs >= 2.0 || d.outliers >= 0.01)
        shot.save(QDir::temp().filePath("panel1-actual.png"), "PNG");
}

}  // namespace
