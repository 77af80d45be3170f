#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include "client/planning/RouteLegs.h"
#include "common/files/RegularFile.h"
#include "common/fmsfiles/FmsLineFile.h"

// The ND's reads of the FMS master's shared folder, off the window thread:
// this PC's flag file (a new executed plan waits when it holds 1 or more),
// the executed legs in EXEC and the PLAN point index in STEP. One read runs
// at a time; the window thread starts it and takes its result on a later
// tick, so a share that hangs only delays the map and never the panel. A
// read that never ends is left behind and never waited for.
//
// Only the configured master's folder is read, and only these files (EXEC
// with PROF, which must carry the same pair mark) and the master's trip
// database, which is copied to a local file whenever it changed. A file of
// the folder that is a link is never followed.
class NdShareReader {
public:
    struct Request {
        QString share;           // the master's folder as configured ("\\host\Vantrel\FMS\")
        QString ndFile;          // this PC's flag file in it
        bool flag = false;       // look for a new executed plan
        bool execRetry = false;  // read EXEC again after a failed read
        // This PC's first look at the master's folder: EXEC is read when there
        // is one, whatever the flag holds (the plan was executed before this
        // PC started, and the flag only tells of the plans executed after).
        bool execAtStart = false;
        // EXEC and PROF as they stood at the last read of them. A retry, and
        // a flag that holds 1 because it cannot be reset, read the pair only
        // when one of them has changed since: the same refused or already
        // taken file is never read twice.
        RegularFile::Stamp seenExec, seenProf;
        bool step = false;  // read STEP
        // A local file kept as a copy of the master's trip database
        // (db\temp.mdb in its folder), so that the map's queries never wait
        // on the share; empty for none.
        QString tripMirror;
    };
    struct Result {
        bool flagSeen = false;   // the flag held 1 or more and now holds 0
        QString flagResetError;  // the flag held 1 or more and could not be set to 0
        QString flagError;       // the flag file holds no number: refused, no new plan
        // No flag to go by (none there, or one that cannot be set back to 0)
        // and EXEC changed since it was last read: a new executed plan.
        bool planChanged = false;
        bool execTried = false;  // EXEC was read
        bool execOk = false;
        std::vector<RouteRecord> legs;  // a whole executed plan when execOk
        QString execError;
        RegularFile::Stamp execStamp, profStamp;  // the pair as it stood when read
        bool atStart = false;                     // the request was the first look
        bool folderSeen = false;                  // the master's folder was there
        bool stepRead = false;
        QString stepText;           // the first item of STEP; "" when there is none
        bool tripMirrored = false;  // the copy of the trip database was renewed
    };
    using Work = std::function<Result(const Request&)>;

    // `work` does the reading; the default reads the files.
    explicit NdShareReader(Work work = &ReadShare);
    ~NdShareReader();
    NdShareReader(const NdShareReader&) = delete;
    NdShareReader& operator=(const NdShareReader&) = delete;

    bool Busy() const;
    // Starts a read; false while the last one runs.
    bool Start(const Request& request);
    // The finished read's result, once.
    std::optional<Result> Take();
    // Waits up to `ms` for the running read to end (tests and tools).
    bool WaitForResult(int ms) const;

    // The reading itself, on any thread.
    static Result ReadShare(const Request& request);
    // The flag file's number, a whole number 0 to 32767; nothing for a file
    // that holds none.
    static std::optional<int> Flag(const QByteArray& bytes);
    // The flag file's number; 0 for a file that holds none.
    static int FlagValue(const QByteArray& bytes) { return Flag(bytes).value_or(0); }
    // Copies `source` over `mirror` (through a temporary file renamed into
    // place, keeping the source's time) unless the mirror has its size and
    // time already; true when it copied.
    static bool Mirror(const QString& source, const QString& mirror);

    static constexpr qint64 kMaxExecBytes = 4 * 1024 * 1024;
    // Tests: runs between the two reads of a pair.
    static void SetBetweenReadsHook(std::function<void()> hook);
    static constexpr qint64 kMaxLineFileBytes = FmsLineFile::kMaxBytes;

private:
    struct Shared;
    Work work_;
    std::shared_ptr<Shared> shared_;
};
