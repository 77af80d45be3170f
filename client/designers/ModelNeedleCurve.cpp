#include "client/designers/ModelNeedleCurve.h"

#include "tridomo/model/TridomoModel.h"

NeedleCurveValues ModelNeedleCurve::Read()
{
    gauge_.SetNeedleID(static_cast<int16_t>(needle_));
    NeedleCurveValues v;
    v.M1 = gauge_.NeedleM1();
    v.M2 = gauge_.NeedleM2();
    v.M3 = gauge_.NeedleM3();
    v.M4 = gauge_.NeedleM4();
    v.X2 = gauge_.NeedleX2();
    v.X3 = gauge_.NeedleX3();
    v.X4 = gauge_.NeedleX4();
    return v;
}

void ModelNeedleCurve::Write(const NeedleCurveValues& v)
{
    gauge_.SetNeedleID(static_cast<int16_t>(needle_));
    gauge_.SetNeedleM1(v.M1);
    gauge_.SetNeedleM2(v.M2);
    gauge_.SetNeedleM3(v.M3);
    gauge_.SetNeedleM4(v.M4);
    gauge_.SetNeedleX2(v.X2);
    gauge_.SetNeedleX3(v.X3);
    gauge_.SetNeedleX4(v.X4);
}

void ModelNeedleCurve::SetHasSens()
{
    gauge_.SetNeedleID(static_cast<int16_t>(needle_));
    gauge_.SetNeedleHasSens(true);
}

bool ModelNeedleCurve::SelectScale()
{
    gauge_.SetNeedleID(static_cast<int16_t>(needle_));
    const int16_t scale = gauge_.NeedleScaleID();
    if (scale < 0 || scale >= gauge_.Scales() || scale >= static_cast<int>(gauge_.ScaleEntries().size()))
        return false;
    gauge_.SetScaleID(scale);
    return true;
}

// A needle linked to a scale the gauge lacks gives the unit range, so the
// editor still opens.
float ModelNeedleCurve::ScaleMin()
{
    if (!SelectScale())
        return 0;
    return static_cast<float>(gauge_.ScaleMinValue());
}

float ModelNeedleCurve::ScaleMax()
{
    if (!SelectScale())
        return 1;
    return static_cast<float>(gauge_.ScaleMaxValue());
}
