#pragma once
#include "common/files/StaleTemporaries.h"
#include <QList>
#include <QString>

// The gauge editor's own files below the program folder, for the clean-up
// at start of what interrupted saves left: Control.cfg and every cockpit's
// gauge files.
QList<StaleTemporaries::Folder> EditorTemporaryFolders(const QString& programFolder);
