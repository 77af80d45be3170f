#pragma once
#include <QString>

// Why a file or folder could not be read or written, as a user can act on it:
// "Check your file permissions" where access was denied, otherwise the
// system's own reason ("No space left on device", "Read-only file system").
namespace AccessReason {

QString Of(int errnoValue);

// Writes a short test file into `folder`, reads it back and removes it. True
// when all of that worked; otherwise false with the reason in `why`.
bool FolderTakesAFile(const QString& folder, const QString& fileName, QString* why);

}  // namespace AccessReason
