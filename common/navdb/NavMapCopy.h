#pragma once
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include "common/navdb/MapIndex.h"

// The ND map's in-memory copy of one navigation database file: its
// Navaids, Fixes and Airports in latitude order. Every handle that reads the
// same file shares one copy; a file replaced by an import is another file
// and gets a copy of its own, and a copy goes when its last handle lets go.
// The copy is read on a worker thread, with a database connection of its
// own, so that no window thread waits for it; until it is whole it answers
// nothing, never part of the tables.
class NavMapCopy : public std::enable_shared_from_this<NavMapCopy> {
public:
    // The tables the copy holds.
    static const QStringList& Tables();

    // The copy of the file at `path` as it is now, started on a worker
    // thread unless a handle already holds it.
    static std::shared_ptr<NavMapCopy> For(const QString& path);

    bool Ready() const { return ready_.load(std::memory_order_acquire); }
    // Waits until the copy is whole (or failed).
    void Wait() const;
    // The table when the copy is whole and holds it (keeping the copy
    // alive); nullptr otherwise.
    std::shared_ptr<const MapIndex> Table(const QString& knownName) const;
    QString Error() const;
    // The memory the copy's rows take.
    std::size_t Bytes() const;

    explicit NavMapCopy(QString path) : path_(std::move(path)) {}

    // Tests: called on the worker before each copy is read, to hold it there.
    static void SetBuildGate(std::function<void()> gate);

private:
    void Build();

    QString path_;
    MapIndex navaids_, fixes_, airports_;
    QString error_;
    std::atomic<bool> ready_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable done_;
};
