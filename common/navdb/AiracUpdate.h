#pragma once
#include <QString>

// The file steps of the Update AIRAC command around the import, kept apart
// from the main window: the source folder's check, the cleaning of the
// program's database folder, and what is written once the import succeeded.
class AiracUpdate {
public:
    // `dbFolder`: the program's FMS/db folder; `source`: the local folder of
    // the server's published Data share.
    AiracUpdate(QString dbFolder, QString source);

    // cycle_info.txt of the source folder can be read; otherwise the
    // permissions message naming the folder (the command stops, the client goes on).
    bool CheckCycleInfo(QString* message) const;

    // Removes the folder Terms_of_Use below the database folder. A symbolic
    // link of that name is removed as a link; nothing outside is followed.
    void RemoveTermsOfUse() const;

    // After a successful import: dbase.ini's [Ident] NavData and Valid from
    // fmc_ident.TXT, and cycle_info.txt copied into Copyright (replacing an
    // older copy). False when the copy cannot be written.
    bool WriteCycle(QString* message) const;

    QString NavDatabase() const;

private:
    QString db_, source_;
};
