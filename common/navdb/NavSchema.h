#pragma once
#include <QSqlDatabase>
#include <QString>

// The statements of the navigation database (sql/NavTables.sql and
// sql/NavIndexes.sql, built into the library).
namespace NavSchema {
QString TablesScript();
QString IndexesScript();
// Runs each statement of a script (comments removed, split at ";"); stops at
// the first failure with its text in *error.
bool Run(QSqlDatabase& db, const QString& script, QString* error);
}  // namespace NavSchema
