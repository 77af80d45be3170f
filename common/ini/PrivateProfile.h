#pragma once
#include <QString>

#include "common/ini/IniDocument.h"

// The private-profile calls on ini files: each one loads the file into an
// IniDocument, which holds the rules of names, values, comments and line
// ends, and a write stores it back. So:
// - a value read is cut to `kMaxValue` characters, a section read to
//   `kMaxSection` characters;
// - a write replaces the key's line in place (keeping its original name),
//   appends a new key after the last line of its section, and appends a new
//   section at the end of the file; the file is created as needed;
// - files are Windows-1252 text with CR LF line ends, rewritten through a
//   temporary file so a failed write never leaves half a file; a file that
//   cannot be read is never rewritten.
// Missing files, sections and keys read as empty; failed writes return false
// and change nothing.
namespace PrivateProfile {

inline constexpr int kMaxValue = IniDocument::kMaxValue;
inline constexpr int kMaxSection = IniDocument::kMaxSection;

QString GetString(const QString& section, const QString& key, const QString& file);
// The section's lines "key=value", each followed by one NUL character.
QString GetSection(const QString& section, const QString& file);
bool WriteString(const QString& section, const QString& key, const QString& value, const QString& file);
bool DeleteKey(const QString& section, const QString& key, const QString& file);
bool DeleteSection(const QString& section, const QString& file);
// Replaces the whole section by the NUL-separated "key=value" lines given.
bool WriteSection(const QString& section, const QString& lines, const QString& file);

}  // namespace PrivateProfile
