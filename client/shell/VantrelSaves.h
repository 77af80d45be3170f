#pragma once
#include "common/files/StaleTemporaries.h"

// The client's own saves: the folders and names whose interrupted-save
// temporaries the start-up removes (the ini files, the FMS files, the
// published temp.mdb, an import's new database, the cockpits' files).
namespace VantrelSaves {
QList<StaleTemporaries::Folder> Folders(const QString& programFolder);
}
