#pragma once
#include <QDateTime>
#include <QElapsedTimer>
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
    // Holding a copy, it looks at the file only after a Published() or once
    // LookEveryMs() has passed: the map asks with every rebuild, many times
    // a second, and the file system need not be asked each time.
    bool Refresh(QString* error);
    // Told by whoever in this program puts a new exchange file in place (the
    // planner publishing its trip, the map mirroring the master's): every
    // snapshot looks at its file again at its next Refresh.
    static void Published();
    static int LookEveryMs();
    static void SetLookEveryMs(int ms);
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
    QElapsedTimer lookedAt_;
    int publishedSeen_ = -1;
    int copies_ = 0;
    int generation_ = 0;
};
