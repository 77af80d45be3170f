#pragma once
#include "common/curves/INeedleCurve.h"

class TridomoModel;

// The response curve of one needle of a live 3D gauge, for the curve editor.
// The panel's live update moves the gauge's selectors between the editor's
// calls, so every access selects the needle (and its scale) again.
class ModelNeedleCurve : public INeedleCurve {
public:
    ModelNeedleCurve(TridomoModel& gauge, int needle) : gauge_(gauge), needle_(needle) {}

    NeedleCurveValues Read() override;
    void Write(const NeedleCurveValues& values) override;
    void SetHasSens() override;
    float ScaleMin() override;
    float ScaleMax() override;

private:
    bool SelectScale();
    TridomoModel& gauge_;
    int needle_;
};
