#include "common/joysticks/windows/StickIndicator.h"

#include <QLabel>
#include <QVariant>

QLabel* MakeStickIndicator(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFixedSize(14, 14);
    PaintStickIndicator(l, false);
    return l;
}

void PaintStickIndicator(QLabel* indicator, bool red)
{
    // Polls come five times a second; a style sheet is costly to set again.
    const QVariant was = indicator->property("red");
    if (was.isValid() && was.toBool() == red)
        return;
    indicator->setProperty("red", red);
    indicator->setStyleSheet(red ? QStringLiteral("background: red; border: 1px solid black;")
                                 : QStringLiteral("background: white; border: 1px solid black;"));
}
