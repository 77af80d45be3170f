#pragma once
#include <QList>
#include <QString>
#include "common/files/StaleTemporaries.h"

// The server's own files below its program folder, for the clean-up at
// start of what interrupted saves left: its ini files and every cockpit's
// ini, stick and sound files.
QList<StaleTemporaries::Folder> ServerTemporaryFolders(const QString& programFolder);
