#pragma once
#include <QList>
#include <QString>
#include "common/files/StaleTemporaries.h"

// The client's own files below its program folder, for the clean-up at
// start of what interrupted saves left: the ini files, the FMS files, the
// published database and an import's new one, the texts and every cockpit's
// ini, stick and text files.
QList<StaleTemporaries::Folder> ClientTemporaryFolders(const QString& programFolder);
