#pragma once
#include <QString>
#include <QStringList>

// Test helpers for navigation databases.
namespace NavTest {
// Runs SQL statements on a database file (created when missing).
void Exec(const QString& file, const QStringList& statements);
// One value of a query on a database file.
QVariant Value(const QString& file, const QString& sql);
// A database at `file` holding only the World rows used by the fixture tests.
void WriteWorld(const QString& file);
}  // namespace NavTest
