#include "client/panel/BoxFileWriter.h"
#include <cmath>
#include <cstdio>
#include "client/panel/TapeLayout.h"
#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "platform/agauge/IAGauge.h"

namespace BoxFileWriter {

namespace {

QString Unquoted(QString text) { return text.remove(QLatin1Char('"')); }

void Item(SeqWriter& out, const char* label, const Variant& value)
{
    out.Write({Variant::FromText(QLatin1String(label)), value});
}

Variant Text(const QString& v) { return Variant::FromText(Unquoted(v)); }
Variant Single(double v) { return Variant::FromSingle(CSng(v)); }
Variant Number(double v) { return Variant::FromDouble(v); }
Variant Whole(int v) { return Variant::FromInteger(static_cast<int16_t>(v)); }
Variant Colour(uint32_t v) { return Variant::FromLong(static_cast<int32_t>(v)); }
Variant Truth(bool v) { return Variant::FromBool(v); }
// A place or size on the panel: whole pixels, also when a conversion's factor
// leaves a fraction (halves to the even neighbour, as the panel rounds).
Variant Pixels(double v) { return Single(std::nearbyint(v) + 0.0); }  // + 0.0: no "-0"

// Colours of elements a box lacks (a radio laid out for digits only has
// fewer captions, the annunciators no needle) keep their item's place with
// 0, which such a box passes over when it reads the file back.
uint32_t CaptionColour(IAGauge& g, int caption)
{
    if (caption >= g.Captions())
        return 0;
    g.SetCaptionID(caption);
    return g.CaptionColor();
}

uint32_t TicColour(IAGauge& g, int tic)
{
    if (tic >= g.Tics())
        return 0;
    g.SetTicID(tic);
    return g.TicColor();
}

double TicInner(IAGauge& g, int tic)
{
    g.SetTicID(tic);
    return g.TicInnerRadius();
}

// A caption's text read as a number in the regional form.
float CaptionNumber(IAGauge& g, int caption, const Context& c)
{
    g.SetCaptionID(caption);
    return CSng(CDbl(g.Caption(), c.Decimal, c.Thousands));
}

// The scalar a readout or tape shows its value with: 1 (as the readers take
// it) while the caption holds no number, so a box whose file had none can
// still be saved.
float Scalar(IAGauge& g, const Context& c)
{
    if (g.Captions() <= 2)
        return 1;
    g.SetCaptionID(2);
    const QString text = g.Caption().trimmed();
    try {
        return text.isEmpty() ? 1.0f : CSng(CDbl(text, c.Decimal, c.Thousands));
    } catch (const RuntimeError&) {
        return 1;
    }
}

void Frame(SeqWriter& out, IAGauge& g, const Context& c, bool picture)
{
    Item(out, "Shape: ", Text(g.FrameShape()));
    if (picture)
        Item(out, "BmpFile: ", Text(g.OutlineTitle()));
    Item(out, "Top: ", Pixels(double(c.V) * g.Top()));
    Item(out, "Left: ", Pixels(double(c.H) * g.Left()));
    Item(out, "Frame: ", Whole(g.FrameStyle()));
    Item(out, "Framesize: ", Number(g.BorderWidth()));
    Item(out, "Bevel: ", Whole(g.BevelOuter()));
    Item(out, "Bevelsize: ", Number(g.BevelWidth()));
}

void Size(SeqWriter& out, IAGauge& g, const Context& c)
{
    Item(out, "Height: ", Pixels(double(c.V) * c.RadioHeight.value_or(g.Height())));
    Item(out, "Width: ", Pixels(double(c.H) * g.Width()));
}

void FontItems(SeqWriter& out, const QString& name, double size, bool bold, bool italic, bool strike, bool underline)
{
    Item(out, "Font: ", Text(name));
    Item(out, "FontSize: ", Single(size));
    Item(out, "FontBold: ", Truth(bold));
    Item(out, "FontItalic: ", Truth(italic));
    Item(out, "FontStrikeOut: ", Truth(strike));
    Item(out, "FontUnderline: ", Truth(underline));
}

void Fonts(SeqWriter& out, IAGauge& g, const Context& c)
{
    Item(out, "WriteFonts: ", Text(QStringLiteral("All")));
    for (int f = 0; f < g.Fonts(); ++f) {
        g.SetFontID(f);
        FontItems(out, g.Font(), double(c.V) * g.FontSize(), g.FontBold(), g.FontItalic(), g.FontStrikethru(),
                  g.FontUnderline());
    }
}

// The amber or red mark of a tape as a value of its scale: where the mark's
// tic lies between the ends of the scale as the tape's layout places them
// (the same table the tape reader and designer use). Worked in double,
// kept to 15 significant digits, then single.
float MarkValue(IAGauge& g, float scaleMax, int mark, const TapeLayout& layout)
{
    const auto radius = [&g](const TapeEnd& end) {
        g.SetTicID(end.tic);
        return end.outer ? g.TicOuterRadius() : g.TicInnerRadius();
    };
    const double start = radius(layout.start);
    const double end = radius(layout.end);
    // A family whose marks stay where its preset put them may have no scale
    // span at all: 0, as the tape designer shows it.
    double value = 0;
    if (!TapeLayouts::LineValue(start, end, scaleMax, TicInner(g, mark), value)) {
        if (!layout.lines)
            return 0;
        throw RuntimeError(ErrDivisionByZero);
    }
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.14e", value);
    return CSng(std::strtod(digits, nullptr));
}

void TapeScale(SeqWriter& out, IAGauge& g, const Context& c, const TapeLayout& layout, bool red)
{
    const int tapeTic = layout.tapeReadTic >= 0 ? layout.tapeReadTic : layout.tapeTics.front();
    Item(out, "ScaleMin: ", Whole(0));
    const float max = CaptionNumber(g, 3, c);
    Item(out, "ScaleMax: ", Single(max));
    Item(out, "AmberValue: ", Single(MarkValue(g, max, 3, layout)));
    Item(out, "RedValue: ", Single(MarkValue(g, max, 4, layout)));
    const uint32_t numerals = CaptionColour(g, 0);
    Item(out, "NumeralColor: ", Colour(numerals));
    Item(out, "Numeral: ", Whole(numerals != static_cast<uint32_t>(c.PanelGaugeColor) ? 1 : 0));
    Item(out, "Scalar: ", Single(Scalar(g, c)));
    Item(out, "ScaleColor: ", Colour(TicColour(g, 0)));
    Item(out, "TapeColor: ", Colour(TicColour(g, tapeTic)));
    Item(out, "AmberColor: ", Colour(TicColour(g, 3)));
    Item(out, "Amber: ", Whole(g.TicStartValue() == 0 ? 1 : 0));
    if (red) {
        Item(out, "RedColor: ", Colour(TicColour(g, 4)));
        Item(out, "Red: ", Whole(g.TicStartValue() == 0 ? 1 : 0));
    }
}

}  // namespace

void WriteIndicator(SeqWriter& out, IAGauge& g, const Context& c)
{
    Frame(out, g, c, true);
    Size(out, g, c);
    for (int f = 0; f < 2; ++f) {
        g.SetFontID(f);
        Item(out, "FontSize: ", Single(double(c.V) * g.FontSize()));
    }
}

void WriteRadio(SeqWriter& out, IAGauge& g, const Context& c)
{
    Frame(out, g, c, false);
    Size(out, g, c);
    Fonts(out, g, c);
    g.SetFontID(0);
    Item(out, "Offset: ", Whole(c.RadioOffset));
    Item(out, "DigitsOnly: ", Whole(c.RadioDigitsOnly ? 1 : 0));
    uint32_t digits = 0;
    if (g.Needles() > 0) {
        g.SetNeedleID(0);
        digits = g.NeedleDigitalColor();
    }
    Item(out, "DigitsColor: ", Colour(digits));
    Item(out, "LabelColor: ", Colour(CaptionColour(g, 0)));
    Item(out, "BrandColor: ", Colour(CaptionColour(g, 6)));
}

void WriteMisc(SeqWriter& out, IAGauge& g, const Context& c)
{
    Frame(out, g, c, true);
    // Not every instrument has a needle or a tic (the annunciators have
    // none): the item keeps its place with 0, which such a box ignores.
    uint32_t needle = 0;
    if (g.Needles() > 0) {
        g.SetNeedleID(0);
        needle = g.NeedleColor();
    }
    Item(out, "NeedleColor: ", Colour(needle));
    Item(out, "StopColor: ", Colour(g.Tics() > 0 ? TicColour(g, 0) : 0));
    Size(out, g, c);
    Item(out, "NameColor: ", Colour(CaptionColour(g, 0)));
    Fonts(out, g, c);
    g.SetFontID(0);

    const QString kind = g.Name();
    if (kind == QLatin1String("ApGa")) {
        Item(out, "Buttontext: ", Colour(CaptionColour(g, 0)));
        Item(out, "ModeText: ", Colour(CaptionColour(g, 6)));
    } else if (kind == QLatin1String("Cntls")) {
        for (int box = 0; box < 18; ++box) {
            g.SetCaptionID(box);
            const QByteArray label = "Box" + QByteArray::number(box) + ": ";
            Item(out, label.constData(), Whole(c.BoxCode ? c.BoxCode(box) : 0));
        }
        Item(out, "Invert: ", Whole(c.ControlLightsInvert));
    } else if (kind == QLatin1String("FlapLin")) {
        g.SetTicID(3);
        Item(out, "Overlap: ", Number(g.TicWidth()));
        Item(out, "2ndcolor: ", Colour(CaptionColour(g, 5)));
        Item(out, "TapeColor: ", Colour(TicColour(g, 1)));
    } else if (kind == QLatin1String("GenAnn")) {
        g.SetCaptionID(0);
        Item(out, "Aircraft: ", Text(g.Caption()));
    } else if (kind == QLatin1String("GearInd")) {
        Item(out, "TextColor: ", Colour(CaptionColour(g, 0)));
        Item(out, "2ndColor: ", Colour(CaptionColour(g, 1)));
    } else if (kind == QLatin1String("ModeInd")) {
        Item(out, "TextColor: ", Colour(CaptionColour(g, 0)));
    } else if (kind == QLatin1String("TrimInd")) {
        Item(out, "Outline: ", Whole(g.Outline() ? 1 : 0));
        g.SetCaptionID(1);
        Item(out, "Invert: ", Whole(g.Caption() == QLatin1String("1") ? 1 : 0));
    }
}

void WriteReadout(SeqWriter& out, IAGauge& g, const Context& c)
{
    Frame(out, g, c, true);
    Size(out, g, c);
    Fonts(out, g, c);
    Item(out, "Color: ", Colour(CaptionColour(g, 0)));
    Item(out, "BColor: ", Colour(TicColour(g, 1)));
    Item(out, "Box: ", Number(TicInner(g, 0)));
    Item(out, "Scalar: ", Single(Scalar(g, c)));
}

void WriteTape(SeqWriter& out, IAGauge& g, const Context& c)
{
    Frame(out, g, c, true);
    Size(out, g, c);
    Fonts(out, g, c);
    const QString kind = g.Name();
    const bool layoutA = kind == QLatin1String("tpEPR") || kind == QLatin1String("tpN1") ||
                         kind == QLatin1String("tpN2") || kind == QLatin1String("tpEGT");
    const bool layoutB = kind == QLatin1String("tpOilP") || kind == QLatin1String("tpOilT") ||
                         kind == QLatin1String("tpOilQ") || kind == QLatin1String("tpVib");
    if (layoutA) {
        g.SetCaptionID(0);
        Item(out, "RType: ", Whole(g.CaptionX() > 0 ? 1 : 0));
        g.SetTicID(6);
        Item(out, "F100: ", Whole(g.TicFloatOffset() != 0 ? 1 : 0));
        TapeScale(out, g, c, TapeLayouts::Primary(), true);
    } else if (layoutB) {
        Item(out, "RType: ", Whole(g.ScaleOriginX() < 0 ? 1 : 0));
        g.SetCaptionID(1);
        const QString styleText = g.Caption();
        const int style = styleText == QLatin1String("747")    ? 0
                          : styleText == QLatin1String("F100") ? 1
                          : styleText == QLatin1String("737")  ? 2
                                                               : -1;
        if (style < 0)
            return;
        Item(out, "Type: ", Whole(style));
        TapeScale(out, g, c, TapeLayouts::Secondary(style), style == 2);
    }
}

void WriteLabel(SeqWriter& out, const LabelValues& label, float V, float H)
{
    const auto scaled = [](float factor, int v) { return Pixels(double(factor) * v); };
    Item(out, "Tag: ", Text(label.Tag));
    Item(out, "Top: ", scaled(V, label.Top));
    Item(out, "Left: ", scaled(H, label.Left));
    Item(out, "Height: ", scaled(V, label.Height));
    Item(out, "Width: ", scaled(V, label.Width));
    Item(out, "WriteFonts: ", Text(QStringLiteral("All")));
    FontItems(out, label.Font.Name, double(V) * label.Font.Size, label.Font.Bold, label.Font.Italic,
              label.Font.Strikethru, label.Font.Underline);
    Item(out, "Color: ", Colour(static_cast<uint32_t>(label.ForeColor)));
    const QStringList pair = Unquoted(label.ColourPair).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Item(out, "BColor: ", Text(pair.size() >= 2 ? pair[1] : QString()));
    Item(out, "Caption: ", Text(label.Caption));
    Item(out, "Active color: ", Text(label.ColourPair));
}

}  // namespace BoxFileWriter
