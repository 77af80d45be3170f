#include "common/navdb/NavSchema.h"
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace NavSchema {

bool Run(QSqlDatabase& db, const QString& script, QString* error)
{
    QString text = script;
    text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    for (const QString& statement : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (statement.trimmed().isEmpty())
            continue;
        QSqlQuery q(db);
        if (!q.exec(statement)) {
            *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

bool DropIndexes(QSqlDatabase& db, QString* error)
{
    // The names come from the index script itself, so the two never disagree.
    static const QRegularExpression create(
        QStringLiteral(R"(CREATE\s+INDEX\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+)\s+ON\s+(Airports|Navaids|Fixes)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    QString drops;
    for (auto it = create.globalMatch(IndexesScript()); it.hasNext();)
        drops += QStringLiteral("DROP INDEX IF EXISTS ") + it.next().captured(1) + QStringLiteral(";\n");
    return Run(db, drops, error);
}

}  // namespace NavSchema
