#pragma once
#include <QString>

// Number separators. The client makes its thousands separator differ from the
// decimal separator for its own run, so that texts such as "1.5" pass the
// regional number test on a PC with "," as decimal separator. The change
// stays inside the program: other programs and the user's settings are never
// touched.
namespace modMain {
// The regional decimal separator as this program sees it ("" when unknown).
QString GetDecimalSeparator();
}  // namespace modMain

namespace modLocale {
void SetZentavoSeparators();
void RestoreSeparators();
// True while a changed thousands separator is in force.
bool SeparatorsChanged();
}  // namespace modLocale

namespace modClient {
// Keeps a numeric text box numeric while the user types: the text, or the
// text without its last character. decimalMode 0 allows one decimal
// separator, 1 none, any other value any number of them.
QString FilterNumericText(const QString& text, int decimalMode, bool minusAllowed);
}  // namespace modClient
