#include "client/panel/LabelSettings.h"
#include "common/classic/RuntimeError.h"

LabelSettings LabelSettings::Parse(const QByteArray& bytes)
{
    LabelSettings s;
    GaugeItemReader r(bytes);
    try {
        s.Tag = r.Next().Value.ToText();
        s.Top = r.NextSingle();
        s.Left = r.NextSingle();
        s.Height = r.NextSingle();
        s.Width = r.NextSingle();
        const Variant fonts = r.Next().Value;
        if (fonts.IsText() && fonts.ToText() == QLatin1String("All"))
            s.Font = r.NextFont();
        else
            s.FontSize = GaugeItemReader::Single(fonts);
        s.ForeColor = GaugeItemReader::Long(r.Next().Value);
        // A label without a colour pair has no back colour of its own: its
        // file says so with an empty text.
        if (const Variant back = r.Next().Value;
            !(back.IsText() && TrimBlanks(back.ToText()).isEmpty()) && back.kind() != Variant::Kind::Empty)
            s.BackColor = GaugeItemReader::Long(back);
        s.Caption = r.Next().Value.ToText();
        if (!r.AtEnd())
            s.ActiveColor = r.Next().Value.ToText();
    } catch (const RuntimeError& e) {
        s.Error = e.Description();
    }
    return s;
}
