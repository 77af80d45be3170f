#pragma once
#include "client/display/INdMapControl.h"

class TridomoModel;

// The map members of a 3D gauge control. The control's failures reach the
// caller as RuntimeError.
class TridomoNdMap : public INdMapControl {
public:
    explicit TridomoNdMap(TridomoModel& nd) : nd_(nd) {}
    QString Mode() const override;
    QString DispType() const override;
    bool HasNavMap() const override;
    float MapSize() const override;
    float MapYOffset() const override;
    void SetMapTransformationXYR(float dX, float dY, float Crs) override;
    void SetSymbols_6(const NdMapArrays& a, float Crs) override;
    void SetMapLabels(const NdMapArrays& a, float Crs) override;
    void SetLines_6(const NdMapArrays& a) override;
    void ClearSymbols() override;
    void ClearMapLabels() override;
    void ClearLines() override;
    bool SetPlanIcon(float heading, float x, float y) override;

private:
    TridomoModel& nd_;
};
