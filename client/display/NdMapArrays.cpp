#include "client/display/NdMapArrays.h"

namespace {
template <typename T>
void Fresh(QVector<T>& v, int n, const T& value = T())
{
    v.clear();
    v.resize(n, value);
}
}  // namespace

void NdMapArrays::ResetSymbols(int n)
{
    Fresh(SymX, n);
    Fresh(SymY, n);
    Fresh(SymType, n);
    Fresh(SymId, n);
    Fresh(SymRot, n);
    Fresh(SymLgt, n);
    Fresh(SymOpa, n);
    Fresh(SymClr, n);
    Fresh(SymBClr, n);
    Fresh(SymValid, n, false);
}

void NdMapArrays::CutSymbols(int n)
{
    SymX.resize(n);
    SymY.resize(n);
    SymType.resize(n);
    SymId.resize(n);
    SymOpa.resize(n);
    SymClr.resize(n);
    SymBClr.resize(n);
    SymValid.resize(n);
}

void NdMapArrays::ResetLines(int n)
{
    Fresh(LineX1, n);
    Fresh(LineY1, n);
    Fresh(LineX2, n);
    Fresh(LineY2, n);
    Fresh(LineCrs, n);
    Fresh(LineOpa, n);
    Fresh(LineClr, n);
    Fresh(LineId, n);
    Fresh(LineMulti, n);
    Fresh(LineValid, n, false);
}

int NdMapArrays::AppendLine()
{
    const int n = LineSlots();
    LineX1.resize(n + 1);
    LineY1.resize(n + 1);
    LineX2.resize(n + 1);
    LineY2.resize(n + 1);
    LineCrs.resize(n + 1);
    LineOpa.resize(n + 1);
    LineClr.resize(n + 1);
    LineId.resize(n + 1);
    LineMulti.resize(n + 1);
    LineValid.resize(n + 1);
    return n;
}
