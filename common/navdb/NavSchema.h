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
// The counterpart of the index script for Airports, Navaids and Fixes: drops
// the indexes it makes on those three tables (the others stay). Nothing in
// the programs calls it; it is there for tools that reload those tables.
bool DropIndexes(QSqlDatabase& db, QString* error);
}  // namespace NavSchema
