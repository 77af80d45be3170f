#pragma once
#include <QChar>
#include <QString>
#include <vector>
#include "common/link/CommandItem.h"

namespace StickItems {

// The items of one poll of the server's own sticks ("A 13 -200 E 6 1 "), each
// word followed by one blank. An item without a value (an axis code without
// a conversion) is passed over; a word that does not read ends the text, and
// the items before it are kept.
std::vector<Link::CommandItem> Read(const QString& text, QChar decimalSeparator);

}  // namespace StickItems
