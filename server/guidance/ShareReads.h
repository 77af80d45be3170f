#pragma once
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "common/fmsfiles/ExecFile.h"
#include "server/guidance/ApConfigFile.h"

// The guidance's file work in the FMS master's shared FMS folder. The share
// may be slow or gone, so every read and write runs on a thread of its own;
// the guidance step starts a job and a later step takes its result, never
// waiting. Paths are stored UNC paths below `\\<master>\Vantrel\FMS\`,
// mapped onto the share root when a job opens them.
//
// Every thread belongs to this object: its end waits for the jobs it started
// (a job on a dead share ends with the share's own time-out), so no job ever
// reads or writes past its owner. The writes go out one after the other on
// one thread, in the order they were asked for; a file asked for again before
// its last write went out gets only the newest value.
class ShareReads {
public:
    ShareReads() = default;
    ~ShareReads();
    ShareReads(const ShareReads&) = delete;
    ShareReads& operator=(const ShareReads&) = delete;

    // The performance row's columns that were present and not Null, in the
    // table's order ("ClimbN1", "MaxCruiseAlt", ...).
    using PerfRow = std::vector<std::pair<QString, double>>;

    struct PlanRead {
        bool execRead = false;
        ExecFile::Listing exec;
        bool profRead = false;
        ExecFile::Listing prof;
        PerfRow perf;
        QStringList errors;         // "EXEC: Input past end of file"
        QByteArray execText;        // EXEC as read, when it read
        bool execMissing = false;   // there was no EXEC file
        bool shareMissing = false;  // nor the FMS folder: the share is not there
    };

    struct StartupRead {
        QString aircraft;  // "" when plan.cfg has none or a refused one
        std::optional<ApConfigFile> config;
        PerfRow perf;
        QStringList errors;
        QString acfFile;       // "Acft\\737-JSB\\737-JSB.acf", when there is an aircraft
        QString acfError;      // why the file was not read: "File not found", "File too large (more than 8 MB)"
        QByteArray acfDigest;  // of the file's bytes as read: a changed file is told by it
    };

    // `\\<master>\Vantrel\FMS\`; "" without a master name.
    static QString FmsFolder(const QString& master);
    static PerfRow ReadPerfData(const QString& fmsFolder);
    // EXEC and PROF, then the performance row when `withPerf`.
    static PlanRead ReadPlan(const QString& fmsFolder, bool withPerf);
    // plan.cfg's aircraft, its aircraft file's tuning and, when `withPerf`,
    // the performance row.
    static StartupRead ReadStartup(const QString& fmsFolder, bool withPerf = true);
    // Replaces the one-line file; errors are ignored.
    static void WriteMasterFile(const QString& fmsFolder, const QString& fileName, const QString& value);
    // The aircraft name may only name one folder below Acft.
    static bool IsAircraftName(const QString& name);

    void StartPlan(const QString& fmsFolder, bool withPerf);
    void StartStartup(const QString& fmsFolder);
    // plan.cfg's aircraft and its tuning again, to see whether either changed.
    void StartTuning(const QString& fmsFolder);
    bool TuningPending() const { return tuning_.Busy(); }
    std::optional<StartupRead> TakeTuning() { return tuning_.Take(); }
    void StartWrite(const QString& fmsFolder, const QString& fileName, const QString& value);
    bool PlanPending() const { return plan_.Busy(); }
    std::optional<PlanRead> TakePlan() { return plan_.Take(); }
    std::optional<StartupRead> TakeStartup() { return startup_.Take(); }
    // Tests and benchmarks: until every job started so far has finished.
    void Wait();

    // Until every job started so far has ended, or `ms` have passed; false
    // when some still run (the program's end waits for its last writes).
    bool WaitFor(int ms);
    // Jobs still running (tests).
    int Running() const;

private:
    // The threads of the jobs: each is joined, never left behind. Ended ones
    // are joined as new ones start; the rest at the end of the owner.
    class Threads {
    public:
        ~Threads() { JoinAll(); }
        void Run(std::function<void()> job);
        void JoinAll();
        bool WaitFor(int ms);
        int Running() const;

    private:
        void JoinEnded();
        struct Job {
            std::thread thread;
            std::shared_ptr<bool> ended;  // guarded by mutex_
        };
        mutable std::mutex mutex_;
        std::condition_variable changed_;
        std::vector<Job> jobs_;
    };

    // One job's result, handed from its thread to the guidance step.
    template <typename T>
    class Pending {
    public:
        template <typename Job>
        void Start(Threads& threads, Job job)
        {
            auto slot = std::make_shared<Slot>();
            slot_ = slot;
            threads.Run([slot, job = std::move(job)]() mutable {
                T value = job();
                std::lock_guard<std::mutex> lock(slot->m);
                slot->value = std::move(value);
            });
        }
        bool Busy() const { return slot_ != nullptr; }
        // GCC 12 at -O3 takes the moved-from optional members of a result
        // for uninitialised; they are not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
        std::optional<T> Take()
        {
            if (!slot_)
                return std::nullopt;
            std::lock_guard<std::mutex> lock(slot_->m);
            if (!slot_->value)
                return std::nullopt;
            T v = std::move(*slot_->value);
            slot_->value.reset();
            slot_ = nullptr;
            return v;
        }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    private:
        struct Slot {
            std::mutex m;
            std::optional<T> value;
        };
        std::shared_ptr<Slot> slot_;
    };

    // The writes not yet out, in the order first asked for.
    struct Write {
        QString folder, file, value;
    };
    struct WriteQueue {
        std::mutex m;
        std::vector<Write> waiting;
        bool running = false;
    };

    Pending<PlanRead> plan_;
    Pending<StartupRead> startup_;
    Pending<StartupRead> tuning_;
    std::shared_ptr<WriteQueue> writes_ = std::make_shared<WriteQueue>();
    // Last, so it is joined first: no job outlives the results it fills.
    Threads threads_;
};
