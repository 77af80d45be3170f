#include "tridomo/model/clsShapes3D.h"

#include <cmath>

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "tridomo/model/modPublic.h"

using modPublic::kDegreeFactor;

namespace {

// Opacities are 32-bit properties but the colour helper takes a 16-bit alpha.
int16_t OpacityAlpha(int32_t opacity) { return CInt(static_cast<double>(opacity)); }

size_t LabelIndex(const Variant& index, size_t size)
{
    const int32_t i = CLng(index.ToDouble());
    if (i < 0 || static_cast<size_t>(i) >= size)
        throw RuntimeError(ErrSubscript);
    return static_cast<size_t>(i);
}

}  // namespace

void clsShapes3D::SetAnnularColor(int32_t colour)
{
    const bool changed = colour != annularColour_.Colour();
    annularColour_ = GaugeColour(colour, 255);
    if (changed)
        AnnularFlag = true;
}

void clsShapes3D::SetAnnularStopValue(double value)
{
    if (value == annularStopValue_)
        return;
    annularStopValue_ = value;
    AnnularFlag = true;
}

void clsShapes3D::SetAnnularValue(double degrees) { annularValue_ = degrees * kDegreeFactor; }

void clsShapes3D::SetAnnularOrthoValue(double degrees) { annularOrthoValue_ = degrees * kDegreeFactor; }

void clsShapes3D::SetCaption(const QString& text)
{
    if (text == caption_)
        return;
    caption_ = text;
    if (text.size() > 32767)
        throw RuntimeError(ErrOverflow);
    CaptionLength = static_cast<int16_t>(text.size());
    CaptionFlag = true;
}

void clsShapes3D::SetCaptionColor(int32_t colour) { captionColour_ = GaugeColour(colour, 255); }

void clsShapes3D::SetCaptionBackColor(int32_t colour) { captionBackColour_ = GaugeColour(colour, 255); }

void clsShapes3D::SetHubColor(int32_t colour) { hubColour_ = GaugeColour(colour, 255); }

void clsShapes3D::SetIconColor(int32_t colour)
{
    iconColour_ = GaugeColour(colour, OpacityAlpha(IconOpacity));
    IconFlag = true;
}

void clsShapes3D::SetIconX(double x)
{
    iconX_ = x;
    IconFlag = true;
}

void clsShapes3D::SetIconY(double y)
{
    iconY_ = y;
    IconFlag = true;
}

void clsShapes3D::SetIconValue(double degrees) { iconValue_ = CSng(degrees * kDegreeFactor); }

void clsShapes3D::SetLineColor(int32_t colour) { lineColour_ = GaugeColour(colour, OpacityAlpha(LineOpacity)); }

void clsShapes3D::SetLineValue(double degrees) { lineValue_ = CSng(degrees * kDegreeFactor); }

void clsShapes3D::SetLineX(double v)
{
    lineX_ = v;
    LineFlag = true;
}

void clsShapes3D::SetLineY(double v)
{
    lineY_ = v;
    LineFlag = true;
}

void clsShapes3D::SetLineX1(double v)
{
    lineX1_ = v;
    LineFlag = true;
}

void clsShapes3D::SetLineX2(double v)
{
    lineX2_ = v;
    LineFlag = true;
}

void clsShapes3D::SetLineY1(double v)
{
    lineY1_ = v;
    LineFlag = true;
}

void clsShapes3D::SetLineY2(double v)
{
    lineY2_ = v;
    LineFlag = true;
}

void clsShapes3D::SetLineCourse(double degrees)
{
    lineCourse_ = degrees * kDegreeFactor;
    LineFlag = true;
}

void clsShapes3D::SetMapLabel(const QString& text)
{
    mapLabel_ = text;
    MapLabelFlag = true;
}

void clsShapes3D::SetMapLabelColor(int32_t colour) { mapLabelColour_ = GaugeColour(colour, 255); }

void clsShapes3D::SetMapLabelBackColor(int32_t colour) { mapLabelBackColour_ = GaugeColour(colour, 255); }

void clsShapes3D::SetMapLabelValue(double degrees) { mapLabelValue_ = CSng(degrees * kDegreeFactor); }

void clsShapes3D::SetNeedleColor(int32_t colour) { needleColour_ = GaugeColour(colour, 255); }

void clsShapes3D::SetNeedleDigitalColor(int32_t colour) { needleDigitalColour_ = GaugeColour(colour, 255); }

void clsShapes3D::SetNeedleDigitalBackColor(int32_t colour) { needleDigitalBackColour_ = GaugeColour(colour, 255); }

void clsShapes3D::SetNeedleValue(double degrees) { needleValue_ = degrees * kDegreeFactor; }

void clsShapes3D::SetNeedleOrthoValue(double degrees) { needleOrthoValue_ = degrees * kDegreeFactor; }

double clsShapes3D::NeedleVar() const
{
    return MyScaleDirection == 0 ? MyScaleStart + needleValue_ : MyScaleStop - needleValue_;
}

void clsShapes3D::SetBugColor(int32_t colour) { bugColour_ = GaugeColour(colour, 255); }

double clsShapes3D::BugValue() const { return bugValue_ / kDegreeFactor; }

void clsShapes3D::SetBugValue(double degrees) { bugValue_ = degrees * kDegreeFactor; }

void clsShapes3D::SetBugOrthoValue(double degrees) { bugOrthoValue_ = degrees * kDegreeFactor; }

double clsShapes3D::BugVar() const
{
    return MyScaleDirection == 0 ? MyScaleStart + bugValue_ : MyScaleStop - bugValue_;
}

void clsShapes3D::SetSymbolColor(int32_t colour) { symbolColour_ = GaugeColour(colour, OpacityAlpha(SymbolOpacity)); }

void clsShapes3D::SetSymbolValue(double degrees)
{
    symbolValue_ = CSng(degrees * kDegreeFactor + static_cast<double>(symbolVar_));
}

void clsShapes3D::SetSymbolVar(double radians) { symbolVar_ = CSng(radians); }

void clsShapes3D::SetTicColor(int32_t colour) { ticColour_ = GaugeColour(colour, TicOpacity); }

void clsShapes3D::SetTicStartValue(double degrees) { ticStartValue_ = degrees * kDegreeFactor; }

void clsShapes3D::SetTicStopValue(double degrees) { ticStopValue_ = degrees * kDegreeFactor; }

double clsShapes3D::TicValue() const { return ticValue_ / kDegreeFactor; }

void clsShapes3D::SetTicValue(double degrees) { ticValue_ = degrees * kDegreeFactor; }

void clsShapes3D::SetTicOrthoValue(double degrees) { ticOrthoValue_ = degrees * kDegreeFactor; }

void clsShapes3D::SetTicNormal(int16_t mode)
{
    ticNormal_ = mode;
    if (mode > 0)
        TicLabelRotated = true;
}

void clsShapes3D::SetTicLabelColor(int32_t colour) { ticLabelColour_ = GaugeColour(colour, 255); }

void clsShapes3D::SetTicLabelBackColor(int32_t colour) { ticLabelBackColour_ = GaugeColour(colour, 255); }

void clsShapes3D::SetTicLabels(int16_t count)
{
    if (count <= 0)
        return;
    const int product = count * TicLabelRepeat;
    // The table's last index must be a 16-bit number, as the product itself.
    if (product > 32767 || product < -32767)
        throw RuntimeError(ErrOverflow);
    // A ring whose multiplier was never set (0) gets empty tables.
    const size_t size = product > 0 ? static_cast<size_t>(product) : 0;
    labelValues_.assign(size, QString());
    labelIDs_.assign(size, 0);
}

QString clsShapes3D::LabelValue(const Variant& index) const
{
    return labelValues_[LabelIndex(index, labelValues_.size())];
}

void clsShapes3D::SetLabelValue(const Variant& index, const QString& text)
{
    labelValues_[LabelIndex(index, labelValues_.size())] = text;
}

int16_t clsShapes3D::LabelID(const Variant& index) const { return labelIDs_[LabelIndex(index, labelIDs_.size())]; }

void clsShapes3D::SetLabelID(const Variant& index, int16_t id) { labelIDs_[LabelIndex(index, labelIDs_.size())] = id; }

float clsShapes3D::NonLinValue(float v) const
{
    // The second-degree curve holds at 0 too, so the scale does not jump there.
    if (TicX3 == 0)
        return TicM1 * v * v + TicM2 * v + TicM3;
    const float u = std::fabs(v);
    float result;
    if (u < TicX2) {
        result = TicM1 * u;
    } else {
        const float atX2 = TicM1 * TicX2;
        if (u < TicX3) {
            result = atX2 + (u - TicX2) * TicM2;
        } else {
            const float atX3 = atX2 + (TicX3 - TicX2) * TicM2;
            if (u < TicX4)
                result = atX3 + (u - TicX3) * TicM3;
            else
                result = atX3 + (TicX4 - TicX3) * TicM3 + (u - TicX4) * TicM4;
        }
    }
    return v < 0 ? -result : result;
}

void clsShapes3D::SetVertices(int32_t count)
{
    vertexCount_ = count;
    vertices_.assign(count > 0 ? static_cast<size_t>(count) : 0, GaugeVertex{});
}

void clsShapes3D::SetTextFields(int32_t count) { textFields_ = count; }

void clsShapes3D::DefineVertex(int32_t i, float x, float y, float z, uint32_t diffuse, uint32_t specular, float tu,
                               float tv)
{
    if (i < 0 || static_cast<size_t>(i) >= vertices_.size())
        throw RuntimeError(ErrSubscript);
    vertices_[static_cast<size_t>(i)] = GaugeVertex{x, y, z, diffuse, specular, tu, tv};
}
