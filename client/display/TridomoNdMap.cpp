#include "client/display/TridomoNdMap.h"
#include <span>
#include "tridomo/model/TridomoModel.h"

namespace {
template <typename T>
std::span<const T> Span(const QVector<T>& v)
{
    return std::span<const T>(v.constData(), static_cast<size_t>(v.size()));
}
}  // namespace

QString TridomoNdMap::Mode() const { return nd_.Mode(); }
QString TridomoNdMap::DispType() const { return nd_.DispType(); }
bool TridomoNdMap::HasNavMap() const { return nd_.HasNavMap(); }
float TridomoNdMap::MapSize() const { return nd_.MapSize(); }
float TridomoNdMap::MapYOffset() const { return nd_.MapYOffset(); }

void TridomoNdMap::SetMapTransformationXYR(float dX, float dY, float Crs) { nd_.SetMapTransformationXYR(dX, dY, Crs); }

void TridomoNdMap::SetSymbols_6(const NdMapArrays& a, float Crs)
{
    nd_.SetSymbols_6(Span(a.SymOpa), Span(a.SymClr), Span(a.SymX), Span(a.SymY), Span(a.SymType), Span(a.SymRot), Crs,
                     Span(a.SymLgt), Span(a.SymValid));
}

void TridomoNdMap::SetMapLabels(const NdMapArrays& a, float Crs)
{
    nd_.SetMapLabels(Span(a.SymClr), Span(a.SymBClr), Span(a.SymX), Span(a.SymY), Span(a.SymId), Span(a.SymType), Crs,
                     Span(a.SymValid));
}

void TridomoNdMap::SetLines_6(const NdMapArrays& a)
{
    nd_.SetLines_6(Span(a.LineX1), Span(a.LineY1), Span(a.LineX2), Span(a.LineY2), Span(a.LineCrs), Span(a.LineOpa),
                   Span(a.LineClr), Span(a.LineId), Span(a.LineMulti), Span(a.LineValid));
}

void TridomoNdMap::ClearSymbols() { nd_.ClearSymbols(); }
void TridomoNdMap::ClearMapLabels() { nd_.ClearMapLabels(); }
void TridomoNdMap::ClearLines() { nd_.ClearLines(); }

bool TridomoNdMap::SetPlanIcon(float heading, float x, float y)
{
    if (nd_.Icons() <= 2)
        return false;
    nd_.SetIconID(2);
    nd_.SetIconValue(heading);
    nd_.SetIconX(x);
    nd_.SetIconY(y);
    return true;
}
