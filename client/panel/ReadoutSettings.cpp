#include "client/panel/ReadoutSettings.h"
#include <cmath>
#include "common/classic/RuntimeError.h"

namespace {
const QString kBmpLabel = QStringLiteral("BmpFile: ");

// The optional picture item; gives the top item when the picture is absent.
GaugeItemReader::Item ReadPicture(GaugeItemReader& r, ReadoutSettings& s, bool& hadPicture)
{
    GaugeItemReader::Item item = r.Next();
    hadPicture = item.Label == kBmpLabel;
    if (!hadPicture)
        return item;
    const QString value = item.Value.ToText();
    if (!value.isEmpty()) {
        s.BackPicture = SafeImageName(value);
        if (s.BackPicture.isEmpty())
            s.PictureRefused = value;
    }
    return r.Next();
}

void ReadFrame(GaugeItemReader& r, ReadoutSettings& s, const GaugeItemReader::Item& topItem, bool roundTop)
{
    const float top = GaugeItemReader::Single(topItem.Value);
    s.Top = roundTop ? std::nearbyint(top) : top;
    s.Left = r.NextSingle();
    s.FrameStyle = r.NextSingle();
    s.BorderWidth = r.NextSingle();
    s.BevelOuter = r.NextSingle();
    s.BevelWidth = r.NextSingle();
    s.Height = r.NextSingle();
}
}  // namespace

ReadoutSettings ReadoutSettings::ParseIndicator(const QByteArray& bytes)
{
    ReadoutSettings s;
    GaugeItemReader r(bytes);
    try {
        s.FrameShape = r.ShapeLine();
        // Older files lack the picture item; its label tells.
        bool hadPicture = false;
        const GaugeItemReader::Item top = ReadPicture(r, s, hadPicture);
        s.Top = GaugeItemReader::Single(top.Value);
        s.Left = r.NextSingle();
        s.FrameStyle = r.NextSingle();
        s.BorderWidth = r.NextSingle();
        s.BevelOuter = r.NextSingle();
        s.BevelWidth = r.NextSingle();
        s.Height = r.NextSingle();
        s.Width = r.NextSingle();
        s.FontSizes.push_back(r.NextSingle());
        s.FontSizes.push_back(r.NextSingle());
    } catch (const RuntimeError& e) {
        s.Error = e.Description();
    }
    return s;
}

ReadoutSettings ReadoutSettings::ParseReadout(const QByteArray& bytes, int fonts)
{
    ReadoutSettings s;
    GaugeItemReader r(bytes);
    try {
        s.FrameShape = r.ShapeLine();
        bool hadPicture = false;
        const GaugeItemReader::Item top = ReadPicture(r, s, hadPicture);
        // A top without the picture item before it is taken to whole pixels.
        ReadFrame(r, s, top, !hadPicture);
        GaugeItemReader::Item item = r.Next();
        if (item.Label == QLatin1String("Width: ")) {
            s.Width = GaugeItemReader::Single(item.Value);
            item = r.Next();
        } else {
            s.Width = s.Height;
        }
        if (item.Value.IsText() && item.Value.ToText() == QLatin1String("All")) {
            for (int i = 0; i < fonts; ++i)
                s.Fonts.push_back(r.NextFont());
        } else {
            s.FontSizes.push_back(GaugeItemReader::Single(item.Value));
            s.FontSizes.push_back(r.NextSingle());
        }
        if (!r.AtEnd()) {
            s.ValueColor = GaugeItemReader::Long(r.Next().Value);
            s.BoxColor = GaugeItemReader::Long(r.Next().Value);
            const float box = r.NextSingle();
            s.BoxInner = box;
            s.BoxOuter = box == -99 ? -99.0f : -box;
        }
        if (!r.AtEnd()) {
            const GaugeItemReader::Item scalar = r.Next();
            if (scalar.Label == QLatin1String("Scalar: ")) {
                try {
                    s.Scalar = GaugeItemReader::Single(scalar.Value);
                } catch (const RuntimeError&) {
                    s.Scalar = 1.0f;
                }
            }
        }
        if (!r.AtEnd()) {
            s.Caption0Color = GaugeItemReader::Long(r.Next().Value);
            s.Caption1Color = GaugeItemReader::Long(r.Next().Value);
        }
        if (!r.AtEnd())
            s.Caption3Color = GaugeItemReader::Long(r.Next().Value);
    } catch (const RuntimeError& e) {
        s.Error = e.Description();
    }
    return s;
}
