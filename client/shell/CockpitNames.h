#pragma once
#include <QString>

// The folder directly below `cockpitsFolder` named `name` without regard to
// case, with its spelling on disk; "" when the name is not a valid folder
// name or no such folder exists.
QString ExistingCockpitFolder(const QString& cockpitsFolder, const QString& name);
