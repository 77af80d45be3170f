#include "client/panel/MiscSettings.h"
#include <cmath>
#include "common/classic/RuntimeError.h"

namespace {
using Item = GaugeItemReader::Item;

void ReadTail(GaugeItemReader& r, MiscSettings& s, const QString& kind)
{
    const auto colour = [](const Item& i) { return GaugeItemReader::Long(i.Value); };
    if (kind == QLatin1String("GenAnn")) {
        if (!r.AtEnd())
            s.Aircraft = r.Next().Value.ToText();
    } else if (kind == QLatin1String("ApGa")) {
        if (!r.AtEnd()) {
            s.ButtonTextColor = colour(r.Next());
            s.ModeTextColor = colour(r.Next());
        }
    } else if (kind == QLatin1String("TrimInd")) {
        if (!r.AtEnd())
            s.Outline = r.NextSingle() > 0;
        if (!r.AtEnd())
            s.Invert = r.Next().Value.ToText();
    } else if (kind == QLatin1String("Cntls")) {
        if (!r.AtEnd()) {
            for (int box = 0; box < 18; ++box)
                s.BoxCodes.push_back(r.NextSingle());
            s.InvertColors = GaugeItemReader::Whole(r.NextSingle());
        }
    } else if (kind == QLatin1String("FlapLin")) {
        // The tail is read by its labels, so files with or without any of
        // its items give each value to its own element.
        while (!r.AtEnd()) {
            const Item i = r.Next();
            if (i.Label == QLatin1String("Overlap: "))
                s.Overlap = GaugeItemReader::Single(i.Value);
            else if (i.Label == QLatin1String("2ndcolor: "))
                s.SecondColor = colour(i);
            else if (i.Label == QLatin1String("TapeColor: "))
                s.TapeColor = colour(i);
        }
    } else if (kind == QLatin1String("GearInd") || kind == QLatin1String("ModeInd")) {
        if (!r.AtEnd()) {
            s.TextColor = colour(r.Next());
            if (kind == QLatin1String("GearInd") && !r.AtEnd())
                s.SecondColor = colour(r.Next());
        }
    }
}
}  // namespace

MiscSettings MiscSettings::Parse(const QByteArray& bytes, const QString& kind, int fonts)
{
    MiscSettings s;
    GaugeItemReader r(bytes);
    try {
        s.FrameShape = r.ShapeLine();
        Item item = r.Next();
        if (item.Label == QLatin1String("BmpFile: "))
            s.Top = r.NextSingle();
        else
            s.Top = std::nearbyint(GaugeItemReader::Single(item.Value));
        s.Left = r.NextSingle();
        s.FrameStyle = r.NextSingle();
        s.BorderWidth = r.NextSingle();
        s.BevelOuter = r.NextSingle();
        s.BevelWidth = r.NextSingle();
        item = r.Next();
        if (item.Label == QLatin1String("NeedleColor: ")) {
            s.NeedleColor = GaugeItemReader::Long(item.Value);
            item = r.Next();
        }
        if (item.Label == QLatin1String("StopColor: ")) {
            if (s.NeedleColor)
                s.StopColor = GaugeItemReader::Long(item.Value);
            item = r.Next();
        }
        if (item.Label == QLatin1String("Width: ")) {
            s.Width = GaugeItemReader::Single(item.Value);
            s.Height = r.NextSingle();
        } else {
            s.Height = GaugeItemReader::Single(item.Value);
            s.Width = r.NextSingle();
        }
        item = r.Next();
        if (item.Label == QLatin1String("NameColor: ")) {
            s.NameColor = GaugeItemReader::Long(item.Value);
            item = r.Next();
        }
        r.ReadFonts(item, fonts, s.Fonts, s.FontSizes);
        ReadTail(r, s, kind);
    } catch (const RuntimeError& e) {
        s.Error = e.Description();
    }
    return s;
}
