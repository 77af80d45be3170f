#pragma once
#include <QString>

// The server's cockpit folders: Cockpits/<cockpit>/ with Flaps.cfg,
// sound.cfg, sound/ and stick/; Templates/<template>/ alike.
namespace CockpitFolders {

enum class ImportResult { Imported, PresentFolder, NotAnInstallation, Failed };
// Copies the cockpits of an older installation onto ours, overwriting files
// of the same name and keeping cockpits that exist only here.
ImportResult ImportCockpits(const QString& programFolder, const QString& oldFolder);

enum class SaveResult { Saved, NameTaken, BadName, NoCockpit, Failed };
// Cockpits/<cockpit>/ with everything in it copied to a new template
// Templates/<name>/; an existing template is never written over.
SaveResult SaveAsTemplate(const QString& programFolder, const QString& cockpit, const QString& name);

}  // namespace CockpitFolders
