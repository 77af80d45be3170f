#pragma once
#include "platform/agauge/IAGauge.h"

// The gauge without a display: same element model and designed layout as the
// widget; keeps its place as plain numbers and counts ZOrder calls.
class FakeAGauge : public IAGauge {
public:
    // Kind and element as on the panel window; the designed layout of that
    // kind is applied (AGaugeDesign).
    explicit FakeAGauge(const QString& name = QString(), int index = 0);

    QString Name() const override { return name_; }
    int Index() const override { return index_; }
    QString Tag() const override { return tag_; }
    void SetTag(const QString& tag) override { tag_ = tag; }
    QString ToolTipText() const override { return toolTip_; }
    void SetToolTipText(const QString& text) override { toolTip_ = text; }
    int Top() const override { return top_; }
    int Left() const override { return left_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetTop(double v) override;
    void SetLeft(double v) override;
    void SetWidth(double v) override;
    void SetHeight(double v) override;
    bool Visible() const override { return visible_; }
    void SetVisible(bool on) override { visible_ = on; }
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool on) override { enabled_ = on; }
    void ZOrder() override { ++zOrderCalls_; }
    int ZOrderCalls() const { return zOrderCalls_; }

private:
    QString name_;
    int index_;
    QString tag_, toolTip_;
    int top_ = 0, left_ = 0, width_ = 0, height_ = 0;
    bool visible_ = false, enabled_ = true;
    int zOrderCalls_ = 0;
};
