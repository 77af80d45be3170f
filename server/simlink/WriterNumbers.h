#pragma once
#include <cstdint>
#include <vector>

// The number rules of the writer classes. Whole numbers are the nearest,
// halves to the even neighbour; a value that does not fit its field raises
// RuntimeError 6 (overflow) before anything is written.
namespace WriterNumbers {

int32_t Whole(double value);    // 32-bit signed
int16_t Whole16(double value);  // 16-bit signed
uint8_t Byte(double value);     // 0..255
// Two decimal digits in one byte, (n div 10) x 16 + (n mod 10); a group of
// 160 or more, or below 0, does not fit a byte.
uint8_t Bcd(double wholeNumber);
// The low 16 bits, low byte first: a negative number as its two's complement.
std::vector<uint8_t> Low16(int32_t value);

}  // namespace WriterNumbers
