#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// "New cockpit from a template": Templates/<template>/ is copied to
// Cockpits/<name>/. Each program names the parts of a template its cockpits
// use; what the template lacks the new cockpit lacks too. Symbolic links in
// a template are never copied (nor followed): a cockpit holds only files of
// its own.
class CockpitTemplate {
public:
    enum class Result { Created, NameTaken, BadName, NoTemplate, Failed };

    struct Folder {
        QString name;
        bool withSubfolders = false;  // else only the files right in it
    };
    struct Parts {
        std::vector<Folder> folders;  // always created, filled from the template
        QStringList files;
        // panel* files, each with its frame<c>.bmp and its gauges<c> folder
        // (c the last character of the panel file's name before the extension).
        bool panels = false;
    };
    // The client's cockpit: stick/, Flaps.cfg and the panels.
    static Parts ClientParts();
    // The server's cockpit: sound/ and stick/, Flaps.cfg and sound.cfg.
    static Parts ServerParts();

    CockpitTemplate(const QString& programFolder, Parts parts);

    // The templates' names, sorted.
    QStringList Templates() const;
    // A new cockpit `name` (blanks around it dropped) from `templateName`.
    // NameTaken for an empty name or one that exists in any letter case,
    // BadName for one that is not one folder name, NoTemplate for a template
    // that is not there, Failed when the folders cannot be created.
    Result Create(const QString& templateName, const QString& name) const;

private:
    QString templates_;
    QString cockpits_;
    Parts parts_;
};
