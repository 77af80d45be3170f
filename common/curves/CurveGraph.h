#pragma once
#include <QWidget>
#include <functional>

class CurveEditorModel;

// The editor's picture: draws the model in its 4400 x 4400 drawing units
// scaled to the widget, and hands left-button drags without Shift, Ctrl or
// Alt to the model in those units.
class CurveGraph : public QWidget {
    Q_OBJECT
public:
    CurveGraph(CurveEditorModel& model, QWidget* parent);

    // Runs after every drag step that changed what the boxes show.
    std::function<void()> dragged;

    // Widget pixels to drawing units and back.
    QPointF ToUnits(QPointF pixel) const;
    QPointF ToPixels(QPointF units) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CurveEditorModel& model_;
};
