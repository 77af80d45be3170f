#include "common/classic/DecimalDigits.h"
#include <charconv>
#include <cmath>

namespace classic_detail {
namespace {

// Enough places to hold every digit of any double's exact expansion
// (the smallest subnormal has 1074 decimals, the largest value 309 digits).
constexpr int kExactPrecision = 1100;
// Guard digits printed beyond the rounding position; only a tail that reads
// exactly "5000..." needs the exact expansion to tell a tie from a near-tie.
constexpr int kGuardDigits = 20;

std::string Chars(double value, std::chars_format format, int precision)
{
    std::string buffer(static_cast<size_t>(precision) + 400, '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    buffer.resize(static_cast<size_t>(result.ptr - buffer.data()));
    return buffer;
}

// Splits "d.ddde+XX" into its digits and exponent.
void SplitScientific(const std::string& text, std::string& digits, int& exponent)
{
    digits.clear();
    size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            digits += text[i];
    exponent = 0;
    if (i < text.size())
        std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
}

// True when the digits after `keep` in `guarded` make the kept part round up.
// `exactTail` fetches the exact digits after `keep` for the one ambiguous case.
template <typename ExactTail>
bool RoundsUp(const std::string& guarded, size_t keep, ExactTail exactTail)
{
    if (guarded.size() <= keep)
        return false;
    const char first = guarded[keep];
    if (first != '5')
        return first > '5';
    if (guarded.find_first_not_of('0', keep + 1) != std::string::npos)
        return true;
    const std::string exact = exactTail();
    return !exact.empty() && exact[0] >= '5';
}

// Adds one unit in the last place; true when it carries out of the first digit.
bool Increment(std::string& digits)
{
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

}  // namespace

SignificantDigits RoundSignificant(double value, int count)
{
    SignificantDigits result;
    value = std::fabs(value);
    if (count < 1)
        count = 1;
    if (value == 0 || !std::isfinite(value)) {
        result.digits.assign(static_cast<size_t>(count), '0');
        return result;
    }
    std::string guarded;
    SplitScientific(Chars(value, std::chars_format::scientific, count - 1 + kGuardDigits), guarded, result.exponent);
    const size_t keep = static_cast<size_t>(count);
    const bool up = RoundsUp(guarded, keep, [&] {
        std::string exact;
        int exponent = 0;
        SplitScientific(Chars(value, std::chars_format::scientific, kExactPrecision), exact, exponent);
        return exact.substr(keep);
    });
    result.digits = guarded.substr(0, keep);
    if (up && Increment(result.digits)) {
        result.digits.insert(result.digits.begin(), '1');
        result.digits.pop_back();
        ++result.exponent;
    }
    return result;
}

FixedDigits RoundFixed(double value, int decimals)
{
    FixedDigits result;
    value = std::fabs(value);
    if (decimals < 0)
        decimals = 0;
    if (value == 0 || !std::isfinite(value)) {
        result.fraction.assign(static_cast<size_t>(decimals), '0');
        return result;
    }
    auto split = [](const std::string& text, std::string& whole, std::string& fraction) {
        const size_t point = text.find('.');
        whole = text.substr(0, point);
        fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    };
    std::string whole, guarded;
    split(Chars(value, std::chars_format::fixed, decimals + kGuardDigits), whole, guarded);
    const size_t keep = static_cast<size_t>(decimals);
    const bool up = RoundsUp(guarded, keep, [&] {
        std::string exactWhole, exactFraction;
        split(Chars(value, std::chars_format::fixed, kExactPrecision), exactWhole, exactFraction);
        return exactFraction.substr(keep);
    });
    std::string digits = whole + guarded.substr(0, keep);
    if (up && Increment(digits))
        digits.insert(digits.begin(), '1');
    const size_t wholeCount = digits.size() - keep;
    result.whole = digits.substr(0, wholeCount);
    result.fraction = digits.substr(wholeCount);
    const size_t firstNonZero = result.whole.find_first_not_of('0');
    result.whole.erase(0, firstNonZero == std::string::npos ? result.whole.size() : firstNonZero);
    return result;
}

}  // namespace classic_detail
