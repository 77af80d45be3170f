#include "NavTestDatabase.h"
#include <gtest/gtest.h>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace NavTest {

void Exec(const QString& file, const QStringList& statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("navtest"));
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        for (const QString& s : statements) {
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("navtest"));
}

QVariant Value(const QString& file, const QString& sql)
{
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("navtest"));
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                value = q.value(0);
            else
                ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("navtest"));
    return value;
}

void WriteWorld(const QString& file)
{
    Exec(file, {
                   "CREATE TABLE World (Id TEXT, Lat REAL, Lon REAL, Var REAL, Elev INTEGER, Range INTEGER)",
                   // OSE and, without case or trailing blanks, AB; FS has none.
                   "INSERT INTO World VALUES ('OSE', 51.21, 2.88, 1.5, 13, 130)",
                   "INSERT INTO World VALUES ('ab', 50.15, 4.05, 2.5, 200, 60)",
                   "INSERT INTO World VALUES ('FS', 50.8, 4.5, 7.0, 7, 7)",
                   // Around EBBR: the nearer row gives the runways' variation.
                   "INSERT INTO World VALUES ('XXX', 50.80, 4.40, 9.0, 0, 0)",
                   "INSERT INTO World VALUES ('EBBR', 50.90, 4.48, 1.0, 0, 0)",
               });
}

}  // namespace NavTest
