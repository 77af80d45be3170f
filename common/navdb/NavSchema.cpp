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

}  // namespace NavSchema
