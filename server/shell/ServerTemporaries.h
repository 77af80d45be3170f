#pragma once
#include "common/files/StaleTemporaries.h"
#include <QList>
#include <QString>

// The server's own files below its program folder, for the clean-up at
// start of what interrupted saves left: its ini files and every cockpit's
// ini, stick and sound files.
QList<StaleTemporaries::Folder> ServerTemporaryFolders(const QString& programFolder);
