#pragma once
#include <QList>
#include <QString>
#include "common/files/StaleTemporaries.h"

// The gauge editor's own files below the program folder, for the clean-up
// at start of what interrupted saves left: Control.cfg and every cockpit's
// gauge files.
QList<StaleTemporaries::Folder> EditorTemporaryFolders(const QString& programFolder);
