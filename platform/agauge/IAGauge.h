#pragma once
#include <QString>
#include "platform/agauge/AGaugeModel.h"

// A 2D gauge as the panel and the designers see it: the element model plus
// its place on the panel window. AGauge is the widget, FakeAGauge the
// display-free stand-in for tests. There are no 3D members here
// (ControlTop, ControlLeft, RenderWidth, RenderHeight): a saver that copies
// those skips 2D gauges.
class IAGauge : public AGaugeModel {
public:
    // Name is the instrument kind (every engine copy of one kind shares it),
    // Index the element of the kind's control array.
    virtual QString Name() const = 0;
    virtual int Index() const = 0;
    virtual QString Tag() const = 0;
    virtual void SetTag(const QString& tag) = 0;
    virtual QString ToolTipText() const = 0;
    virtual void SetToolTipText(const QString& text) = 0;
    // Panel pixels; fractions are rounded to the nearest pixel.
    virtual int Top() const = 0;
    virtual int Left() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetTop(double v) = 0;
    virtual void SetLeft(double v) = 0;
    virtual void SetWidth(double v) = 0;
    virtual void SetHeight(double v) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool on) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool on) = 0;
    // Brings the gauge in front of every other control of its window.
    virtual void ZOrder() = 0;
};
