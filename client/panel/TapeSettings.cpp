#include "client/panel/TapeSettings.h"
#include <cmath>
#include "common/classic/RuntimeError.h"

namespace {
TapeSettings::Scale ReadScale(GaugeItemReader& r)
{
    TapeSettings::Scale s;
    s.Min = r.NextSingle();
    s.Max = r.NextSingle();
    s.Amber = r.NextSingle();
    s.Red = r.NextSingle();
    s.NumeralColor = GaugeItemReader::Long(r.Next().Value);
    s.Numeral = r.NextSingle();
    s.Scalar = r.Next().Value;
    s.ScaleColor = GaugeItemReader::Long(r.Next().Value);
    s.TapeColor = GaugeItemReader::Long(r.Next().Value);
    return s;
}

void ReadMark(GaugeItemReader& r, std::optional<int32_t>& colour, std::optional<bool>& shown)
{
    colour = GaugeItemReader::Long(r.Next().Value);
    shown = r.NextSingle() == 1;
}
}  // namespace

TapeSettings TapeSettings::Parse(const QByteArray& bytes, bool engineTape, int fonts)
{
    TapeSettings t;
    GaugeItemReader r(bytes);
    try {
        t.FrameShape = r.ShapeLine();
        r.Next();  // the picture item: tapes show none
        t.Top = r.NextSingle();
        t.Left = r.NextSingle();
        t.FrameStyle = r.NextSingle();
        t.BorderWidth = r.NextSingle();
        t.BevelOuter = r.NextSingle();
        t.BevelWidth = r.NextSingle();
        t.Height = r.NextSingle();
        GaugeItemReader::Item item = r.Next();
        if (item.Label == QLatin1String("Width: ")) {
            t.Width = GaugeItemReader::Single(item.Value);
            t.WidthGiven = true;
            item = r.Next();
        } else {
            t.Width = t.Height;
        }
        r.ReadFonts(item, fonts, t.Fonts, t.FontSizes);
        if (engineTape) {
            t.Orientation = GaugeItemReader::Whole(r.NextSingle());
            t.Style = r.NextSingle() == 1 ? 1 : 0;
            if (!r.AtEnd()) {
                t.Items = ReadScale(r);
                ReadMark(r, t.AmberColor, t.AmberShown);
                ReadMark(r, t.RedColor, t.RedShown);
            }
        } else if (!r.AtEnd()) {
            t.Orientation = GaugeItemReader::Whole(r.NextSingle());
            const float style = r.NextSingle();
            t.Style = (style == 0 || style == 1 || style == 2) ? static_cast<int>(style) : -1;
            if (*t.Style >= 0)
                t.Items = ReadScale(r);
            if (!r.AtEnd())
                ReadMark(r, t.AmberColor, t.AmberShown);
            if (!r.AtEnd())
                ReadMark(r, t.RedColor, t.RedShown);
        }
        if (!r.AtEnd()) {
            const GaugeItemReader::Item scalar = r.Next();
            if (scalar.Label == QLatin1String("Scalar: ")) {
                try {
                    t.Scalar = GaugeItemReader::Single(scalar.Value);
                } catch (const RuntimeError&) {
                    t.Scalar = 1.0f;
                }
            }
        }
        if (!r.AtEnd()) {
            t.Caption0Color = GaugeItemReader::Long(r.Next().Value);
            t.Caption1Color = GaugeItemReader::Long(r.Next().Value);
        }
        if (!r.AtEnd())
            t.Caption3Color = GaugeItemReader::Long(r.Next().Value);
    } catch (const RuntimeError& e) {
        t.Error = e.Description();
    }
    return t;
}

float TapeSettings::MarkRadius(float b, float t, float value, float max)
{
    if (max == 0)
        throw RuntimeError(ErrDivisionByZero);
    return b + (t - b) * value / max;
}
