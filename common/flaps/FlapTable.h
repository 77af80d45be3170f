#pragma once
#include <QString>
#include <array>
#include <cstdint>

// The flap lever's detents. Element 0 is the header (its angle holds the
// detent count n); elements 1..n are the detents, element 1 flaps up.
struct FlapDetent {
    int16_t SwitchPoint = 0;    // lever value halfway between the previous detent and this one
    int16_t FlapAngle = 0;      // degrees
    int16_t LeverPosition = 0;  // upper end of the detent's band, 0..16383
};

inline constexpr int kMaxFlapDetents = 16;
using FlapDetentArray = std::array<FlapDetent, kMaxFlapDetents + 1>;

namespace Flaps {

// Detents from the simulator's flap increment (lever units of 16384 for the
// whole travel): n = 16384 / step + 1, spread over 0..16383. Raises error 9
// when that gives more detents than the table holds, leaving it unchanged.
void FromStep(FlapDetentArray& table, int flapStep, int* maxFlapAngle);
// The lever positions and switch points of n detents spread over 0..16383;
// the angles stay. Raises error 9 for fewer than 2 or more than 16 detents.
void SpreadDetents(FlapDetentArray& table, int n);
// Detents from the first line of Flaps.cfg: the angles after flaps up, comma
// separated. Raises error 13 for an item that is not a whole number ("2.5"
// included) and error 9 for more than 15 angles, leaving the table unchanged.
void FromAngles(FlapDetentArray& table, const QString& line, int* maxFlapAngle);
// Writes the flap indicator's keys into its gauge definition file, in one
// write; false when the file could not be read or written.
bool WriteFlapIndicator(const FlapDetentArray& table, int maxFlapAngle, const QString& file);

// Flaps.cfg: the flap positions are its first line (the only one read back);
// the text replaces that line and any further lines stay. False when the file
// cannot be written; a read-only file, a symbolic link or anything but a
// regular file is left as it is (and told in the log). The reason of a
// failure, the refusal or the system's ("No space left on device"), in `why`.
bool WriteFlapLine(const QString& file, const QString& line, QString* why = nullptr);

}  // namespace Flaps
