// The engine tapes' readouts as a pilot reads them: each tape kind in every
// style and both layouts, at the sizes and fonts of the sample files, set up
// from its tape file by the panel's own setup and driven by the display's
// own pass from the bottom of its scale to the top. A readout stands wholly
// in its box or beside it, never across a box's edge or the pointer, and
// never outside its gauge.
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cmath>
#include "client/display/DisplayContext.h"
#include "client/display/IInstrumentGauges.h"
#include "client/display/Instruments.h"
#include "client/panel/AGaugeSetup.h"
#include "client/panel/TapeSettings.h"
#include "client/state/PanelState.h"
#include "platform/agauge/AGaugePainter.h"
#include "platform/agauge/FakeAGauge.h"

namespace {
constexpr OleColor kGauge = 0x000000;

// The panel as the display pass sees it: one tape of engine 1.
class OneTape : public IInstrumentGauges {
public:
    explicit OneTape(FakeAGauge& tape) : tape_(tape) {}
    TridomoModel* Dial(const QString&, int) override { return nullptr; }
    bool Visible(const QString&, int) const override { return false; }
    void Render(TridomoModel&) override {}
    IAGauge* Box(const QString& name, int index) override
    {
        return name == tape_.Name() && index == 0 ? &tape_ : nullptr;
    }
    int Count(const QString&) const override { return 0; }
    IValueLabel* Label(const QString&, int) override { return nullptr; }

private:
    FakeAGauge& tape_;
};

QByteArray Item(const char* name, const QByteArray& value)
{
    return "\"" + QByteArray(name) + ": \"," + value + "\r\n";
}

// A tape file as the tape designer saves it, h x w pixels, its fonts at
// `points`, scaled 0 to `max`.
QByteArray TapeFile(bool engine, int style, int rType, int h, int w, int points, int max)
{
    QByteArray f = Item("Shape", "\"Rect\"") + Item("BmpFile", "\"\"") + Item("Top", "0") + Item("Left", "0") +
                   Item("Frame", "1") + Item("Framesize", "1") + Item("Bevel", "0") + Item("Bevelsize", "0") +
                   Item("Height", QByteArray::number(h)) + Item("Width", QByteArray::number(w)) +
                   Item("WriteFonts", "\"All\"");
    for (int font = 0; font < 2; ++font)
        f += Item("Font", "\"Arial\"") + Item("FontSize", QByteArray::number(points)) + Item("FontBold", "#FALSE#") +
             Item("FontItalic", "#FALSE#") + Item("FontStrikeOut", "#FALSE#") + Item("FontUnderline", "#FALSE#");
    f += Item("RType", QByteArray::number(rType));
    f += engine ? Item("F100", QByteArray::number(style == 1 ? 1 : 0)) : Item("Type", QByteArray::number(style));
    const QByteArray m = QByteArray::number(max);
    return f + Item("ScaleMin", "0") + Item("ScaleMax", m) + Item("AmberValue", QByteArray::number(max * 8 / 10)) +
           Item("RedValue", QByteArray::number(max * 9 / 10)) + Item("NumeralColor", "16777215") +
           Item("Numeral", "1") + Item("Scalar", "1") + Item("ScaleColor", "16777215") + Item("TapeColor", "16777215") +
           Item("AmberColor", "4235007") + Item("Amber", "1") + Item("RedColor", "255") + Item("Red", "1");
}

// What cannot be read: the readout (caption 0) half on a mark, or cut by
// the gauge's edge; the look test of the sample cockpits judges the same way.
QStringList ReadoutFaults(const IAGauge& g)
{
    QStringList faults;
    const QRectF gauge = QRectF(0, 0, g.Width(), g.Height()).adjusted(-0.5, -0.5, 0.5, 0.5);
    const AGaugePainter painter{QRectF(0, 0, g.Width(), g.Height())};
    for (const AGaugePainter::TextBox& t : painter.TextBoxes(g)) {
        if (!t.caption || t.id != 0)
            continue;
        if (!gauge.contains(t.ink))
            faults << "\"" + t.text + "\" does not fit the gauge";
        for (const AGaugePainter::MarkBox& m : painter.MarkBoxes(g)) {
            if (!t.ink.intersects(m.box.adjusted(0.5, 0.5, -0.5, -0.5)))
                continue;
            if (!m.box.adjusted(-1, -1, 1, 1).contains(t.ink))
                faults << "\"" + t.text + "\" runs over the edge of mark " + QString::number(m.id);
        }
    }
    return faults;
}
}  // namespace

TEST(EngineTapeReadout, EveryStyleShowsItsReadoutInItsBoxAlongTheWholeScale)
{
    struct Size {
        int h, w, points;
    };
    // The sample panels' oil tapes (92 x 65 at 8 points), the presets' own
    // sizes, and larger fonts; the F100 dials are tall and narrow, and also
    // at the sample oil tapes' size, which a tape switched to the F100 look
    // in the designer keeps.
    const std::vector<Size> dialSizes = {{92, 65, 8}, {137, 97, 8}, {92, 65, 11}, {180, 128, 10}};
    const std::vector<Size> f100DialSizes = {{177, 57, 8}, {177, 57, 10}, {140, 45, 8}, {92, 65, 8}};
    const std::vector<Size> tapeSizes = {{145, 49, 8}, {185, 55, 8}, {145, 49, 10}};
    struct Kind {
        const char* name;
        bool engine;
        std::vector<int> styles;
    };
    const Kind kinds[] = {
        {"tpOilP", false, {0, 1, 2}}, {"tpOilT", false, {0, 1, 2}}, {"tpOilQ", false, {0, 1, 2}},
        {"tpVib", false, {0, 1, 2}},  {"tpEPR", true, {0, 1}},      {"tpN1", true, {0, 1}},
        {"tpN2", true, {0, 1}},       {"tpEGT", true, {0, 1}},
    };
    PanelColours colours;
    colours.PanelGaugeColor = kGauge;
    const AGaugeSetup setup{colours, QString()};
    QStringList faults;
    for (const Kind& k : kinds)
        for (int style : k.styles)
            for (int rType : {0, 1})
                for (const Size& size : k.engine ? tapeSizes : style == 1 ? f100DialSizes : dialSizes) {
                    // The EPR tape reads about 1.0 to 2.0; the rest 0 to 100 or 150.
                    const bool epr = QLatin1String(k.name) == QLatin1String("tpEPR");
                    const int max = epr ? 2 : (style == 1 ? 150 : 100);
                    FakeAGauge g(k.name);
                    g.SetVisible(true);
                    const QString setupError = setup.Tape(
                        g, TapeSettings::Parse(TapeFile(k.engine, style, rType, size.h, size.w, size.points, max),
                                               k.engine, g.Fonts()));
                    const QString where = QStringLiteral("%1 style %2 rType %3, %4 x %5 at %6 pt")
                                              .arg(k.name)
                                              .arg(style)
                                              .arg(rType)
                                              .arg(size.h)
                                              .arg(size.w)
                                              .arg(size.points);
                    ASSERT_EQ(setupError, "") << where.toStdString();
                    PanelState state;
                    state.LiveEngineCount = 1;
                    state.SmoothSlow = 1;  // the tape shows the value at once
                    state.BatterySwitch = 1;
                    RecordFieldArray fields(kRecordFieldCount, QStringLiteral("0"));
                    OneTape gauges(g);
                    DisplayMemory memory;
                    DisplaySettings settings;
                    settings.GaugeBackColour = static_cast<int32_t>(kGauge);
                    QStringList reports;
                    DisplayContext c{state, fields, gauges, memory, settings, [&reports](const QString& t) {
                                         reports << t;
                                         return true;
                                     }};
                    for (double share : {0.0, 0.05, 0.5, 0.95, 1.0}) {
                        const float v = static_cast<float>(epr ? 1 + share : share * max);
                        state.EngOilPressure[1] = state.EngOilTemperature[1] = state.EngOilQuantity[1] = v;
                        state.EngVibration[1] = state.EngEpr[1] = state.EngN1[1] = state.EngN2[1] = v;
                        state.EngEgt[1] = v;
                        Instruments::DisplayEng(c);
                        for (const QString& f : ReadoutFaults(g))
                            faults << where + QStringLiteral(", value %1: ").arg(double(v)) + f;
                    }
                    EXPECT_TRUE(reports.isEmpty()) << where.toStdString() << ": " << reports.join('\n').toStdString();
                }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join('\n').toStdString();
}
