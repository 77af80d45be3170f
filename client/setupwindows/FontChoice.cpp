#include "client/setupwindows/FontChoice.h"
#include <QFont>
#include <cmath>
#include "platform/dialogs/Dialogs.h"

bool FontChoice::ShowFontDialog(QWidget* owner)
{
    QFont initial(face);
    if (size > 0)
        initial.setPointSize(size);
    initial.setBold(bold);
    initial.setItalic(italic);
    initial.setUnderline(underline);
    initial.setStrikeOut(strikethrough);
    QFont chosen;
    if (!Dialogs().PickFont(initial, &chosen, owner))
        return false;
    face = chosen.family();
    bold = chosen.weight() > QFont::Normal;
    size = static_cast<int32_t>(std::nearbyint(chosen.pointSizeF()));
    italic = chosen.italic();
    underline = chosen.underline();
    strikethrough = chosen.strikeOut();
    return true;
}
