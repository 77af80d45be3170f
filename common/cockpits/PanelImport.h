#pragma once
#include <QString>
#include <QStringList>

// The import of the cockpits of an older (6.x) installation. The confirmed
// cockpits are copied into the program folder's "temp", each of their panels
// is brought up to the current release, and then, last, the program's
// templates are set aside as "oldtemplates" and "temp" becomes "templates".
// Nothing outside the program folder is written; the older installation is
// only read, and no link in it is followed.
//
// Conversion rules for a panel's gauge files: a key is written only into a
// file the panel has (a missing gauge stays missing, never a file of stray
// keys); a file that cannot be read is left as it is; a whole number that
// does not read as one (or lies outside the signed 16-bit range) is not
// written. Each such case is noted.
class PanelImport {
public:
    enum class Check { Ok, ProgramFolder, NoCockpits };

    explicit PanelImport(const QString& programFolder);

    // Step one: the older folder must not be this program folder (in any
    // letter case) and must hold an entry "cockpits" (any letter case),
    // whose path goes to `cockpitsFolder`.
    Check CheckOlderFolder(const QString& olderFolder, QString* cockpitsFolder) const;

    // The replacement files from "NwGauges" that the conversion needs and
    // the installation lacks.
    QStringList MissingReplacements() const;

    // The entries of the older cockpits folder, folders and files, in name
    // order; false with `error` set when the folder cannot be listed.
    static bool Entries(const QString& cockpitsFolder, QStringList* entries, QString* error);

    // Deletes a leftover "temp" (failures ignored) and makes it anew.
    bool PrepareWorkFolder() const;
    QString WorkFolder() const;
    // Copies one entry of the older cockpits folder into "temp".
    bool CopyCockpit(const QString& cockpitsFolder, const QString& entry) const;

    // Converts every panel of every cockpit in "temp".
    void ConvertAll();
    // Converts panel<i>.ini, i = 1, 2, ... up to the first missing number.
    void ConvertCockpit(const QString& cockpitFolder);
    // The conversion of panel i of a cockpit, in gauges<c> (c the last
    // character of "panel<i>").
    void ConvertPanel(const QString& cockpitFolder, int i);

    // "templates" -> "oldtemplates" (an earlier backup is replaced), then
    // "temp" -> "templates". On a failure the folders are put back as they
    // were and `error` names the folder.
    bool SwapTemplates(QString* error);

    // What the conversion left out, one line each.
    const QStringList& Notes() const { return notes_; }

    // Writes NeedleSmoothing "True" or "False" into sections Needle0 ..
    // Needle<n-1>, n being "Meta"/"Needles" of the file.
    bool SetNeedleSmoothing(const QString& file, bool on);

private:
    QString Nw(const QString& file) const;
    void Note(const QString& text) { notes_ << text; }
    QString program_;
    QStringList notes_;
};
