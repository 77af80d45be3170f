#pragma once
#include <QString>
#include <cstdint>
#include <optional>

// The numbers of the edit dialog's boxes: 16-bit whole numbers and reals in
// the user's regional format.
namespace NumberBox {

// A whole number of the box's text, rounded half to even; none for a text
// that is not a number or lies outside -32768..32767.
std::optional<int16_t> Int16(const QString& text);
std::optional<int32_t> Int32(const QString& text);
std::optional<double> Real(const QString& text);
// A single-precision member: also none beyond the float range.
std::optional<float> Single(const QString& text);
// Shortest text of up to 15 (double) or 7 (single) significant digits.
QString Text(double value);
QString Text(float value);

}  // namespace NumberBox

// The index check of an element page: what an ID or reference box may name
// among `count` elements, wrapping below 0 to the last and past the last to
// the first. A text that is not a number names 0; with no elements a
// negative number gives -1.
class IndexCheck {
public:
    static int16_t Check(const QString& text, int16_t count);
};
