#pragma once
#include <optional>
#include "common/navdb/AiracRows.h"

// wpNavFix.txt, fixed columns: name 1/24 (trimmed), ident 25/5, latitude
// 30/10, longitude 40/11. A name longer than its five-character column is
// refused rather than cut, so two fixes never end up under one cut name.
namespace FixLine {
std::optional<FixRow> Read(const QString& line, QString* error);
// The line of a fix (without the line end).
QString Write(const QString& name, const QString& ident, double lat, double lon);
}  // namespace FixLine
