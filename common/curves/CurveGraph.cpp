#include "common/curves/CurveGraph.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/curves/CurveEditorModel.h"

namespace {

bool PlainLeft(const QMouseEvent* e)
{
    return (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
}

}  // namespace

CurveGraph::CurveGraph(CurveEditorModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

QPointF CurveGraph::ToUnits(QPointF pixel) const
{
    return {pixel.x() * CurveEditorModel::kSize / std::max(1, width()),
            pixel.y() * CurveEditorModel::kSize / std::max(1, height())};
}

QPointF CurveGraph::ToPixels(QPointF units) const
{
    return {units.x() * width() / CurveEditorModel::kSize, units.y() * height() / CurveEditorModel::kSize};
}

void CurveGraph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.scale(width() / CurveEditorModel::kSize, height() / CurveEditorModel::kSize);
    const CurveEditorModel::Scales& s = model_.Graph();
    const QColor fore = palette().color(QPalette::Text);
    QFont font = p.font();
    font.setPixelSize(150);
    p.setFont(font);

    // Axes, ticks and their labels.
    p.setPen(QPen(fore, 0));
    const float a = static_cast<float>(s.axisRow);
    p.drawLine(QPointF(350, a - 10), QPointF(s.right, a - 10));
    for (const CurveEditorModel::Tick& t : s.xTicks) {
        p.drawLine(QPointF(t.at, a), QPointF(t.at, a - 60));
        p.drawText(QPointF(t.at - 200, a + 250), t.label);
    }
    p.drawLine(QPointF(350, a), QPointF(350, 350));
    for (const CurveEditorModel::Tick& t : s.yTicks) {
        p.drawLine(QPointF(350, t.at), QPointF(410, t.at));
        p.drawText(QPointF(0, t.at - 50), t.label);
    }

    const int n = model_.N();
    const int selected = model_.Selected();
    auto square = [&](int i, const QColor& c) {
        p.setPen(QPen(c, 0));
        const QPointF at = model_.Position(i);
        p.drawRect(QRectF(at.x() - 40, at.y() - 40, 80, 80));
    };
    if (model_.CurrentMode() == CurveEditorModel::Mode::Linear) {
        for (int i = 1; i < n; ++i) {
            const QColor c =
                selected != 0 && (i == selected || i + 1 == selected) ? QColor(Qt::red) : QColor(Qt::black);
            p.setPen(QPen(c, 0));
            p.drawLine(model_.Position(i), model_.Position(i + 1));
        }
        for (int i = 1; i <= n; ++i)
            square(i, i == selected ? QColor(Qt::red) : QColor(Qt::black));
    } else {
        const QColor c = selected != 0 ? QColor(Qt::red) : QColor(Qt::black);
        p.setPen(QPen(fore, 0));
        for (const QPointF& dot : model_.ParabolaDots())
            p.drawPoint(dot);
        for (int i = 1; i <= n; ++i)
            square(i, c);
    }
    if (model_.CurrentTarget() == CurveEditorModel::Target::Stick) {
        p.setPen(QPen(Qt::black, 0));
        const float col = model_.Column(model_.PointerPercent());
        const QPointF apex(col, a - 10), left(col - 80, a + 100), right(col + 80, a + 100);
        p.drawLine(apex, left);
        p.drawLine(apex, right);
        p.drawLine(left, right);
    }
}

void CurveGraph::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && PlainLeft(event) && model_.Press(ToUnits(event->position())))
        update();
}

void CurveGraph::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && PlainLeft(event) && model_.Move(ToUnits(event->position()))) {
        update();
        if (dragged)
            dragged();
    }
}

void CurveGraph::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && model_.Release(ToUnits(event->position())))
        update();
}
