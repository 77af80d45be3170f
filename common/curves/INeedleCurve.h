#pragma once

// The curve of one needle of a 3D gauge: slopes M1..M4 between the break
// points 0, X2, X3, X4 and the scale maximum; X3 = 0 marks the parabola
// M1 v^2 + M2 v + M3. The needle and its scale are the ones that were
// current when the editor loaded; an implementation selects them again
// before every access, since the live update moves the gauge's selectors.
struct NeedleCurveValues {
    float M1 = 1, M2 = 1, M3 = 1, M4 = 1;
    float X2 = 0, X3 = 0, X4 = 0;
};

class INeedleCurve {
public:
    virtual ~INeedleCurve() = default;
    virtual NeedleCurveValues Read() = 0;
    virtual void Write(const NeedleCurveValues& values) = 0;
    // Marks the needle as one whose input goes through its curve.
    virtual void SetHasSens() = 0;
    virtual float ScaleMin() = 0;
    virtual float ScaleMax() = 0;
};
