#pragma once
#include <QByteArray>
#include <cstdint>
#include <span>

#include "server/state/KeptTables.h"

// The decode rules of the data cycles, one function per simulator value.
// Raw inputs are the unsigned bytes and words the simulator delivers (U16 and
// U32 as numbers, never negative) unless the name says signed. Conversions to
// 16- and 32-bit integers round halves to the even neighbour and raise
// RuntimeError 6 out of range, which the cycle's error policy turns into "keep
// the previous value".
namespace CycleDecode {

// ---- Flight state ---------------------------------------------------------
float GmtTime(uint8_t hour, uint8_t minute);
// 0..360 degrees on 16 bits, folded to -180..180.
float MagVariation(double u16);
// Metres per second x 65536 to knots.
int16_t GroundSpeed(double u32);
// Metres per second x 256 (low word) to feet per minute; the fold of the
// simulator's signed word subtracts 65535.
float VerticalSpeed(double u16);
// The turn coordinator ball byte: 1 gives -1, 128 gives 127, 255 gives 0.
float Ball(uint8_t b);
float TurnRate(double u16);
// The whole-number part of the simulator's 64-bit latitude, signed.
float Latitude(int32_t whole);
float Longitude(double u32);
// Feet from the whole metres and the fraction. An FS98 whole part is 16 bits
// and folds at 32767 with 65536; the 32-bit one folds with 2^32.
double Altitude(double whole, double fraction, bool fs98);
float Pitch(double u32);
// A 32-bit fraction of a full circle in degrees, 0..360.
float Angle32(double u32);
// A 16-bit fraction of a full circle in degrees, 0..360.
float Angle16(double u16);
// Magnetic from true heading: into 0..360, where exactly 360 stays 360.
float MagneticHeading(float trueHeading, float magVariation);
// A two-digit BCD byte.
int16_t Bcd(uint8_t b);
// The second ADF: three main digits in BCD, thousands and tenths as plain
// numbers; the thousands part is a 16-bit product (above 32 it overflows).
float Adf2Frequency(uint8_t mainLow, uint8_t mainHigh, uint8_t tenths, uint8_t thousands);
// A station ident: bytes up to a zero byte, blanks dropped.
QByteArray Ident(std::span<const uint8_t> bytes);

// ---- Simulator autopilot ----------------------------------------------------
int16_t Switch16(double u16);
// The heading word divided by the heading factor (a factor of 0 fails).
float ApHeading(double u16, float factor);
int32_t ApAltitude(double u32);
float ApMach(double u16);
// The server writes a negative target in two's complement, so the fold
// subtracts 65536 and a written target reads back unchanged.
int32_t ApVertSpeed(double u16);

// ---- Engines ------------------------------------------------------------------
// (hi + lo / 256) / 0.64: 16384 gives 100.
double FractionForm(uint8_t lo, uint8_t hi);
// hi x 256 + lo in 16-bit signed arithmetic: a high byte of 128 or more fails.
int16_t IntegerWordForm(uint8_t lo, uint8_t hi);
// The lever in percent; the reverse range (raw 61440..65535) comes back
// negative: full reverse, -4096 in the simulator's signed word, is -25.
float Throttle(uint8_t lo, uint8_t hi);
float OilTemperature(uint8_t lo, uint8_t hi);
// Two bytes added as 8-bit unsigned numbers; above 255 fails.
int16_t EngineSelection(uint8_t first, uint8_t second);
// Degrees Rankine as the interface's doubles give them, to whole Celsius.
float RankineToCelsius(double rankine);

// ---- Fuel -----------------------------------------------------------------------
float TankLevel(double u32);
// Pounds of fuel in the seven tanks.
float FuelOnBoard(const TankReadings& tanks);

// ---- Controls -----------------------------------------------------------------------
// The pressure the record carries beside the altimeter setting (field 118):
// the client shows the true altitude moved by 27 ft for each hectopascal the
// setting stands above it. Where the simulator gives what its altimeter reads
// (feet, not 0), the pressure is the one that moves the true altitude onto
// that reading, so the client's one correction shows the altimeter's reading;
// else the sea-level pressure.
float RecordPressure(float settingHpa, float seaLevelHpa, double trueAltitudeFeet, int32_t altimeterFeet);
// Feet above the ground from the altitude and the ground elevation word
// (metres, signed).
int32_t HeightAboveGround(double altitudeFeet, double groundU16);
// A control axis: values above 16383 fold down by 65536.
int32_t ControlAxis(double u16);
// An FS98 flap lever: above 16384 it folds down by 65536.
int16_t Fs98Flaps(double u16);
// Positions of a lever travel of 16384 with this increment, 0 included.
int16_t FlapDetentCount(int16_t increment);
double TrimDegrees(double radians);

// ---- Radios ----------------------------------------------------------------------------
// 100 + BCD(high) + BCD(low) / 100.
float ComNavFrequency(uint8_t low, uint8_t high);
float AdfFrequency(uint8_t mainLow, uint8_t mainHigh, uint8_t tenths, uint8_t thousands);
float Transponder(uint8_t low, uint8_t high);
int16_t SignedByte(uint8_t b);
// A radial: 0..360 whole degrees.
int16_t Radial(double u16);
// 0..360 degrees with 65535 as the full circle.
float NavHeading(double u16);
float GlideslopeAngle(double u16);
// A DME readout of four characters: the no-signal pattern gives 0; a number
// written with "." gives its value; false for anything else (the value stays).
bool DmeValue(std::span<const uint8_t, 4> chars, bool distance, float& value);
// Degrees Celsius x 256, folded with 65535.
float Temperature(double u16);
// The fuel temperature's step toward the total air temperature, once a cycle.
float FollowTemperature(float fuel, float totalAir);
int32_t WindTopAltitude(double u16);
// The highest engine whose bit (0..3) is set; 0 for none.
int16_t SelectedEngine(int16_t selectionBits);

// ---- X-Plane ----------------------------------------------------------------------------------
// A 16-bit BCD word read as the decimal number its four digits show; a digit
// above 9 fails (type mismatch).
double HexDigits(int32_t s16);
// An ADF frequency from its main word and extension word (H values).
float XPlaneAdfFrequency(double mainDigits, double extension);
// A signed 16-/32-bit angle reading as the unsigned one the FS form uses.
double Unsigned16(double s16);
double Unsigned32(double s32);

}  // namespace CycleDecode
