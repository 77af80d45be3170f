#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// The master's handle on the exchange database temp.mdb (TempDb). Readers on
// other PCs and the server copy the published file whenever it changes, so
// the master never writes it in place: it works on a private copy and
// publishes each finished change whole, by writing a new file beside the
// published one and renaming it over it. A reader thus finds the tables
// either before or after a rewrite, never between its deletes and inserts.
class ExchangeDb {
public:
    // `published`: the local path of temp.mdb in the master's share.
    explicit ExchangeDb(QString published);
    ~ExchangeDb();
    ExchangeDb(const ExchangeDb&) = delete;
    ExchangeDb& operator=(const ExchangeDb&) = delete;

    // Takes a private copy of the published file and opens it; false with
    // the reason when the file is missing or no database.
    bool Open(QString* error);
    bool IsOpen() const;
    QSqlDatabase Database() const;
    QString PublishedPath() const { return published_; }

    // Runs `change` in one transaction; on success commits and publishes,
    // otherwise rolls back and leaves the published file as it was.
    bool Rewrite(const std::function<bool(QSqlDatabase&, QString*)>& change, QString* error);
    // Writes the working copy over the published file (temporary file and rename).
    bool Publish(QString* error);

private:
    void Close();
    QString published_;
    QString connection_;
    QString working_;
    std::unique_ptr<QTemporaryDir> dir_;
};
