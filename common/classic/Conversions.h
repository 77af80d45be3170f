#pragma once
#include <QChar>
#include <QString>
#include <cstdint>

// Checked conversions with the classic runtime's rules. Conversions to whole
// numbers round to the nearest, a half to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2). Out-of-range values raise RuntimeError 6 (overflow);
// texts that are not numbers raise RuntimeError 13 (type mismatch).

double RoundHalfEven(double value);

int16_t CInt(double value);
int32_t CLng(double value);
uint8_t CByte(double value);
float CSng(double value);  // overflow beyond the single range

// Text to number under regional rules (separators passed in or the current
// ones): blanks and TABs around, one sign before or after the number, digits,
// at most one decimal separator, thousands separators anywhere in the whole
// part after its first digit (they carry no value, so "1.5" under a decimal
// comma is 15), and an exponent ("E", "e", "D" or "d", an optional sign and
// at least one digit). A number beyond the double range is not numeric, and
// CDbl raises overflow for it rather than type mismatch.
bool IsNumericText(const QString& text, QChar decimal, QChar thousands);
bool IsNumericText(const QString& text);
double CDbl(const QString& text, QChar decimal, QChar thousands);
double CDbl(const QString& text);
int16_t CInt(const QString& text);
int32_t CLng(const QString& text);
float CSng(const QString& text);

// Val: reads the longest leading number with "." as decimal point whatever
// the region ("12.50" 12.5, "1,5" 1, "-3e2x" -300); blanks, tabs and line
// feeds inside are skipped; "&H" and "&O" prefixes read hexadecimal and octal
// as a 16-bit value when it fits in 16 bits, else as a 32-bit one ("&HFFFF"
// is -1); no number gives 0. Raises overflow beyond the double range or for
// more than 32 bits of "&H"/"&O" digits.
double Val(const QString& text);

// Fix cuts toward zero, Int toward minus infinity.
double Fix(double value);
double IntPart(double value);
