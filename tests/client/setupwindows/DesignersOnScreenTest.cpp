// "Advanced" on the sample cockpit drawn on OpenGL (run under xvfb-run):
// one gauge per designer is set up, its designer filled and closed with OK,
// and "Save Gauge" pressed. The file holds the new values and a rebuilt
// panel shows the same picture; a Cancel leaves file and picture; a repeat
// on a four-engine panel rewrites every engine's file.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include "PanelTestHost.h"
#include "TestSupport.h"
#include "client/designers/ColourSwatch.h"
#include "client/designers/frmAGauge.h"
#include "client/designers/frmDGauge.h"
#include "client/designers/frmMgauge.h"
#include "client/designers/frmMiscG.h"
#include "client/designers/frmTgauge.h"
#include "client/panel/frmPanel.h"
#include "client/setupwindows/PanelDesigners.h"
#include "client/setupwindows/frmLocate.h"
#include "client/state/ClientGlobals.h"
#include "client/state/RecordBuilder.h"
#include "common/link/RecordField.h"
#include "common/paths/ProgramPaths.h"
#include "platform/agauge/IAGauge.h"
#include "platform/app/GaugeFonts.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/gl/GlDevice.h"

namespace {

// Scripted dialogs whose modal windows (the designers) are worked by the
// test: the script fills the fields and presses a button, and the
// window's result is the answer.
class DesignerDialogs : public ScriptedDialogs {
public:
    std::function<void(QDialog*)> script;
    int ExecModal(QDialog* dialog) override
    {
        modalWindows.push_back(dialog->windowTitle());
        if (!script)
            return QDialog::Rejected;
        dialog->setResult(QDialog::Rejected);
        script(dialog);
        return dialog->result();
    }
};

// Pixels that differ between two pictures of one gauge; -1 when the sizes differ.
int Differ(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differ += a.pixel(x, y) != b.pixel(x, y);
    return differ;
}

// The value of `key` in `[section]` of a gauge file.
QString IniValue(const QByteArray& file, const QString& section, const QString& key)
{
    bool inside = false;
    for (const QString& raw : QString::fromLatin1(file).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inside = line == QLatin1Char('[') + section + QLatin1Char(']');
        else if (inside && line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return QString();
}

class DesignersOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        if (!GlDevice::Available(&why))
            KX_SKIP_WITHOUT_GL(why.toStdString());
        auto scripted = std::make_unique<DesignerDialogs>();
        dialogs = scripted.get();
        previous = SetDialogs(std::move(scripted));
        for (const char* folder : {"Cockpits/Default", "GBmp", "MBmp", "txt"})
            CopyTree(DataPath(QStringLiteral("Vantrel/") + folder), home.File(folder));
        // The glass displays need the FMS; these tests leave them out.
        QString ini = QString::fromLatin1(home.Read("Cockpits/Default/panel1.ini"));
        ini.replace(QRegularExpression(QStringLiteral("^(PFD|ND|CDU)=1"), QRegularExpression::MultilineOption),
                    QStringLiteral("\\1=0"));
        home.Write("Cockpits/Default/panel1.ini", ini.toLatin1());
        Presets().Fill();
        ProgramPaths::SetProgramFolder(home.Path());
        Globals() = ClientGlobals{};
        Globals().CockpitName = "Default";
        Globals().CockpitDir = home.File("Cockpits/Default/");
        Globals().PanelFileName = "panel1";
        Globals().GaugesFolder = "gauges1";
    }
    void TearDown() override
    {
        panel.reset();
        if (previous)
            SetDialogs(std::move(previous));
    }
    static std::unique_ptr<frmPanel> Build(PanelTestHost& h)
    {
        auto p = std::make_unique<frmPanel>(&h);
        p->resize(1024, 768);
        p->InitPanel();
        p->show();
        QApplication::processEvents();
        return p;
    }
    void BuildPanel() { panel = Build(host); }
    // Every engine's file of the per-engine gauges for a panel of four engines.
    void FourEngines()
    {
        QString ini = QString::fromLatin1(home.Read("Cockpits/Default/panel1.ini"));
        ini.replace(QRegularExpression(QStringLiteral("^Engines=\\d+"), QRegularExpression::MultilineOption),
                    QStringLiteral("Engines=4"));
        home.Write("Cockpits/Default/panel1.ini", ini.toLatin1());
        const QDir gauges(home.File("Cockpits/Default/gauges1"));
        for (const QString& file : gauges.entryList({"*2.ini", "*2.cfg"}, QDir::Files)) {
            const QString stem = file.left(file.size() - 5), ext = file.right(4);
            for (const char* n : {"3", "4"})
                QFile::copy(gauges.filePath(stem + "1" + ext), gauges.filePath(stem + n + ext));
        }
    }
    // The sample cockpit has neither oil nor side-tank dials: the test dial
    // of `kind` goes in once per copy, the copies side by side, and the
    // panel loads the kind.
    void AddDials(const QString& kind, int copies)
    {
        QString ini = QString::fromLatin1(home.Read("Cockpits/Default/panel1.ini"));
        ini.replace(QRegularExpression(QStringLiteral("^%1=0").arg(kind), QRegularExpression::MultilineOption),
                    kind + QStringLiteral("=1"));
        home.Write("Cockpits/Default/panel1.ini", ini.toLatin1());
        QFile dial(FixturePath("dials/" + kind + ".ini"));
        ASSERT_TRUE(dial.open(QIODevice::ReadOnly)) << dial.fileName().toStdString();
        const QByteArray text = dial.readAll();
        for (int n = 1; n <= copies; ++n) {
            QByteArray copy = text;
            copy.replace("Left=680", "Left=" + QByteArray::number(680 + 115 * (n - 1)));
            copy.replace(" 1\n", " " + QByteArray::number(n) + "\n");  // the gauge's name
            home.Write(QStringLiteral("Cockpits/Default/gauges1/%1%2.ini").arg(kind).arg(n), copy);
        }
    }
    QByteArray Read(const QString& name) const { return home.Read("Cockpits/Default/gauges1/" + name); }
    static QImage Picture(QWidget* gauge)
    {
        if (auto* t = qobject_cast<UserTridomo*>(gauge)) {
            t->Render();
            return t->FrameImage();
        }
        QApplication::processEvents();
        return gauge->grab().toImage();
    }
    // "Instrument setup" on `gauge`: "Advanced" runs `fill` in the designer,
    // then "Save Gauge" or "Cancel"; `between` runs after the designer.
    void Setup(QWidget* gauge, const std::function<void(QDialog*)>& fill, bool save = true,
               const std::function<void()>& between = {})
    {
        panel->cntgauge = gauge;
        dialogs->script = fill;
        frmLocate window(*panel, designers);
        ASSERT_TRUE(window.cmdAdvanced->isEnabled()) << gauge->objectName().toStdString();
        window.cmdAdvanced->click();
        dialogs->script = nullptr;
        if (between)
            between();
        (save ? window.cmdExit : window.cmdCancel)->click();
        EXPECT_EQ(panel->Tag(), "0");
    }
    // The gauge as a rebuilt panel shows it matches `saved`: the same drawing
    // on a new device, at most a few edge pixels of the smoothing apart.
    // With `live`, both panels have had a display pass first, as a running
    // panel would.
    void ExpectRebuiltShows(const QString& name, int index, const QImage& saved, const QRect& place, bool live = false)
    {
        PanelTestHost otherHost;
        std::unique_ptr<frmPanel> rebuilt = Build(otherHost);
        if (live)
            rebuilt->display();
        QWidget* again = rebuilt->Control(name, index);
        ASSERT_NE(again, nullptr) << name.toStdString();
        EXPECT_EQ(again->geometry(), place) << name.toStdString();
        const QImage picture = Picture(again);
        const int differ = Differ(picture, saved);
        EXPECT_GE(differ, 0) << name.toStdString() << ": picture size differs";
        EXPECT_LE(differ, picture.width() * picture.height() / 1000) << name.toStdString();
    }

    DesignerDialogs* dialogs = nullptr;
    std::unique_ptr<IDialogs> previous;
    TempFolder home;
    PanelTestHost host;
    std::unique_ptr<frmPanel> panel;
    PanelDesigners designers;
};

template <class Form>
Form* As(QDialog* d)
{
    auto* f = dynamic_cast<Form*>(d);
    EXPECT_NE(f, nullptr) << d->windowTitle().toStdString();
    return f;
}

TEST_F(DesignersOnScreen, AirspeedNameSavedAndRebuilt)
{
    BuildPanel();
    UserTridomo* asi = panel->Gauge3D("Asi");
    ASSERT_NE(asi, nullptr);
    const QImage before = Picture(asi);
    Setup(asi, [](QDialog* d) {
        if (auto* f = As<frmAGauge>(d)) {
            f->Texts[size_t(Txt::Name)]->setText("DESIGN KT");
            f->cmdExit->click();
        }
    });
    ASSERT_EQ(dialogs->modalWindows.size(), 1u);
    EXPECT_EQ(dialogs->modalWindows[0], "Flight instrument settings");
    EXPECT_TRUE(Read("Asi.ini").contains("DESIGN KT"));
    asi->SetCaptionID(0);
    EXPECT_EQ(asi->Caption(), "DESIGN KT");
    const QImage saved = Picture(asi);
    EXPECT_NE(Differ(saved, before), 0);
    ExpectRebuiltShows("Asi", 0, saved, asi->geometry());
}

// "Cancel" in the set-up window after the designer's OK: every file stays,
// and every copy the designer changed shows its file again.
TEST_F(DesignersOnScreen, CancelInTheSetupLeavesFileAndPicture)
{
    AddDials("Oil", 2);
    BuildPanel();
    // The cancel redraws the panel: the pictures before it are of a drawn panel too.
    panel->display();
    const struct {
        const char* name;
        int copies;
        std::function<void(QDialog*)> fill;
    } cases[] = {
        {"Asi", 1,
         [](QDialog* d) {
             if (auto* f = As<frmAGauge>(d)) {
                 f->Texts[size_t(Txt::Name)]->setText("NOT KEPT");
                 f->cmdExit->click();
             }
         }},
        {"Oil", 2,
         [](QDialog* d) {
             if (auto* f = As<frmMgauge>(d)) {
                 f->Boxes[1][size_t(EBox::YellowLine)]->setText("110");
                 f->Checks[size_t(ECheck::Tic1)]->click();
                 f->txtDelta1[1]->setText("25");
                 f->Checks[size_t(ECheck::Repeat)]->setChecked(true);
                 f->cmdExit->click();
             }
         }},
    };
    for (const auto& c : cases) {
        const QString name = QLatin1String(c.name);
        SCOPED_TRACE(c.name);
        std::vector<QByteArray> files;
        std::vector<QImage> before;
        const auto file = [&](int copy) {
            return c.copies > 1 ? QStringLiteral("%1%2.ini").arg(name).arg(copy + 1) : name + ".ini";
        };
        for (int copy = 0; copy < c.copies; ++copy) {
            files.push_back(Read(file(copy)));
            before.push_back(Picture(panel->Gauge3D(name, copy)));
        }
        // The designer's OK shows on every copy it reached before the cancel.
        std::vector<int> shown;
        Setup(panel->Gauge3D(name), c.fill, false, [&] {
            for (int copy = 0; copy < c.copies; ++copy)
                shown.push_back(Differ(Picture(panel->Gauge3D(name, copy)), before[size_t(copy)]));
        });
        ASSERT_EQ(shown.size(), size_t(c.copies));
        for (int copy = 0; copy < c.copies; ++copy) {
            EXPECT_GT(shown[size_t(copy)], 0) << copy;
            EXPECT_EQ(Read(file(copy)), files[size_t(copy)]) << copy;
            const QImage after = Picture(panel->Gauge3D(name, copy));
            const int differ = Differ(after, before[size_t(copy)]);
            EXPECT_GE(differ, 0) << copy;
            EXPECT_LE(differ, after.width() * after.height() / 1000) << copy;
        }
    }
}

TEST_F(DesignersOnScreen, CancelInTheDesignerChangesNothingOnTheGauge)
{
    BuildPanel();
    UserTridomo* asi = panel->Gauge3D("Asi");
    ASSERT_NE(asi, nullptr);
    asi->SetCaptionID(0);
    const QString name = asi->Caption();
    const QByteArray file = Read("Asi.ini");
    QString tagInside, tagAfter;
    Setup(
        asi,
        [&](QDialog* d) {
            tagInside = panel->Tag();
            if (auto* f = As<frmAGauge>(d)) {
                f->Texts[size_t(Txt::Name)]->setText("NOT KEPT");
                f->cmdCancel->click();
            }
        },
        true, [&] { tagAfter = panel->Tag(); });
    // The panel stays busy until the set-up window closes: no second set-up
    // opens over it.
    EXPECT_EQ(tagInside, "1");
    EXPECT_EQ(tagAfter, "1");
    asi->SetCaptionID(0);
    EXPECT_EQ(asi->Caption(), name);
    EXPECT_FALSE(Read("Asi.ini").contains("NOT KEPT"));
    EXPECT_EQ(file.isEmpty(), false);
}

TEST_F(DesignersOnScreen, EngineDialWithEicasSavedAndRebuilt)
{
    BuildPanel();
    UserTridomo* n1 = panel->Gauge3D("N1", 0);
    ASSERT_NE(n1, nullptr);
    const QByteArray second = Read("N12.ini");
    Setup(n1, [](QDialog* d) {
        if (auto* f = As<frmMgauge>(d)) {
            f->cmdEicas->click();
            f->txtName->setText("N1 EICAS");
            f->cmdExit->click();
        }
    });
    ASSERT_EQ(dialogs->modalWindows.size(), 1u);
    EXPECT_TRUE(Read("N11.ini").contains("N1 EICAS"));
    // Without the repeat box the other engine's dial stays as it was.
    EXPECT_EQ(Read("N12.ini"), second);
    ExpectRebuiltShows("N1", 0, Picture(n1), n1->geometry());
}

TEST_F(DesignersOnScreen, APresetThenTheDesignersCancelKeepsThePresetSizeOnSave)
{
    BuildPanel();
    UserTridomo* n1 = panel->Gauge3D("N1", 0);
    ASSERT_NE(n1, nullptr);
    ASSERT_NE(n1->size(), QSize(145, 145));
    // "Standard" resizes the dial at once; the designer's Cancel does not
    // undo that, so "Save Gauge" writes the size the dial now shows.
    Setup(n1, [](QDialog* d) {
        if (auto* f = As<frmMgauge>(d)) {
            f->cmdStandard->click();
            f->cmdCancel->click();
        }
    });
    EXPECT_EQ(n1->size(), QSize(145, 145));
    const QByteArray file = Read("N11.ini");
    EXPECT_TRUE(file.contains("Height=145")) << file.constData();
    EXPECT_TRUE(file.contains("Width=145")) << file.constData();
    ExpectRebuiltShows("N1", 0, Picture(n1), n1->geometry());
}

TEST_F(DesignersOnScreen, RepeatOnAFourEnginePanelRewritesEveryEnginesFile)
{
    FourEngines();
    BuildPanel();
    ASSERT_EQ(panel->ControlCount("N1"), 4);
    UserTridomo* n1 = panel->Gauge3D("N1", 1);
    ASSERT_NE(n1, nullptr);
    Setup(n1, [](QDialog* d) {
        if (auto* f = As<frmMgauge>(d)) {
            f->txtName->setText("ALL FOUR");
            f->Checks[size_t(ECheck::Repeat)]->setChecked(true);
            f->cmdExit->click();
        }
    });
    for (const char* file : {"N11.ini", "N12.ini", "N13.ini", "N14.ini"})
        EXPECT_TRUE(Read(file).contains("ALL FOUR")) << file;
}

TEST_F(DesignersOnScreen, TapeRedLineSavedAndRebuilt)
{
    BuildPanel();
    QWidget* tape = panel->Control("tpN2", 0);
    ASSERT_NE(tape, nullptr);
    Setup(tape, [](QDialog* d) {
        if (auto* f = As<frmTgauge>(d)) {
            f->txtRedline->setText("102");
            f->cmdExit->click();
        }
    });
    ASSERT_EQ(dialogs->modalWindows.size(), 1u);
    EXPECT_TRUE(Read("tpN21.cfg").contains("\"RedValue: \",102")) << Read("tpN21.cfg").toStdString();
    ExpectRebuiltShows("tpN2", 0, Picture(tape), tape->geometry());
}

TEST_F(DesignersOnScreen, RadioDigitColourSavedAndRebuilt)
{
    BuildPanel();
    QWidget* radio = panel->Control("NavCom", 0);
    ASSERT_NE(radio, nullptr);
    const QByteArray file = Read("NavCom1.cfg");
    const QImage before = Picture(radio);
    int shownAtOnce = 0;
    Setup(
        radio,
        [](QDialog* d) {
            if (auto* f = As<frmMiscG>(d)) {
                f->clrNeedle->SetColour(0x0000FFFF);
                f->cmdExit->click();
            }
        },
        true, [&] { shownAtOnce = Differ(Picture(radio), before); });
    // A 2D gauge shows the designer's change before it is saved.
    EXPECT_GT(shownAtOnce, 0);
    ASSERT_EQ(dialogs->modalWindows.size(), 1u);
    EXPECT_NE(Read("NavCom1.cfg"), file);
    EXPECT_TRUE(Read("NavCom1.cfg").contains(",65535")) << Read("NavCom1.cfg").toStdString();
    const QImage saved = Picture(radio);
    EXPECT_NE(Differ(saved, before), 0);
    ExpectRebuiltShows("NavCom", 0, saved, radio->geometry());
}

TEST_F(DesignersOnScreen, ReadoutScalarSavedAndRebuilt)
{
    BuildPanel();
    QWidget* readout = panel->Control("dgN1", 0);
    ASSERT_NE(readout, nullptr);
    const QByteArray second = Read("dgN12.cfg");
    Setup(readout, [](QDialog* d) {
        if (auto* f = As<frmDGauge>(d)) {
            f->txtScalar->setText("2");
            f->clrText->SetColour(0x0000FFFF);
            f->cmdExit->click();
        }
    });
    ASSERT_EQ(dialogs->modalWindows.size(), 1u);
    EXPECT_EQ(dialogs->modalWindows[0], "Advanced Digital settings");
    EXPECT_TRUE(Read("dgN11.cfg").contains("\"Scalar: \",2")) << Read("dgN11.cfg").toStdString();
    EXPECT_EQ(Read("dgN12.cfg"), second);
    ExpectRebuiltShows("dgN1", 0, Picture(readout), readout->geometry());
}

TEST_F(DesignersOnScreen, VerticalSpeedScaleSavedAndRebuilt)
{
    BuildPanel();
    UserTridomo* verti = panel->Gauge3D("Verti");
    ASSERT_NE(verti, nullptr);
    Setup(verti, [](QDialog* d) {
        if (auto* f = As<frmAGauge>(d)) {
            f->Texts[size_t(Txt::Max)]->setText("4000");
            f->Texts[size_t(Txt::Name)]->setText("VS DESIGN");
            f->cmdExit->click();
        }
    });
    EXPECT_TRUE(Read("Verti.ini").contains("VS DESIGN"));
    verti->SetScaleID(0);
    EXPECT_EQ(verti->ScaleMaxValue(), 4000);
    ExpectRebuiltShows("Verti", 0, Picture(verti), verti->geometry());
}

// The HSI keeps its time-to-go flag in caption 2: the designer sets the
// panel's flag at once, and a rebuilt panel reads it back from the file.
TEST_F(DesignersOnScreen, HsiTimeToGoSavedAndRebuilt)
{
    BuildPanel();
    UserTridomo* hsi = panel->Gauge3D("HSInd");
    ASSERT_NE(hsi, nullptr);
    ASSERT_GE(hsi->Captions(), 3);
    PanelTestHost firstHost;
    EXPECT_EQ(Build(firstHost)->HsiTimeToGo, 0);
    Setup(hsi, [](QDialog* d) {
        if (auto* f = As<frmAGauge>(d)) {
            f->Checks[size_t(Chk::Ttg)]->setChecked(true);
            f->cmdExit->click();
        }
    });
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(panel->HsiTimeToGo, 1);
    PanelTestHost otherHost;
    std::unique_ptr<frmPanel> rebuilt = Build(otherHost);
    EXPECT_EQ(rebuilt->HsiTimeToGo, 1);
}

TEST_F(DesignersOnScreen, ControlLightsInvertSavedAndRebuilt)
{
    BuildPanel();
    QWidget* bar = panel->Control("Cntls", 0);
    ASSERT_NE(bar, nullptr);
    const QByteArray file = Read("Cntls.cfg");
    Setup(bar, [](QDialog* d) {
        if (auto* f = As<frmMiscG>(d)) {
            f->chkInvert->click();
            f->cmdExit->click();
        }
    });
    ASSERT_EQ(dialogs->modalWindows.size(), 1u);
    EXPECT_NE(Read("Cntls.cfg"), file);
    // The lamps follow the inverted colours from the live update on.
    panel->display();
    ExpectRebuiltShows("Cntls", 0, Picture(bar), bar->geometry(), true);
}

// The repeat from engine 2's readout: every copy takes the settings and
// "Save Gauge" writes them all.
TEST_F(DesignersOnScreen, ReadoutRepeatFromTheSecondEngineRewritesBoth)
{
    BuildPanel();
    QWidget* second = panel->Control("dgN1", 1);
    ASSERT_NE(second, nullptr);
    Setup(second, [](QDialog* d) {
        if (auto* f = As<frmDGauge>(d)) {
            f->txtScalar->setText("3");
            f->chkRepeat->setChecked(true);
            f->cmdExit->click();
        }
    });
    for (const char* file : {"dgN11.cfg", "dgN12.cfg"})
        EXPECT_TRUE(Read(file).contains("\"Scalar: \",3")) << file;
}

TEST_F(DesignersOnScreen, TapeRepeatOnAFourEnginePanelRewritesEveryEnginesFile)
{
    FourEngines();
    BuildPanel();
    ASSERT_EQ(panel->ControlCount("tpN2"), 4);
    QWidget* third = panel->Control("tpN2", 2);
    ASSERT_NE(third, nullptr);
    Setup(third, [](QDialog* d) {
        if (auto* f = As<frmTgauge>(d)) {
            f->txtRedline->setText("101");
            f->chkRepeat->setChecked(true);
            f->cmdExit->click();
        }
    });
    for (const char* file : {"tpN21.cfg", "tpN22.cfg", "tpN23.cfg", "tpN24.cfg"})
        EXPECT_TRUE(Read(file).contains("\"RedValue: \",101")) << file;
}

// The sample cockpit has no EPR tape: the N2 tapes' files stand in for one,
// which the panel reads as an F100 EPR tape.
TEST_F(DesignersOnScreen, EprTapeSavedAndRebuilt)
{
    QString ini = QString::fromLatin1(home.Read("Cockpits/Default/panel1.ini"));
    ini.replace(QRegularExpression(QStringLiteral("^tpEPR=0"), QRegularExpression::MultilineOption),
                QStringLiteral("tpEPR=1"));
    home.Write("Cockpits/Default/panel1.ini", ini.toLatin1());
    for (const char* n : {"1", "2"})
        home.Write(QStringLiteral("Cockpits/Default/gauges1/tpEPR%1.cfg").arg(n),
                   Read(QStringLiteral("tpN2%1.cfg").arg(n)).replace("\"Left: \",885", "\"Left: \",845"));
    BuildPanel();
    QWidget* tape = panel->Control("tpEPR", 0);
    ASSERT_NE(tape, nullptr);
    Setup(tape, [](QDialog* d) {
        if (auto* f = As<frmTgauge>(d)) {
            f->txtAmberLine->setText("97");
            f->cmdExit->click();
        }
    });
    ASSERT_EQ(dialogs->modalWindows.size(), 1u);
    EXPECT_TRUE(Read("tpEPR1.cfg").contains("\"AmberValue: \",97")) << Read("tpEPR1.cfg").toStdString();
    ExpectRebuiltShows("tpEPR", 0, Picture(tape), tape->geometry());
}

TEST_F(DesignersOnScreen, FuelDialWithOneRingSavedAndRebuilt)
{
    BuildPanel();
    UserTridomo* fuel = panel->Gauge3D("Fuel", 0);
    ASSERT_NE(fuel, nullptr);
    const QByteArray second = Read("Fuel2.ini");
    Setup(fuel, [](QDialog* d) {
        if (auto* f = As<frmMgauge>(d)) {
            f->txtName->setText("LEFT TANK");
            f->cmdExit->click();
        }
    });
    ASSERT_EQ(dialogs->modalWindows.size(), 1u);
    // The sample dial has one ring: the designer says what it leaves out,
    // and the boxes of the missing rings do not stop its OK.
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(dialogs->messages[0].text.contains("annular 1")) << dialogs->messages[0].text.toStdString();
    fuel->SetCaptionID(0);
    EXPECT_EQ(fuel->Caption(), "LEFT TANK");
    EXPECT_TRUE(Read("Fuel1.ini").contains("LEFT TANK"));
    EXPECT_EQ(Read("Fuel2.ini"), second);
    ExpectRebuiltShows("Fuel", 0, Picture(fuel), fuel->geometry());
}

// The oil dial's second column is its second scale: a ring line there moves
// where scale 1's rings 1 and 2 meet, and the small stops of both scales are
// tics 2 and 3. The repeat gives engine 2's dial both columns too.
TEST_F(DesignersOnScreen, OilRingsAndSmallStopsOnBothEnginesSavedAndRebuilt)
{
    AddDials("Oil", 2);
    BuildPanel();
    ASSERT_EQ(panel->ControlCount("Oil"), 2);
    UserTridomo* oil = panel->Gauge3D("Oil", 0);
    ASSERT_NE(oil, nullptr);
    const QImage before = Picture(oil);
    bool stepsOpen = false;
    Setup(oil, [&](QDialog* d) {
        if (auto* f = As<frmMgauge>(d)) {
            f->Boxes[1][size_t(EBox::YellowLine)]->setText("110");
            f->Checks[size_t(ECheck::Tic1)]->click();
            // "Small Stops" on: its step boxes take a step.
            stepsOpen = f->txtDelta1[0]->isEnabled() && f->txtDelta1[1]->isEnabled() &&
                        f->txtDelta1[0]->isVisibleTo(f) && f->txtDelta1[1]->isVisibleTo(f);
            f->txtDelta1[0]->setText("5");
            f->txtDelta1[1]->setText("25");
            f->Checks[size_t(ECheck::Repeat)]->setChecked(true);
            f->cmdExit->click();
        }
    });
    ASSERT_EQ(dialogs->modalWindows.size(), 1u);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(stepsOpen);
    for (const char* name : {"Oil1.ini", "Oil2.ini"}) {
        SCOPED_TRACE(name);
        const QByteArray file = Read(name);
        EXPECT_EQ(IniValue(file, "Annular5", "AnnularStopValue"), "110");
        EXPECT_EQ(IniValue(file, "Annular6", "AnnularStartValue"), "110");
        EXPECT_EQ(IniValue(file, "Annular2", "AnnularStartValue"), "60");  // scale 0's rings stay
        EXPECT_EQ(IniValue(file, "Tic2", "TicON"), "True");
        EXPECT_EQ(IniValue(file, "Tic2", "TicDelta"), "5");
        EXPECT_EQ(IniValue(file, "Tic3", "TicON"), "True");
        EXPECT_EQ(IniValue(file, "Tic3", "TicDelta"), "25");
    }
    EXPECT_GT(Differ(Picture(oil), before), 0);
    for (int engine = 0; engine < 2; ++engine) {
        UserTridomo* dial = panel->Gauge3D("Oil", engine);
        ExpectRebuiltShows("Oil", engine, Picture(dial), dial->geometry());
    }
}

// The side tank's numeral (captions 2 and 3) shows the contents the live
// update worked out from the newest record: 61.25 % of a 20 tank. A new
// scale maximum in the same OK does not change the reading it shows.
TEST_F(DesignersOnScreen, SideTankNumeralTakesTheLiveReadingSavedAndRebuilt)
{
    AddDials("SFuel", 3);
    BuildPanel();
    ASSERT_EQ(panel->ControlCount("SFuel"), 3);
    UserTridomo* tank = panel->Gauge3D("SFuel", 0);
    ASSERT_NE(tank, nullptr);
    const QString sent = RecordBuilder(2).Set(Link::RecordField::FuelMainLeftPct, 61.25).Text();
    panel->StartPanel(sent);
    const QByteArray second = Read("SFuel2.ini");
    bool repeatHidden = false;
    Setup(tank, [&](QDialog* d) {
        if (auto* f = As<frmMgauge>(d)) {
            repeatHidden = !f->Checks[size_t(ECheck::Repeat)]->isVisibleTo(f);
            f->Checks[size_t(ECheck::Value)]->setChecked(true);
            f->Boxes[0][size_t(EBox::Max)]->setText("25");
            f->cmdExit->click();
        }
    });
    ASSERT_EQ(dialogs->modalWindows.size(), 1u);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(repeatHidden);
    const QByteArray file = Read("SFuel1.ini");
    EXPECT_EQ(IniValue(file, "Scale0", "ScaleMaxValue"), "25");
    const struct {
        int caption;
        const char* text;
        int font;
    } numeral[] = {{2, "12", 1}, {3, "250", 0}};
    for (const auto& n : numeral) {
        const QString section = QStringLiteral("Caption%1").arg(n.caption);
        EXPECT_EQ(IniValue(file, section, "CaptionOn"), "True") << n.caption;
        EXPECT_EQ(IniValue(file, section, "Caption"), QString::fromLatin1(n.text)) << n.caption;
        EXPECT_EQ(IniValue(file, section, "CaptionFontID"), QString::number(n.font)) << n.caption;
    }
    EXPECT_EQ(Read("SFuel2.ini"), second);

    PanelTestHost otherHost;
    std::unique_ptr<frmPanel> rebuilt = Build(otherHost);
    UserTridomo* again = rebuilt->Gauge3D("SFuel", 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->geometry(), tank->geometry());
    again->SetScaleID(0);
    EXPECT_EQ(again->ScaleMaxValue(), 25);
    for (const auto& n : numeral) {
        again->SetCaptionID(static_cast<int16_t>(n.caption));
        EXPECT_TRUE(again->CaptionOn()) << n.caption;
        EXPECT_EQ(again->Caption(), QString::fromLatin1(n.text)) << n.caption;
        EXPECT_EQ(again->CaptionFontID(), n.font) << n.caption;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    PinGaugeFonts();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

namespace {

// The texts of a window that do not show whole: a label, check box, option
// or button narrower than its text, a frame narrower than its title.
QStringList CutTexts(const QWidget* window)
{
    QStringList cut;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        QString text;
        int needed = 0;
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            text = l->text();
            needed = l->fontMetrics().horizontalAdvance(text);
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            text = b->text();
            needed =
                qobject_cast<const QPushButton*>(w) ? b->fontMetrics().horizontalAdvance(text) : b->sizeHint().width();
        } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
            text = g->title();
            needed = g->fontMetrics().horizontalAdvance(text) + 8;
        }
        if (!text.isEmpty() && needed > w->width())
            cut << w->objectName() + ": \"" + text + "\" needs " + QString::number(needed) + " of " +
                       QString::number(w->width());
    }
    return cut;
}

}  // namespace

// Every designer as the sample cockpit opens it: no warning that the gauge
// lacks what the designer edits, every text whole, and the window as its
// reference shot (tests/fixtures/designers; KX_UPDATE_GOLDEN=1 writes them).
TEST_F(DesignersOnScreen, EveryDesignerOpensOnTheSampleWholeAndAsPictured)
{
    BuildPanel();
    const struct {
        const char* kind;
        int index;
        const char* shot;
    } gauges[] = {
        {"Asi", 0, "flight-asi"},    {"Verti", 0, "flight-verti"}, {"N1", 0, "engine-n1"},    {"tpN2", 0, "tape-n2"},
        {"NavCom", 0, "misc-comm1"}, {"AutoP", 0, "misc-autop"},   {"dgN1", 0, "digital-n1"},
    };
    for (const auto& g : gauges) {
        SCOPED_TRACE(g.kind);
        QWidget* gauge = panel->Control(QLatin1String(g.kind), g.index);
        ASSERT_NE(gauge, nullptr);
        dialogs->messages.clear();
        QImage shot;
        QStringList cut;
        Setup(
            gauge,
            [&](QDialog* d) {
                d->show();
                QApplication::processEvents();
                cut = CutTexts(d);
                shot = d->grab().toImage();
            },
            false);
        EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front().text.toStdString();
        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
        ASSERT_FALSE(shot.isNull());
        const QString path = FixturePath(QStringLiteral("designers/%1.png").arg(QLatin1String(g.shot)));
        if (qEnvironmentVariableIsSet("KX_UPDATE_GOLDEN")) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            ASSERT_TRUE(shot.save(path, "PNG"));
            continue;
        }
        const QImage reference(path);
        ASSERT_FALSE(reference.isNull()) << "no picture " << path.toStdString();
        ASSERT_EQ(reference.size(), shot.size());
        const ImageDifference d = CompareImages(shot, reference);
        EXPECT_LT(d.meanAbs, 3.0);
        EXPECT_LT(d.outliers, 0.02);
    }
}
