#pragma once
#include "common/curves/INeedleCurve.h"
#include "common/curves/IStickCurve.h"

// A stick axis's curve as the set-up window holds it.
struct FakeStickCurve : IStickCurve {
    float Y1 = 0, X2 = 33, X3 = 66, M1 = 1, M2 = 1, M3 = 1;
    int writes = 0;
    float y1() const override { return Y1; }
    float x2() const override { return X2; }
    float x3() const override { return X3; }
    float m1() const override { return M1; }
    float m2() const override { return M2; }
    float m3() const override { return M3; }
    void Sety1(float v) override { Y1 = v, ++writes; }
    void Setx2(float v) override { X2 = v, ++writes; }
    void Setx3(float v) override { X3 = v, ++writes; }
    void Setm1(float v) override { M1 = v, ++writes; }
    void Setm2(float v) override { M2 = v, ++writes; }
    void Setm3(float v) override { M3 = v, ++writes; }
};

// A gauge needle's curve and scale.
struct FakeNeedle : INeedleCurve {
    NeedleCurveValues values;
    float min = 0, max = 300;
    bool hasSens = false;
    int writes = 0;
    NeedleCurveValues Read() override { return values; }
    void Write(const NeedleCurveValues& v) override { values = v, ++writes; }
    void SetHasSens() override { hasSens = true; }
    float ScaleMin() override { return min; }
    float ScaleMax() override { return max; }
};
