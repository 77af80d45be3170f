#pragma once
#include <QString>
#include <QStringList>

// Cuts a line into items at a separator: each item is the text before the
// next separator, and what follows is trimmed of blanks before the next cut,
// so runs of blanks between items count as one separator. A line that begins
// with the separator yields an empty first item. An empty separator gives the
// trimmed line as the only item.
QStringList SplitLine(const QString& text, const QString& separator);
