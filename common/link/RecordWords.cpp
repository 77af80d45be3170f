#include "common/link/RecordWords.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "common/classic/Cp1252.h"
#include "common/classic/NumberText.h"
#include "common/classic/Regional.h"

namespace Link {

namespace {

constexpr uint64_t kPow10[] = {1ULL,       10ULL,       100ULL,       1000ULL,       10000ULL,      100000ULL,
                               1000000ULL, 10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL};

void AppendSeparator(std::string& out, QChar separator)
{
    if (separator.unicode() < 0x80) {
        out += static_cast<char>(separator.unicode());
        return;
    }
    out += ToCp1252(QString(separator)).toStdString();
}

void AppendWhole(std::string& out, int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendGeneral(std::string& out, double value, int digits, QChar separator)
{
    out += ToCp1252(GeneralNumberText(value, NumberForm{digits, separator, true})).toStdString();
}

// The seven significant digits of a float that lies between 1E-04 and 1E+07
// once rounded, taken from its exact binary value and rounded half away from
// zero; false where the exponent form would be needed or the float is too
// small or too large for the integer arithmetic (the general routine then
// writes it).
bool SevenDigits(float value, uint64_t& digits, int& exponent)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    if (biased == 0 || biased == 0xFF)
        return false;
    const uint64_t mantissa = (bits & 0x7FFFFF) | 0x800000;
    const int shift = 150 - biased;  // value = mantissa / 2^shift
    if (shift < 1 || shift > 62)
        return false;
    int e = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(value)))));
    uint64_t scaled = 0;
    for (int tries = 0; tries < 3; ++tries) {
        const int k = 6 - e;
        if (k < 0 || k > 10)
            return false;
        scaled = mantissa * kPow10[k];
        const uint64_t whole = scaled >> shift;
        if (whole >= kPow10[7])
            ++e;
        else if (whole < kPow10[6])
            --e;
        else
            break;
    }
    uint64_t whole = scaled >> shift;
    if (whole < kPow10[6] || whole >= kPow10[7])
        return false;
    const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
    if (rest >= (uint64_t{1} << (shift - 1)))
        ++whole;
    if (whole == kPow10[7]) {
        whole = kPow10[6];
        ++e;
    }
    if (e < -4 || e >= 7)
        return false;
    digits = whole;
    exponent = e;
    return true;
}

}  // namespace

void AppendSingleText(std::string& out, float value, QChar separator)
{
    if (value == 0) {
        out += '0';
        return;
    }
    const double v = value;
    if (std::fabs(v) < 1e7 && v == std::trunc(v)) {
        AppendWhole(out, static_cast<int64_t>(v));
        return;
    }
    uint64_t digits = 0;
    int exponent = 0;
    if (!SevenDigits(value, digits, exponent)) {
        AppendGeneral(out, v, 7, separator);
        return;
    }
    char d[8];
    for (int i = 6; i >= 0; --i) {
        d[i] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    int count = 7;
    while (count > 1 && d[count - 1] == '0')
        --count;
    if (value < 0)
        out += '-';
    if (exponent >= 0) {
        const int whole = exponent + 1;
        if (count <= whole) {
            out.append(d, static_cast<size_t>(count));
            out.append(static_cast<size_t>(whole - count), '0');
        } else {
            out.append(d, static_cast<size_t>(whole));
            AppendSeparator(out, separator);
            out.append(d + whole, static_cast<size_t>(count - whole));
        }
    } else {
        out += '0';
        AppendSeparator(out, separator);
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out.append(d, static_cast<size_t>(count));
    }
}

void AppendDoubleText(std::string& out, double value, QChar separator)
{
    if (value == 0) {
        out += '0';
        return;
    }
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        AppendWhole(out, static_cast<int64_t>(value));
        return;
    }
    AppendGeneral(out, value, 15, separator);
}

void RecordWords::Integer(int64_t value)
{
    AppendWhole(out_, value);
    out_ += ' ';
}

void RecordWords::Single(float value)
{
    AppendSingleText(out_, value, separator_);
    out_ += ' ';
}

void RecordWords::Double(double value)
{
    AppendDoubleText(out_, value, separator_);
    out_ += ' ';
}

void RecordWords::Text(std::string_view bytes)
{
    out_.append(bytes);
    out_ += ' ';
}

void RecordWords::Zeros(int count)
{
    for (int i = 0; i < count; ++i)
        out_ += "0 ";
}

}  // namespace Link
