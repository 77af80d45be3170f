#pragma once
#include "common/flaps/FlapTable.h"
#include <QString>

// The flap indicator's gauge definition file, FlapInd.ini: the scale, the
// labels of the detents and a white ring segment per detent. The keys are set
// on the document in memory and the file is replaced once, so a program
// ended during the update leaves the old file or the new one, never a mix.
// Keys it does not set keep their values.
namespace FlapIndicatorFile {
// False when the file may not be replaced or a value cannot be stored.
bool Write(const FlapDetentArray& table, int maxFlapAngle, const QString& file);
}  // namespace FlapIndicatorFile
