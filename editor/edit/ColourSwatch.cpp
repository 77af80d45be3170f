#include "editor/edit/ColourSwatch.h"
#include <QMouseEvent>
#include "platform/dialogs/Dialogs.h"

ColourSwatch::ColourSwatch(QWidget* parent) : QLabel(parent)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setToolTip(QStringLiteral("click to open palette"));
    setFixedSize(22, 20);
    SetColour(0xC0C0C0);
}

QColor ColourSwatch::ToQColor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

int32_t ColourSwatch::FromQColor(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

void ColourSwatch::SetColour(int32_t colour)
{
    colour_ = colour;
    QPalette p = palette();
    // No colour (-1) shows the dialog's own grey.
    p.setColor(QPalette::Window, colour < 0 ? QColor(0xC0, 0xC0, 0xC0) : ToQColor(colour));
    setPalette(p);
}

void ColourSwatch::Pick()
{
    QColor chosen;
    // The dialog always opens on dark blue, whatever the swatch shows.
    if (!Dialogs().PickColour(QColor(0, 0, 0x80), &chosen, window()))
        return;
    SetColour(FromQColor(chosen));
    if (onChosen)
        onChosen(colour_);
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Pick();
}
