#include "client/display/NdShareReader.h"
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include "common/classic/SeqFile.h"
#include "common/files/RegularFile.h"
#include "common/fmsfiles/ExecFile.h"
#include "common/fmsfiles/FmsLineFile.h"
#include "common/navdb/ExchangeSnapshot.h"
#include "common/paths/Names.h"
#include "common/paths/ProgramPaths.h"

struct NdShareReader::Shared {
    mutable std::mutex mutex;
    mutable std::condition_variable done;
    bool running = false;
    std::optional<Result> result;
};

NdShareReader::NdShareReader(Work work) : work_(std::move(work)), shared_(std::make_shared<Shared>()) {}

NdShareReader::~NdShareReader() = default;

bool NdShareReader::Busy() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->running;
}

bool NdShareReader::Start(const Request& request)
{
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->running)
            return false;
        shared_->running = true;
    }
    // The thread holds the shared state, not this object: a read on a dead
    // share may outlive the panel.
    std::thread([shared = shared_, work = work_, request] {
        Result result;
        try {
            result = work(request);
        } catch (...) {
            result = Result();
        }
        std::lock_guard lock(shared->mutex);
        shared->result = std::move(result);
        shared->running = false;
        shared->done.notify_all();
    }).detach();
    return true;
}

std::optional<NdShareReader::Result> NdShareReader::Take()
{
    std::lock_guard lock(shared_->mutex);
    std::optional<Result> r = std::move(shared_->result);
    shared_->result.reset();
    return r;
}

bool NdShareReader::WaitForResult(int ms) const
{
    std::unique_lock lock(shared_->mutex);
    return shared_->done.wait_for(lock, std::chrono::milliseconds(ms), [&] { return !shared_->running; });
}

std::optional<int> NdShareReader::Flag(const QByteArray& bytes)
{
    return FmsLineFile::ParseFlag(FmsLineFile::FirstItem(bytes));
}

namespace {

// Anyone may plant a file in the shared folder: a link is not followed.
bool ReadSmall(const QString& path, qint64 limit, QByteArray& bytes, QString* why = nullptr)
{
    return RegularFile::Read(path, limit, bytes, why);
}

std::function<void()>& BetweenReadsHook()
{
    static std::function<void()> hook;
    return hook;
}

// One executed plan file read whole: false with the reason.
bool ReadPlanFile(const QDir& dir, const QString& name, QByteArray& bytes, QString& error)
{
    QString why;
    if (!ReadSmall(dir.filePath(name), NdShareReader::kMaxExecBytes, bytes, &why)) {
        error = name + QLatin1Char(' ') + why;
        return false;
    }
    if (bytes.size() > NdShareReader::kMaxExecBytes) {
        error = QStringLiteral("%1 is larger than %2 bytes").arg(name).arg(NdShareReader::kMaxExecBytes);
        return false;
    }
    return true;
}

}  // namespace

bool NdShareReader::Mirror(const QString& source, const QString& mirror)
{
    const QFileInfo from(source);
    // A link planted in the master's folder is not followed.
    if (from.isSymLink() || !from.isFile())
        return false;
    const QFileInfo to(mirror);
    if (to.isFile() && to.size() == from.size() && to.lastModified() == from.lastModified())
        return false;
    const QString part = mirror + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(source, part))
        return false;
    QFile copy(part);
    if (copy.open(QIODevice::ReadWrite))
        copy.setFileTime(from.lastModified(), QFileDevice::FileModificationTime);
    copy.close();
    std::error_code error;
    // Renamed over the old copy in one step: a reader finds the old or the new one.
    std::filesystem::rename(part.toStdString(), mirror.toStdString(), error);
    if (error) {
        QFile::remove(part);
        return false;
    }
    ExchangeSnapshot::Published();
    return true;
}

void NdShareReader::SetBetweenReadsHook(std::function<void()> hook) { BetweenReadsHook() = std::move(hook); }

NdShareReader::Result NdShareReader::ReadShare(const Request& request)
{
    Result r;
    const QString folder = ProgramPaths::ToLocalPath(request.share);
    if (folder.isEmpty())
        return r;
    const QDir dir(folder);
    r.atStart = request.execAtStart;
    r.folderSeen = QFileInfo(folder).isDir();
    bool readExec = request.execRetry;
    bool onlyIfChanged = request.execRetry;
    if (request.flag && IsFolderName(request.ndFile)) {
        const QString flagPath = dir.filePath(request.ndFile);
        QByteArray bytes;
        // One that holds no number is refused and told. A missing flag in a
        // folder this PC may not write (a share mounted read-only) is a flag
        // it could never write: the plan is read whenever it changes.
        if (!QFileInfo::exists(flagPath) && !QFileInfo(flagPath).isSymLink() &&
            ::access(QFile::encodeName(folder).constData(), W_OK) != 0) {
            readExec = true;
            onlyIfChanged = true;
            r.planChanged = true;
        } else if (ReadSmall(flagPath, kMaxLineFileBytes, bytes)) {
            const std::optional<int> flag = bytes.size() > kMaxLineFileBytes ? std::nullopt : Flag(bytes);
            if (!flag) {
                r.flagError =
                    QStringLiteral("%1 holds no number: %2")
                        .arg(request.ndFile,
                             RegularFile::Excerpt(FmsLineFile::FirstItem(bytes.left(kMaxLineFileBytes)).toLatin1()));
            } else if (*flag >= 1) {
                // Taken before EXEC is read: a plan executed again meanwhile
                // sets it once more and is read on a later tick.
                QString refusal;
                if (WriteFileAtomically(flagPath, " 0 \r\n", &refusal)) {
                    r.flagSeen = true;
                    readExec = true;
                    onlyIfChanged = false;
                } else {
                    // The flag stays 1 (the master's folder is read-only to
                    // us): the plan is read once, and again only when it changes.
                    r.flagResetError = QStringLiteral("%1 cannot be set back to 0%2")
                                           .arg(request.ndFile, refusal.isEmpty() ? QString() : ": " + refusal);
                    readExec = true;
                    onlyIfChanged = true;
                    r.planChanged = true;
                }
            }
        }
    }
    // At the start a missing EXEC is a master that executed nothing yet.
    const bool atStart = request.execAtStart && r.folderSeen && QFileInfo::exists(dir.filePath(QStringLiteral("EXEC")));
    if (atStart && !readExec) {
        readExec = true;
        onlyIfChanged = false;
    }
    if (readExec) {
        r.execStamp = RegularFile::StampOf(dir.filePath(QStringLiteral("EXEC")));
        r.profStamp = RegularFile::StampOf(dir.filePath(QStringLiteral("PROF")));
        if (onlyIfChanged && r.execStamp == request.seenExec && r.profStamp == request.seenProf)
            readExec = false;
        // A first look or a retry is not a new plan.
        if (!readExec || atStart || request.execRetry)
            r.planChanged = false;
    }
    if (readExec) {
        r.execTried = true;
        QByteArray bytes, profile;
        ExecFile::Error error;
        QString why;
        if (!ReadPlanFile(dir, QStringLiteral("EXEC"), bytes, r.execError)) {
        } else if (!ExecFile::Parse(bytes, r.legs, error)) {
            r.execError = error.Text();
        } else {
            if (BetweenReadsHook())
                BetweenReadsHook()();
            // The profile written with it must carry the same mark; a
            // missing profile is no fault (the plan may have none).
            const bool haveProfile = ReadPlanFile(dir, QStringLiteral("PROF"), profile, why);
            if (!haveProfile && !why.endsWith(QLatin1String("is missing"))) {
                r.execError = why;
                r.legs.clear();
            } else if (haveProfile && !ExecFile::SamePair(bytes, profile, &why)) {
                r.execError = why;
                r.legs.clear();
            } else {
                r.execOk = true;
            }
        }
    }
    if (!request.tripMirror.isEmpty())
        r.tripMirrored =
            Mirror(ProgramPaths::ToLocalPath(request.share + QStringLiteral("db\\temp.mdb")), request.tripMirror);
    if (request.step) {
        r.stepRead = true;
        QByteArray bytes;
        if (ReadSmall(dir.filePath(QStringLiteral("STEP")), kMaxLineFileBytes, bytes))
            r.stepText = FmsLineFile::FirstItem(bytes.left(kMaxLineFileBytes));
    }
    return r;
}
