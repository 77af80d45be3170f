#pragma once
#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>
#include "platform/agauge/AGaugeModel.h"

class QPainter;

// Draws a gauge into a pixel rectangle under the coordinate rule of
// AGaugeModel.h. Plain class: tests draw into a QImage without a widget.
class AGaugePainter {
public:
    explicit AGaugePainter(const QRectF& pixels);

    double Unit() const { return unit_; }
    QPointF ToPixels(double x, double y) const;
    void Paint(QPainter& painter, const AGaugeModel& gauge) const;

    // Whether `now` shows as `drawn` was drawn: the same texts, colours,
    // fonts and frame, and every shape, text and hub within kUnseenMove
    // pixels of where it was drawn. What moves less than that shows no move,
    // whatever its value's last digits do.
    static constexpr double kUnseenMove = 1.0 / 8;
    bool ShowsAsDrawn(const AGaugeModel& drawn, const AGaugeModel& now) const;

    // Where each text that shows lands: the ink of every caption and digit
    // line that is drawn, in pixels of the gauge (a parked element, an empty
    // text, a text in the back colour and an unlit digit line show none).
    struct TextBox {
        QString text;
        QRectF ink;
        bool caption;  // else a digit line (needle)
        int id;
    };
    std::vector<TextBox> TextBoxes(const AGaugeModel& gauge) const;
    // The ink of one line of text in font fontId drawn centred on `at`, as
    // the texts above are drawn.
    QRectF InkOf(const AGaugeModel& gauge, int fontId, const QPointF& at, const QString& text) const;

    // Where each drawn mark lands: the bounds of every tic (bar, lamp, box)
    // and hub (knob, dot) that shows, in pixels of the gauge.
    struct MarkBox {
        QRectF box;
        bool frame;  // an outline only: what it holds shows inside it
        bool hub;
        int id;
    };
    std::vector<MarkBox> MarkBoxes(const AGaugeModel& gauge) const;

    static QColor ToQColor(OleColor colour);
    static OleColor FromQColor(const QColor& colour);

private:
    struct TicShape {
        QPolygonF outline;  // two points for a line
        bool line = false;
        bool frame = false;
    };
    std::optional<TicShape> ShapeOf(const AGaugeModel& g, const AGaugeTic& t) const;
    bool SameTics(const AGaugeModel& drawn, const AGaugeModel& now) const;
    bool SameTexts(const AGaugeModel& drawn, const AGaugeModel& now) const;
    bool SameHubs(const AGaugeModel& drawn, const AGaugeModel& now) const;
    void PaintFrame(QPainter& p, const AGaugeModel& g) const;
    void PaintTics(QPainter& p, const AGaugeModel& g) const;
    void PaintHubs(QPainter& p, const AGaugeModel& g) const;
    void PaintTexts(QPainter& p, const AGaugeModel& g) const;
    void PaintEdges(QPainter& p, const AGaugeModel& g) const;

    QRectF pixels_;
    double unit_;
};
