#include "editor/edit/FontRecord.h"
#include "editor/core/GaugeSizing.h"
#include "platform/dialogs/Dialogs.h"
#include "tridomo/control/UserTridomo.h"

void FontRecord::PrimeFrom(const UserTridomo& gauge)
{
    faceName = gauge.Fontname();
    size = GaugeSizing::RoundEven(gauge.FontSize());
    bold = gauge.FontBold();
    italic = gauge.FontItalic();
    underline = false;
    strikeOut = false;
    colour = 0;
}

QFont FontRecord::ToFont() const
{
    QFont font(faceName);
    if (size > 0)
        font.setPointSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

void FontRecord::TakeFont(const QFont& chosen)
{
    faceName = chosen.family();
    const double points = chosen.pointSizeF();
    if (points > 0)
        size = GaugeSizing::RoundEven(points);
    weight = chosen.weight();  // 400 normal, 700 bold
    bold = chosen.weight() > QFont::Normal;
    italic = chosen.italic();
    underline = chosen.underline();
    strikeOut = chosen.strikeOut();
}

bool FontRecord::Show(QWidget* owner)
{
    QFont chosen;
    if (!Dialogs().PickFont(ToFont(), &chosen, owner))
        return false;
    TakeFont(chosen);
    return true;
}

FontRecord& FontRecord::Current()
{
    static FontRecord record;
    return record;
}
