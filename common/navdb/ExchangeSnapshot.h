#pragma once
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A reader of the exchange database temp.mdb. The master publishes the whole
// file by renaming a finished copy into place; a reader never opens the live
// file over the share but a private copy of it, taken again whenever the
// published file has changed.
class ExchangeSnapshot {
public:
    explicit ExchangeSnapshot(QString source);
    ~ExchangeSnapshot();
    ExchangeSnapshot(const ExchangeSnapshot&) = delete;
    ExchangeSnapshot& operator=(const ExchangeSnapshot&) = delete;

    // Takes a fresh copy when the published file changed since the last one;
    // false (with the reason) when there is neither a new nor an old copy.
    bool Refresh(QString* error);
    QSqlDatabase Database() const;
    // Goes up with every fresh copy: what was read from the last one is
    // still the file's while it stays the same.
    int Generation() const { return generation_; }

private:
    void Close();

    QString source_;
    QString connection_;
    QString copy_;
    std::unique_ptr<QTemporaryDir> dir_;
    QDateTime stamp_;
    qint64 size_ = -1;
    int copies_ = 0;
    int generation_ = 0;
};
