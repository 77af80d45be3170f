#pragma once
#include <QList>
#include <QString>
#include <functional>
#include "common/navdb/AiracRows.h"

// Builds a navigation database from the five AIRAC files into a new file
// beside the database and, only when every file was read, renames it over
// the database. Readers that hold the old file open keep their rows until
// they reopen; a failed import leaves the old file as it was.
class AiracImport {
public:
    struct Result {
        bool Ok = false;
        QString Error;              // names the file or the database step that failed
        QList<AiracError> Skipped;  // lines refused, with file and line
        int Navaids = 0, Airports = 0, Runways = 0, Fixes = 0, Routes = 0;
        // Refused only because a table would lose more than half its rows:
        // the same set imports when the smaller set is accepted.
        bool Shrunk = false;
    };
    using StatusFn = std::function<void(const QString&)>;

    // `database`: the navigation database's path; its World rows are carried
    // into the new file (an absent database gives an empty World).
    explicit AiracImport(QString database);
    void SetStatus(StatusFn status) { status_ = std::move(status); }
    // Takes a set in which tables lose more than half their rows against the
    // database in use (a smaller set on purpose); a table still never comes
    // out empty.
    void SetAcceptSmaller(bool accept) { acceptSmaller_ = accept; }

    // `sourceFolder` holds wpNavAid.txt, airports.dat, wpNavApt.txt,
    // wpNavFix.txt and wpNavRTE.txt.
    Result Run(const QString& sourceFolder);

    // The final status text for a result.
    static QString FinalStatus(const Result& result);

private:
    void Status(const QString& text) const;

    QString database_;
    StatusFn status_;
    bool acceptSmaller_ = false;
};
