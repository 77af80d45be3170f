#pragma once
#include <QString>

// The ND's mode code and map scale as its display type and mode give them.
namespace NdModes {
// "1", "2", "3" for "EXP" with "APP", "VOR", "MAP"; "4", "5", "6" for "CENT"
// with the same; "7" for display type "1"; "" otherwise.
QString ModeCode(const QString& dispType, const QString& mode);
// Map scale factor: 2.745 in "PLAN", else 5.4545 for "EXP", else 2.3529, which
// put the selected range on the sample displays' roses.
float MapFactor(const QString& dispType, const QString& mode);
// Half-size of the map area in nautical miles.
float MapRadius(int range, float factor, const QString& dispType);
}  // namespace NdModes
