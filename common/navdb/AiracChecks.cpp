#include "common/navdb/AiracChecks.h"
#include <QSqlQuery>
#include <QStringList>

namespace AiracChecks {

const std::array<const char*, kTables>& TableNames()
{
    static const std::array<const char*, kTables> names{"Navaids", "Airports", "Runways", "Fixes", "Routes"};
    return names;
}

const std::array<const char*, kTables>& FileNames()
{
    static const std::array<const char*, kTables> names{"wpNavAid.txt", "airports.dat", "wpNavApt.txt", "wpNavFix.txt",
                                                        "wpNavRTE.txt"};
    return names;
}

std::array<int, kTables> Rows(QSqlDatabase& db)
{
    std::array<int, kTables> rows{};
    const QStringList present = db.tables();
    for (int i = 0; i < kTables; ++i) {
        rows[static_cast<size_t>(i)] = -1;
        const QString table = QString::fromLatin1(TableNames()[static_cast<size_t>(i)]);
        if (!present.contains(table, Qt::CaseInsensitive))
            continue;
        // The name comes from the fixed list above, never from outside.
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && q.next())
            rows[static_cast<size_t>(i)] = q.value(0).toInt();
    }
    return rows;
}

QString SwapRefusal(const std::array<TableCount, kTables>& tables, bool acceptSmaller, bool* shrunk)
{
    if (shrunk)
        *shrunk = false;
    QStringList empty;
    qint64 lines = 0, skipped = 0;
    for (int i = 0; i < kTables; ++i) {
        const TableCount& t = tables[static_cast<size_t>(i)];
        lines += t.dataLines;
        skipped += t.skipped;
        // A table that had rows, or whose file had lines, must not come out empty.
        if (t.newRows == 0 && (t.oldRows > 0 || t.dataLines > 0))
            empty << QStringLiteral("%1 (%2 had no usable line)")
                         .arg(QLatin1String(TableNames()[static_cast<size_t>(i)]),
                              QLatin1String(FileNames()[static_cast<size_t>(i)]));
    }
    const QString kept = QStringLiteral(", the navigation database and its cycle were kept");
    if (!empty.isEmpty())
        return QStringLiteral("Update AIRAC refused: the new database would leave %1 empty").arg(empty.join(", ")) +
               kept;
    if (skipped >= kSkipFloor && skipped * 100 > lines * kMaxSkippedPercent)
        return QStringLiteral("Update AIRAC refused: %1 of %2 lines skipped, more than %3 % (see log)")
                   .arg(skipped)
                   .arg(lines)
                   .arg(kMaxSkippedPercent) +
               kept;
    QStringList lost;
    for (int i = 0; i < kTables; ++i) {
        const TableCount& t = tables[static_cast<size_t>(i)];
        if (t.oldRows > 0 &&
            static_cast<qint64>(t.oldRows - t.newRows) * 100 > static_cast<qint64>(t.oldRows) * kMaxLostPercent)
            lost << QStringLiteral("%1 from %2 to %3 rows")
                        .arg(QLatin1String(TableNames()[static_cast<size_t>(i)]))
                        .arg(t.oldRows)
                        .arg(t.newRows);
    }
    if (!lost.isEmpty() && !acceptSmaller) {
        if (shrunk)
            *shrunk = true;
        return QStringLiteral(
                   "Update AIRAC refused: the new set would shrink %1, more than %2 % lost against the "
                   "database in use")
                   .arg(lost.join(QStringLiteral(", ")))
                   .arg(kMaxLostPercent) +
               kept;
    }
    return {};
}

QString TextRefusal(const QByteArray& bytes)
{
    // UTF-16 and binary files hold NUL bytes (UTF-16 text in every other
    // byte); AIRAC files are plain single-byte text.
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff") || bytes.contains('\0'))
        return QStringLiteral("is not a text file");
    return {};
}

}  // namespace AiracChecks
