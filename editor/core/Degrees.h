#pragma once

// The editor's pages show angles in degrees and the gauge keeps radians.
// The factors are 180 / pi and pi / 180 with pi taken in single precision,
// never 180 / pi itself: the shown digits depend on them, and the two are
// not exact inverses, so a shown value can come back changed in its last
// digits.
namespace Degrees {

constexpr double kPerRadian = 57.295777918682;
constexpr double kRadiansPer = 0.0174532930056254;

}  // namespace Degrees
