#include "client/shell/MasterShareProbe.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include "client/planning/PlanPaths.h"
#include "common/classic/SeqFile.h"

// What the object and its threads share: a look posts its answer only while
// the object lives, under the lock the object's end takes.
struct MasterShareProbe::Shared {
    mutable std::mutex mutex;
    mutable std::condition_variable done;
    bool alive = true;
    bool running = false;
    // The window waited for the running look and took its result: it is not
    // posted again.
    bool taken = false;
    std::optional<Result> result;
    std::function<void(const Result&)> answered;
    QObject receiver;                      // lives on the window thread; answers are queued to it
    std::map<QString, QByteArray> writes;  // file -> newest value, not yet written
    bool writing = false;
};

MasterShareProbe::MasterShareProbe(std::function<void(const Result&)> answered, Work work)
    : work_(std::move(work)), shared_(std::make_shared<Shared>())
{
    shared_->answered = std::move(answered);
}

MasterShareProbe::~MasterShareProbe()
{
    std::lock_guard lock(shared_->mutex);
    shared_->alive = false;
}

bool MasterShareProbe::Busy() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->running;
}

bool MasterShareProbe::Start(const Request& request)
{
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->running)
            return false;
        shared_->running = true;
        shared_->taken = false;
        shared_->result.reset();
    }
    // The thread holds the shared state, not this object: a look at a dead
    // share may outlive the window.
    std::thread([shared = shared_, work = work_, request] {
        Result result;
        try {
            result = work(request);
        } catch (...) {
            result = Result();
            result.folder = request.folder;
            result.flagFile = request.flagFile;
            result.planError = QStringLiteral("the look at the folder failed");
        }
        std::lock_guard lock(shared->mutex);
        shared->running = false;
        shared->done.notify_all();
        if (shared->taken || !shared->alive)
            return;
        shared->result = result;
        Shared* s = shared.get();
        QMetaObject::invokeMethod(
            &shared->receiver,
            [s, result] {
                // Posted under the lock while alive; the receiver is a member
                // of the shared state, which lives while this call is queued.
                std::function<void(const Result&)> answered;
                {
                    std::lock_guard held(s->mutex);
                    if (!s->alive || s->taken || !s->result)
                        return;
                    s->result.reset();
                    answered = s->answered;
                }
                if (answered)
                    answered(result);
            },
            Qt::QueuedConnection);
    }).detach();
    return true;
}

std::optional<MasterShareProbe::Result> MasterShareProbe::WaitForResult(int ms)
{
    std::unique_lock lock(shared_->mutex);
    if (!shared_->done.wait_for(lock, std::chrono::milliseconds(ms), [&] { return !shared_->running; }))
        return std::nullopt;
    if (shared_->taken)
        return std::nullopt;
    shared_->taken = true;
    if (shared_->result)
        return std::exchange(shared_->result, std::nullopt);
    return std::nullopt;
}

void MasterShareProbe::Write(const QString& path, const QByteArray& bytes)
{
    std::lock_guard lock(shared_->mutex);
    shared_->writes[path] = bytes;
    if (shared_->writing)
        return;
    shared_->writing = true;
    std::thread([shared = shared_] {
        std::unique_lock held(shared->mutex);
        while (!shared->writes.empty()) {
            auto first = shared->writes.begin();
            const QString file = first->first;
            const QByteArray value = first->second;
            shared->writes.erase(first);
            held.unlock();
            WriteFileAtomically(file, value);
            held.lock();
        }
        shared->writing = false;
        shared->done.notify_all();
    }).detach();
}

bool MasterShareProbe::WaitForWrites(int ms) const
{
    std::unique_lock lock(shared_->mutex);
    return shared_->done.wait_for(lock, std::chrono::milliseconds(ms), [&] { return !shared_->writing; });
}

namespace {

// A key of plan.cfg as the settings read it ("" when there is none).
QString PlanKey(const QByteArray& bytes, const QString& section, const QString& key)
{
    QString current;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && current.compare(section, Qt::CaseInsensitive) == 0 &&
            line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

// Reads a file whole (up to the limit) as the set-up opens it: an open or a
// read that hangs hangs here. False with the reason for a file that is there
// and cannot be read; a missing file is the set-up's to tell.
bool ReadWhole(const QString& path, QString* error)
{
    QFile file(path);
    if (!QFileInfo::exists(path))
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    file.read(MasterShareProbe::kMaxPlanBytes);
    return true;
}

}  // namespace

MasterShareProbe::Result MasterShareProbe::Look(const Request& request)
{
    Result r;
    r.folder = request.folder;
    r.flagFile = request.flagFile;
    if (request.folder.isEmpty())
        return r;
    const QFileInfo folder(request.folder);
    r.isDir = folder.isDir();
    if (!r.isDir)
        return r;
    r.readable = folder.isReadable() && folder.isExecutable();
    if (!r.readable)
        return r;
    const QDir dir(request.folder);
    if (!request.flagFile.isEmpty()) {
        QString refusal, failure;
        if (!WriteFileAtomically(dir.filePath(request.flagFile), "0\r\n", &refusal, &failure))
            r.flagError = refusal.isEmpty() ? failure : refusal;
    }
    // Read whole as the set-up reads it: a file whose open or read hangs
    // hangs here.
    QFile plan(dir.filePath(QStringLiteral("plan.cfg")));
    if (!plan.open(QIODevice::ReadOnly)) {
        r.planError = QStringLiteral("plan.cfg: ") + plan.errorString();
        return r;
    }
    const QByteArray bytes = plan.read(kMaxPlanBytes + 1);
    if (bytes.size() > kMaxPlanBytes) {
        r.planError = QStringLiteral("plan.cfg is larger than %1 bytes").arg(kMaxPlanBytes);
        return r;
    }
    // The files the FMS's set-up reads next, by the set-up's own paths (the
    // aircraft folder's letter case as on disk): its aircraft's file and CDU
    // page layouts, and the active trip. The performance tables wait for a
    // plan to be calculated.
    QStringList files;
    const QString share = dir.path() + QLatin1Char('/');
    const QString aircraft = PlanKey(bytes, QStringLiteral("Flight"), QStringLiteral("Aircraft"));
    if (PlanPaths::IsPlainName(aircraft)) {
        files << PlanPaths::AircraftFile(share, aircraft, QStringLiteral("acf"));
        const QDir layouts(PlanPaths::AircraftFolder(share, aircraft) + QStringLiteral("init"));
        for (const QString& name : layouts.entryList(QDir::Files | QDir::System, QDir::Name))
            files << layouts.filePath(name);
    }
    const QString trip = PlanKey(bytes, QStringLiteral("Flight"), QStringLiteral("ActiveTrip"));
    if (PlanPaths::IsPlainName(trip))
        files << PlanPaths::TripFile(share, trip);
    for (const QString& file : files.mid(0, kMaxFilesRead))
        if (!ReadWhole(file, &r.planError))
            return r;
    r.planRead = true;
    return r;
}
