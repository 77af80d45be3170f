// Every sample cockpit and template as a builder first sees it: the panel
// built on OpenGL and fed the stand-in airliner's record (the record the
// server makes of data/standin/airliner.txt, kept as a fixture by the
// server's cycle test) until its smoothed values settle. Then each 2D gauge's
// captions and readouts must fit their box and not overlap one another, each
// label its text, and no gauge may stand outside its panel or on another.
// The sample cockpit's first panel is also compared with its reference
// picture (KX_UPDATE_GOLDEN=1 writes it anew; look at it before committing).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <tuple>
#include <utility>

#include "client/display/PfdAttitude.h"
#include "client/panel/IFmsLink.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/PanelTestHost.h"
#include "client/panel/frmPanel.h"
#include "client/panel/frmSetup.h"
#include "client/state/ClientGlobals.h"
#include "client/state/RecordBuilder.h"
#include "common/link/RecordField.h"
#include "common/paths/ProgramPaths.h"
#include "platform/agauge/AGauge.h"
#include "platform/agauge/AGaugePainter.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "tools/mkgauges/PfdLayout.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/TextTextures.h"
#include "tridomo/render/gl/GlDevice.h"

namespace {

class Fms : public NoFms {
public:
    bool IsInitialised() const override { return initialised; }
    void Initialise(bool) override { initialised = true; }
    bool initialised = false;
};

struct SampleCockpit {
    const char* source;  // below data/Vantrel
    const char* panelFile;
    const char* golden;  // reference picture below tests/fixtures, or null
};

const SampleCockpit kCockpits[] = {
    {"Cockpits/Default", "panel1", "sample/panel1-airliner.png"},
    {"Cockpits/C172P", "panel1", nullptr},
    {"templates/2-eng-jet", "panel1", nullptr},
    {"templates/2-eng-jet", "panel2", nullptr},
    {"templates/1-eng-prop", "panel1", nullptr},
};

QString Named(const QWidget* w)
{
    const QVariant index = w->property("index");
    return index.isValid() ? w->objectName() + QString::number(index.toInt() + 1) : w->objectName();
}

// What a builder would call unreadable or misplaced on one built panel.
QStringList Faults(const frmPanel& panel, const QRect& area)
{
    QStringList faults;
    std::vector<const QWidget*> shown;
    for (PanelCollection c : {PanelCollection::Acf, PanelCollection::Nav, PanelCollection::Radio, PanelCollection::Misc,
                              PanelCollection::Eng, PanelCollection::Dig, PanelCollection::Tape, PanelCollection::Fuel,
                              PanelCollection::VB, PanelCollection::Glass})
        for (const QWidget* w : panel.Collection(c))
            if (!w->isHidden())
                shown.push_back(w);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QWidget* w = shown[i];
        const QString name = Named(w);
        if (!area.contains(w->geometry()))
            faults << name + " stands outside the panel";
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (w->geometry().intersects(shown[j]->geometry()))
                faults << name + " and " + Named(shown[j]) + " cover each other";
        if (const auto* gauge = qobject_cast<const AGauge*>(w)) {
            const QRectF box = QRectF(gauge->rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
            const AGaugePainter painter{QRectF(gauge->rect())};
            const auto texts = painter.TextBoxes(*gauge);
            const auto marks = painter.MarkBoxes(*gauge);
            for (std::size_t a = 0; a < texts.size(); ++a) {
                if (!box.contains(texts[a].ink))
                    faults << name + ": \"" + texts[a].text + "\" does not fit its box";
                for (std::size_t b = a + 1; b < texts.size(); ++b)
                    if (texts[a].ink.intersects(texts[b].ink))
                        faults << name + ": \"" + texts[a].text + "\" overlaps \"" + texts[b].text + "\"";
                // A text stands on a lamp, band or box wholly or beside it:
                // half on a lamp, over a knob or across a box's edge, it
                // cannot be read.
                for (const AGaugePainter::MarkBox& m : marks) {
                    const QRectF mark = m.box.adjusted(0.5, 0.5, -0.5, -0.5);
                    if (!texts[a].ink.intersects(mark))
                        continue;
                    if (m.hub)
                        faults << name + ": \"" + texts[a].text + "\" covers knob " + QString::number(m.id);
                    else if (!m.box.adjusted(-1, -1, 1, 1).contains(texts[a].ink))
                        faults << name + ": \"" + texts[a].text + "\" runs over the edge of mark " +
                                      QString::number(m.id);
                }
            }
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->fontMetrics().horizontalAdvance(label->text()) > label->width())
                faults << name + ": \"" + label->text() + "\" does not fit its label";
        }
    }
    return faults;
}

// The texts of each 3D dial as drawn: each caption and each ring of tic
// labels found by what the picture loses without it. A text cut by the
// gauge's edge, or two texts whose ink meets, cannot be read. The glass
// displays are measured too.
// The radio boxes' figures as a pilot reads them: the active and standby
// frequency of every COM, NAV and ADF box one a radio of its kind tunes (COM
// 118-137 MHz, NAV 108-118 MHz, ADF 190-1750 kHz), the transponder's code
// four octal digits. A box at 100.00 shows a radio the simulator left
// untuned, as a record of BCD 0 gives it.
QStringList RadioFaults(const frmPanel& panel)
{
    const struct {
        int index;  // of the radio box
        int lines;
        double low, high;
    } boxes[] = {{0, 2, 118, 136.975}, {1, 2, 108, 117.95}, {2, 2, 108, 117.95},
                 {3, 2, 190, 1750},    {4, 1, 0, 7777},     {8, 2, 118, 136.975}};
    QStringList faults;
    for (const auto& b : boxes) {
        auto* radio = dynamic_cast<IAGauge*>(panel.Control(QStringLiteral("NavCom"), b.index));
        if (!radio || !dynamic_cast<QWidget*>(radio)->isVisible())
            continue;
        for (int line = 0; line < b.lines; ++line) {
            radio->SetNeedleID(line);
            const QString text = radio->NeedleText();
            const double v = text.toDouble();
            const bool good =
                b.index == 4 ? QRegularExpression("^[0-7]{4}$").match(text).hasMatch() : v >= b.low && v <= b.high;
            if (!good)
                faults << QStringLiteral("NavCom%1 line %2 reads %3").arg(b.index + 1).arg(line).arg(text);
        }
    }
    return faults;
}

// The jet frequency display as a pilot reads it: under or beside each of
// its legends the figure of that radio, as the radio's own box shows it.
// The engine display's tapes show their figure (caption 0) in every range,
// as the N1 and EGT dials and the readouts do: a figure drawn in the
// display's own back colour is no figure.
QStringList EngineTapeFaults(const frmPanel& panel)
{
    QStringList faults;
    for (const QWidget* w : panel.Collection(PanelCollection::Tape)) {
        const auto* tape = qobject_cast<const AGauge*>(w);
        const QString name = w->objectName();
        if (!tape || w->isHidden() ||
            !(name == QLatin1String("tpN1") || name == QLatin1String("tpN2") || name == QLatin1String("tpEGT")))
            continue;
        const auto texts = AGaugePainter{QRectF(tape->rect())}.TextBoxes(*tape);
        if (std::none_of(texts.begin(), texts.end(),
                         [](const AGaugePainter::TextBox& t) { return t.caption && t.id == 0; }))
            faults << Named(w) + " shows no figure";
    }
    return faults;
}

QStringList JetStackFaults(const frmPanel& panel)
{
    auto* jet = qobject_cast<const AGauge*>(panel.Control(QStringLiteral("NavCom"), 5));
    if (!jet || !jet->isVisible())
        return {};
    const struct {
        const char* legend;
        int box;  // the radio's own box
    } radios[] = {{"COM", 0}, {"NAV", 1}, {"ADF", 3}};
    const auto texts = AGaugePainter{QRectF(jet->rect())}.TextBoxes(*jet);
    QStringList faults;
    for (const auto& r : radios) {
        const auto legend = std::find_if(texts.begin(), texts.end(), [&](const AGaugePainter::TextBox& t) {
            return t.caption && t.text == QLatin1String(r.legend);
        });
        if (legend == texts.end()) {
            faults << QStringLiteral("no legend %1").arg(QLatin1String(r.legend));
            continue;
        }
        QStringList read;
        for (const AGaugePainter::TextBox& t : texts) {
            if (t.caption)
                continue;
            const QRectF& a = legend->ink;
            const bool beside = t.ink.left() > a.right() && t.ink.top() < a.bottom() && t.ink.bottom() > a.top();
            const bool under = t.ink.top() > a.bottom() && t.ink.left() < a.right() && t.ink.right() > a.left();
            if (beside || under)
                read << t.text;
        }
        auto* own = dynamic_cast<IAGauge*>(panel.Control(QStringLiteral("NavCom"), r.box));
        own->SetNeedleID(0);
        const QString expected = own->NeedleText();
        if (read != QStringList{expected})
            faults << QStringLiteral("by %1 the jet display reads \"%2\", its radio %3")
                          .arg(QLatin1String(r.legend), read.join(QStringLiteral("\", \"")), expected);
    }
    return faults;
}

QStringList DialTextFaults(const frmPanel& panel)
{
    QStringList faults;
    for (PanelCollection c : {PanelCollection::Acf, PanelCollection::Nav, PanelCollection::Eng, PanelCollection::Fuel,
                              PanelCollection::Glass})
        for (QWidget* w : panel.Collection(c)) {
            auto* g = qobject_cast<UserTridomo*>(w);
            if (!g || g->isHidden())
                continue;
            const auto frame = [g] {
                g->Render();
                return g->FrameImage().convertToFormat(QImage::Format_RGB32);
            };
            const QImage all = frame();
            struct Ink {
                QString text;
                std::vector<int> at;  // pixels, row by row
                QRect box;
                bool edge = false;
            };
            std::vector<Ink> inks;
            const int width = all.width(), height = all.height();
            const auto measure = [&](const QString& text, const std::function<void(bool)>& show) {
                show(false);
                const QImage without = frame();
                show(true);
                Ink ink{text, {}, {}};
                for (int y = 0; y < height; ++y) {
                    const auto* a = reinterpret_cast<const QRgb*>(all.constScanLine(y));
                    const auto* b = reinterpret_cast<const QRgb*>(without.constScanLine(y));
                    if (std::equal(a, a + width, b))
                        continue;
                    for (int x = 0; x < width; ++x)
                        if (a[x] != b[x]) {
                            ink.at.push_back(y * width + x);
                            ink.box |= QRect(x, y, 1, 1);
                            ink.edge = ink.edge || x == 0 || y == 0 || x == width - 1 || y == height - 1;
                        }
                }
                if (!ink.at.empty())
                    inks.push_back(std::move(ink));
            };
            for (int16_t i = 0; i < g->Captions(); ++i) {
                g->SetCaptionID(i);
                if (!g->CaptionOn() || g->Caption().trimmed().isEmpty())
                    continue;
                measure("caption \"" + g->Caption() + "\"", [g, i](bool on) {
                    g->SetCaptionID(i);
                    g->SetCaptionOn(on);
                });
            }
            for (int16_t i = 0; i < g->tics(); ++i) {
                g->SetTicID(i);
                if (!g->TicON() || !g->TicLabel())
                    continue;
                // Blank labels on a ground of their own are a tape's back, no text.
                bool blank = g->TicLabels() > 0;
                for (int16_t k = 0; blank && k < g->TicLabels(); ++k)
                    blank = g->LabelValue(Variant::FromInteger(k)).trimmed().isEmpty();
                if (blank)
                    continue;
                measure("the labels of tic " + QString::number(i), [g, i](bool on) {
                    g->SetTicID(i);
                    g->SetTicLabel(on);
                });
            }
            const QString name = Named(w);
            for (std::size_t a = 0; a < inks.size(); ++a) {
                if (inks[a].edge)
                    faults << name + ": " + inks[a].text + " runs over the gauge's edge";
                for (std::size_t b = a + 1; b < inks.size(); ++b) {
                    if (!inks[a].box.intersects(inks[b].box))
                        continue;
                    std::vector<int> shared;
                    std::set_intersection(inks[a].at.begin(), inks[a].at.end(), inks[b].at.begin(), inks[b].at.end(),
                                          std::back_inserter(shared));
                    if (shared.size() > 2)
                        faults << name + ": " + inks[a].text + " overlaps " + inks[b].text;
                }
            }
        }
    return faults;
}

class SampleCockpits : public ::testing::TestWithParam<SampleCockpit> {
protected:
    void SetUp() override
    {
        QString why;
        if (!GlDevice::Available(&why))
            KX_SKIP_WITHOUT_GL(why.toStdString());
        const SampleCockpit& c = GetParam();
        CopyTree(DataPath(QStringLiteral("Vantrel/") + c.source), home.File("Cockpits/Sample"));
        for (const char* folder : {"GBmp", "MBmp", "txt"})
            CopyTree(DataPath(QStringLiteral("Vantrel/") + folder), home.File(folder));
        QFile record(FixturePath("sample/airliner-record.txt"));
        ASSERT_TRUE(record.open(QIODevice::ReadOnly));
        ProgramPaths::SetProgramFolder(home.Path());
        Globals() = ClientGlobals{};
        Globals().CockpitName = "Sample";
        Globals().CockpitDir = home.File("Cockpits/Sample/");
        Globals().PanelFileName = c.panelFile;
        Globals().GaugesFolder = QStringLiteral("gauges") + QString(QLatin1String(c.panelFile)).right(1);
        airlinerRecord = QString::fromLatin1(record.readAll());
        panel = std::make_unique<frmPanel>(&host);
        panel->SetFmsLink(&fms);
        panel->SetHasMaster(true);
        panel->SetIsMaster(true);
        panel->resize(1024, 768);
    }
    void TearDown() override { panel.reset(); }

    TempFolder home;
    PanelTestHost host;
    Fms fms;
    ScopedScriptedDialogs dialogs;
    std::unique_ptr<frmPanel> panel;
    // The sample airliner's record, which every pass decodes.
    QString airlinerRecord;
};

TEST_P(SampleCockpits, EveryTextFitsAndEveryGaugeStandsInItsPlaceOnTheAirlinersValues)
{
    frmSetup setup(panel.get());
    ASSERT_TRUE(setup.PanelBuilt());
    panel->show();
    // Smoothed values close a tenth of the way per pass.
    for (int pass = 0; pass < 60; ++pass)
        panel->StartPanel(airlinerRecord);
    QApplication::processEvents();
    if (qEnvironmentVariableIsSet("KX_SHOTS"))
        panel->grab().save(
            QDir(qEnvironmentVariable("KX_SHOTS"))
                .filePath(QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name())
                              .replace('/', '-') +
                          ".png"));
    EXPECT_TRUE(host.status.isEmpty()) << host.status.join('\n').toStdString();

    const QStringList faults = Faults(*panel, QRect(0, 0, 1024, 768));
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    const QStringList dialFaults = DialTextFaults(*panel);
    EXPECT_TRUE(dialFaults.isEmpty()) << dialFaults.join('\n').toStdString();
    const QStringList radioFaults = RadioFaults(*panel);
    EXPECT_TRUE(radioFaults.isEmpty()) << radioFaults.join('\n').toStdString();
    const QStringList jetFaults = JetStackFaults(*panel);
    EXPECT_TRUE(jetFaults.isEmpty()) << jetFaults.join('\n').toStdString();
    const QStringList tapeFaults = EngineTapeFaults(*panel);
    EXPECT_TRUE(tapeFaults.isEmpty()) << tapeFaults.join('\n').toStdString();

    if (!GetParam().golden)
        return;
    // The text check leaves each dial's last picture without the text it
    // measured last: one display pass draws the panel as it stands.
    panel->StartPanel(airlinerRecord);
    QApplication::processEvents();
    const QImage shot = panel->grab().toImage();
    const QString path = FixturePath(QLatin1String(GetParam().golden));
    if (qEnvironmentVariableIsSet("KX_UPDATE_GOLDEN")) {
        ASSERT_TRUE(shot.save(path, "PNG"));
        return;
    }
    const QImage reference(path);
    ASSERT_FALSE(reference.isNull()) << "no picture " << path.toStdString();
    ASSERT_EQ(reference.size(), shot.size());
    const ImageDifference d = CompareImages(shot, reference);
    // Glyph rasterising and software OpenGL differ a little between
    // machines; a wrong value, a moved gauge or a missing picture far more.
    EXPECT_LT(d.meanAbs, 3.0);
    EXPECT_LT(d.outliers, 0.02);
    if (d.meanAbs >= 3.0 || d.outliers >= 0.02)
        shot.save(QDir::temp().filePath("panel1-airliner-actual.png"), "PNG");
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleCockpits, ::testing::ValuesIn(kCockpits),
                         [](const ::testing::TestParamInfo<SampleCockpit>& param) {
                             QString name = QLatin1String(param.param.source) + param.param.panelFile;
                             name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                             return name.toStdString();
                         });

}  // namespace

// Every axis command the sample stick files give is in the sample analog
// table, so the stick set-up shows each axis's function by its name.
TEST(SampleSticks, EveryAxisCommandIsInTheAnalogTable)
{
    QFile table(DataPath("Vantrel/txt/anasort.txt"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    QSet<int> codes;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(',');
        if (parts.size() == 2)
            codes.insert(parts[1].trimmed().toInt());
    }
    QDirIterator it(DataPath("Vantrel"), {"stick*.cfg"}, QDir::Files, QDirIterator::Subdirectories);
    int axes = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        QFile stick(file);
        ASSERT_TRUE(stick.open(QIODevice::ReadOnly)) << file.toStdString();
        const QList<QByteArray> lines = stick.readAll().split('\n');
        for (int row = 0; row < 4 && row < lines.size(); ++row) {
            const int code = lines[row].split(',').value(1).trimmed().toInt();
            if (code <= 0)
                continue;  // no command
            ++axes;
            EXPECT_TRUE(codes.contains(code)) << file.toStdString() << " axis " << row << " code " << code;
        }
    }
    EXPECT_GT(axes, 0);
}

namespace {

using F = Link::RecordField;

// Where the sky meets the ground in column x of the PFD's picture, searched
// from the middle band of the attitude; -1 when the column has no horizon.
int HorizonRow(const QImage& image, int x)
{
    const auto sky = [&](int y) {
        const QColor c = image.pixelColor(x, y);
        return c.blue() > 150 && c.red() < 60;
    };
    const auto ground = [&](int y) {
        const QColor c = image.pixelColor(x, y);
        return c.red() > 100 && c.green() < 120 && c.blue() < 60;  // brown, not the amber aircraft
    };
    // A mark drawn on the horizon may stand between the two.
    for (int y = image.height() / 5; y < image.height() * 4 / 5; ++y)
        if (ground(y))
            for (int above = 1; above <= 4; ++above)
                if (sky(y - above))
                    return y;
    return -1;
}

// The sample PFD and the C172P's attitude indicator on OpenGL, fed the
// simulator's attitude: the horizon tilts by the bank (the right end up in
// a right bank) and drops by the pitch.
struct AttitudeGauge {
    const char* cockpit;
    const char* gauge;
    // Gauge units right of the middle between the aircraft symbol's middle
    // and its wing, where every rung of the ladder passes.
    double rungFrom, rungTo;
};

class SampleAttitude : public ::testing::TestWithParam<AttitudeGauge> {};

TEST_P(SampleAttitude, TheHorizonTurnsWithTheBankAndDropsWithThePitch)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    const QString cockpit = QLatin1String(GetParam().cockpit), gauge = QLatin1String(GetParam().gauge);
    TempFolder home;
    ScopedScriptedDialogs dialogs;
    CopyTree(DataPath(QStringLiteral("Vantrel/Cockpits/") + cockpit), home.File("Cockpits/" + cockpit));
    for (const char* folder : {"GBmp", "MBmp", "txt"})
        CopyTree(DataPath(QStringLiteral("Vantrel/") + folder), home.File(folder));
    UseCockpit(home.Path(), cockpit);
    PanelTestHost host;
    host.connected = true;
    frmPanel panel(&host);
    ASSERT_TRUE(panel.InitPanel());
    UserTridomo* pfd = panel.Gauge3D(gauge);
    ASSERT_NE(pfd, nullptr);
    // Bank as FlightGear counts it (right wing down positive); the record
    // carries the interface's angle, left wing down positive, 0 .. 360.
    const struct {
        const char* what;
        double pitch, bank;
    } cases[] = {{"level", 0, 0},
                 {"bank right 20", 0, 20},
                 {"bank left 16", 0, -16},
                 {"pitch up 10", 10, 0},
                 {"bank right 45", 0, 45},
                 {"bank left 45", 0, -45},
                 {"pitch up 20", 20, 0},
                 {"pitch down 20", -20, 0},
                 {"pitch up 10 bank left 30", 10, -30},
                 {"pitch down 5 bank right 30", -5, 30}};
    int levelRow = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sent = RecordBuilder(2)
                                 .Set(F::IndicatedAirspeed, 120)
                                 .Set(F::Altitude, 3000)
                                 .Set(F::Pitch, c.pitch)
                                 .Set(F::Bank, std::fmod(360 - c.bank, 360))
                                 .Text();
        // The attitude closes about a third of the way each pass.
        for (int pass = 0; pass < 40; ++pass)
            panel.StartPanel(sent);
        const QImage image = pfd->FrameImage();
        ASSERT_FALSE(image.isNull());
        // Columns either side of the middle, beyond the wings of the
        // aircraft symbol, nearer the middle in a steep bank, where the
        // horizon stands within the attitude's window.
        const int w = image.width(), spread = std::fabs(c.bank) > 30 ? w * 21 / 100 : w / 4;
        const int left = w / 2 - spread, right = w / 2 + spread;
        const int yl = HorizonRow(image, left), yr = HorizonRow(image, right);
        // Kept where KX_SHOTS says, or in the temporary folder when wrong.
        const QString shots = qEnvironmentVariable("KX_SHOTS", QDir::tempPath());
        const auto keep = [&] {
            image.save(
                QDir(shots).filePath(QStringLiteral("%1-%2.png").arg(gauge, QLatin1String(c.what)).replace(' ', '-')));
        };
        if (qEnvironmentVariableIsSet("KX_SHOTS"))
            keep();
        if (yl < 0 || yr < 0) {
            keep();
            FAIL() << "no horizon in the picture";
        }
        const double tilt = std::atan2(yl - yr, right - left) * 180 / 3.14159265358979;
        const double row = (yl + yr) / 2.0;
        // A straight horizon: in a steep bank its two halves, each read
        // between two columns on its own side, stand at one angle (the
        // ground's edges leant up towards the ends of the horizon by 2 to
        // 4 degrees, a bend a pilot sees).
        if (std::fabs(c.bank) >= 45) {
            const auto arm = [&](double from, double to) {
                const int x0 = int(w * from), x1 = int(w * to);
                const int y0 = HorizonRow(image, x0), y1 = HorizonRow(image, x1);
                return y0 < 0 || y1 < 0 ? std::nan("") : std::atan2(y0 - y1, x1 - x0) * 180 / 3.14159265358979;
            };
            const double leftArm = arm(0.28, 0.33), rightArm = arm(0.67, 0.72);
            if (!(std::fabs(leftArm - rightArm) < 0.8))
                keep();
            EXPECT_NEAR(leftArm, rightArm, 0.8) << "degrees of the horizon's left half against its right half";
        }
        if (levelRow < 0)
            levelRow = static_cast<int>(row);
        // Up: the horizon drops; down: it rises. In a steep bank the
        // ground's edge, which reaches a little above the horizon towards
        // its ends, stands a few rows higher at the columns (well under a
        // degree of pitch).
        const double drop = (row - levelRow) * (c.pitch > 0 ? 1 : -1);
        const double level = std::fabs(c.bank) > 30 ? image.height() / 90.0 : 3;
        const bool ok = std::fabs(tilt - c.bank) < 3 &&
                        (c.pitch == 0 ? std::fabs(row - levelRow) < level : drop > image.height() / 30.0);
        if (!ok)
            keep();
        EXPECT_NEAR(tilt, c.bank, 3) << "degrees of tilt";
        if (c.pitch == 0)
            EXPECT_NEAR(row, levelRow, level) << "rows";
        else
            EXPECT_GT(drop, image.height() / 30.0) << "rows the horizon moved the pitch's way";
        if (c.bank != 0 || c.pitch == 0)
            continue;
        // The ladder as a pilot reads it, wings level: a rung through the
        // aircraft symbol (the pitch is a multiple of 5 degrees), rungs
        // above and below it, and the
        // horizon the pitch's degrees of ladder away from where it stood
        // in level flight, the rungs being 5 degrees apart.
        const double perUnit = w / (2 * PfdLayout::kHalf);
        std::vector<double> rungs;  // rows of the rungs' middles
        int from = -1;
        for (int y = 0; y <= image.height(); ++y) {
            bool white = false;
            for (int x = int(w / 2 + GetParam().rungFrom * perUnit);
                 y < image.height() && !white && x <= int(w / 2 + GetParam().rungTo * perUnit); ++x) {
                const QColor p = image.pixelColor(x, y);
                white = p.red() > 180 && p.green() > 180 && p.blue() > 180;
            }
            if (white && from < 0)
                from = y;
            else if (!white && from >= 0) {
                rungs.push_back((from + y - 1) / 2.0);
                from = -1;
            }
        }
        ASSERT_GE(rungs.size(), 3u) << "no ladder";
        std::vector<double> gaps;
        for (std::size_t k = 1; k < rungs.size(); ++k)
            gaps.push_back(rungs[k] - rungs[k - 1]);
        std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
        const double fiveDegrees = gaps[gaps.size() / 2];
        double nearest = 1e9;
        for (double r : rungs)
            nearest = std::min(nearest, std::fabs(r - image.height() / 2.0));
        const double shown = (row - levelRow) / fiveDegrees * 5;
        if (nearest > fiveDegrees / 5 || std::fabs(shown - c.pitch) > 1.5)
            keep();
        EXPECT_LE(nearest, fiveDegrees / 5) << "rows from the aircraft to the nearest rung";
        // The ladder goes on both ways from the pitch, 20 degrees up too.
        const auto beyond = [&](int side) {
            return std::count_if(rungs.begin(), rungs.end(),
                                 [&](double r) { return side * (image.height() / 2.0 - r) > fiveDegrees / 2; });
        };
        EXPECT_GE(beyond(1), 2) << "rungs above the aircraft";
        EXPECT_GE(beyond(-1), 2) << "rungs below the aircraft";
        EXPECT_NEAR(shown, c.pitch, 1.5) << "degrees of ladder the horizon moved";
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleAttitude,
                         ::testing::Values(AttitudeGauge{"Default", "PFD", 0.7, 1.5},
                                           AttitudeGauge{"C172P", "Hori", 2.1, 2.4}),
                         [](const auto& param) { return std::string(param.param.gauge); });

}  // namespace

namespace {

using F = Link::RecordField;

// The panel of a sample cockpit on OpenGL, fed one record until its
// smoothed values settle.
class SampleDial {
public:
    explicit SampleDial(const QString& cockpit)
    {
        CopyTree(DataPath(QStringLiteral("Vantrel/Cockpits/") + cockpit), home.File("Cockpits/" + cockpit));
        for (const char* folder : {"GBmp", "MBmp", "txt"})
            CopyTree(DataPath(QStringLiteral("Vantrel/") + folder), home.File(folder));
        UseCockpit(home.Path(), cockpit);
        host.connected = true;
        panel = std::make_unique<frmPanel>(&host);
    }
    QImage Shown(const QString& gauge, const QString& record)
    {
        for (int pass = 0; pass < 40; ++pass)
            panel->StartPanel(record);
        UserTridomo* g = panel->Gauge3D(gauge);
        return g ? g->FrameImage() : QImage();
    }

    TempFolder home;
    ScopedScriptedDialogs dialogs;
    PanelTestHost host;
    std::unique_ptr<frmPanel> panel;
};

bool Lit(const QColor& c) { return c.lightness() > 150; }

// Kept where KX_SHOTS says, or in the temporary folder when wrong.
void Keep(const QImage& image, const QString& name)
{
    image.save(QDir(qEnvironmentVariable("KX_SHOTS", QDir::tempPath())).filePath(name + ".png"));
}

// The middle of the lit run nearest the centre in row y, as x from the
// centre in parts of the half width; NaN when the row has none.
double NeedleAcross(const QImage& image, int y, int from, int to)
{
    double best = std::nan(""), bestDistance = 1e9;
    const int cx = image.width() / 2;
    for (int x = from; x < to; ++x) {
        if (!Lit(image.pixelColor(x, y)))
            continue;
        int end = x;
        while (end + 1 < to && Lit(image.pixelColor(end + 1, y)))
            ++end;
        const double middle = (x + end) / 2.0;
        if (std::fabs(middle - cx) < bestDistance) {
            bestDistance = std::fabs(middle - cx);
            best = (middle - cx) / (image.width() / 2.0);
        }
        x = end;
    }
    return best;
}

}  // namespace

// The C172P's VOR indicator as a pilot reads it: the course set under the
// index at the top of the card, the deviation needle upright and off to the
// side of the course, the flag. Read from the picture at the face's middle
// band: the needle's column against the deviation the record gives.
TEST(SampleVor, TheNeedleMovesToTheSideOfTheCourseAndTheCardTurnsToTheCourseSet)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    SampleDial dial("C172P");
    ASSERT_TRUE(dial.panel->InitPanel());
    const struct {
        const char* what;
        double needle;  // -127 full left .. 127 full right
        int toFrom;     // 1 TO, 2 FROM, 0 no signal
        double across;  // where the needle stands, parts of the half width
        const char* flag;
    } cases[] = {
        {"centred", 0, 1, 0, "TO"},
        // Full scale turns the needle 20 degrees about its pivot far above
        // the face (its tip on the fifth dot): on the row read, 1.7 half
        // widths below the pivot, 1.7 tan 20 = 0.62 of the half width.
        {"course right", 127, 1, 0.62, "TO"},
        {"course left half", -64, 2, -0.30, "FROM"},
        {"no signal", 100, 0, 0, "OFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = dial.Shown("Vor1", RecordBuilder(1)
                                                    .Set(F::BatterySwitch, 1)
                                                    .Set(F::Obs1, 284)
                                                    .Set(F::Nav1Needle, c.needle)
                                                    .Set(F::Nav1ToFrom, c.toFrom)
                                                    .Text());
        ASSERT_FALSE(image.isNull());
        const QString name = QStringLiteral("Vor1-%1").arg(QLatin1String(c.what)).replace(' ', '-');
        if (qEnvironmentVariableIsSet("KX_SHOTS"))
            Keep(image, name);
        const int h = image.height(), w = image.width();
        // Below the middle, clear of the flag and the name.
        const double across = NeedleAcross(image, h * 5 / 8, w / 20, w * 19 / 20);
        if (std::isnan(across) || std::fabs(across - c.across) > 0.06)
            Keep(image, name);
        EXPECT_NEAR(across, c.across, 0.06) << "the needle's place across the face";
        UserTridomo* vor = dial.panel->Gauge3D("Vor1");
        vor->SetCaptionID(0);
        EXPECT_EQ(vor->Caption().toStdString(), c.flag);
        // The card turns back by the course: 284 stands at the top.
        vor->SetTicID(1);
        EXPECT_NEAR(vor->TicValue(), -284, 0.01);
    }
}

// The C172P's ADF: the pointer on the station's bearing from the nose as
// the record gives it, read from the picture as the angle of the pointer's
// head (clockwise from the top) on a circle half way to the rim.
TEST(SampleAdf, ThePointerShowsTheStationsBearingFromTheNose)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    SampleDial dial("C172P");
    ASSERT_TRUE(dial.panel->InitPanel());
    for (const double bearing : {20.0, 90.0, 240.0}) {
        SCOPED_TRACE(bearing);
        const QImage image = dial.Shown(
            "AdfInd",
            RecordBuilder(1).Set(F::BatterySwitch, 1).Set(F::Heading, 270).Set(F::AdfBearing, bearing).Text());
        ASSERT_FALSE(image.isNull());
        const QString name = QStringLiteral("AdfInd-%1").arg(bearing);
        if (qEnvironmentVariableIsSet("KX_SHOTS"))
            Keep(image, name);
        const double cx = image.width() / 2.0, cy = image.height() / 2.0, r = image.width() * 0.25;
        double sumX = 0, sumY = 0;
        int found = 0;
        for (int step = 0; step < 720; ++step) {
            const double a = step * 3.14159265358979 / 360;
            const QColor c = image.pixelColor(int(cx + r * std::sin(a)), int(cy - r * std::cos(a)));
            if (c.red() > 180 && c.green() > 180 && c.blue() < 100) {
                sumX += std::sin(a);
                sumY += std::cos(a);
                ++found;
            }
        }
        if (found == 0) {
            Keep(image, name);
            FAIL() << "no pointer half way to the rim";
        }
        const double shown = std::fmod(std::atan2(sumX, sumY) * 180 / 3.14159265358979 + 360, 360);
        if (std::fabs(shown - bearing) > 4)
            Keep(image, name);
        EXPECT_NEAR(shown, bearing, 4) << "degrees clockwise from the nose";
    }
}

namespace {

// How many white points the ray at `a` degrees (clockwise from the top)
// holds between `from` and `to` parts of the half width.
int WhiteAlong(const QImage& image, double a, double from, double to)
{
    const double cx = image.width() / 2.0, cy = image.height() / 2.0, r = image.width() / 2.0;
    int count = 0;
    for (int k = 0; k < 20; ++k) {
        const double d = r * (from + (to - from) * k / 19);
        const QColor p = image.pixelColor(int(cx + d * std::sin(a * 3.14159265358979 / 180)),
                                          int(cy - d * std::cos(a * 3.14159265358979 / 180)));
        count += p.red() > 200 && p.green() > 200 && p.blue() > 200 ? 1 : 0;
    }
    return count;
}

// The middle of the run of rays between `lowest` and `highest` degrees
// that hold the most white; NaN when none holds half of its points.
double WhitestRay(const QImage& image, double lowest, double highest, double from, double to)
{
    int best = 0;
    std::vector<std::pair<double, int>> rays;
    for (double a = lowest; a <= highest; a += 0.5) {
        rays.emplace_back(a, WhiteAlong(image, a, from, to));
        best = std::max(best, rays.back().second);
    }
    if (best < 10)
        return std::nan("");
    double sum = 0;
    int n = 0;
    for (const auto& [a, count] : rays)
        if (count >= best - 1) {
            sum += a;
            ++n;
        }
    return sum / n;
}

}  // namespace

// The C172P's turn coordinator as a pilot reads it: the little aircraft's
// wings across the hub, both tips on one line through it, banked by the
// turn rate (a standard-rate turn, 3 degrees a second, on the marks 18
// degrees off level, twice that at most); the ball a short block in its
// tube below the hub, off to the side the record's ball gives (positive to
// the left, the tube's ends at -127 and 127, which the display deflects by
// (ball + 1) / 7 degrees of its 18), with no bar from the hub down to it.
TEST(SampleTurnCoordinator, TheWingsBankWithTheTurnAndTheBallRidesItsTube)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    SampleDial dial("C172P");
    ASSERT_TRUE(dial.panel->InitPanel());
    const struct {
        const char* what;
        int turn;       // 512 a standard rate, right positive
        int ball;       // 127 the tube's left end .. -127 its right end
        double wing;    // the right wing, degrees clockwise from the top
        double offset;  // the ball off the tube's middle, parts of its travel (right positive)
    } cases[] = {
        {"level", 0, 0, 90, 0},
        {"standard left", -512, 0, 72, 0},
        {"standard right, ball right", 512, -64, 108, 0.5},
        {"ball a little left", 0, 13, 90, -2 / 18.0},
        {"twice standard right", 1024, 0, 126, 0},
        {"past twice left, ball at the left end", -2048, 127, 54, -1},
        {"ball at the right end", 0, -127, 90, 1},
    };
    // The ball's travel along its tube, degrees either side of the bottom.
    constexpr double kTravel = 24;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = dial.Shown(
            "Turnc", RecordBuilder(1).Set(F::BatterySwitch, 1).Set(F::TurnRate, c.turn).Set(F::Ball, c.ball).Text());
        ASSERT_FALSE(image.isNull());
        const QString name =
            QStringLiteral("Turnc-%1").arg(QLatin1String(c.what)).replace(QRegularExpression("[ ,]+"), "-");
        bool good = true;
        const auto expectNear = [&](double shown, double want, double tolerance, const char* what) {
            if (std::isnan(shown) || std::fabs(shown - want) > tolerance)
                good = false;
            EXPECT_NEAR(shown, want, tolerance) << what;
        };
        // Each wing between a third and two thirds of the way to the rim.
        const double right = WhitestRay(image, 30, 150, 0.3, 0.6);
        const double left = WhitestRay(image, 210, 330, 0.3, 0.6);
        expectNear(right, c.wing, 3, "the right wing, degrees clockwise from the top");
        expectNear(left, c.wing + 180, 3, "the left wing, degrees clockwise from the top");
        // The ball: the white of the tube's band, where it lies along it.
        const double cx = image.width() / 2.0, cy = image.height() / 2.0, r = image.width() / 2.0;
        double sum = 0;
        int lit = 0;
        for (double a = 180 - kTravel - 12; a <= 180 + kTravel + 12; a += 0.5)
            for (double d = 0.68; d <= 0.8; d += 0.02) {
                const QColor p = image.pixelColor(int(cx + r * d * std::sin(a * 3.14159265358979 / 180)),
                                                  int(cy - r * d * std::cos(a * 3.14159265358979 / 180)));
                if (p.red() > 200 && p.green() > 200 && p.blue() > 200) {
                    sum += a;
                    ++lit;
                }
            }
        // Right of the bottom is less than 180 degrees clockwise from the top.
        expectNear(lit > 0 ? (180 - sum / lit) / kTravel : std::nan(""), c.offset, 0.04,
                   "the ball off the tube's middle, parts of its travel");
        // Between the hub and the tube the face is bare.
        const int bar = WhiteAlong(image, 180 - c.offset * kTravel, 0.15, 0.55);
        if (bar > 2)
            good = false;
        EXPECT_LE(bar, 2) << "white points between the hub and the ball";
        if (!good || qEnvironmentVariableIsSet("KX_SHOTS"))
            Keep(image, name);
    }
}

namespace {

// The figures of a picture read as a pilot reads them: each digit a run of
// columns of light ink, matched against the gauge font's own digits scaled
// to the same box; a minus a short bar at mid-height.
class DigitReader {
public:
    DigitReader()
    {
        const QFont font = TextTextureFont(QStringLiteral("Arial"), 60, true, false);
        for (int d = 0; d <= 9; ++d) {
            QImage glyph(120, 120, QImage::Format_RGB32);
            glyph.fill(Qt::black);
            QPainter p(&glyph);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(glyph.rect(), Qt::AlignCenter, QString::number(d));
            p.end();
            const std::vector<QRect> blobs = Blobs(glyph, glyph.rect());
            if (blobs.size() == 1)
                templates_[d] = glyph.copy(blobs[0]);
        }
    }

    // The digits in `area` of `image`, left to right; '?' for a run that
    // matches no digit well. Each digit of the font is made as small as the
    // run (as the gauge's text is drawn large and shown small) and compared
    // cell by cell, with its width to its height.
    QString Read(const QImage& image, const QRect& area) const
    {
        QString text;
        for (QRect blob : Blobs(image, area)) {
            // A minus: a short bar at mid-height, alone or run into the
            // figure after it; anything else that low a speck of a mark.
            int bar = 0;
            while (bar < blob.width() && Rows(image, blob, blob.left() + bar).height() <= 3)
                ++bar;
            const QRect minus = Rows(image, blob, blob.left(), bar);
            const int middle = minus.center().y() - area.top();
            if (bar >= 4 && minus.height() <= 3 && 4 * middle > area.height() && 4 * middle < 3 * area.height()) {
                text += QLatin1Char('-');
                if (bar == blob.width())
                    continue;
                blob = Rows(image, blob, blob.left() + bar, blob.width() - bar);
            }
            if (blob.height() < 5)
                continue;
            const std::vector<double> shape = Shape(image.copy(blob), blob.width(), blob.height());
            int best = -1;
            double bestDistance = 1e9;
            for (int d = 0; d <= 9; ++d) {
                if (templates_[d].isNull())
                    continue;
                const QImage small = templates_[d].scaled(blob.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                const std::vector<double> model = Shape(small, templates_[d].width(), templates_[d].height());
                double distance = 0;
                for (std::size_t k = 0; k < shape.size(); ++k)
                    distance += (shape[k] - model[k]) * (shape[k] - model[k]);
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = d;
                }
            }
            if (qEnvironmentVariableIsSet("KX_DIGITS"))
                std::fprintf(stderr, "blob %d,%d %dx%d: %d at %.2f\n", blob.x(), blob.y(), blob.width(), blob.height(),
                             best, bestDistance);
            text += best >= 0 && bestDistance < kRows * kColumns * 0.2 ? QChar('0' + best) : QChar('?');
        }
        return text;
    }

    // The rows with ink in `columns` columns of `blob` from x.
    static QRect Rows(const QImage& image, const QRect& blob, int x, int columns = 1)
    {
        QRect rows;
        for (int c = x; c < x + columns; ++c)
            for (int y = blob.top(); y <= blob.bottom(); ++y)
                if (Ink(image, c, y))
                    rows |= QRect(c, y, 1, 1);
        return rows;
    }

    static bool Ink(const QColor& c) { return c.lightness() > 140; }
    static bool Ink(const QImage& image, int x, int y) { return Ink(image.pixelColor(x, y)); }

    // Runs of columns with ink, each cut to the rows its ink takes.
    static std::vector<QRect> Blobs(const QImage& image, const QRect& area)
    {
        return InkRuns(image, area, [](const QColor& c) { return Ink(c); });
    }

private:
    static constexpr int kColumns = 6, kRows = 9;

    // The lightness of a figure's picture on a grid of kColumns by kRows,
    // and the figure's width to its height (a "1" is narrow).
    static std::vector<double> Shape(const QImage& figure, int width, int height)
    {
        std::vector<double> shape;
        const int w = figure.width(), h = figure.height();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const int x0 = c * w / kColumns, x1 = std::max(x0 + 1, (c + 1) * w / kColumns);
                const int y0 = r * h / kRows, y1 = std::max(y0 + 1, (r + 1) * h / kRows);
                double light = 0;
                int all = 0;
                for (int y = y0; y < y1 && y < h; ++y)
                    for (int x = x0; x < x1 && x < w; ++x, ++all)
                        light += figure.pixelColor(x, y).lightness() / 255.0;
                shape.push_back(all > 0 ? light / all : 0);
            }
        shape.push_back(2.0 * width / height);
        return shape;
    }

    QImage templates_[10];
};

// A place of the PFD in gauge units as pixels of its picture.
QRect PfdPixels(const QImage& image, double left, double bottom, double right, double top)
{
    using PfdLayout::kHalf;
    const auto x = [&](double u) { return static_cast<int>(std::lround((u + kHalf) / (2 * kHalf) * image.width())); };
    const auto y = [&](double u) { return static_cast<int>(std::lround((kHalf - u) / (2 * kHalf) * image.height())); };
    return QRect(QPoint(x(left), y(top)), QPoint(x(right) - 1, y(bottom) - 1));
}

// What the PFD's vertical speed needle adds to `image` against `other`, the
// same flight at another vertical speed, in its strip right of the
// altitude tape: the mean height and column and the leftmost column of
// those pixels, in gauge units from the middle, and their number.
struct VsInk {
    double y, x, left;
    int n;
};
VsInk VsNeedleInk(const QImage& image, const QImage& other)
{
    using namespace PfdLayout;
    const double perUnit = image.width() / (2 * kHalf), reach = VsTipY(kVsFullScale) + 0.5;
    const QRect strip = PfdPixels(image, kAltitudeBox.right + 0.1, -reach, kHalf, reach);
    VsInk ink{0, 0, 1e9, 0};
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x)
            if (image.pixelColor(x, y).lightness() > 150 && other.pixelColor(x, y).lightness() <= 150) {
                ink.y += (image.height() / 2.0 - y) / perUnit;
                ink.x += (x + 0.5) / perUnit - kHalf;
                ink.left = std::min(ink.left, (x + 0.5) / perUnit - kHalf);
                ++ink.n;
            }
    if (ink.n > 0) {
        ink.y /= ink.n;
        ink.x /= ink.n;
    }
    return ink;
}

// The numerals of one tape column of the PFD's picture, each read where it
// stands: its value and its middle in gauge units above the gauge's middle.
// A numeral cut by the column's top or bottom (the window's edge, or the
// box it passes under) is not read.
struct TapeNumeral {
    QString text;
    double above;
};

std::vector<TapeNumeral> ReadTape(const DigitReader& reader, const QImage& image, const QRect& column)
{
    // Rows of ink in the column, one band a numeral.
    std::vector<std::pair<int, int>> bands;
    for (int y = column.top(); y <= column.bottom(); ++y) {
        bool ink = false;
        for (int x = column.left(); x <= column.right() && !ink; ++x)
            ink = DigitReader::Ink(image, x, y);
        if (ink && (bands.empty() || bands.back().second != y - 1))
            bands.emplace_back(y, y);
        else if (ink)
            bands.back().second = y;
    }
    std::vector<TapeNumeral> read;
    const double middle = image.height() / 2.0, perUnit = image.height() / (2 * PfdLayout::kHalf);
    for (const auto& [top, bottom] : bands) {
        if (top <= column.top() || bottom >= column.bottom())
            continue;
        read.push_back({reader.Read(image, QRect(column.left(), top, column.width(), bottom - top + 1)),
                        (middle - (top + bottom) / 2.0) / perUnit});
    }
    return read;
}

// What a tape shows against what it must: every numeral read is a multiple
// of `every` within the tape's range, standing where the scale puts it
// (`perValue` units from the box's middle a unit of value), and every such
// numeral whose place lies clear of the box and the window's edges is
// there. Empty when it reads right.
QStringList TapeFaults(const std::vector<TapeNumeral>& read, double value, int every, int lowest, int highest,
                       double perValue, double clearOfBox, double clearOfEdge)
{
    QStringList faults, texts;
    for (const TapeNumeral& n : read)
        texts << n.text;
    const QString shown = QStringLiteral(" (read: %1)").arg(texts.join(' '));
    QSet<int> seen;
    for (const TapeNumeral& n : read) {
        bool number = false;
        const int v = n.text.toInt(&number);
        if (!number || v % every != 0 || v < lowest || v > highest) {
            faults << "\"" + n.text + "\" is no numeral of the tape" + shown;
            continue;
        }
        seen.insert(v);
        const double expected = (v - value) * perValue;
        if (std::fabs(n.above - expected) > 0.3)
            faults
                << QStringLiteral("%1 stands %2 units from the box's middle, not %3").arg(v).arg(n.above).arg(expected);
    }
    for (int v = lowest; v <= highest; v += every) {
        const double place = std::fabs((v - value) * perValue);
        if (place >= clearOfBox && place <= clearOfEdge && !seen.contains(v))
            faults << QStringLiteral("no %1").arg(v) + shown;
    }
    return faults;
}

}  // namespace

// The sample PFD read from its picture: the boxes show the record's speed
// and altitude (the speed's tens without a leading zero, its units rolling
// beside them), and both tapes carry every numeral their window should
// show, each where the tape's scale puts it, none over another, from below
// sea level to the cruise; the vertical speed's needle leaves the middle to
// the side of the climb.
TEST(SamplePfd, TheBoxesShowTheRecordsSpeedAndAltitudeAndTheTapesTheirNumerals)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    using namespace PfdLayout;
    SampleDial dial("Default");
    ASSERT_TRUE(dial.panel->InitPanel());
    const DigitReader reader;
    const struct {
        int speed, altitude, climb;  // feet a minute
    } cases[] = {{120, 3000, 0},   {257, 10500, 1500}, {84, 35100, -2000}, {163, 800, 700},
                 {40, 0, 0},       {99, 1200, 300},    {100, 1400, -500},  {400, 1900, 0},
                 {63, -200, -300}, {180, 1000, 0},     {236, -900, 0},     {310, 9900, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 kt, %2 ft").arg(c.speed).arg(c.altitude).toStdString());
        // The speed and the altitude close half the way each pass: settled.
        QImage image = dial.Shown("PFD", RecordBuilder(2)
                                             .Set(F::BatterySwitch, 1)
                                             .Set(F::IndicatedAirspeed, c.speed)
                                             .Set(F::Altitude, c.altitude)
                                             .Set(F::VerticalSpeed, c.climb)
                                             .Text());
        ASSERT_FALSE(image.isNull());
        image = image.convertToFormat(QImage::Format_RGB32);
        const QString name = QStringLiteral("PFD-%1kt-%2ft").arg(c.speed).arg(c.altitude);
        if (qEnvironmentVariableIsSet("KX_SHOTS"))
            Keep(image, name);
        // Inside the boxes' frames, in the rows of one line of figures.
        // The speed's tens and its rolling units each in their own frame.
        const QString speed =
            reader.Read(image, PfdPixels(image, kSpeedBox.left + 0.3, -0.8, kSpeedUnits.left - 0.2, 0.8)) +
            reader.Read(image, PfdPixels(image, kSpeedUnits.left + 0.25, -0.8, kSpeedUnits.right - 0.25, 0.8));
        const QString altitude =
            reader.Read(image, PfdPixels(image, kAltitudeBox.left + 0.3, -0.8, kAltitudeBox.right - 0.3, 0.8));
        // Each tape's numerals above and below its box, read where they
        // stand: those whose middle lies 2.3 units from the box's middle
        // or more stand clear of it, up to 0.9 from the window's edge.
        std::vector<TapeNumeral> speeds, altitudes;
        for (int side : {1, -1}) {
            const auto rows = [side](const Box& window, const Box& box) {
                return side > 0 ? std::make_pair(box.top + 0.3, window.top - 0.1)
                                : std::make_pair(window.bottom + 0.1, box.bottom - 0.3);
            };
            const auto [speedFrom, speedTo] = rows(kSpeedWindow, kSpeedBox);
            for (const TapeNumeral& n :
                 ReadTape(reader, image,
                          PfdPixels(image, kSpeedWindow.left + 0.1, speedFrom, kSpeedUnits.left - 0.1, speedTo)))
                speeds.push_back(n);
            const auto [altitudeFrom, altitudeTo] = rows(kAltitudeWindow, kAltitudeBox);
            for (const TapeNumeral& n : ReadTape(reader, image,
                                                 PfdPixels(image, kAltitudeWindow.left + 1.2, altitudeFrom,
                                                           kAltitudeWindow.right - 0.05, altitudeTo)))
                altitudes.push_back(n);
        }
        const double clearOfEdge = kSpeedWindow.top - 0.9;
        const QStringList speedFaults = TapeFaults(speeds, c.speed, 20, 0, 400, kSpeedPerKnot, 2.3, clearOfEdge);
        const QStringList altitudeFaults =
            TapeFaults(altitudes, c.altitude, 200, -2000, 45000, kAltitudePerHundred / 100, 2.3, clearOfEdge);
        // The vertical speed's needle in its strip right of the altitude
        // tape (what it adds to the picture at another vertical speed):
        // level at the middle, above it in a climb, below in a descent.
        const QImage other = dial.Shown("PFD", RecordBuilder(2)
                                                   .Set(F::BatterySwitch, 1)
                                                   .Set(F::IndicatedAirspeed, c.speed)
                                                   .Set(F::Altitude, c.altitude)
                                                   .Set(F::VerticalSpeed, c.climb > 0 ? -1500 : 1500)
                                                   .Text())
                                 .convertToFormat(QImage::Format_RGB32);
        const VsInk ink = VsNeedleInk(image, other);
        const int lit = ink.n;
        const double needle = lit > 0 ? ink.y : std::nan("");
        const bool needleRight =
            c.climb == 0 ? std::fabs(needle) < 0.3 : needle * c.climb > 0.5 * std::abs(c.climb) / 1000;
        const bool ok = speed == QString::number(c.speed) && altitude == QString::number(c.altitude) &&
                        speedFaults.isEmpty() && altitudeFaults.isEmpty() && needleRight;
        if (!ok)
            Keep(image, name);
        EXPECT_EQ(speed.toStdString(), QString::number(c.speed).toStdString()) << "the speed box";
        EXPECT_EQ(altitude.toStdString(), QString::number(c.altitude).toStdString()) << "the altitude box";
        EXPECT_TRUE(speedFaults.isEmpty()) << "speed tape: " << speedFaults.join('\n').toStdString();
        EXPECT_TRUE(altitudeFaults.isEmpty()) << "altitude tape: " << altitudeFaults.join('\n').toStdString();
        EXPECT_GT(lit, 0) << "no vertical speed needle";
        EXPECT_TRUE(needleRight) << "the vertical speed needle stands " << needle << " units above the middle";
    }
}

// The figures a 3D gauge shows, read from its picture: each caption with a
// text and each ring with figures is put out in turn, and the pixels its
// figures leave are what the picture loses without it. A figure that stands
// on another's ink or touches it, or runs to the picture's edge (cut by the
// display's or the dial's edge), is a fault a pilot sees; `name` names the
// gauge. The bugs `pointers` (the ND's course pointer and deviation bar)
// are put out in turn too: none may stand on or touch a figure (they may
// run to the edge, and over each other). With `captions` given, only those
// captions are judged (and every ring).
QStringList FigureFaults(UserTridomo* g, const QString& name, const std::vector<int16_t>& pointers = {},
                         const std::vector<int16_t>& captions = {})
{
    const auto frame = [g] {
        g->Render();
        return g->FrameImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage all = frame();
    const int w = all.width(), h = all.height();
    struct Ink {
        QString element;
        std::vector<bool> lit;
        std::vector<int> at;  // the lit pixels, row by row
        QRect box;
        bool edge = false;
        bool pointer = false;
    };
    std::vector<Ink> inks;
    const auto take = [&](const QString& element, const std::function<void(bool)>& show, bool pointer = false) {
        show(false);
        const QImage without = frame();
        show(true);
        Ink ink{element, std::vector<bool>(size_t(w) * size_t(h), false), {}, {}, false, pointer};
        for (int y = 0; y < h; ++y) {
            const auto* p = reinterpret_cast<const QRgb*>(all.constScanLine(y));
            const auto* q = reinterpret_cast<const QRgb*>(without.constScanLine(y));
            for (int x = 0; x < w; ++x)
                if (std::abs(qGray(p[x]) - qGray(q[x])) > 64) {
                    ink.lit[size_t(y) * size_t(w) + size_t(x)] = true;
                    ink.at.push_back(y * w + x);
                    ink.box |= QRect(x, y, 1, 1);
                    ink.edge = ink.edge || x == 0 || y == 0 || x == w - 1 || y == h - 1;
                }
        }
        if (!ink.at.empty())
            inks.push_back(std::move(ink));
    };
    for (int16_t i = 0; i < g->Captions(); ++i) {
        g->SetCaptionID(i);
        if (!g->CaptionOn() || g->Caption().trimmed().isEmpty() ||
            (!captions.empty() && std::find(captions.begin(), captions.end(), i) == captions.end()))
            continue;
        take(QStringLiteral("caption %1 \"%2\"").arg(i).arg(g->Caption()), [g, i](bool on) {
            g->SetCaptionID(i);
            g->SetCaptionOn(on);
        });
    }
    for (int16_t i = 0; i < g->tics(); ++i) {
        g->SetTicID(i);
        if (!g->TicON() || !g->TicLabel() || g->TicLabels() == 0)
            continue;
        take(QStringLiteral("the figures of ring %1").arg(i), [g, i](bool on) {
            g->SetTicID(i);
            g->SetTicLabel(on);
        });
    }
    for (int16_t i : pointers) {
        if (i >= g->Bugs())
            continue;
        g->SetBugID(i);
        if (!g->BugOn())
            continue;
        take(
            QStringLiteral("bug %1").arg(i),
            [g, i](bool on) {
                g->SetBugID(i);
                g->SetBugOn(on);
            },
            true);
    }
    QStringList faults;
    for (const Ink& a : inks)
        if (a.edge && !a.pointer)
            faults << name + ": " + a.element + " is cut by the display's edge";
    for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j) {
            const Ink &a = inks[i], &b = inks[j];
            if ((a.pointer && b.pointer) || !a.box.adjusted(-1, -1, 1, 1).intersects(b.box))
                continue;
            const bool touch = std::any_of(a.at.begin(), a.at.end(), [&](int at) {
                const int x = at % w, y = at / w;
                for (int v = std::max(y - 1, 0); v <= std::min(y + 1, h - 1); ++v)
                    for (int u = std::max(x - 1, 0); u <= std::min(x + 1, w - 1); ++u)
                        if (b.lit[size_t(v) * size_t(w) + size_t(u)])
                            return true;
                return false;
            });
            if (touch)
                faults << name + ": " + a.element + " stands on " + b.element;
        }
    if (!faults.isEmpty() || qEnvironmentVariableIsSet("KX_SHOTS"))
        Keep(all, QStringLiteral("figures-") + QString(name).replace(' ', '-'));
    return faults;
}

// The box of the ink caption `i` of a 3D gauge leaves in its picture.
QRect CaptionInk(UserTridomo* g, int16_t i)
{
    const auto frame = [g] {
        g->Render();
        return g->FrameImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage with = frame();
    g->SetCaptionID(i);
    const bool on = g->CaptionOn();
    g->SetCaptionOn(false);
    const QImage without = frame();
    g->SetCaptionID(i);
    g->SetCaptionOn(on);
    QRect box;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (std::abs(qGray(with.pixel(x, y)) - qGray(without.pixel(x, y))) > 64)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The ND's speeds read as words and figures: "GS 250", "TAS 273", each
// word a space (a third of its letters' height) before its figures, and
// the true airspeed a space before the heading readout where it stands in
// the same row (the full rose's).
QStringList SpeedTextFaults(UserTridomo* nd, const QString& name)
{
    QStringList faults;
    for (const auto& [word, figures] :
         {std::pair<int16_t, int16_t>{0, 1}, std::pair<int16_t, int16_t>{2, 3}, std::pair<int16_t, int16_t>{3, 25}}) {
        nd->SetCaptionID(word);
        const QString text = nd->Caption();
        const QRect a = CaptionInk(nd, word), b = CaptionInk(nd, figures);
        if (a.isEmpty() || b.isEmpty()) {
            faults << name + ": no \"" + text + "\" or nothing after it";
            continue;
        }
        if (figures == 25 && (b.top() > a.bottom() || b.bottom() < a.top()))
            continue;
        const int gap = b.left() - a.right() - 1;
        if (3 * gap < a.height())
            faults << name + QStringLiteral(": \"%1\" stands %2 pixels before what follows it, its letters %3 high")
                                 .arg(text)
                                 .arg(gap)
                                 .arg(a.height());
    }
    return faults;
}

// Both sample cockpits in the states a flight passes through, on one panel
// each flown from state to state as a pilot's is: no figure of a round
// dial's face or card, of the PFD's tapes, vertical speed scale, readouts
// and annunciations, nor of the ND's rose, range labels, readouts and course
// block (the expanded rose in its approach and VOR displays, the full rose
// in both, the plan) stands on another or is cut by its gauge's edge.
TEST(SampleLook, NoFigureOfADialTapeOrRoseStandsOnAnotherOrIsCutByTheEdge)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    const struct {
        double speed, altitude, climb, heading, pitch, bank;
        bool tuned;  // NAV1 on a station with a glideslope, 1.5 dots left, 0.5 dot high
    } states[] = {
        {0, 0, 0, 0, 0, 0, false}, {150, 1200, 2500, 90, 12, 0, true}, {250, 12000, -3000, 225, -4, 30, true}};
    const struct {
        const char* cockpit;
        int engines;
        double scale;  // of the airliner's speeds and heights
    } cockpits[] = {{"Default", 2, 1}, {"C172P", 1, 0.5}};
    for (const auto& cockpit : cockpits) {
        SampleDial dial(QLatin1String(cockpit.cockpit));
        ASSERT_TRUE(dial.panel->InitPanel());
        for (const auto& c : states) {
            const QString state = QStringLiteral("%1 %2 kt %3 ft %4 fpm heading %5")
                                      .arg(QLatin1String(cockpit.cockpit))
                                      .arg(c.speed * cockpit.scale)
                                      .arg(c.altitude * cockpit.scale)
                                      .arg(c.climb * cockpit.scale)
                                      .arg(c.heading);
            SCOPED_TRACE(state.toStdString());
            RecordBuilder r(cockpit.engines);
            r.Set(F::BatterySwitch, 1)
                .Set(F::IndicatedAirspeed, c.speed * cockpit.scale)
                .Set(F::TrueAirspeed, c.speed * cockpit.scale * 1.092)
                .Set(F::GroundSpeed, c.speed * cockpit.scale * 1.04)
                .Set(F::Altitude, c.altitude * cockpit.scale)
                .Set(F::VerticalSpeed, c.climb * cockpit.scale)
                .Set(F::Heading, c.heading)
                .Set(F::Pitch, c.pitch)
                .Set(F::Bank, std::fmod(360 - c.bank, 360))
                .Set(F::SwitchState3, c.tuned ? 40 : 10);  // the ND's range
            if (c.tuned)
                r.Set(F::Nav1ToFrom, 1)
                    .Set(F::Nav1Needle, -38)
                    .Set(F::Nav1GsActive, 1)
                    .Set(F::GsNeedle, 13)
                    .Set(F::Obs1, std::fmod(c.heading + 20, 360))
                    .Set(F::Nav1Ident, "HNL")
                    .Set(F::Dme1Distance, 12.5);
            for (int e = 1; e <= cockpit.engines; ++e)
                r.Engine(e, F::N1Rpm, c.speed > 0 ? 85 : 21)
                    .Engine(e, F::N2Rpm, c.speed > 0 ? 92 : 60)
                    .Engine(e, F::Egt, c.speed > 0 ? 640 : 380)
                    .Engine(e, F::OilPressure, 55)
                    .Engine(e, F::OilTemperature, 80)
                    .Engine(e, F::FuelFlow, c.speed > 0 ? 2400 : 900);
            const QString record = r.Text();
            dial.Shown("Asi", record);
            QStringList faults;
            for (PanelCollection kind :
                 {PanelCollection::Acf, PanelCollection::Nav, PanelCollection::Eng, PanelCollection::Fuel})
                for (QWidget* w : dial.panel->Collection(kind))
                    if (auto* g = qobject_cast<UserTridomo*>(w); g && !g->isHidden())
                        faults << FigureFaults(g, Named(w) + " " + state);
            if (dial.panel->Gauge3D("PFD"))
                faults << FigureFaults(dial.panel->Gauge3D("PFD"), "PFD " + state);
            // Every mode: the expanded rose and the full rose in their approach,
            // VOR and map displays, the plan.
            for (const char* mode : {"1", "2", "3", "4", "5", "6", "7"}) {
                if (!dial.panel->Gauge3D("ND"))
                    break;
                dial.panel->SwitchMode(QLatin1String(mode));
                ASSERT_FALSE(dial.Shown("ND", record).isNull());
                // The bearing pointers, the course pointer (arrow, dots,
                // tail), the deviation bar and the to/from arrow against
                // the figures.
                faults << FigureFaults(dial.panel->Gauge3D("ND"),
                                       QStringLiteral("ND%1 ").arg(QLatin1String(mode)) + state,
                                       {0, 1, 2, 3, 4, 5, 6, 7, 8, 10});
                faults << SpeedTextFaults(dial.panel->Gauge3D("ND"),
                                          QStringLiteral("ND%1 ").arg(QLatin1String(mode)) + state);
            }
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        }
    }
}

// The ND's range labels against its course pointer in every mode, read from
// the picture: wherever the selected course lies (a course every 15
// degrees round the rose, at deviations from full scale left to full scale
// right), the pointer's arrow, tail, dots and deviation bar neither stand on
// a range label nor touch its figures, and a label that stands clear of the
// pointer stands clear of the rose's figures and the texts about it too; at
// least one half-range label shows the range.
TEST(SampleNdLabels, StayReadableWhereverTheCourseLies)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    SampleDial dial("Default");
    ASSERT_TRUE(dial.panel->InitPanel());
    constexpr double kHeading = 30;
    const double deviations[] = {0, -127, 63.5, -38, 127, 20};
    for (const char* mode : {"1", "2", "3", "4", "5", "6", "7"}) {
        dial.panel->SwitchMode(QLatin1String(mode));
        QStringList faults;
        const QLatin1String shown(mode);
        const bool pointer = shown == QLatin1String("1") || shown == QLatin1String("2") ||
                             shown == QLatin1String("4") || shown == QLatin1String("5");
        for (int k = 0; k < (pointer ? 24 : 1); ++k) {
            const double course = k * 15 - 165, needle = deviations[k % 6];
            const QString record = RecordBuilder(2)
                                       .Set(F::BatterySwitch, 1)
                                       .Set(F::IndicatedAirspeed, 250)
                                       .Set(F::Heading, kHeading)
                                       .Set(F::Nav1ToFrom, 1)
                                       .Set(F::Nav1Needle, needle)
                                       .Set(F::Nav1GsActive, 1)
                                       .Set(F::Obs1, std::fmod(kHeading + course + 360, 360))
                                       .Set(F::SwitchState3, 40)
                                       .Text();
            if (k == 0) {
                ASSERT_FALSE(dial.Shown("ND", record).isNull());
            } else {
                dial.panel->StartPanel(record);
                dial.panel->StartPanel(record);
            }
            const QString name = QStringLiteral("ND%1 course %2 off the heading, needle %3")
                                     .arg(QLatin1String(mode))
                                     .arg(course)
                                     .arg(needle);
            UserTridomo* g = dial.panel->Gauge3D("ND");
            int labels = 0;
            for (int16_t i : {28, 29}) {
                g->SetCaptionID(i);
                labels += g->CaptionOn() && !g->Caption().trimmed().isEmpty() ? 1 : 0;
            }
            if (labels == 0)
                faults << name + ": no half-range label";
            // The texts in the corners are judged against the range labels
            // only (the expanded rose's arrow far off the heading reaches
            // them).
            static const QRegularExpression corner(QStringLiteral(": caption [4-9] .* stands on bug"));
            for (const QString& fault :
                 FigureFaults(g, name, {4, 5, 6, 7, 8}, {4, 5, 6, 7, 8, 9, 25, 26, 27, 28, 29, 32, 33}))
                if (!corner.match(fault).hasMatch())
                    faults << fault;
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    }
}

// The PFD's pitch ladder read from its picture: whatever the pitch and the
// bank, every pixel the rungs and their numerals add to the display lies
// inside the attitude's window (none over the heading card, the tapes or
// the bank scale).
TEST(SamplePfd, ThePitchRungsStayInsideTheAttitudeWindow)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    using namespace PfdLayout;
    SampleDial dial("Default");
    ASSERT_TRUE(dial.panel->InitPanel());
    UserTridomo* g = dial.panel->Gauge3D("PFD");
    ASSERT_NE(g, nullptr);
    const struct {
        double pitch, bank;
    } cases[] = {{0, 0},   {25, 0},   {-25, 0},  {30, 0},   {-30, 0}, {20, 30},  {-20, -30}, {-15, 45},
                 {15, 60}, {-10, 60}, {28, -45}, {-28, 45}, {5, 30},  {-33, 10}, {33, -10},  {12, -60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("pitch %1, bank %2").arg(c.pitch).arg(c.bank).toStdString());
        const QImage with = dial.Shown("PFD", RecordBuilder(2)
                                                  .Set(F::BatterySwitch, 1)
                                                  .Set(F::IndicatedAirspeed, 250)
                                                  .Set(F::Altitude, 5000)
                                                  .Set(F::Pitch, c.pitch)
                                                  .Set(F::Bank, std::fmod(360 - c.bank, 360))
                                                  .Text())
                                .convertToFormat(QImage::Format_RGB32);
        // The same picture with every rung put out.
        std::vector<int16_t> shown;
        for (int16_t i = 0; i < g->tics(); ++i) {
            g->SetTicID(i);
            const int scale = g->TicScaleID();
            if (scale >= PfdAttitude::kFirstRungScale && scale < PfdAttitude::kFirstRungScale + PfdAttitude::kRungs &&
                g->TicON()) {
                shown.push_back(i);
                g->SetTicON(false);
            }
        }
        g->Render();
        const QImage without = g->FrameImage().convertToFormat(QImage::Format_RGB32);
        for (int16_t i : shown) {
            g->SetTicID(i);
            g->SetTicON(true);
        }
        ASSERT_FALSE(shown.empty()) << "no rung shown";
        const QRect window =
            PfdPixels(with, kAttitudeWindow.left, kAttitudeWindow.bottom, kAttitudeWindow.right, kAttitudeWindow.top);
        int outside = 0;
        QPoint first;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (!window.contains(x, y) && std::abs(qGray(with.pixel(x, y)) - qGray(without.pixel(x, y))) > 48) {
                    if (outside++ == 0)
                        first = QPoint(x, y);
                }
        if (outside > 0 || qEnvironmentVariableIsSet("KX_SHOTS"))
            Keep(with, QStringLiteral("PFD-rungs-%1-%2").arg(c.pitch).arg(c.bank));
        EXPECT_EQ(outside, 0) << "rung pixels outside the attitude window, the first at " << first.x() << ","
                              << first.y();
    }
}

// The slip brick and the bank pointer above the PFD's attitude, read from
// the picture as the angle (clockwise from the top, about the attitude's
// middle) of the white ink in each one's ring: the pointer shows the bank
// (left of the top in a right bank, as the horizon's sky side), and the
// brick rides under it, off to the side of the ball by its deflection,
// under it in coordinated flight at any bank.
TEST(SamplePfd, TheSlipBrickRidesUnderTheBankPointerOffToTheSideOfTheBall)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    SampleDial dial("Default");
    ASSERT_TRUE(dial.panel->InitPanel());
    // Bank as FlightGear counts it (right wing down positive); the ball as
    // the record carries it (the interface's byte turned: positive with the
    // ball to the left), which the display deflects by (ball + 1) / 7 degrees.
    const struct {
        const char* what;
        double bank, ball;
        double offset;  // degrees the brick stands right of the pointer
    } cases[] = {
        {"level", 0, -1, 0},
        {"bank right 20", 20, -1, 0},
        {"bank left 20", -20, -1, 0},
        {"ball right", 0, -64, 9},
        {"ball left", 0, 62, -9},
        {"bank right 20 ball left", 20, 62, -9},
        {"bank left 20 ball right", -20, -64, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QImage image = dial.Shown("PFD", RecordBuilder(2)
                                             .Set(F::BatterySwitch, 1)
                                             .Set(F::IndicatedAirspeed, 120)
                                             .Set(F::Altitude, 3000)
                                             .Set(F::Bank, std::fmod(360 - c.bank, 360))
                                             .Set(F::Ball, c.ball)
                                             .Text());
        ASSERT_FALSE(image.isNull());
        image = image.convertToFormat(QImage::Format_RGB32);
        const QString name = QStringLiteral("PFD-slip-%1").arg(QLatin1String(c.what)).replace(' ', '-');
        if (qEnvironmentVariableIsSet("KX_SHOTS"))
            Keep(image, name);
        // The mean angle of the white ink between two radii (gauge units),
        // within 35 degrees of the top (clear of the readouts beside).
        const double perUnit = image.width() / (2 * PfdLayout::kHalf);
        const auto angleOf = [&](double inner, double outer) {
            double sum = 0;
            int lit = 0;
            for (double a = -35; a <= 35; a += 0.25)
                for (double r = inner; r <= outer; r += 0.05) {
                    const double t = a * 3.14159265358979 / 180;
                    const QColor p = image.pixelColor(int(image.width() / 2.0 + r * std::sin(t) * perUnit),
                                                      int(image.height() / 2.0 - r * std::cos(t) * perUnit));
                    if (p.red() > 180 && p.green() > 180 && p.blue() > 180) {
                        sum += a;
                        ++lit;
                    }
                }
            return lit > 0 ? sum / lit : std::nan("");
        };
        const double brick = angleOf(11.2, 11.6), pointer = angleOf(12.1, 12.8);
        const bool ok = std::fabs(pointer + c.bank) < 1.5 && std::fabs(brick - pointer - c.offset) < 1.5;
        if (!ok)
            Keep(image, name);
        EXPECT_NEAR(pointer, -c.bank, 1.5) << "the bank pointer, degrees clockwise from the top";
        EXPECT_NEAR(brick - pointer, c.offset, 1.5) << "degrees the brick stands right of the pointer";
    }
}

// The bank pointer as a PFD draws it: a triangle under the bank scale that
// points up at the scale, read from the picture as the width of its white
// ink across the pointer's ring near its base and near its tip, at the
// bank's place, at any bank.
TEST(SamplePfd, TheBankPointerIsATriangleThatPointsAtTheScale)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    SampleDial dial("Default");
    ASSERT_TRUE(dial.panel->InitPanel());
    for (const double bank : {0.0, 20.0, -30.0}) {
        SCOPED_TRACE(bank);
        QImage image = dial.Shown("PFD", RecordBuilder(2)
                                             .Set(F::BatterySwitch, 1)
                                             .Set(F::IndicatedAirspeed, 120)
                                             .Set(F::Altitude, 3000)
                                             .Set(F::Bank, std::fmod(360 - bank, 360))
                                             .Set(F::Ball, -1)
                                             .Text());
        ASSERT_FALSE(image.isNull());
        image = image.convertToFormat(QImage::Format_RGB32);
        const double perUnit = image.width() / (2 * PfdLayout::kHalf);
        // The white ink's width (gauge units) along the circle of radius r
        // within 8 degrees of where the pointer stands (left of the top in a
        // right bank).
        const auto width = [&](double r) {
            int lit = 0;
            constexpr double step = 0.1;
            for (double a = -bank - 8; a <= -bank + 8; a += step) {
                const double t = a * 3.14159265358979 / 180;
                const QColor p = image.pixelColor(int(image.width() / 2.0 + r * std::sin(t) * perUnit),
                                                  int(image.height() / 2.0 - r * std::cos(t) * perUnit));
                lit += p.red() > 180 && p.green() > 180 && p.blue() > 180;
            }
            return lit * step * 3.14159265358979 / 180 * r;
        };
        const double base = width(12.05), tip = width(12.85);
        const bool ok = base > 0.6 && tip < base * 0.45;
        if (qEnvironmentVariableIsSet("KX_SHOTS") || !ok)
            Keep(image, QStringLiteral("PFD-bank-pointer-%1").arg(bank));
        EXPECT_GT(base, 0.6) << "units of the pointer's width near its base";
        EXPECT_LT(tip, base * 0.45) << "units of its width near its tip, against " << base << " near its base";
    }
}

// The speed tape's red band from the maximum speed the record gives up,
// read from the picture in the band's column beside the tape's marks: none
// below it, and none at all while the simulator gives no maximum (0); the
// altitude tape's edge carries no amber line out of an approach.
TEST(SamplePfd, TheRedBandStandsFromTheMaximumSpeedUp)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    using namespace PfdLayout;
    SampleDial dial("Default");
    ASSERT_TRUE(dial.panel->InitPanel());
    const struct {
        int speed, maximum;
    } cases[] = {{300, 340}, {84, 0}, {250, 0}, {200, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 kt, maximum %2 kt").arg(c.speed).arg(c.maximum).toStdString());
        QImage image = dial.Shown("PFD", RecordBuilder(2)
                                             .Set(F::BatterySwitch, 1)
                                             .Set(F::IndicatedAirspeed, c.speed)
                                             .Set(F::BarberPole, c.maximum)
                                             .Set(F::Altitude, 3000)
                                             .Text());
        ASSERT_FALSE(image.isNull());
        image = image.convertToFormat(QImage::Format_RGB32);
        const QRect column = PfdPixels(image, kSpeedWindow.right - 0.45, kSpeedWindow.bottom + 0.2,
                                       kSpeedWindow.right - 0.15, kSpeedWindow.top - 0.2);
        const double perUnit = image.height() / (2 * kHalf);
        double lowest = 1e9;  // units above the middle
        int red = 0;
        for (int y = column.top(); y <= column.bottom(); ++y)
            for (int x = column.left(); x <= column.right(); ++x) {
                const QColor p = image.pixelColor(x, y);
                if (p.red() > 180 && p.green() < 80 && p.blue() < 80) {
                    lowest = std::min(lowest, (image.height() / 2.0 - y) / perUnit);
                    ++red;
                }
            }
        const double from = (c.maximum - c.speed) * kSpeedPerKnot;  // units above the middle
        // Nor does any amber line stand fixed along the altitude tape.
        const QRect edge = PfdPixels(image, kAltitudeWindow.left, kAltitudeWindow.bottom + 0.2,
                                     kAltitudeWindow.left + 0.6, kAltitudeWindow.top - 0.2);
        int amber = 0;
        for (int y = edge.top(); y <= edge.bottom(); ++y)
            for (int x = edge.left(); x <= edge.right(); ++x) {
                const QColor p = image.pixelColor(x, y);
                amber += p.red() > 200 && p.green() > 120 && p.green() < 200 && p.blue() < 100 ? 1 : 0;
            }
        EXPECT_EQ(amber, 0) << "amber pixels at the altitude tape's edge";
        const bool ok = amber == 0 && (c.maximum <= 0 ? red == 0 : red > 0 && std::fabs(lowest - from) < 0.4);
        if (!ok || qEnvironmentVariableIsSet("KX_SHOTS"))
            Keep(image, QStringLiteral("PFD-red-%1kt-%2kt").arg(c.speed).arg(c.maximum));
        if (c.maximum <= 0) {
            EXPECT_EQ(red, 0) << "red pixels from " << lowest << " units above the middle";
        } else {
            EXPECT_GT(red, 0) << "no red band";
            EXPECT_NEAR(lowest, from, 0.4) << "units above the middle the band begins";
        }
    }
}

namespace {

double WhiteRay(const QImage& image, double from, double to);

// The figures of a dial's face in its gauge file: each label of a shown
// ring with its angle, clockwise from the top in degrees (a ring starts at
// its scale's start, turned by its offset).
std::vector<std::pair<double, QString>> FaceFigures(const QString& file)
{
    const QSettings ini(file, QSettings::IniFormat);
    const auto value = [&ini](const QString& section, const char* key) {
        return ini.value(section + '/' + QLatin1String(key)).toString();
    };
    std::vector<std::pair<double, QString>> figures;
    for (int t = 0; ini.childGroups().contains(QStringLiteral("Tic%1").arg(t)); ++t) {
        const QString tic = QStringLiteral("Tic%1").arg(t);
        if (value(tic, "TicON") != QLatin1String("True") || value(tic, "TicLabel") != QLatin1String("True"))
            continue;
        const QString scale = QStringLiteral("Scale") + value(tic, "TicScaleID");
        const double min = value(scale, "ScaleMinValue").toDouble(), max = value(scale, "ScaleMaxValue").toDouble();
        const double from = value(scale, "ScaleStartAngle").toDouble(), to = value(scale, "ScaleStopAngle").toDouble();
        const double start = value(tic, "TicStartValue").toDouble(), stop = value(tic, "TicStopValue").toDouble();
        const double delta = value(tic, "TicDelta").toDouble(), offset = value(tic, "TicFloatOffset").toDouble();
        const int labels = value(tic, "TicLabels").toInt();
        for (int k = 0; start + k * delta <= stop + 1e-9; ++k) {
            const double v = start + k * delta;
            const QString text = labels > 0 ? value(tic, QStringLiteral("LabelValue%1").arg(k).toLatin1().constData())
                                            : QString::number(v * value(tic, "TicFactor").toDouble());
            figures.emplace_back((from + offset + k * delta / (max - min) * (to - from)) * 180 / 3.14159265358979,
                                 text);
        }
    }
    return figures;
}

}  // namespace

// The vertical speed indicators of the sample cockpits as a pilot reads
// them: at each vertical speed of the table the needle (read from the
// picture as the ray from the centre that holds the most of the white
// needle) stands where the face puts that speed; at the speeds the face
// has figures for, that figure stands there in the gauge file (figures in
// thousands of feet a minute, the same for climbs and descents); past the
// scale's end the needle stays at the end.
TEST(SampleVerticalSpeed, TheNeedleReadsTheFacesFiguresAndStopsAtTheScalesEnds)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    struct Reading {
        double fpm, degrees;  // clockwise from the top
        bool figure;
    };
    // A jet's: 1,000 ft a minute over half the scale, 2,000 over three
    // quarters, 6,000 at its end (150 degrees).
    const std::vector<Reading> jet = {{0, 0, true},          {500, 37.5, true},   {1000, 75, true},
                                      {1500, 93.75, false},  {2000, 112.5, true}, {4000, 131.25, true},
                                      {6000, 150, true},     {9000, 150, false},  {-500, -37.5, true},
                                      {-2000, -112.5, true}, {-9000, -150, false}};
    const std::vector<Reading> light = {{0, 0, true},         {500, 37.5, true},     {1000, 75, true},
                                        {1500, 112.5, true},  {2000, 150, true},     {3000, 150, false},
                                        {-700, -52.5, false}, {-1500, -112.5, true}, {-3000, -150, false}};
    const struct {
        const char* cockpit;
        const std::vector<Reading>* readings;
    } cockpits[] = {
        {"C172P", &light}, {"Default", &jet}, {"../templates/1-eng-prop", &jet}, {"../templates/2-eng-jet", &jet}};
    for (const auto& c : cockpits) {
        SampleDial dial(QLatin1String(c.cockpit));
        ASSERT_TRUE(dial.panel->InitPanel());
        const auto figures = FaceFigures(
            DataPath(QStringLiteral("Vantrel/Cockpits/%1/gauges1/Verti.ini").arg(QLatin1String(c.cockpit))));
        for (const Reading& r : *c.readings) {
            SCOPED_TRACE(QStringLiteral("%1 %2 fpm").arg(QLatin1String(c.cockpit)).arg(r.fpm).toStdString());
            const QImage image =
                dial.Shown("Verti", RecordBuilder(1).Set(F::BatterySwitch, 1).Set(F::VerticalSpeed, r.fpm).Text());
            ASSERT_FALSE(image.isNull());
            const double shown = std::remainder(WhiteRay(image, 0.3, 0.7), 360.0);
            const QString name =
                QStringLiteral("Verti-%1-%2").arg(QString(QLatin1String(c.cockpit)).section('/', -1)).arg(r.fpm);
            if (qEnvironmentVariableIsSet("KX_SHOTS") || std::fabs(shown - r.degrees) > 4)
                Keep(image, name);
            EXPECT_NEAR(shown, r.degrees, 4) << "degrees clockwise from the top";
            if (!r.figure)
                continue;
            const auto at = std::find_if(figures.begin(), figures.end(), [&](const auto& f) {
                return std::fabs(f.first - r.degrees) < 1 &&
                       std::fabs(f.second.toDouble() - std::fabs(r.fpm) / 1000) < 1e-6;
            });
            EXPECT_NE(at, figures.end()) << "no figure " << std::fabs(r.fpm) / 1000 << " at " << r.degrees
                                         << " degrees";
        }
    }
}

// The PFD's vertical speed as a pilot reads it: the needle's end, right of
// the altitude tape, at the mark the scale gives each speed (read from the
// picture as what the needle adds to the picture at the opposite speed),
// the scale's figures in thousands beside their marks, and at the display's
// stop (about 1,500 ft a minute) the needle at the scale's end.
TEST(SamplePfd, TheVerticalSpeedNeedleReadsItsScaleToItsEnd)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    using namespace PfdLayout;
    SampleDial dial("Default");
    ASSERT_TRUE(dial.panel->InitPanel());
    const QSettings pfd(DataPath(QStringLiteral("Vantrel/Cockpits/Default/gauges1/PFD.ini")), QSettings::IniFormat);
    // The figure each labelled mark has beside it (or past it, at the end).
    const auto figureNear = [&pfd](const QString& text, double y) {
        for (const QString& group : pfd.childGroups()) {
            if (!group.startsWith(QLatin1String("Caption")) || pfd.value(group + "/Caption").toString() != text)
                continue;
            const double x = pfd.value(group + "/CaptionX").toDouble(), at = pfd.value(group + "/CaptionY").toDouble();
            if (x > kAltitudeWindow.right && std::fabs(at - y) < 1.6)
                return true;
        }
        return false;
    };
    const struct {
        double fpm, mark;  // the scale's speed the needle shows
        const char* figure;
    } cases[] = {{0, 0, ""},          {250, 250, ""},      {500, 500, ""},      {1000, 1000, "1"},  {1500, 1500, ""},
                 {2000, 2000, "2"},   {4000, 4000, ""},    {6000, 6000, "6"},   {9000, 6000, "6"},  {-500, -500, ""},
                 {-1000, -1000, "1"}, {-2000, -2000, "2"}, {-6000, -6000, "6"}, {-9000, -6000, "6"}};
    const auto shown = [&](double fpm) {
        return dial
            .Shown("PFD", RecordBuilder(2)
                              .Set(F::BatterySwitch, 1)
                              .Set(F::VerticalSpeed, fpm)
                              .Set(F::IndicatedAirspeed, 250)
                              .Set(F::Altitude, 5000)
                              .Text())
            .convertToFormat(QImage::Format_RGB32);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 fpm").arg(c.fpm).toStdString());
        const QImage image = shown(c.fpm), other = shown(c.fpm > 0 ? -1500 : 1500);
        ASSERT_FALSE(image.isNull());
        const VsInk ink = VsNeedleInk(image, other);
        if (ink.n < 5 || qEnvironmentVariableIsSet("KX_SHOTS"))
            Keep(image, QStringLiteral("PFD-vs-%1").arg(c.fpm));
        ASSERT_GE(ink.n, 5) << "no needle right of the altitude tape";
        // The needle runs from the mark towards its pivot far right: at
        // its middle column it stands this high.
        const double a = VsAngle(c.mark);
        const double expected = VsTipY(c.mark) - (ink.x - VsTipX(c.mark)) * std::tan(a);
        EXPECT_NEAR(ink.y, expected, 0.4) << "units above the middle";
        EXPECT_NEAR(ink.left, VsTipX(c.mark), 0.4) << "where the needle ends";
        if (*c.figure) {
            EXPECT_TRUE(figureNear(QLatin1String(c.figure), VsTipY(c.mark)))
                << "no figure " << c.figure << " by the mark at " << VsTipY(c.mark);
        }
    }
}

// The PFD's vertical speed figures as a pilot reads them: each as tall as
// the pitch ladder's numerals, the smallest figures a pilot reads on the
// display (each text measured by the rows of solid ink the display's
// picture loses without it; the fringe of a glyph's smoothing does not
// count).
TEST(SamplePfd, TheVerticalSpeedFiguresAreAsTallAsThePitchLaddersNumerals)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    SampleDial dial("Default");
    ASSERT_TRUE(dial.panel->InitPanel());
    const QImage shown = dial.Shown(
        "PFD", RecordBuilder(2).Set(F::BatterySwitch, 1).Set(F::IndicatedAirspeed, 250).Set(F::Altitude, 5000).Text());
    ASSERT_FALSE(shown.isNull());
    UserTridomo* g = dial.panel->Gauge3D("PFD");
    const auto frame = [g] {
        g->Render();
        return g->FrameImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage all = frame();
    // The rows of ink the picture loses while `show(false)`.
    const auto rows = [&](const std::function<void(bool)>& show) {
        show(false);
        const QImage without = frame();
        show(true);
        int top = -1, bottom = -1;
        for (int y = 0; y < all.height(); ++y)
            for (int x = 0; x < all.width(); ++x)
                if (std::abs(qGray(all.pixel(x, y)) - qGray(without.pixel(x, y))) > 96) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
        return top < 0 ? 0 : bottom - top + 1;
    };
    // The ladder's 10 degrees up: one ring's two numerals, side by side.
    int ladder = 0;
    for (int16_t i = 0; i < g->tics() && ladder == 0; ++i) {
        g->SetTicID(i);
        if (g->TicON() && g->TicLabel() && g->TicLabels() > 0 && g->LabelValue(Variant::FromInteger(0)) == "10")
            ladder = rows([g, i](bool on) {
                g->SetTicID(i);
                g->SetTicLabel(on);
            });
    }
    ASSERT_GT(ladder, 0) << "no pitch ladder numerals";
    int figures = 0;
    for (int16_t i = 0; i < g->Captions(); ++i) {
        g->SetCaptionID(i);
        const QString text = g->Caption();
        if (!g->CaptionOn() || (text != "1" && text != "2" && text != "6"))
            continue;
        ++figures;
        const int tall = rows([g, i](bool on) {
            g->SetCaptionID(i);
            g->SetCaptionOn(on);
        });
        EXPECT_GE(tall, ladder) << "the vertical speed's \"" << text.toStdString() << "\" (caption " << i << ") is "
                                << tall << " px tall, the ladder's numerals " << ladder << " px";
    }
    EXPECT_EQ(figures, 6) << "the vertical speed's figures: 1, 2 and 6 either way";
    if (::testing::Test::HasFailure() || qEnvironmentVariableIsSet("KX_SHOTS"))
        Keep(all, QStringLiteral("PFD-vs-figures"));
}

namespace {

// The angle, clockwise from the top, of the ray from the picture's middle
// that holds the most white between `from` and `to` of the half width; -1
// when no ray holds ten pixels of it.
double WhiteRay(const QImage& image, double from, double to)
{
    const double cx = image.width() / 2.0, cy = image.height() / 2.0, r = image.width() / 2.0;
    int best = -1, bestCount = 0;
    for (int step = 0; step < 720; ++step) {
        const double a = step * 3.14159265358979 / 360;
        int count = 0;
        for (int k = 0; k < 20; ++k) {
            const double d = r * (from + (to - from) * k / 19);
            const QColor p = image.pixelColor(int(cx + d * std::sin(a)), int(cy - d * std::cos(a)));
            count += p.red() > 200 && p.green() > 200 && p.blue() > 200 ? 1 : 0;
        }
        if (count > bestCount) {
            bestCount = count;
            best = step;
        }
    }
    return bestCount < 10 ? -1 : best / 2.0;
}

}  // namespace

// A panel is built anew whenever the server answers a call (at the start,
// and after every silence of the link): its first record's pass shows the
// flight as the settled panel does, with no needle travelling from 0 (the
// airspeed needle's 0 lies beyond its face's top, the altimeter's long hand
// would turn three times to reach 3,050 ft) and no horizon rolling in.
TEST(SampleFirstRecord, ANewPanelShowsItsFirstRecordAsTheSettledPanelDoes)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    const QString record = RecordBuilder(1)
                               .Set(F::BatterySwitch, 1)
                               .Set(F::IndicatedAirspeed, 95)
                               .Set(F::Altitude, 3050)
                               .Set(F::Pitch, -4)
                               .Set(F::Bank, 25)
                               .Set(F::Heading, 240)
                               .Text();
    for (const char* cockpit : {"C172P", "Default"}) {
        const struct {
            const char* gauge;
            double from, to;  // the needle's stretch of the half width; 0 0: the horizon
        } gauges[] = {{"Asi", 0.3, 0.7}, {"Alti", 0.5, 0.75}, {"Hori", 0, 0}};
        const auto read = [&](const QImage& image, double from, double to) {
            if (from > 0)
                return WhiteRay(image, from, to);
            const int w = image.width(), left = w / 2 - w / 4, right = w / 2 + w / 4;
            const int yl = HorizonRow(image, left), yr = HorizonRow(image, right);
            return yl < 0 || yr < 0 ? -1 : std::atan2(yl - yr, right - left) * 180 / 3.14159265358979;
        };
        SampleDial dial{QLatin1String(cockpit)};
        ASSERT_TRUE(dial.panel->InitPanel());
        dial.panel->StartPanel(record);
        std::vector<double> first;
        std::vector<QImage> firstImages;
        for (const auto& g : gauges) {
            firstImages.push_back(dial.panel->Gauge3D(g.gauge)->FrameImage());
            first.push_back(read(firstImages.back(), g.from, g.to));
        }
        for (size_t i = 0; i < std::size(gauges); ++i) {
            const auto& g = gauges[i];
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(cockpit), QLatin1String(g.gauge)).toStdString());
            const QImage settled = dial.Shown(g.gauge, record);
            const double want = read(settled, g.from, g.to);
            const QString name = QStringLiteral("first-%1-%2").arg(QLatin1String(cockpit), QLatin1String(g.gauge));
            const bool ok = first[i] != -1 && want != -1 && std::fabs(std::remainder(first[i] - want, 360.0)) <= 3;
            if (qEnvironmentVariableIsSet("KX_SHOTS") || !ok) {
                Keep(firstImages[i], name);
                Keep(settled, name + "-settled");
            }
            EXPECT_NE(want, -1) << "nothing read from the settled panel";
            EXPECT_NEAR(std::remainder(first[i] - want, 360.0), 0, 3)
                << "degrees between the first pass (" << first[i] << ") and the settled panel (" << want << ")";
        }
    }
}

// The Default panel's engine dials and tapes as a pilot first sees them: the
// first picture after the panel is built, and after it is built again at new
// readings, shows the record's readings as the settled panel does, not a
// sweep from 0 (or from the readings of before the build).
TEST(SampleFirstRecord, TheEngineDialsAndTapesShowTheRecordFromTheirFirstPicture)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    const auto record = [](double n1, double n2, double egt, double oil) {
        RecordBuilder r(2);
        r.Set(F::BatterySwitch, 1);
        for (int e = 1; e <= 2; ++e)
            r.Engine(e, F::N1Rpm, n1 + e)
                .Engine(e, F::N2Rpm, n2 + e)
                .Engine(e, F::Egt, egt + 10 * e)
                .Engine(e, F::OilPressure, oil + e);
        return r.Text();
    };
    const struct {
        const char* gauge;
        int index;
        bool threeD;
    } gauges[] = {{"N1", 0, true},    {"N1", 1, true},    {"Egtemp", 0, true},  {"Egtemp", 1, true},
                  {"tpN2", 0, false}, {"tpN2", 1, false}, {"tpOilP", 0, false}, {"tpOilP", 1, false}};
    SampleDial dial{QStringLiteral("Default")};
    const auto pictures = [&] {
        std::vector<QImage> shots;
        for (const auto& g : gauges) {
            if (g.threeD) {
                UserTridomo* d = dial.panel->Gauge3D(g.gauge, g.index);
                shots.push_back(d ? d->FrameImage() : QImage());
            } else {
                QWidget* w = dial.panel->Control(g.gauge, g.index);
                shots.push_back(w ? w->grab().toImage() : QImage());
            }
        }
        return shots;
    };
    // Pixels brighter or darker by more than a trace between two pictures.
    const auto differing = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
                n += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 60;
            }
        return n;
    };
    const struct {
        const char* what;
        QString record;
    } builds[] = {{"first build", record(92.25, 95.25, 640, 54.25)}, {"built again", record(41.25, 62.25, 420, 31.25)}};
    for (const auto& b : builds) {
        SCOPED_TRACE(b.what);
        ASSERT_TRUE(dial.panel->InitPanel());
        dial.panel->StartPanel(b.record);
        const std::vector<QImage> first = pictures();
        for (int pass = 0; pass < 250; ++pass)
            dial.panel->StartPanel(b.record);
        const std::vector<QImage> settled = pictures();
        for (size_t i = 0; i < std::size(gauges); ++i) {
            const auto& g = gauges[i];
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(g.gauge)).arg(g.index + 1).toStdString());
            ASSERT_FALSE(first[i].isNull()) << "no such gauge";
            ASSERT_EQ(first[i].size(), settled[i].size());
            const int off = differing(first[i], settled[i]);
            const QString name = QStringLiteral("engine-%1-%2%3")
                                     .arg(QString::fromLatin1(b.what).replace(' ', '-'), QLatin1String(g.gauge))
                                     .arg(g.index + 1);
            if (qEnvironmentVariableIsSet("KX_SHOTS") || off > first[i].width() * first[i].height() / 500) {
                Keep(first[i], name);
                Keep(settled[i], name + "-settled");
            }
            EXPECT_LE(off, first[i].width() * first[i].height() / 500)
                << "pixels of the first picture that differ from the settled one";
        }
    }
}

// The panel flown from the ground to a climb twice alike, but the first
// time with every ring's figures put out and back in and the ND switched
// through its modes on the ground (each switch builds the glass displays
// anew, the PFD too, whose pitch ladder the display moves about): every
// gauge then shows what the other panel shows. The ladder's rungs, built
// again where the display had moved them, stood twice as far apart.
TEST(SampleLook, FiguresPutOutAndBackAndTheNdsModesSwitchedLeaveEveryGaugeAsItWas)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    const auto record = [](double speed, double altitude, double heading, double pitch, double bank) {
        return RecordBuilder(2)
            .Set(F::BatterySwitch, 1)
            .Set(F::IndicatedAirspeed, speed)
            .Set(F::Altitude, altitude)
            .Set(F::Heading, heading)
            .Set(F::Pitch, pitch)
            .Set(F::Bank, bank)
            .Text();
    };
    const auto gauges = [](SampleDial& dial) {
        std::vector<UserTridomo*> shown;
        for (PanelCollection c :
             {PanelCollection::Acf, PanelCollection::Nav, PanelCollection::Eng, PanelCollection::Glass})
            for (QWidget* w : dial.panel->Collection(c))
                if (auto* g = qobject_cast<UserTridomo*>(w); g && !g->isHidden())
                    shown.push_back(g);
        return shown;
    };
    const auto fly = [&](bool switching) {
        auto dial = std::make_unique<SampleDial>("Default");
        EXPECT_TRUE(dial->panel->InitPanel());
        dial->Shown("ND", record(0, 0, 0, 0, 0));
        if (switching) {
            for (UserTridomo* g : gauges(*dial))
                FigureFaults(g, g->objectName());
            for (const char* mode : {"2", "4", "5", "7", "1"}) {
                dial->panel->SwitchMode(QLatin1String(mode));
                dial->Shown("ND", record(0, 0, 0, 0, 0));
            }
        }
        dial->Shown("ND", record(150, 1200, 90, 12, 345));
        return dial;
    };
    const auto flown = fly(true), alike = fly(false);
    const std::vector<UserTridomo*> a = gauges(*flown), b = gauges(*alike);
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
        a[k]->Render();
        b[k]->Render();
        const QImage after = a[k]->FrameImage().convertToFormat(QImage::Format_RGB32);
        const QImage before = b[k]->FrameImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(after.size(), before.size());
        int off = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                off += std::abs(qGray(before.pixel(x, y)) - qGray(after.pixel(x, y))) > 64;
        const QString name = a[k]->objectName();
        if (off > 2 || qEnvironmentVariableIsSet("KX_SHOTS")) {
            Keep(before, "switched-" + name + "-alike");
            Keep(after, "switched-" + name + "-switched");
        }
        // A pixel or two: a needle held where it was for a move below a pixel.
        EXPECT_LE(off, 2) << name.toStdString() << ": pixels that differ from the panel flown alike";
    }
}

namespace {

// The points of the ray at `a` degrees (clockwise from the top) between
// `from` and `to` parts of the half width that `is` takes for the hand.
int AlongRay(const QImage& image, double a, double from, double to, const std::function<bool(const QColor&)>& is)
{
    const double cx = image.width() / 2.0, cy = image.height() / 2.0, r = image.width() / 2.0;
    int count = 0;
    for (int k = 0; k < 20; ++k) {
        const double d = r * (from + (to - from) * k / 19);
        count += is(image.pixelColor(int(cx + d * std::sin(a * 3.14159265358979 / 180)),
                                     int(cy - d * std::cos(a * 3.14159265358979 / 180))))
                     ? 1
                     : 0;
    }
    return count;
}

bool WhiteInk(const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }
bool GreenInk(const QColor& c) { return c.green() > 160 && c.red() < 120 && c.blue() < 120; }

}  // namespace

// The C172P's fuel gauges read the gallons in each tank: the record
// carries the tank's share of its capacity, and the c172p's tanks hold
// 21.5 US gallons where the face's figures end at 20 (a full tank rests on
// the stop). Read from the picture as the needle's angle on the face's 270
// degrees from 0 to 20.
TEST(SampleFuel, TheC172PsTanksReadTheirGallons)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    SampleDial dial("C172P");
    ASSERT_TRUE(dial.panel->InitPanel());
    const struct {
        double percent, gallons;
    } cases[] = {{25, 5.375}, {50, 10.75}, {80, 17.2}, {100, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %").arg(c.percent).toStdString());
        const QString record = RecordBuilder(1)
                                   .Set(F::BatterySwitch, 1)
                                   .Set(F::FuelMainLeftPct, c.percent)
                                   .Set(F::FuelMainRightPct, c.percent)
                                   .Text();
        for (int tank : {0, 1}) {
            SCOPED_TRACE(tank == 0 ? "left" : "right");
            for (int pass = 0; pass < 40; ++pass)
                dial.panel->StartPanel(record);
            UserTridomo* g = dial.panel->Gauge3D("Fuel", tank);
            ASSERT_NE(g, nullptr);
            const QImage image = g->FrameImage();
            ASSERT_FALSE(image.isNull());
            const double shown = std::remainder(WhiteRay(image, 0.3, 0.7), 360.0);
            const double want = -135 + c.gallons / 20 * 270;
            if (qEnvironmentVariableIsSet("KX_SHOTS") || std::fabs(shown - want) > 2.5)
                Keep(image, QStringLiteral("Fuel%1-%2").arg(tank + 1).arg(c.percent));
            EXPECT_NEAR(shown, want, 2.5) << "degrees clockwise from the top, " << c.gallons << " gal";
        }
    }
}

// The altimeter as a pilot reads it over its setting window, on the C172P's
// dial and on the Default cockpit's: a hand standing over the window shows
// whole, as over the rest of the face (the window is printed on the face,
// under the hands). Read from the picture as the hand's points along its
// ray, against the same hand clear of the window.
TEST(SampleAltimeter, TheHandsShowWholeOverTheSettingWindow)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    for (const auto& [cockpit, engines] : {std::pair{"C172P", 1}, std::pair{"Default", 2}}) {
        SCOPED_TRACE(cockpit);
        SampleDial dial{QLatin1String(cockpit)};
        ASSERT_TRUE(dial.panel->InitPanel());
        const auto shown = [&](double feet) {
            return dial.Shown("Alti", RecordBuilder(engines).Set(F::BatterySwitch, 1).Set(F::Altitude, feet).Text());
        };
        // The long hand: 100 ft clear of the window, 500 ft straight over
        // it; the thousands hand: 1,000 ft clear, 4,500 ft over it.
        const struct {
            const char* hand;
            double clear, over, clearAngle, overAngle, from, to;
            bool (*is)(const QColor&);
        } cases[] = {
            {"long hand", 5100, 5500, 36, 180, 0.5, 0.75, WhiteInk},
            {"thousands hand", 1100, 4550, 39.6, 163.8, 0.3, 0.55, GreenInk},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.hand);
            const QImage clear = shown(c.clear), over = shown(c.over);
            ASSERT_FALSE(clear.isNull());
            ASSERT_FALSE(over.isNull());
            const int whole = AlongRay(clear, c.clearAngle, c.from, c.to, c.is);
            const int seen = AlongRay(over, c.overAngle, c.from, c.to, c.is);
            if (qEnvironmentVariableIsSet("KX_SHOTS") || seen < whole - 2)
                Keep(over, QStringLiteral("Alti-%1-%2").arg(QLatin1String(cockpit)).arg(c.over));
            EXPECT_GE(whole, 16) << "points of the hand clear of the window";
            EXPECT_GE(seen, whole - 2) << "points of the hand over the window";
        }
    }
}

// The VOR indicator with no glideslope, on the C172P and the Default
// cockpit: the red GS flag stands behind the course needle, as a real VOR
// head's flag does, so a needle passing it shows whole. Read from the
// picture: every point of the needle that a picture without the flag shows
// (the glideslope received, its needle across the middle, clear of the
// flag) is the needle's white with the flag out too, at deflections that
// carry the needle over the flag.
TEST(SampleVor, TheGsFlagStandsBehindTheCourseNeedle)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    for (const auto& [cockpit, engines] : {std::pair{"C172P", 1}, std::pair{"Default", 2}}) {
        SCOPED_TRACE(cockpit);
        SampleDial dial{QLatin1String(cockpit)};
        ASSERT_TRUE(dial.panel->InitPanel());
        const auto shown = [&](double needle, int glideslope) {
            return dial.Shown("Vor1", RecordBuilder(engines)
                                          .Set(F::BatterySwitch, 1)
                                          .Set(F::Obs1, 90)
                                          .Set(F::Nav1Needle, needle)
                                          .Set(F::Nav1ToFrom, 1)
                                          .Set(F::Nav1GsActive, glideslope)
                                          .Text());
        };
        const auto red = [](const QColor& c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; };
        // Where the flag's ink lies, the needle far from it.
        const QImage away = shown(-127, 0);
        ASSERT_FALSE(away.isNull());
        QRect flag;
        for (int y = 0; y < away.height(); ++y)
            for (int x = 0; x < away.width(); ++x)
                if (red(away.pixelColor(x, y)))
                    flag |= QRect(x, y, 1, 1);
        ASSERT_FALSE(flag.isEmpty()) << "no GS flag without a glideslope";
        int checked = 0;
        for (double needle = 40; needle <= 127; needle += 8) {
            SCOPED_TRACE(needle);
            const QImage flagged = shown(needle, 0), received = shown(needle, 1);
            ASSERT_FALSE(flagged.isNull());
            ASSERT_FALSE(received.isNull());
            int hidden = 0;
            for (int y = flag.top(); y <= flag.bottom(); ++y)
                for (int x = flag.left(); x <= flag.right(); ++x)
                    if (WhiteInk(received.pixelColor(x, y))) {
                        ++checked;
                        hidden += WhiteInk(flagged.pixelColor(x, y)) ? 0 : 1;
                    }
            if (qEnvironmentVariableIsSet("KX_SHOTS") || hidden > 0)
                Keep(flagged, QStringLiteral("Vor1-%1-flag-%2").arg(QLatin1String(cockpit)).arg(needle));
            EXPECT_EQ(hidden, 0) << "points of the needle the flag covers";
        }
        EXPECT_GT(checked, 10) << "the needle never passed the flag";
    }
}

// The C172P's GA autopilot box with its modes engaged: the lateral modes'
// red annunciations ("HDG", "NAV") stand clear of the digit lines'
// legends ("ALT", "FPM") and figures, of the lamps and of the box's edge.
TEST(SampleAutopilot, TheGaBoxsModeAnnunciationsStandClearOfItsFigures)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    SampleDial dial("C172P");
    ASSERT_TRUE(dial.panel->InitPanel());
    dial.panel->resize(1024, 768);
    dial.panel->show();
    // HDG and ALT hold, then NAV with V/S: 1 master, 2 altitude, 32
    // heading; 2 CMD, 16 NAV 1, 32 vertical speed.
    const struct {
        int flags1, flags2;
        double altitude, vs;
    } cases[] = {{2 | 32, 1 | 2, 5600, 0}, {32, 1 | 2 | 16 | 32, 12500, -1500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags2);
        const QString sent = RecordBuilder(1)
                                 .Set(F::BatterySwitch, 1)
                                 .Set(F::ApFlags1, c.flags1)
                                 .Set(F::ApFlags2, c.flags2)
                                 .Set(F::ApAltitude, c.altitude)
                                 .Set(F::ApVerticalSpeed, c.vs)
                                 .Text();
        for (int pass = 0; pass < 5; ++pass)
            dial.panel->StartPanel(sent);
        QApplication::processEvents();
        const QStringList faults = Faults(*dial.panel, QRect(0, 0, 1024, 768)).filter(QRegularExpression("^ApGa"));
        if (!faults.isEmpty() || qEnvironmentVariableIsSet("KX_SHOTS"))
            dial.panel->grab().save(QDir(qEnvironmentVariable("KX_SHOTS", QDir::tempPath()))
                                        .filePath(QStringLiteral("ApGa-%1.png").arg(c.flags2)));
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    }
}

namespace {

// The ND's picture in gauge units: the display is 41.5 units across, the
// middle at 0, y upwards.
constexpr double kNdHalf = 20.75;

struct NdPoint {
    double x, y;
};

// The points that bug `bug` of the ND adds to its picture (what the
// picture loses with the bug put out), in gauge units.
std::vector<NdPoint> BugInk(UserTridomo* g, int bug)
{
    const auto frame = [g] {
        g->Render();
        return g->FrameImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage with = frame();
    g->SetBugID(static_cast<int16_t>(bug));
    g->SetBugOn(false);
    const QImage without = frame();
    g->SetBugID(static_cast<int16_t>(bug));
    g->SetBugOn(true);
    std::vector<NdPoint> points;
    const double w = with.width(), h = with.height();
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (std::abs(qGray(with.pixel(x, y)) - qGray(without.pixel(x, y))) > 48)
                points.push_back({(x + 0.5) / w * 2 * kNdHalf - kNdHalf, kNdHalf - (y + 0.5) / h * 2 * kNdHalf});
    return points;
}

// Points seen along a course: `along` its direction from the rose's
// middle, `right` of it.
struct OnCourse {
    double along, right;
};
OnCourse AlongCourse(const NdPoint& p, double originY, double course)
{
    const double a = course * 3.14159265358979 / 180, x = p.x, y = p.y - originY;
    return {x * std::sin(a) + y * std::cos(a), x * std::cos(a) - y * std::sin(a)};
}

}  // namespace

// The ND's course pointer and deviation bar in the VOR and approach
// displays, expanded and full rose, read from the picture: the pointer is a
// line along the selected course through the rose's middle, its arrowhead
// towards the course and its tail on the other side; four dots across it
// make the deviation scale, and the deviation bar is a line parallel to the
// course, off to the side of the deviation by one dot at half scale and on
// the second dot at full scale (left for a course to the left).
TEST(SampleNd, TheCoursePointerLiesAlongTheCourseAndTheDeviationBarBesideItOnItsDots)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    SampleDial dial("Default");
    ASSERT_TRUE(dial.panel->InitPanel());
    constexpr double kHeading = 30;
    // The rose's middle (the aircraft) and its radius.
    const struct {
        const char* mode;
        double originY, radius;
    } modes[] = {{"1", -20, 22}, {"2", -20, 22}, {"4", 0, 17}, {"5", 0, 17}};
    const struct {
        double course;  // off the heading
        double needle;  // full scale 127, a course to the left below 0
    } cases[] = {{40, 0}, {-30, -63.5}, {20, 127}, {10, -127}, {-40, 38}};
    for (const auto& m : modes) {
        dial.panel->SwitchMode(QLatin1String(m.mode));
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("ND%1, course %2 off the heading, needle %3")
                             .arg(QLatin1String(m.mode))
                             .arg(c.course)
                             .arg(c.needle)
                             .toStdString());
            const QImage image = dial.Shown("ND", RecordBuilder(2)
                                                      .Set(F::BatterySwitch, 1)
                                                      .Set(F::IndicatedAirspeed, 250)
                                                      .Set(F::Heading, kHeading)
                                                      .Set(F::Nav1ToFrom, 1)
                                                      .Set(F::Nav1Needle, c.needle)
                                                      .Set(F::Nav1GsActive, 1)
                                                      .Set(F::Obs1, std::fmod(kHeading + c.course + 360, 360))
                                                      .Set(F::SwitchState3, 40)
                                                      .Text());
            ASSERT_FALSE(image.isNull());
            UserTridomo* g = dial.panel->Gauge3D("ND");
            const QString name =
                QStringLiteral("ND%1-course-%2-needle-%3").arg(QLatin1String(m.mode)).arg(c.course).arg(c.needle);
            QStringList faults;
            // The pointer: its head and its tail along the course line.
            std::vector<OnCourse> head, tail, dots, bar;
            for (const NdPoint& p : BugInk(g, 4))
                head.push_back(AlongCourse(p, m.originY, c.course));
            for (const NdPoint& p : BugInk(g, 6))
                tail.push_back(AlongCourse(p, m.originY, c.course));
            for (const NdPoint& p : BugInk(g, 5))
                dots.push_back(AlongCourse(p, m.originY, c.course));
            for (const NdPoint& p : BugInk(g, 7))
                bar.push_back(AlongCourse(p, m.originY, c.course));
            const auto span = [](const std::vector<OnCourse>& ink, double OnCourse::*of) {
                std::pair<double, double> s{1e9, -1e9};
                for (const OnCourse& p : ink)
                    s = {std::min(s.first, p.*of), std::max(s.second, p.*of)};
                return s;
            };
            if (head.empty()) {
                faults << "no course pointer";
            } else {
                const auto [near, far] = span(head, &OnCourse::along);
                const auto [left, right] = span(head, &OnCourse::right);
                if (far - near < 3 || far < 0.55 * m.radius)
                    faults
                        << QStringLiteral("the pointer's head runs from %1 to %2 along the course").arg(near).arg(far);
                if (std::max(-left, right) > 1.2)
                    faults << QStringLiteral("the pointer's head reaches %1 units off the course")
                                  .arg(std::max(-left, right));
                // The arrowhead: wider at its far end than along its line.
                double tip = 0, line = 0;
                for (const OnCourse& p : head) {
                    if (p.along > far - 1.5)
                        tip = std::max(tip, std::fabs(p.right));
                    else if (p.along < (near + far) / 2)
                        line = std::max(line, std::fabs(p.right));
                }
                if (tip < 2 * line)
                    faults << QStringLiteral("no arrowhead: %1 units wide at the tip, %2 along the line")
                                  .arg(tip)
                                  .arg(line);
            }
            // In the expanded displays the tail lies behind the aircraft,
            // at the display's bottom edge.
            if (m.originY == 0) {
                if (tail.empty()) {
                    faults << "no course tail";
                } else {
                    const auto [near, far] = span(tail, &OnCourse::along);
                    const auto [left, right] = span(tail, &OnCourse::right);
                    if (far > 0 || far - near < 0.2 * m.radius)
                        faults << QStringLiteral("the tail runs from %1 to %2 along the course").arg(near).arg(far);
                    if (std::max(-left, right) > 0.6)
                        faults
                            << QStringLiteral("the tail reaches %1 units off the course").arg(std::max(-left, right));
                }
            }
            // The dots: four, across the course (at the aircraft on the
            // full rose, ahead of it on the expanded one).
            std::vector<double> dotAt;
            double dotsAlong = 0;
            for (const OnCourse& p : dots)
                dotsAlong += p.along / std::max<size_t>(dots.size(), 1);
            if (dotsAlong < -0.5 || dotsAlong > 0.4 * m.radius)
                faults << QStringLiteral("the dots stand %1 units along the course").arg(dotsAlong);
            {
                std::vector<OnCourse> sorted = dots;
                std::sort(sorted.begin(), sorted.end(),
                          [](const OnCourse& a, const OnCourse& b) { return a.right < b.right; });
                std::vector<std::vector<OnCourse>> runs;
                for (const OnCourse& p : sorted)
                    if (runs.empty() || p.right - runs.back().back().right > 0.6)
                        runs.push_back({p});
                    else
                        runs.back().push_back(p);
                for (const auto& run : runs) {
                    double right = 0, along = 0;
                    for (const OnCourse& p : run) {
                        right += p.right;
                        along += p.along;
                    }
                    if (std::fabs(along / run.size() - dotsAlong) > 0.5)
                        faults << QStringLiteral("a dot stands %1 units along the course, the others %2")
                                      .arg(along / run.size())
                                      .arg(dotsAlong);
                    dotAt.push_back(right / run.size());
                }
            }
            double dot = std::nan("");
            if (dotAt.size() != 4) {
                faults << QStringLiteral("%1 dots across the course, not 4").arg(dotAt.size());
            } else {
                dot = ((dotAt[3] - dotAt[0]) / 4 + (dotAt[2] - dotAt[1]) / 2) / 2;
                for (int k = 0; k < 4; ++k) {
                    const double want = (k < 2 ? k - 2 : k - 1) * dot;
                    if (std::fabs(dotAt[size_t(k)] - want) > 0.25)
                        faults << QStringLiteral("dot %1 at %2 units, not %3").arg(k).arg(dotAt[size_t(k)]).arg(want);
                }
                if (dot < 1.2)
                    faults << QStringLiteral("the dots stand %1 units apart").arg(dot);
            }
            // The bar: parallel to the course, off by the deviation.
            if (bar.empty()) {
                faults << "no deviation bar";
            } else {
                const auto [near, far] = span(bar, &OnCourse::along);
                const auto [left, right] = span(bar, &OnCourse::right);
                const double off = (left + right) / 2, want = c.needle / 127 * 2 * dot;
                if (far - near < 4 || right - left > 0.8)
                    faults << QStringLiteral("the bar runs %1 along the course and %2 across it")
                                  .arg(far - near)
                                  .arg(right - left);
                if (std::fabs((near + far) / 2 - dotsAlong) > 1)
                    faults << QStringLiteral("the bar's middle stands %1 units along the course, the dots %2")
                                  .arg((near + far) / 2)
                                  .arg(dotsAlong);
                if (!head.empty() && span(head, &OnCourse::along).first < far)
                    faults << "the bar runs into the pointer's arrow";
                if (!(std::fabs(off - want) <= 0.3))
                    faults << QStringLiteral("the bar stands %1 units right of the course, not %2").arg(off).arg(want);
            }
            if (!faults.isEmpty() || qEnvironmentVariableIsSet("KX_SHOTS"))
                Keep(image, name);
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        }
    }
}

namespace {

std::vector<double> Runs(std::vector<double> values, double gap);

// The points that needle `needle` of the ND adds to its picture, as BugInk.
std::vector<NdPoint> NeedleInk(UserTridomo* g, int needle)
{
    const auto frame = [g] {
        g->Render();
        return g->FrameImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage with = frame();
    g->SetNeedleID(static_cast<int16_t>(needle));
    const bool on = g->NeedleOn();
    g->SetNeedleOn(false);
    const QImage without = frame();
    g->SetNeedleID(static_cast<int16_t>(needle));
    g->SetNeedleOn(on);
    std::vector<NdPoint> points;
    const double w = with.width(), h = with.height();
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (std::abs(qGray(with.pixel(x, y)) - qGray(without.pixel(x, y))) > 48)
                points.push_back({(x + 0.5) / w * 2 * kNdHalf - kNdHalf, kNdHalf - (y + 0.5) / h * 2 * kNdHalf});
    return points;
}

// The magenta pixels of `image` right of the rose, where the approach
// displays keep their glideslope scale.
int MagentaBesideTheRose(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double u = (x + 0.5) / image.width() * 2 * kNdHalf - kNdHalf;
            const double v = kNdHalf - (y + 0.5) / image.height() * 2 * kNdHalf;
            const QColor c = image.pixelColor(x, y);
            if (u > 17.2 && std::fabs(v) < 8 && c.red() > 128 && c.blue() > 128 && c.green() < 96)
                ++count;
        }
    return count;
}

}  // namespace

// The approach displays' glideslope pointer, expanded and full rose, read
// from the picture: a magenta pointer beside the rose, right of it, on a
// scale of four dots above and below the display's middle; it moves up for
// a glideslope above (the record's deviation below 0) and down for one
// below, on the outer dot at full scale, and stands on the middle on the
// glideslope. With no glideslope there is no pointer.
TEST(SampleNd, TheGlideslopePointerMovesOnItsDotsBesideTheRose)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    SampleDial dial("Default");
    ASSERT_TRUE(dial.panel->InitPanel());
    constexpr double kHeading = 30;
    const struct {
        const char* mode;
        double rose;  // the rose's outer radius from its middle
        double originY;
    } modes[] = {{"1", 22, -20}, {"4", 17, 0}};
    for (const auto& m : modes) {
        dial.panel->SwitchMode(QLatin1String(m.mode));
        for (const double deviation : {0.0, -127.0, 127.0, -63.5, 40.0}) {
            SCOPED_TRACE(QStringLiteral("ND%1, glideslope deviation %2")
                             .arg(QLatin1String(m.mode))
                             .arg(deviation)
                             .toStdString());
            const auto record = [&](int glideslope) {
                return RecordBuilder(2)
                    .Set(F::BatterySwitch, 1)
                    .Set(F::IndicatedAirspeed, 150)
                    .Set(F::Heading, kHeading)
                    .Set(F::Nav1ToFrom, 1)
                    .Set(F::Nav1GsActive, glideslope)
                    .Set(F::GsNeedle, deviation)
                    .Set(F::Obs1, kHeading + 10)
                    .Set(F::SwitchState3, 10)
                    .Text();
            };
            const QImage image = dial.Shown("ND", record(1));
            ASSERT_FALSE(image.isNull());
            UserTridomo* g = dial.panel->Gauge3D("ND");
            const QString name = QStringLiteral("ND%1-glideslope-%2").arg(QLatin1String(m.mode)).arg(deviation);
            QStringList faults;
            const std::vector<NdPoint> pointer = NeedleInk(g, 5);
            // The dots read with the pointer put out, which may stand on one.
            g->SetNeedleID(5);
            const bool shown = g->NeedleOn();
            g->SetNeedleOn(false);
            const std::vector<NdPoint> dots = g->Bugs() > 10 ? BugInk(g, 10) : std::vector<NdPoint>();
            g->SetNeedleID(5);
            g->SetNeedleOn(shown);
            double x = 0, y = 0, top = -1e9, bottom = 1e9, left = 1e9, right = -1e9;
            for (const NdPoint& p : pointer) {
                x += p.x / double(pointer.size());
                y += p.y / double(pointer.size());
                top = std::max(top, p.y);
                bottom = std::min(bottom, p.y);
                left = std::min(left, p.x);
                right = std::max(right, p.x);
            }
            // The dots: four runs up the scale, at equal steps either side
            // of the middle.
            std::vector<double> heights;
            double dotsX = 0;
            for (const NdPoint& p : dots) {
                heights.push_back(p.y);
                dotsX += p.x / double(dots.size());
            }
            const std::vector<double> dotAt = Runs(heights, 0.3);
            double dot = std::nan("");
            if (dotAt.size() != 4) {
                faults << QStringLiteral("%1 dots on the glideslope scale, not 4").arg(dotAt.size());
            } else {
                dot = (dotAt[3] - dotAt[0]) / 4;
                for (int k = 0; k < 4; ++k)
                    if (std::fabs(dotAt[size_t(k)] - (k < 2 ? k - 2 : k - 1) * dot) > 0.25)
                        faults << QStringLiteral("dot %1 at %2 units up the display").arg(k).arg(dotAt[size_t(k)]);
                if (dot < 1.5)
                    faults << QStringLiteral("the dots stand %1 units apart").arg(dot);
            }
            if (pointer.empty()) {
                faults << "no glideslope pointer";
            } else {
                // Beside the rose: clear of its marks, inside the display.
                const double nearest = std::hypot(left, (y > 0 ? bottom : top) - m.originY);
                if (left - 0.2 < (m.originY == 0 ? m.rose : 0) || nearest < m.rose + 0.2 || right > kNdHalf - 0.3)
                    faults << QStringLiteral(
                                  "the pointer stands from %1 to %2 across the display, %3 from the rose's "
                                  "middle")
                                  .arg(left)
                                  .arg(right)
                                  .arg(nearest);
                if (top - bottom > 2 || right - left > 2 || top - bottom < 0.6)
                    faults << QStringLiteral("the pointer is %1 by %2 units").arg(right - left).arg(top - bottom);
                if (!dots.empty() && std::fabs(x - dotsX) > 0.4)
                    faults << QStringLiteral("the pointer stands at %1 across, its dots at %2").arg(x).arg(dotsX);
                const double want = -deviation / 127 * 2 * dot;
                if (!(std::fabs(y - want) <= 0.3))
                    faults << QStringLiteral("the pointer stands %1 units up, not %2").arg(y).arg(want);
            }
            // No glideslope: nothing magenta beside the rose.
            const QImage none = dial.Shown("ND", record(0));
            if (const int seen = MagentaBesideTheRose(none); seen > 0)
                faults << QStringLiteral("with no glideslope %1 magenta pixels beside the rose").arg(seen);
            if (MagentaBesideTheRose(image) == 0)
                faults << "no magenta beside the rose with a glideslope";
            if (!faults.isEmpty() || qEnvironmentVariableIsSet("KX_SHOTS")) {
                Keep(image, name);
                Keep(none, name + "-none");
            }
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        }
    }
}

namespace {

// The runs of `values` (sorted), apart where a gap exceeds `gap`: each
// run's middle.
std::vector<double> Runs(std::vector<double> values, double gap)
{
    std::sort(values.begin(), values.end());
    std::vector<std::vector<double>> runs;
    for (double v : values)
        if (runs.empty() || v - runs.back().back() > gap)
            runs.push_back({v});
        else
            runs.back().push_back(v);
    std::vector<double> middles;
    for (const auto& run : runs)
        middles.push_back((run.front() + run.back()) / 2);
    return middles;
}

}  // namespace

// The full rose's bearing pointers in its map and VOR displays, read from
// the picture: NAV 2's and the ADF's each a head along the bearing to the
// station and a tail on the other side, from outside the rose's figures out
// across its marks; the head an arrow narrowing to its tip, the tail a bare
// line; NAV 2's a double line, the ADF's a single one; neither on a figure.
TEST(SampleNd, TheBearingPointersLieAlongTheirBearingsClearOfTheFigures)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    SampleDial dial("Default");
    ASSERT_TRUE(dial.panel->InitPanel());
    constexpr double kHeading = 30;
    const struct {
        double nav2, adf;  // bearings to the stations off the heading
    } cases[] = {{60, -100}, {180, 45}, {-135, 170}, {10, -20}, {90, -45}};
    for (const char* mode : {"5", "6"}) {
        dial.panel->SwitchMode(QLatin1String(mode));
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("ND%1, NAV 2 at %2, ADF at %3 off the heading")
                             .arg(QLatin1String(mode))
                             .arg(c.nav2)
                             .arg(c.adf)
                             .toStdString());
            const QImage image = dial.Shown("ND", RecordBuilder(2)
                                                      .Set(F::BatterySwitch, 1)
                                                      .Set(F::IndicatedAirspeed, 250)
                                                      .Set(F::Heading, kHeading)
                                                      .Set(F::Nav2ToFrom, 1)
                                                      .Set(F::Nav2Radial, std::fmod(kHeading + c.nav2 + 180 + 720, 360))
                                                      .Set(F::AdfBearing, c.adf)
                                                      .Set(F::AdfIdent, "EW")
                                                      .Set(F::SwitchState3, 40)
                                                      .Text());
            ASSERT_FALSE(image.isNull());
            UserTridomo* g = dial.panel->Gauge3D("ND");
            QStringList faults;
            for (const auto& [receiver, bug, bearing, lines] :
                 {std::tuple{"NAV 2", 0, c.nav2, 2}, std::tuple{"ADF", 2, c.adf, 1}}) {
                for (const bool head : {true, false}) {
                    const int id = bug + (head ? 0 : 1);
                    const QString what =
                        QStringLiteral("%1's %2").arg(QLatin1String(receiver), head ? QStringLiteral("head") : "tail");
                    std::vector<OnCourse> ink;
                    for (const NdPoint& p : BugInk(g, id)) {
                        OnCourse o = AlongCourse(p, 0, bearing);
                        if (!head)
                            o = {-o.along, -o.right};
                        ink.push_back(o);
                    }
                    if (ink.empty()) {
                        faults << "no " + what;
                        continue;
                    }
                    double near = 1e9, far = -1e9, off = 0;
                    for (const OnCourse& p : ink) {
                        near = std::min(near, p.along);
                        far = std::max(far, p.along);
                        off = std::max(off, std::fabs(p.right));
                    }
                    // Clear of the figures (their boxes end 15 units out),
                    // out beyond the marks (17), clear of the texts at the
                    // bottom.
                    if (near < 14.8 || far < 17.8 || far > 19.2)
                        faults << QStringLiteral("the %1 runs from %2 to %3 along its bearing")
                                      .arg(what)
                                      .arg(near)
                                      .arg(far);
                    if (off > 0.9)
                        faults << QStringLiteral("the %1 reaches %2 units off its bearing").arg(what).arg(off);
                    const auto width = [&ink](double from, double to) {
                        double w = 0;
                        for (const OnCourse& p : ink)
                            if (p.along >= from && p.along <= to)
                                w = std::max(w, std::fabs(p.right));
                        return w;
                    };
                    // A head narrows to its tip; a tail is as wide at its end
                    // as along its line.
                    const double tip = width(far - 0.25, far), behind = width(far - 1.2, far - 0.8),
                                 line = width(near + 0.3, near + 0.9);
                    if (head && !(tip < 0.6 * behind && behind > 1.3 * line))
                        faults << QStringLiteral("the %1 is no arrow: %2 wide at its tip, %3 behind it, %4 its line")
                                      .arg(what)
                                      .arg(tip)
                                      .arg(behind)
                                      .arg(line);
                    if (!head && std::fabs(tip - line) > 0.2)
                        faults << QStringLiteral("the %1 is %2 wide at its end, %3 along its line")
                                      .arg(what)
                                      .arg(tip)
                                      .arg(line);
                    std::vector<double> across;
                    for (const OnCourse& p : ink)
                        if (std::fabs(p.along - (near + 0.6)) < 0.3)
                            across.push_back(p.right);
                    const size_t seen = Runs(across, 0.2).size();
                    if (seen != size_t(lines))
                        faults << QStringLiteral("the %1 is %2 lines, not %3").arg(what).arg(seen).arg(lines);
                }
            }
            faults << FigureFaults(g, QStringLiteral("ND%1").arg(QLatin1String(mode)), {0, 1, 2, 3});
            if (!faults.isEmpty() || qEnvironmentVariableIsSet("KX_SHOTS"))
                Keep(image, QStringLiteral("ND%1-nav2-%2-adf-%3").arg(QLatin1String(mode)).arg(c.nav2).arg(c.adf));
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        }
    }
}

// The full rose's bearing pointers only while their receivers have a
// station, read from the picture: NAV 2's (green, out across the rose's
// marks, its bearing here off the top and the bottom) while NAV 2 receives
// one, the ADF's (the display's only cyan)
// while the record carries the ADF station's ident, each without the other.
TEST(SampleNd, TheBearingPointersShowOnlyWhileTheirReceiversHaveAStation)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    SampleDial dial("Default");
    ASSERT_TRUE(dial.panel->InitPanel());
    const auto count = [](const QImage& image, bool nav2) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const double u = (x + 0.5) / image.width() * 2 * kNdHalf - kNdHalf;
                const double v = kNdHalf - (y + 0.5) / image.height() * 2 * kNdHalf;
                const QColor c = image.pixelColor(x, y);
                const bool green = c.red() < 96 && c.green() > 150 && c.blue() < 96;
                const bool cyan = c.red() < 96 && c.green() > 150 && c.blue() > 150;
                const double r = std::hypot(u, v);
                // NAV 2's pointer across the marks, clear of the green texts
                // at the top and the bottom.
                if (nav2 ? green && r > 15.5 && r < 19.3 && std::fabs(v) < 14.5 : cyan)
                    ++n;
            }
        return n;
    };
    for (const char* mode : {"5", "6"}) {
        dial.panel->SwitchMode(QLatin1String(mode));
        for (const auto& [nav2, adf] :
             {std::pair{true, "EW"}, std::pair{false, ""}, std::pair{true, ""}, std::pair{false, "EW"}}) {
            SCOPED_TRACE(QStringLiteral("ND%1, NAV 2 %2, ADF ident \"%3\"")
                             .arg(QLatin1String(mode), nav2 ? "on a station" : "on none", QLatin1String(adf))
                             .toStdString());
            const QImage image = dial.Shown("ND", RecordBuilder(2)
                                                      .Set(F::BatterySwitch, 1)
                                                      .Set(F::IndicatedAirspeed, 250)
                                                      .Set(F::Heading, 30)
                                                      .Set(F::Nav2ToFrom, nav2 ? 1 : 0)
                                                      .Set(F::Nav2Radial, 100)
                                                      .Set(F::AdfBearing, -60)
                                                      .Set(F::AdfIdent, adf)
                                                      .Set(F::SwitchState3, 40)
                                                      .Text());
            ASSERT_FALSE(image.isNull());
            const int green = count(image, true), cyan = count(image, false);
            QStringList faults;
            if (nav2 ? green < 20 : green > 0)
                faults << QStringLiteral("%1 pixels of NAV 2's pointer").arg(green);
            if (*adf ? cyan < 20 : cyan > 0)
                faults << QStringLiteral("%1 pixels of the ADF's pointer").arg(cyan);
            if (!faults.isEmpty() || qEnvironmentVariableIsSet("KX_SHOTS"))
                Keep(image,
                     QStringLiteral("ND%1-nav2-%2-adf-%3").arg(QLatin1String(mode)).arg(nav2).arg(QLatin1String(adf)));
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        }
    }
}

// The altimeters' setting windows with no setting in the record (the
// simulator gives none): the C172P's dial, the Default cockpit's and its
// PFD show dashes, never a setting of 0; with a setting its figures. Read
// from the picture: the window's ink with no setting is a dash's height,
// with a setting a figure's.
TEST(SampleAltimeter, AWindowWithNoSettingShowsDashes)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    for (const auto& [cockpit, engines, gauge, caption] :
         {std::tuple{"C172P", 1, "Alti", 1}, std::tuple{"Default", 2, "Alti", 1}, std::tuple{"Default", 2, "PFD", 7}}) {
        SCOPED_TRACE(std::string(cockpit) + " " + gauge);
        SampleDial dial{QLatin1String(cockpit)};
        ASSERT_TRUE(dial.panel->InitPanel());
        const auto window = [&](double setting) {
            const QImage image = dial.Shown(QLatin1String(gauge), RecordBuilder(engines)
                                                                      .Set(F::BatterySwitch, 1)
                                                                      .Set(F::Altitude, 3000)
                                                                      .Set(F::AltitudeSet, setting)
                                                                      .Set(F::BaroSetting, setting)
                                                                      .Text());
            UserTridomo* g = dial.panel->Gauge3D(QLatin1String(gauge));
            if (image.isNull() || !g)
                return std::pair{QRect(), QString()};
            g->SetCaptionID(static_cast<int16_t>(caption));
            const QString text = g->Caption();
            const QRect ink = CaptionInk(g, static_cast<int16_t>(caption));
            if (qEnvironmentVariableIsSet("KX_SHOTS") || ink.height() < 2)
                Keep(image,
                     QStringLiteral("%1-%2-setting-%3").arg(QLatin1String(cockpit), QLatin1String(gauge)).arg(setting));
            return std::pair{ink, text};
        };
        const auto [set, setText] = window(1013);
        const auto [none, noneText] = window(0);
        ASSERT_GE(set.height(), 4) << "a setting's figures, \"" << setText.toStdString() << "\"";
        EXPECT_FALSE(none.isEmpty()) << "nothing in the window with no setting";
        EXPECT_LT(3 * none.height(), set.height())
            << "\"" << noneText.toStdString() << "\" with no setting, " << none.height() << " pixels high, \""
            << setText.toStdString() << "\" " << set.height();
    }
}

// The expanded rose's selected-heading bug, read from the picture: shown
// whole inside the display at any selected heading, on the arc where the
// arc is in view, pinned at the arc's edge on the side of the selected
// heading where it is not.
TEST(SampleNd, TheSelectedHeadingBugStaysWholeInsideTheExpandedRose)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    SampleDial dial("Default");
    ASSERT_TRUE(dial.panel->InitPanel());
    constexpr double kHeading = 30, kOriginY = -20;
    for (const char* mode : {"1", "2", "3"}) {
        dial.panel->SwitchMode(QLatin1String(mode));
        double pinned[2] = {0, 0};  // the farthest bug angles seen each way
        for (const double off : {0.0, 30.0, -45.0, 60.0, -70.0, 90.0, -120.0, 179.0}) {
            SCOPED_TRACE(QStringLiteral("ND%1, selected heading %2 off the heading")
                             .arg(QLatin1String(mode))
                             .arg(off)
                             .toStdString());
            const QImage image = dial.Shown("ND", RecordBuilder(2)
                                                      .Set(F::BatterySwitch, 1)
                                                      .Set(F::IndicatedAirspeed, 250)
                                                      .Set(F::Heading, kHeading)
                                                      .Set(F::ApHeading, std::fmod(kHeading + off + 360, 360))
                                                      .Set(F::SwitchState3, 40)
                                                      .Text());
            ASSERT_FALSE(image.isNull());
            QStringList faults;
            const std::vector<NdPoint> bug = BugInk(dial.panel->Gauge3D("ND"), 9);
            if (bug.empty()) {
                faults << "no selected-heading bug";
            } else {
                double x = 0, y = 0, reach = 0;
                for (const NdPoint& p : bug) {
                    x += p.x / double(bug.size());
                    y += p.y / double(bug.size());
                    reach = std::max({reach, std::fabs(p.x), std::fabs(p.y)});
                }
                if (reach > kNdHalf - 0.2)
                    faults << QStringLiteral("the bug reaches %1 units from the middle, the edge %2")
                                  .arg(reach)
                                  .arg(kNdHalf);
                const double angle = std::atan2(x, y - kOriginY) * 180 / 3.14159265358979;
                if (std::fabs(off) <= 45 && std::fabs(angle - off) > 2)
                    faults << QStringLiteral("the bug stands %1 degrees off the heading").arg(angle);
                if (off != 0 && angle * off <= 0)
                    faults << QStringLiteral("the bug stands %1 degrees off the heading, on the other side").arg(angle);
                double& far = pinned[off > 0 ? 1 : 0];
                if (std::fabs(off) > 45 && std::fabs(angle) + 1 < std::fabs(far))
                    faults << QStringLiteral("the bug stands %1 degrees off the heading, before at %2")
                                  .arg(angle)
                                  .arg(far);
                if (std::fabs(angle) > std::fabs(far))
                    far = angle;
            }
            if (!faults.isEmpty() || qEnvironmentVariableIsSet("KX_SHOTS"))
                Keep(image, QStringLiteral("ND%1-hdgbug-%2").arg(QLatin1String(mode)).arg(off));
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        }
    }
}

// The altimeters read from their pictures with the record as the simulator
// sends it: the true altitude, the setting and the pressure beside it. A
// setting moves the altitude once, by 27 ft for each hectopascal it stands
// above the pressure; where the record carries no setting (the simulator
// gives none) or no pressure, nothing moves it: a setting of 0 against the
// sea level's 1013.25 hPa is no reason to show the aircraft 27,000 ft
// lower. The C172P's and the Default cockpit's long hands (hundreds of
// feet) and the Default PFD's altitude box.
TEST(SampleAltimeter, ASettingTheRecordDoesNotCarryMovesNoAltitude)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    const struct {
        const char* what;
        double altitude, setting, pressure, shown;
    } cases[] = {
        {"no setting, the sea level's pressure", 3250, 0, 1013.25, 3250},
        {"a setting and the sea level's pressure", 3250, 1013, 1003, 3520},
        {"a setting moved onto the altimeter's reading", 3250, 1013, 1013 - 50 / 27.0, 3300},
        {"a setting and no pressure", 3250, 1013, 0, 3250},
        {"neither", 3600, 0, 0, 3600},
    };
    const DigitReader reader;
    for (const auto& [cockpit, engines, gauge] :
         {std::tuple{"C172P", 1, "Alti"}, std::tuple{"Default", 2, "Alti"}, std::tuple{"Default", 2, "PFD"}}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2, %3")
                             .arg(QLatin1String(cockpit), QLatin1String(gauge), QLatin1String(c.what))
                             .toStdString());
            // A panel of its own for each case: its first record stands at
            // once, where a smoothed hand would still be on its way from the
            // last case's altitude.
            SampleDial dial{QLatin1String(cockpit)};
            ASSERT_TRUE(dial.panel->InitPanel());
            QImage image = dial.Shown(QLatin1String(gauge), RecordBuilder(engines)
                                                                .Set(F::BatterySwitch, 1)
                                                                .Set(F::IndicatedAirspeed, 120)
                                                                .Set(F::Altitude, c.altitude)
                                                                .Set(F::AltitudeSet, c.setting)
                                                                .Set(F::BaroSetting, c.pressure)
                                                                .Text());
            ASSERT_FALSE(image.isNull());
            image = image.convertToFormat(QImage::Format_RGB32);
            bool right = false;
            if (QLatin1String(gauge) == QLatin1String("PFD")) {
                using namespace PfdLayout;
                const QString box =
                    reader.Read(image, PfdPixels(image, kAltitudeBox.left + 0.3, -0.8, kAltitudeBox.right - 0.3, 0.8));
                right = box == QString::number(c.shown);
                EXPECT_EQ(box.toStdString(), QString::number(c.shown).toStdString()) << "the altitude box";
            } else {
                // The long hand: 36 degrees a hundred feet, clockwise from
                // the top (looked for from 90 degrees left of it round to
                // 270 right, so a hand at the top is not split in two).
                const double hand = WhitestRay(image, -90, 269.5, 0.5, 0.75);
                const double expected = std::fmod(c.shown, 1000) * 0.36;
                right = std::fabs(hand - expected) <= 4;
                EXPECT_NEAR(hand, expected, 4) << "degrees of the long hand";
            }
            if (!right || qEnvironmentVariableIsSet("KX_SHOTS"))
                Keep(image, QStringLiteral("%1-%2-%3ft-set-%4-pressure-%5")
                                .arg(QLatin1String(cockpit), QLatin1String(gauge))
                                .arg(c.altitude)
                                .arg(c.setting)
                                .arg(c.pressure));
        }
    }
}

// The Default cockpit's engine display read from its picture: under each
// engine's EGT, above the fuel and weight rows, its "FF/FU" column shows two
// figures, the fuel flow in pounds an hour and under it the fuel used in
// pounds, each the one the record gives that engine.
TEST(SampleEngineDisplay, TheFfFuColumnShowsEachEnginesFuelFlowAndFuelUsed)
{
    QString why;
    if (!GlDevice::Available(&why))
        KX_SKIP_WITHOUT_GL(why.toStdString());
    SampleDial dial("Default");
    ASSERT_TRUE(dial.panel->InitPanel());
    dial.panel->resize(1024, 768);
    // FlightGear's records carry the flow with its fraction: whole figures,
    // as the fuel used.
    const struct {
        double flow;
        int used;
        const char* shown;
    } engines[] = {{3724.49, 1250, "3724"}, {775.51, 1310, "776"}};
    RecordBuilder record(2);
    record.Set(F::BatterySwitch, 1).Set(F::IndicatedAirspeed, 250).Set(F::Altitude, 10000);
    for (int e = 1; e <= 2; ++e)
        record.Engine(e, F::FuelFlow, engines[e - 1].flow).Engine(e, F::FuelUsed, engines[e - 1].used);
    dial.Shown("PFD", record.Text());
    const QImage shot = dial.panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    QWidget* egt = dial.panel->Control(QStringLiteral("dgEGT"), 0);
    const std::vector<QWidget*>& labels = dial.panel->Collection(PanelCollection::VB);
    const auto below = std::find_if(labels.begin(), labels.end(), [](QWidget* w) {
        return w->objectName() == QLatin1String("MfdActiveLbl") && w->property("index").toInt() == 0;
    });
    ASSERT_NE(egt, nullptr);
    ASSERT_NE(below, labels.end());
    const DigitReader reader;
    QStringList faults;
    for (int e = 0; e < 2; ++e) {
        QWidget* flow = dial.panel->Control(QStringLiteral("dgFF"), e);
        ASSERT_NE(flow, nullptr);
        // The middle of the engine's column, from under its EGT box down to
        // the fuel row, clear of the "FF/FU" legend between the columns.
        const QRect column(flow->x() + flow->width() / 5, egt->geometry().bottom() + 1, flow->width() * 3 / 5,
                           (*below)->y() - egt->geometry().bottom() - 1);
        // Its lines of figures, top to bottom.
        QStringList lines;
        for (int y = column.top(); y <= column.bottom();) {
            const auto inked = [&](int row) {
                for (int x = column.left(); x <= column.right(); ++x)
                    if (DigitReader::Ink(shot, x, row))
                        return true;
                return false;
            };
            if (!inked(y)) {
                ++y;
                continue;
            }
            const int top = y;
            while (y <= column.bottom() && inked(y))
                ++y;
            if (y - top >= 5)
                lines << reader.Read(shot, QRect(column.left(), top, column.width(), y - top));
        }
        const QStringList expected = {QLatin1String(engines[e].shown), QString::number(engines[e].used)};
        if (lines != expected)
            faults << QStringLiteral("engine %1 shows \"%2\" where it should show \"%3\"")
                          .arg(e + 1)
                          .arg(lines.join(QStringLiteral("\", \"")), expected.join(QStringLiteral("\", \"")));
    }
    if (!faults.isEmpty() || qEnvironmentVariableIsSet("KX_SHOTS"))
        Keep(shot.copy(QRect(640, 80, 320, 340)), QStringLiteral("engine-display-ff-fu"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}
