#pragma once
#include <QString>
#include <functional>

// Putting what was written on the disk itself, so that a power cut after a
// rename finds either the old file or the new one whole: the new file's data
// synced before its rename, the folder after it.
namespace DiskSync {

// Syncs the data of the file at `path`; false with the system's reason in
// `why` when it cannot.
bool File(const QString& path, QString* why = nullptr);
// Syncs the folder at `path` (its entries: a rename into it); false with the
// system's reason in `why` when it cannot.
bool Folder(const QString& path, QString* why = nullptr);

// Tests: told the path of every sync made ("" clears it).
void SetObserver(std::function<void(const QString& path)> observer);

}  // namespace DiskSync
