#include "platform/agauge/FakeAGauge.h"
#include "platform/agauge/AGaugeDesign.h"
#include "platform/agauge/AGaugeGeometry.h"

FakeAGauge::FakeAGauge(const QString& name, int index) : name_(name), index_(index)
{
    const AGaugeDesign::Row& row = AGaugeDesign::Find(name, index);
    AGaugeDesign::Apply(row, index, *this);
    tag_ = QString::fromUtf8(row.tag);
    width_ = row.width;
    height_ = row.height;
}

void FakeAGauge::SetTop(double v) { top_ = AGaugeGeometry::Pixels(v); }
void FakeAGauge::SetLeft(double v) { left_ = AGaugeGeometry::Pixels(v); }
void FakeAGauge::SetWidth(double v) { width_ = AGaugeGeometry::Size(v); }
void FakeAGauge::SetHeight(double v) { height_ = AGaugeGeometry::Size(v); }
