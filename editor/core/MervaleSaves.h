#pragma once
#include "common/files/StaleTemporaries.h"

// The gauge editor's own saves: the folders and names whose interrupted-save
// temporaries the start-up removes (Control.cfg, the gauge files).
namespace MervaleSaves {
QList<StaleTemporaries::Folder> Folders(const QString& programFolder);
}
