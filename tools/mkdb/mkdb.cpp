// mkdb [--replace] SCHEMA.sql OUT.mdb: creates OUT.mdb anew from the
// statements of SCHEMA.sql. An existing OUT.mdb is a database someone uses: it
// is replaced only when --replace says so.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include "common/cli/ToolCommandLine.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ToolCommandLine line(QStringLiteral("mkdb"),
                         QStringLiteral("Creates OUT.mdb anew from the statements of SCHEMA.sql."),
                         {QStringLiteral("[--replace] SCHEMA.sql OUT.mdb")}, 2, 2);
    const QCommandLineOption replace(QStringLiteral("replace"), QStringLiteral("Replace OUT.mdb when it exists."));
    line.AddOption(replace);
    line.Process(QCoreApplication::arguments());
    const QStringList args = QStringList{QCoreApplication::arguments().first()} + line.Arguments();
    QFile schema(args[1]);
    if (!schema.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mkdb: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    if (QFileInfo::exists(args[2]) && !line.IsSet(replace)) {
        std::fprintf(stderr, "mkdb: %s exists; give --replace to build it anew (its tables are lost)\n",
                     qPrintable(args[2]));
        return 1;
    }
    QString text = QString::fromUtf8(schema.readAll());
    text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    const QString tmp = args[2] + ".tmp";
    QFile::remove(tmp);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mkdb"));
        db.setDatabaseName(tmp);
        ok = db.open();
        for (const QString& statement : text.split(';', Qt::SkipEmptyParts)) {
            if (!ok || statement.trimmed().isEmpty())
                continue;
            QSqlQuery q(db);
            if (!q.exec(statement)) {
                std::fprintf(stderr, "mkdb: %s\n", qPrintable(q.lastError().text()));
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("mkdb"));
    if (!ok || (QFile::exists(args[2]) && !QFile::remove(args[2])) || !QFile::rename(tmp, args[2])) {
        QFile::remove(tmp);
        std::fprintf(stderr, "mkdb: cannot build %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
