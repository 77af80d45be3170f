#pragma once
#include "platform/agauge/AGaugeModel.h"
#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

// Draws a gauge into a pixel rectangle under the coordinate rule of
// AGaugeModel.h. Plain class: tests draw into a QImage without a widget.
class AGaugePainter {
public:
    explicit AGaugePainter(const QRectF& pixels);

    double Unit() const { return unit_; }
    QPointF ToPixels(double x, double y) const;
    void Paint(QPainter& painter, const AGaugeModel& gauge) const;

    static QColor ToQColor(OleColor colour);
    static OleColor FromQColor(const QColor& colour);

private:
    void PaintFrame(QPainter& p, const AGaugeModel& g) const;
    void PaintTics(QPainter& p, const AGaugeModel& g) const;
    void PaintHubs(QPainter& p, const AGaugeModel& g) const;
    void PaintTexts(QPainter& p, const AGaugeModel& g) const;
    void PaintEdges(QPainter& p, const AGaugeModel& g) const;

    QRectF pixels_;
    double unit_;
};
