#pragma once
#include <string>

// Decimal digits of a double taken from its exact binary value, rounded half
// away from zero. Both the number-to-text conversions and Format build their
// texts from these, so a value shows the same digits everywhere.
namespace classic_detail {

// `count` significant digits of |value| (count >= 1): value ~ d.ddd x 10^exponent.
// A zero value gives `count` zeros and exponent 0.
struct SignificantDigits {
    std::string digits;
    int exponent = 0;
};
SignificantDigits RoundSignificant(double value, int count);

// |value| rounded to `decimals` places: the whole part without leading zeros
// (empty for a zero whole part) and exactly `decimals` fraction digits.
struct FixedDigits {
    std::string whole;
    std::string fraction;
};
FixedDigits RoundFixed(double value, int decimals);

}  // namespace classic_detail
