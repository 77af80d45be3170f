#pragma once
#include <QString>

// Names that reach the file system from gauge files: gauge file names, image
// keys, the family and texture set folders, the map symbol table. They must
// stay inside the folders the program gives them.
namespace GaugeNames {

// A plain file or folder name: not empty, no folder separator, no drive or
// wildcard character, no control character and no "..".
bool IsPlainName(const QString& name);

// The text after the last "\" of a stored path; empty when it ends in "\".
QString FileNameFromPath(const QString& path);

// A usable picture: the name after the last "\" is neither empty nor "0", the
// file exists on this machine (the stored path mapped as ProgramPaths does)
// and the stored path ends in "gif", "jpg", "png" or "bmp" exactly.
bool IsImageFile(const QString& storedPath);

}  // namespace GaugeNames
