#pragma once
#include <QChar>
#include <QString>
#include <cstdint>

// Value helpers shared by the element record, the gauge files and the renderer.
namespace modPublic {

// The control keeps angles in radians. Hosts and gauge files speak degrees and
// convert with these two literals; they are not exact inverses, and files and
// hosts depend on the exact digits, so never replace them by a computed pi/180.
inline constexpr double kDegreeFactor = 0.0174532930056254;
inline constexpr double kRadianFactor = 57.295777918682;

// Direct3D ARGB form of a stored colour (0x00BBGGRR, red in the low byte) with
// the given alpha in the top byte. -1 ("no colour") gives transparent white
// 0x00FFFFFF, any other negative value (system colours) transparent black 0;
// bits 24 to 31 of a positive colour play no part. Only the low 8 bits of the
// alpha are used.
int32_t ColorToARGB(int32_t colour, int16_t alpha);

// Every `find` in the text replaced by `replacement`.
QString CommaToPoint(const QString& text, QChar find, QChar replacement);

// The value rounded to `decimals` places, halves away from zero on both sides
// of zero (2.45 -> 2.5, -2.45 -> -2.5 at one place). Raises overflow (6) when
// the scaling leaves the number range.
float RoundDecimals(float value, int16_t decimals);

}  // namespace modPublic
