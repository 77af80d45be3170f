#include "client/designers/ColourSwatch.h"

#include <QMouseEvent>

ColourSwatch::ColourSwatch(QWidget* parent) : QLabel(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setToolTip(QStringLiteral("click to open palette"));
    setAutoFillBackground(true);
    SetColour(colour_);
}

QColor ColourSwatch::ToQColor(int32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int32_t ColourSwatch::FromQColor(const QColor& c)
{
    return static_cast<int32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

void ColourSwatch::SetColour(int32_t colour)
{
    colour_ = colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(colour));
    setPalette(p);
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()))
        emit Released(event->button());
}
