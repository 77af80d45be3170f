#pragma once
#include "common/files/StaleTemporaries.h"

// The server's own saves: the folders and names whose interrupted-save
// temporaries the start-up removes (Kordex.ini, the cockpits' files).
namespace KordexSaves {
QList<StaleTemporaries::Folder> Folders(const QString& programFolder);
}
