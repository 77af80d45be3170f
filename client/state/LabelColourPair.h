#pragma once
#include <QString>
#include <cstdint>
#include <optional>

// The active and inactive colour of a value label, kept in the label's tool
// tip as two decimal Windows RGB numbers separated by one blank, active
// first. The panel shows a label with a pair as a coloured field: active
// while its data item is above 0, inactive otherwise. The tool tip may also
// hold a descriptive text, which is no pair.
namespace LabelColourPair {

struct Colours {
    int32_t active = 0;
    int32_t inactive = 0;
};

// The first two blank-separated words of the text (a text without a blank
// gives itself as both words).
QString FirstWord(const QString& text);
QString SecondWord(const QString& text);

// The pair the text holds: both words whole numbers 0 .. 0x00FFFFFF, written
// in decimal digits only; nullopt otherwise (a descriptive text, an empty
// text, a negative or oversized number).
std::optional<Colours> Read(const QString& text);

// Whether the text is a stored pair: two words, both colours. A tag shown
// as the tool tip is none.
bool IsPair(const QString& text);

// The text of a pair; empty when the two colours are equal, which stores no
// pair.
QString Make(int32_t active, int32_t inactive);

// What a label's file keeps as its back colour: the second word of the tool
// tip, the whole text when it holds no blank.
QString InactiveText(const QString& text);

}  // namespace LabelColourPair
