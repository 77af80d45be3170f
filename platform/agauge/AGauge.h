#pragma once
#include <QWidget>
#include "platform/agauge/IAGauge.h"

// The 2D gauge widget of the panel window. Every member write that shows
// repaints it; the caller never asks for a redraw. A write that shows no
// change (the same value again, a figure that moves less than a pixel
// shows, digits whose text stays) paints nothing: the gauge shows what it
// drew last. Mouse presses and double clicks go to
// the panel's mouse handling through the two signals.
class AGauge : public QWidget, public IAGauge {
    Q_OBJECT
public:
    // Kind and element as on the panel window; the designed layout of that
    // kind is applied (AGaugeDesign). A new gauge is hidden, as the window's
    // designed element 0 is.
    explicit AGauge(const QString& name, int index = 0, QWidget* parent = nullptr);

    QString Name() const override { return name_; }
    int Index() const override { return index_; }
    QString Tag() const override { return tag_; }
    void SetTag(const QString& tag) override { tag_ = tag; }
    QString ToolTipText() const override { return toolTip(); }
    void SetToolTipText(const QString& text) override { setToolTip(text); }
    int Top() const override { return y(); }
    int Left() const override { return x(); }
    int Width() const override { return width(); }
    int Height() const override { return height(); }
    void SetTop(double v) override;
    void SetLeft(double v) override;
    void SetWidth(double v) override;
    void SetHeight(double v) override;
    bool Visible() const override { return !isHidden(); }
    void SetVisible(bool on) override { setVisible(on); }
    bool Enabled() const override { return isEnabled(); }
    void SetEnabled(bool on) override { setEnabled(on); }
    void ZOrder() override { raise(); }

signals:
    void MouseDown(int button, int shift, double x, double y);
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ModelChanged();
    bool Settle();  // true: shown_ took a change that shows
    void Take();

    AGaugeModel shown_;      // the model as the widget paints it
    bool settling_ = false;  // written since shown_ was weighed against the model
    QString name_;
    int index_;
    QString tag_;
};
