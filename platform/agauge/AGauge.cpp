#include "platform/agauge/AGauge.h"
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <vector>
#include "platform/agauge/AGaugeDesign.h"
#include "platform/agauge/AGaugeGeometry.h"
#include "platform/agauge/AGaugePainter.h"

AGauge::AGauge(const QString& name, int index, QWidget* parent) : QWidget(parent), name_(name), index_(index)
{
    setObjectName(name);
    const AGaugeDesign::Row& row = AGaugeDesign::Find(name, index);
    AGaugeDesign::Apply(row, index, *this);
    tag_ = QString::fromUtf8(row.tag);
    resize(row.width, row.height);
    hide();
    Take();
    SetChangedHandler([this] { ModelChanged(); });
}

namespace {
// The gauges written since the window thread last let go, in the order
// they were first written, and whether their weighing is asked for.
struct Unsettled {
    std::vector<QPointer<AGauge>> gauges;
    bool asked = false;
};
Unsettled& Written()
{
    static Unsettled written;
    return written;
}
}  // namespace

void AGauge::ModelChanged()
{
    // A display pass writes a gauge's members one by one: what they show
    // is weighed once, when the pass has let go of the window thread. The
    // pass's gauges are weighed together, in one call: a message per gauge
    // would be a wake-up call of the window thread's loop for each.
    if (settling_)
        return;
    settling_ = true;
    Unsettled& written = Written();
    written.gauges.emplace_back(this);
    if (written.asked)
        return;
    written.asked = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            Unsettled& due = Written();
            const std::vector<QPointer<AGauge>> gauges = std::move(due.gauges);
            due.gauges.clear();
            due.asked = false;
            for (const QPointer<AGauge>& g : gauges)
                if (g && g->Settle())
                    g->update();
        },
        Qt::QueuedConnection);
}

bool AGauge::Settle()
{
    if (!settling_)
        return false;
    settling_ = false;
    if (AGaugePainter(QRectF(rect())).ShowsAsDrawn(shown_, *this))
        return false;
    Take();
    return true;
}

void AGauge::Take()
{
    shown_ = *this;
    shown_.SetChangedHandler({});
}

void AGauge::SetTop(double v) { move(x(), AGaugeGeometry::Pixels(v)); }
void AGauge::SetLeft(double v) { move(AGaugeGeometry::Pixels(v), y()); }
void AGauge::SetWidth(double v) { resize(AGaugeGeometry::Size(v), height()); }
void AGauge::SetHeight(double v) { resize(width(), AGaugeGeometry::Size(v)); }

void AGauge::resizeEvent(QResizeEvent* event)
{
    // Painted anew at the new size, with what the model holds now.
    settling_ = false;
    Take();
    QWidget::resizeEvent(event);
}

void AGauge::paintEvent(QPaintEvent* event)
{
    // Painted before the writes were weighed (a grab, an exposed window):
    // what they show is painted, here and where this painting does not reach.
    if (Settle() && event->rect() != rect())
        update();
    QPainter painter(this);
    AGaugePainter(QRectF(rect())).Paint(painter, shown_);
}

namespace {
int ClassicButton(Qt::MouseButton b)
{
    switch (b) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}
int ClassicShift(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
}  // namespace

void AGauge::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown(ClassicButton(event->button()), ClassicShift(event->modifiers()), event->position().x(),
                   event->position().y());
}

void AGauge::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }
