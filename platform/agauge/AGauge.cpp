#include "platform/agauge/AGauge.h"
#include <QMouseEvent>
#include <QPainter>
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
    shown_ = *this;
    SetChangedHandler([this] { ModelChanged(); });
}

void AGauge::ModelChanged()
{
    if (AGaugePainter(QRectF(rect())).ShowsAsDrawn(shown_, *this))
        return;
    shown_ = *this;
    shown_.SetChangedHandler({});
    update();
}

void AGauge::SetTop(double v) { move(x(), AGaugeGeometry::Pixels(v)); }
void AGauge::SetLeft(double v) { move(AGaugeGeometry::Pixels(v), y()); }
void AGauge::SetWidth(double v) { resize(AGaugeGeometry::Size(v), height()); }
void AGauge::SetHeight(double v) { resize(width(), AGaugeGeometry::Size(v)); }

void AGauge::resizeEvent(QResizeEvent* event)
{
    // Painted anew at the new size, with what the model holds now.
    shown_ = *this;
    shown_.SetChangedHandler({});
    QWidget::resizeEvent(event);
}

void AGauge::paintEvent(QPaintEvent*)
{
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
