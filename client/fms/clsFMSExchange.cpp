#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "client/fms/IFmsPanel.h"
#include "client/fms/clsFMS.h"
#include "common/fmsfiles/ExecFile.h"
#include "common/fmsfiles/FmsLineFile.h"
#include "common/log/Log.h"

// What the FMS master puts into its shared folder: EXEC and PROF, the ND
// flag files, and the Waypoints and Runways tables of temp.mdb. Files are
// replaced whole through a temporary file; table updates run in one
// transaction, so a reader sees the old state or the new one.

namespace {

constexpr int32_t kMagenta = 0xFF00FF;
constexpr int32_t kWhite = 0xFFFFFF;

int Flag(bool v) { return v ? -1 : 0; }

// Runs `work` in one transaction of the database; a failure rolls back what
// it wrote and is logged with the operation's name.
template <typename Work>
void InTransaction(const FmsServices& services, const char* what, Work work)
{
    QSqlDatabase db = services.tempDb;
    if (!db.isOpen())
        return;
    const bool tx = db.transaction();
    QString error;
    if (work(error)) {
        if (tx)
            db.commit();
        // Readers on the other PCs and the server see only published changes.
        if (services.publishTempDb)
            services.publishTempDb();
        return;
    }
    if (tx)
        db.rollback();
    WriteLog(QStringLiteral("%1: %2").arg(QLatin1String(what), error));
}

}  // namespace

bool clsFMS::WriteExecFiles()
{
    const auto markExecuted = [this] {
        for (auto* list : {&RouteLegs, &ProfileLegs}) {
            for (RouteRecord& leg : *list)
                leg.Color = kMagenta;
        }
    };
    // Only the FMS master publishes its plan. Another cockpit's CDU executes
    // for itself: its legs show as executed and the master's folder is left
    // alone; it learns the master's plan through its own flag file.
    if (!Panel().IsMaster()) {
        markExecuted();
        return true;
    }
    const QString share = Panel().FMCShare();
    if (share.isEmpty()) {
        // No master's folder: nothing may land in the working folder instead.
        const QString text = QStringLiteral("EXEC: no FMS folder to write EXEC and PROF to");
        WriteLog(text);
        if (services_.report)
            services_.report(text);
        return false;
    }
    markExecuted();
    // The server takes EXEC and PROF together, so they are replaced as a pair.
    QString error;
    if (!ExecFile::WritePair(share + QStringLiteral("EXEC"), RouteLegs, share + QStringLiteral("PROF"), ProfileLegs,
                             error)) {
        const QString text = QStringLiteral("EXEC: EXEC and PROF not written to %1: %2").arg(share, error);
        WriteLog(text);
        if (services_.report)
            services_.report(text);
        return false;
    }
    return true;
}

void clsFMS::SetStatusFlags()
{
    // Only the master tells the other cockpits; a non-master writes no flag
    // file but its own, and that one only when it has read the plan.
    if (!Panel().IsMaster())
        return;
    // Listed at every EXEC, so a client started after the set-up is told too.
    const QString share = Panel().FMCShare();
    if (share.isEmpty())
        return;
    static const QRegularExpression plain(QStringLiteral("^ND_[A-Za-z0-9_-]{1,64}$"));
    QStringList names = QDir(share).entryList({QStringLiteral("ND_*")}, QDir::Files);
    for (int i = 0; i <= CountStatusFiles(); ++i)
        if (!StatusFiles(i).isEmpty() && !names.contains(StatusFiles(i)))
            names << StatusFiles(i);
    for (const QString& name : names) {
        if (!plain.match(name).hasMatch())
            continue;
        QString error;
        if (!FmsLineFile::Write(share + name, FmsLineFile::NumberLine(1), error))
            WriteLog(QStringLiteral("EXEC: %1 not set: %2").arg(name, error));
    }
}

void clsFMS::UpdateTempDb()
{
    InTransaction(services_, "UpdateTempDb", [this](QString& error) {
        QSqlQuery rows(services_.tempDb);
        if (!rows.exec(QStringLiteral("SELECT rowid, id, Type FROM Waypoints ORDER BY rowid"))) {
            error = rows.lastError().text();
            return false;
        }
        QSqlQuery update(services_.tempDb);
        update.prepare(QStringLiteral("UPDATE Waypoints SET Color = ?, IsMod = ?, IsDisc = ? WHERE rowid = ?"));
        size_t k = 0;
        while (k < RouteLegs.size() && rows.next()) {
            if (rows.value(2).toString().trimmed() == QLatin1String("PRF"))
                continue;
            const RouteRecord& leg = RouteLegs[k];
            if (rows.value(1).toString() != leg.Ident)
                continue;
            update.addBindValue(leg.Color);
            update.addBindValue(Flag(leg.IsMod));
            update.addBindValue(Flag(leg.IsDisc));
            update.addBindValue(rows.value(0));
            if (!update.exec()) {
                error = update.lastError().text();
                return false;
            }
            ++k;
        }
        return true;
    });
}

void clsFMS::RebuildTempWaypoints(int32_t colour)
{
    InTransaction(services_, "RebuildTempWaypoints", [&](QString& error) {
        QSqlQuery rows(services_.tempDb);
        if (!rows.exec(QStringLiteral("SELECT rowid, id, Type, IsDisc FROM Waypoints ORDER BY rowid"))) {
            error = rows.lastError().text();
            return false;
        }
        QSqlQuery update(services_.tempDb);
        update.prepare(QStringLiteral("UPDATE Waypoints SET Color = ?, IsMod = ?, IsDisc = ? WHERE rowid = ?"));
        const auto store = [&](const QVariant& rowid, int32_t c, bool mod, bool disc) {
            update.addBindValue(c);
            update.addBindValue(Flag(mod));
            update.addBindValue(Flag(disc));
            update.addBindValue(rowid);
            if (update.exec())
                return true;
            error = update.lastError().text();
            return false;
        };
        const clsApt& des = Trip().Des();
        const QString depRunway = Trip().dep().RwNr;
        while (rows.next()) {
            if (rows.value(2).toString().trimmed() == QLatin1String("PRF"))
                continue;
            const QVariant rowid = rows.value(0);
            const QString id = rows.value(1).toString().trimmed();
            bool disc = rows.value(3).toInt() != 0;
            for (int i = 1; i < static_cast<int>(RouteList.size()); ++i) {
                const TripWaypoint& entry = RouteList[static_cast<size_t>(i)];
                if (entry.ID != id)
                    continue;
                const TripWaypoint& before = RouteList[static_cast<size_t>(i - 1)];
                bool deciding = false;
                if (DiscontinuityCount >= 1)
                    deciding = before.IsDisc != 0;
                else if (ModifiedLegCount >= 1)
                    deciding = before.IsMod != 0;
                else
                    continue;  // stored unchanged
                if (deciding) {
                    if (!store(rowid, LineHadEntry ? kWhite : colour, LineHadEntry, disc))
                        return false;
                } else {
                    disc = entry.IsDisc != 0;
                    if (!store(rowid, kWhite, true, disc))
                        return false;
                }
            }
            // Both runway rows follow the destination's flags.
            if (id == depRunway.trimmed() || id == des.RwNr.trimmed()) {
                if (disc || DiscontinuityCount > 0) {
                    if (!store(rowid, des.IsDisc ? colour : kWhite, true, des.IsDisc != 0))
                        return false;
                } else if (ModifiedLegCount >= 1) {
                    if (!store(rowid, des.IsMod ? colour : kWhite, !des.IsMod, false))
                        return false;
                }
            }
        }
        return true;
    });
}

void clsFMS::UpdateRwyObjects()
{
    InTransaction(services_, "UpdateRwyObjects", [this](QString& error) {
        QSqlQuery q(services_.tempDb);
        if (!q.exec(QStringLiteral("DELETE FROM Runways"))) {
            error = q.lastError().text();
            return false;
        }
        q.prepare(
            QStringLiteral("INSERT INTO Runways (id, name, rwy, Lat, Lon, var, Hdg, Elev, Len, IsDisc, IsMod) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        clsTrip& trip = Trip();
        for (clsApt* a : {&trip.dep(), &trip.Des(), &trip.ALT()}) {
            for (const QVariant& v : {QVariant(a->AptIcao), QVariant(a->AptName), QVariant(a->RwNr), QVariant(a->rwlat),
                                      QVariant(a->rwlon), QVariant(a->AptVar), QVariant(a->RwAzim), QVariant(a->RwElev),
                                      QVariant(a->RwLgt), QVariant(Flag(a->IsDisc)), QVariant(Flag(a->IsMod))})
                q.addBindValue(v);
            if (!q.exec()) {
                error = q.lastError().text();
                return false;
            }
        }
        return true;
    });
}
