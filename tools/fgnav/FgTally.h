#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// What became of the lines of one FlightGear file. Every data line is either
// converted, merged into another row, or counted here under its reason:
// "refused" lines were wrong or do not fit the AIRAC columns (each one is
// logged with its line number), "left out" lines are of a kind the AIRAC set
// has no place for (markers, taxiways, ...; counted only).
struct FgTally {
    struct Refusal {
        int Line = 0;
        QString Reason;
        QByteArray Text;  // the line, cut to a readable length
    };

    QString File;
    int DataLines = 0;  // lines between the header and the closing "99"
    QMap<QString, int> Refused, LeftOut;
    QMap<QString, int> Noted;  // converted, but changed on the way (merged, shortened)
    QList<Refusal> Refusals;

    void Refuse(int line, const QString& reason, const QByteArray& text)
    {
        ++Refused[reason];
        Refusals.append({line, reason, text.left(120)});
    }
    void Leave(const QString& kind) { ++LeftOut[kind]; }
    void Note(const QString& what) { ++Noted[what]; }
    int RefusedCount() const;
};
