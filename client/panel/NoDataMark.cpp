#include "client/panel/NoDataMark.h"
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

NoDataMark::NoDataMark(QWidget* panel) : QWidget(panel)
{
    setObjectName(QStringLiteral("NoDataMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(panel->rect());
    panel->installEventFilter(this);
}

bool NoDataMark::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // Gauges made or raised after the mark would stand above it.
    if (watched == parentWidget() && event->type() == QEvent::ChildAdded && isVisible())
        raise();
    return QWidget::eventFilter(watched, event);
}

void NoDataMark::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, kDimAlpha));
    // One line across the middle, as wide as a third of the panel allows,
    // on a black band so it reads over any instrument.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    const QString legend = QString::fromLatin1(kLegend);
    int size = std::max(10, height() / 12);
    font.setPixelSize(size);
    while (size > 10 && QFontMetrics(font).horizontalAdvance(legend) > width() * 9 / 10) {
        size -= 2;
        font.setPixelSize(size);
    }
    const QFontMetrics metrics(font);
    const int bandHeight = metrics.height() * 3 / 2;
    const QRect band(0, (height() - bandHeight) / 2, width(), bandHeight);
    p.fillRect(band, Qt::black);
    p.setFont(font);
    p.setPen(LegendColour());
    p.drawText(band, Qt::AlignCenter, legend);
}
