#pragma once
#include <QString>
#include <cstdint>
#include "common/classic/Variant.h"

// Rounding and path helpers of the client's procedure module, shared by every
// program. SetComboSelection, the one member that touches a widget, is in
// modWidgetHelpers.h.
namespace modClient {

// All four round half away from zero on the magnitude, in single precision:
// 2.5 -> 3, 2.49 -> 2, -2.5 -> -3, -2.4 -> -2.
int16_t RoundToInteger(float value);  // out of the 16-bit range raises error 6, as the assignment did
Variant RoundHalfUp(float value);     // holds a single
float RoundTo2Decimals(float value);
float RoundToDecimals(float value, int16_t decimals);

// The text after the last "\"; empty when the path holds none.
QString FileNameOfPath(const QString& path);

}  // namespace modClient
