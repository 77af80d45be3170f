#pragma once
#include <QString>
#include <QStringList>
#include <condition_variable>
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
class ShareReads {
public:
    // The performance row's columns that were present and not Null, in the
    // table's order ("ClimbN1", "MaxCruiseAlt", ...).
    using PerfRow = std::vector<std::pair<QString, double>>;

    struct PlanRead {
        bool execRead = false;
        ExecFile::Listing exec;
        bool profRead = false;
        ExecFile::Listing prof;
        PerfRow perf;
        QStringList errors;  // "EXEC: Input past end of file"
    };

    struct StartupRead {
        QString aircraft;  // "" when plan.cfg has none or a refused one
        std::optional<ApConfigFile> config;
        PerfRow perf;
        QStringList errors;
    };

    // `\\<master>\Vantrel\FMS\`; "" without a master name.
    static QString FmsFolder(const QString& master);
    static PerfRow ReadPerfData(const QString& fmsFolder);
    // EXEC and PROF, then the performance row when `withPerf`.
    static PlanRead ReadPlan(const QString& fmsFolder, bool withPerf);
    // plan.cfg's aircraft, its aircraft file's tuning and the performance row.
    static StartupRead ReadStartup(const QString& fmsFolder);
    // Replaces the one-line file; errors are ignored.
    static void WriteMasterFile(const QString& fmsFolder, const QString& fileName, const QString& value);
    // The aircraft name may only name one folder below Acft.
    static bool IsAircraftName(const QString& name);

    void StartPlan(const QString& fmsFolder, bool withPerf);
    void StartStartup(const QString& fmsFolder);
    void StartWrite(const QString& fmsFolder, const QString& fileName, const QString& value);
    bool PlanPending() const { return plan_.Busy(); }
    std::optional<PlanRead> TakePlan() { return plan_.Take(); }
    std::optional<StartupRead> TakeStartup() { return startup_.Take(); }
    // Tests and benchmarks: until every job started so far has finished.
    void Wait();

private:
    // One job's result, shared with its detached thread, so a job stuck on a
    // dead share never holds up the server, not even at its end.
    template <typename T>
    class Pending {
    public:
        template <typename Job>
        void Start(Job job)
        {
            auto slot = std::make_shared<Slot>();
            slot_ = slot;
            std::thread([slot, job = std::move(job)]() mutable {
                T value = job();
                std::lock_guard<std::mutex> lock(slot->m);
                slot->value = std::move(value);
                slot->done.notify_all();
            }).detach();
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
        void Wait() const
        {
            if (!slot_)
                return;
            std::unique_lock<std::mutex> lock(slot_->m);
            slot_->done.wait(lock, [this] { return slot_->value.has_value(); });
        }

    private:
        struct Slot {
            std::mutex m;
            std::condition_variable done;
            std::optional<T> value;
        };
        std::shared_ptr<Slot> slot_;
    };

    Pending<PlanRead> plan_;
    Pending<StartupRead> startup_;
    std::vector<Pending<bool>> writes_;
};
