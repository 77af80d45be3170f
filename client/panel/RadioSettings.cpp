#include "client/panel/RadioSettings.h"
#include <cmath>
#include "common/classic/RuntimeError.h"

RadioSettings RadioSettings::Parse(const QByteArray& bytes, int fonts)
{
    RadioSettings s;
    GaugeItemReader r(bytes);
    try {
        s.FrameShape = r.ShapeLine();
        s.Top = r.NextSingle();
        s.Left = r.NextSingle();
        s.FrameStyle = r.NextSingle();
        s.BorderWidth = r.NextSingle();
        s.BevelOuter = r.NextSingle();
        s.BevelWidth = r.NextSingle();
        s.Height = r.NextSingle();
        s.Width = r.NextSingle();
        r.ReadFonts(r.Next(), fonts, s.Fonts, s.FontSizes);
        s.Offset = r.NextSingle();
        if (!r.AtEnd())
            s.DigitsOnly = r.NextSingle();
        if (!r.AtEnd()) {
            s.DigitsColor = GaugeItemReader::Long(r.Next().Value);
            s.LabelColor = GaugeItemReader::Long(r.Next().Value);
            s.BrandColor = GaugeItemReader::Long(r.Next().Value);
        }
    } catch (const RuntimeError& e) {
        s.Error = e.Description();
    }
    return s;
}

int RadioSettings::RadioOffset() const
{
    if (!Offset || !std::isfinite(*Offset) || std::fabs(*Offset) > 32767)
        return 0;
    return static_cast<int>(std::nearbyint(*Offset));
}
