#pragma once
#include <QChar>
#include <QString>
#include <cstdint>
#include <span>
#include "common/classic/Variant.h"

// Path, file, text and number helpers of the client's main procedure module,
// shared by every program. Paths are Windows paths with "\" as the separator.
// The members that open dialogs or touch widgets are in modWidgetHelpers.h.
namespace modMain {

// The text after the last "\"; the whole text when there is none.
QString StripFolder(const QString& path);
// Returns the folder part up to and including the last "\" and puts the rest
// into name; without a "\" the folder is empty and name is the whole path.
QString SplitPath(const QString& path, QString& name);

// True when the path names at least one ordinary file. The path may use "\"
// or "/", and its file-name part may hold the wildcards * and ?. Folders,
// hidden files (names starting with ".") and special files do not count.
bool FileExists(const QString& path);
// True for an existing file whose name is neither empty nor "0" and whose
// path ends in "gif", "jpg", "png" or "bmp" exactly (lower case).
bool IsImageFile(const QString& path);

// There is no common program files folder on Linux: always empty.
QString GetCommonFilesFolder();
// The user's documents folder as text (empty when the desktop names none).
Variant GetMyDocumentsFolder();

// Returns the text before the first separator and removes it and the
// separator from the front of line; without a separator returns the whole
// line and leaves it as it is.
QString NextItem(QString& line, QChar separator);
// The text after the first separator; the whole text when there is none.
QString TextAfter(const QString& text, QChar separator);
// Every find replaced by replacement; inserted text is not scanned again.
QString ReplaceChar(const QString& text, QChar find, const QString& replacement);
// The single's usual text with "." as the decimal point whatever the region.
QString NumberToDotText(float value);
// A size value for texts on 2D gauges, from the text's length only.
float EstimateTextWidth(const QString& text, float width, float extra);

// Both truncate toward zero.
float FahrenheitToCelsius(float fahrenheit);
float CelsiusToFahrenheit(float celsius);

// Arc cosine in radians. x = 1 gives 0; x <= -1 is replaced by -0.999999999
// and x > 1 by 0.9999999999, and the replaced value is written back.
Variant ArcCos(double& x);
// Arc sine in radians; empty beyond +-1.
Variant ArcSin(const Variant& x);

// Sorts elements 1..count ascending in place (a shell sort whose gap starts at
// half of startGap); element 0 and the elements after count are untouched.
// A count beyond the array is cut to its last element.
void SortAngles(std::span<float> angles, float startGap, int16_t count);

}  // namespace modMain
