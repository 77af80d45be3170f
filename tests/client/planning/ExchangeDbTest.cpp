#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include "TestSupport.h"
#include "client/planning/ExchangeDb.h"

namespace {

// A published exchange file with the two tables the master keeps in it.
void MakePublished(const QString& path)
{
    const QString name = QStringLiteral("exchange-test-make");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Waypoints (id TEXT)")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE PerfData (ClimbN1 INTEGER)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QStringList Ids(const QString& path)
{
    const QString name = QStringLiteral("exchange-test-read");
    QStringList ids;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT id FROM Waypoints"));
            while (q.next())
                ids << q.value(0).toString();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ids;
}

// Every route key on the CDU rewrites the exchange file, on the window
// thread, several times over. The master works on a private copy that it
// publishes whole (the published file's own write is made safe); the copy
// keeps no rollback journal on disk, so a rewrite waits on the disk for the
// published file alone, not for the copy's journal and its syncs too. The
// change reaches the published file all the same, and a failed change
// leaves it as it was.
TEST(ExchangeDb, ARewriteKeepsNoJournalOfThePrivateCopyAndPublishesTheChange)
{
    TempFolder share;
    TempFolder scratch;
    const QString published = share.File(QStringLiteral("temp.mdb"));
    ASSERT_NO_FATAL_FAILURE(MakePublished(published));
    // The private copy's folder is made in the temporary folder: this test's own.
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(scratch.Path()));
    ExchangeDb exchange(published);
    QString error;
    const bool opened = exchange.Open(&error);
    if (tmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);
    ASSERT_TRUE(opened) << error.toStdString();
    const QStringList folders = QDir(scratch.Path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1) << folders.join(' ').toStdString();

    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(scratch.File(folders[0])).constData(), IN_CREATE), 0);
    for (const char* id : {"FIVEP", "VPPAC"}) {
        ASSERT_TRUE(exchange.Rewrite(
            [id](QSqlDatabase& db, QString* why) {
                QSqlQuery q(db);
                if (q.exec(QStringLiteral("INSERT INTO Waypoints (id) VALUES ('%1')").arg(QLatin1String(id))))
                    return true;
                *why = q.lastError().text();
                return false;
            },
            &error))
            << error.toStdString();
    }
    EXPECT_FALSE(exchange.Rewrite(
        [](QSqlDatabase& db, QString*) { return QSqlQuery(db).exec("DELETE FROM Waypoints") && false; }, &error));
    // The events of the files made are queued by the makes themselves.
    QStringList made;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(events + at);
            if (e->len > 0)
                made << QString::fromLocal8Bit(e->name);
            at += static_cast<ssize_t>(sizeof(inotify_event)) + e->len;
        }
    }
    ::close(watch);
    EXPECT_TRUE(made.isEmpty()) << made.join(' ').toStdString();
    EXPECT_EQ(Ids(published), QStringList({"FIVEP", "VPPAC"}));
}

}  // namespace
