#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The looks at the FMS master's shared folder that the panel's set-up needs,
// off the window thread: the folder itself, this PC's flag file written into
// it, and the files the FMS's set-up reads from it (plan.cfg, its aircraft's
// file and CDU page layouts, the active trip) read whole; a share whose link
// hangs, a dead network peer, hangs here and not in the window. One look runs
// at a time; the window waits a moment for it and otherwise takes its answer when
// it comes (`answered`, on the window thread, while the object lives). A
// look that never ends is left behind and never waited for again.
//
// The one-line files the panel writes into the master's folder (NDMODE,
// STEP) go through its writer: one thread at a time, the newest value of each
// file kept, so a hung share holds one thread and the window none.
class MasterShareProbe {
public:
    struct Request {
        QString folder;    // the master's folder as a local path
        QString flagFile;  // this PC's flag file written into it ("" for none)
    };
    struct Result {
        QString folder;         // the folder looked at
        bool isDir = false;     // it is there
        bool readable = false;  // it may be listed and entered
        QString flagFile;       // the flag file asked for ("" for none)
        QString flagError;      // the flag file was refused ("" when written)
        bool planRead = false;  // plan.cfg and the files it names were read
        QString planError;
    };
    using Work = std::function<Result(const Request&)>;

    // `answered` runs on the window thread with each look's result.
    explicit MasterShareProbe(std::function<void(const Result&)> answered, Work work = &Look);
    ~MasterShareProbe();
    MasterShareProbe(const MasterShareProbe&) = delete;
    MasterShareProbe& operator=(const MasterShareProbe&) = delete;

    // Starts a look; false while the last one runs.
    bool Start(const Request& request);
    bool Busy() const;
    // Waits up to `ms` for the running look and gives its result; nothing
    // when it has not ended (its answer then comes later through
    // `answered`). Only the window thread waits, and only this long.
    std::optional<Result> WaitForResult(int ms);

    // Writes a one-line file of the master's folder off this thread.
    void Write(const QString& path, const QByteArray& bytes);
    // Waits up to `ms` for the writes under way (tests, the program's end).
    bool WaitForWrites(int ms) const;

    // The look itself, on any thread.
    static Result Look(const Request& request);

    static constexpr qint64 kMaxPlanBytes = 4 * 1024 * 1024;
    static constexpr int kMaxFilesRead = 200;

private:
    struct Shared;
    Work work_;
    std::shared_ptr<Shared> shared_;
};
