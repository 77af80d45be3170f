#pragma once
#include <QString>

// The kinds of panel label the label placement dialog sets up, told by the
// start of the label's control name, and the dialog's title for each.
namespace LabelPlacement {

enum class Kind {
    CustomValue,  // bound to a data item or showing a text; may keep a colour pair
    CustomLabel,  // a text
    MfdLabel,     // "MfdActiveLbl": a fixed text of the MFD
    MfdValue,     // "MfdLabel", "MfdActiveVal": a fixed MFD value
};

Kind KindOf(const QString& name);
// "Custom Value: CustomVal3" for the CustomVal at index 2; the fixed MFD
// values count from 0.
QString Title(const QString& name, int index);
// Whether a label's text names a data item slot: a whole number.
bool IsSlot(const QString& text, int* slot = nullptr);

// The colour of the active swatch when the kind has no active colour.
inline constexpr int kGreyedSwatch = 0x00CBBEB4;
// The active swatch's own colour.
inline constexpr int kActiveSwatch = 0x0080C0FF;

}  // namespace LabelPlacement
