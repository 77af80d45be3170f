#include "server/guidance/ShareReads.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "common/files/RegularFile.h"
#include "common/fmsfiles/FmsLineFile.h"
#include "common/ini/IniDocument.h"
#include "common/navdb/ExchangeSnapshot.h"
#include "common/paths/ProgramPaths.h"

namespace {

const char* const kPerfColumns[] = {"ClimbN1",   "MaxCruiseAlt",   "CruiseAlt",     "FuelReserve",
                                    "TripFuel",  "ZeroFuelWeight", "LandingWeight", "TakeoffWeight",
                                    "TakeoffN1", "FMCspeed",       "ClimbMach",     "DescentMach",
                                    "VGD"};

// Files of the exchange stay small; a bigger one is not what the FMS wrote.
constexpr qint64 kMaxExchangeFile = 8 * 1024 * 1024;

// A file of the share by its stored form, "\\\\master\\Vantrel\\FMS\\EXEC":
// mapped onto the share root, folder names matched without regard to case.
QString Local(const QString& stored) { return ProgramPaths::ToLocalPath(stored); }

// Anyone may plant a file in the master's folder: a link is not followed,
// so another file's text never reaches the guidance or the log.
bool ReadWhole(const QString& stored, QByteArray& bytes, QString& error, bool* missing = nullptr)
{
    const QString path = Local(stored);
    QString why;
    if (path.isEmpty() || !RegularFile::Read(path, kMaxExchangeFile, bytes, &why)) {
        const bool gone = why.isEmpty() || why == QLatin1String("is missing");
        error = gone ? QStringLiteral("File not found") : QStringLiteral("File ") + why;
        if (missing)
            *missing = gone;
        return false;
    }
    if (bytes.size() > kMaxExchangeFile) {
        bytes.clear();
        error = QStringLiteral("File too large");
        return false;
    }
    return true;
}

bool ReadExchange(const QString& path, const QString& name, ExecFile::Listing& out, QStringList& errors,
                  QByteArray* text = nullptr, bool* missing = nullptr)
{
    QByteArray bytes;
    QString error;
    if (ReadWhole(path + name, bytes, error, missing) && ExecFile::ParseItems(bytes, out, error)) {
        if (text)
            *text = std::move(bytes);
        return true;
    }
    errors << name + QStringLiteral(": ") + error;
    return false;
}

// Key "Aircraft" of section "Flight", read as the ini rules read it.
QString PlanAircraft(const QString& fmsFolder)
{
    QByteArray bytes;
    QString error;
    if (!ReadWhole(fmsFolder + QStringLiteral("plan.cfg"), bytes, error))
        return {};
    IniDocument ini;
    ini.Parse(bytes);
    return ini.Get(QStringLiteral("Flight"), QStringLiteral("Aircraft"));
}

}  // namespace

QString ShareReads::FmsFolder(const QString& master)
{
    if (master.trimmed().isEmpty())
        return {};
    return QStringLiteral("\\\\") + master + QStringLiteral("\\Vantrel\\FMS\\");
}

bool ShareReads::IsAircraftName(const QString& name)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) { return forbidden.contains(c) || c.unicode() < 32; });
}

ShareReads::PerfRow ShareReads::ReadPerfData(const QString& fmsFolder)
{
    PerfRow row;
    if (fmsFolder.isEmpty())
        return row;
    const QString database = Local(fmsFolder + QStringLiteral("db\\temp.mdb"));
    if (database.isEmpty())
        return row;
    ExchangeSnapshot snapshot(database);
    QString error;
    if (!snapshot.Refresh(&error))
        return row;
    QSqlQuery q(snapshot.Database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM PerfData")) || !q.next())
        return row;
    const QSqlRecord record = q.record();
    for (const char* column : kPerfColumns) {
        const int i = record.indexOf(QString::fromLatin1(column));
        if (i < 0 || q.isNull(i))
            continue;
        bool ok = false;
        const double v = q.value(i).toDouble(&ok);
        if (ok && std::isfinite(v))
            row.emplace_back(QString::fromLatin1(column), v);
    }
    return row;
}

ShareReads::PlanRead ShareReads::ReadPlan(const QString& fmsFolder, bool withPerf)
{
    PlanRead r;
    if (fmsFolder.isEmpty()) {
        r.errors << QStringLiteral("EXEC: no FMS master");
        r.shareMissing = true;
        return r;
    }
    const QString folder = Local(fmsFolder);
    r.shareMissing = folder.isEmpty() || !QFileInfo(folder).isDir();
    QByteArray execText, profText;
    r.execRead = ReadExchange(fmsFolder, QStringLiteral("EXEC"), r.exec, r.errors, &execText, &r.execMissing);
    if (r.execRead)
        r.execText = execText;
    if (r.execRead)
        r.profRead = ReadExchange(fmsFolder, QStringLiteral("PROF"), r.prof, r.errors, &profText);
    // A route and a profile of two different EXECs (the master stopped
    // between its two renames) are never flown together.
    if (QString why; r.profRead && !ExecFile::SamePair(execText, profText, &why)) {
        r.errors << why;
        r.execRead = false;
        r.profRead = false;
        r.exec = {};
        r.prof = {};
        r.execText.clear();
    }
    if (withPerf)
        r.perf = ReadPerfData(fmsFolder);
    return r;
}

ShareReads::StartupRead ShareReads::ReadStartup(const QString& fmsFolder, bool withPerf)
{
    StartupRead r;
    if (fmsFolder.isEmpty())
        return r;
    const QString name = PlanAircraft(fmsFolder);
    if (IsAircraftName(name)) {
        r.aircraft = name;
        r.acfFile = QStringLiteral("Acft\\%1\\%1.acf").arg(name);
        QByteArray bytes;
        if (ReadWhole(fmsFolder + r.acfFile, bytes, r.acfError)) {
            r.acfDigest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
            r.config = ApConfigFile::Parse(bytes);
            r.errors << r.config->Errors();
        } else if (r.acfError == QLatin1String("File too large")) {
            // Said as it is: the file is there, only bigger than an aircraft
            // file ever is.
            r.acfError = QStringLiteral("File too large (more than %1 MB)").arg(kMaxExchangeFile / (1024 * 1024));
            r.errors << r.acfFile + QStringLiteral(": ") + r.acfError;
        } else if (r.acfError != QLatin1String("File not found")) {
            r.errors << r.acfFile + QStringLiteral(": ") + r.acfError;
        }
    } else if (!name.isEmpty()) {
        r.errors << QStringLiteral("plan.cfg: aircraft %1 is not a folder name").arg(name);
    }
    if (withPerf)
        r.perf = ReadPerfData(fmsFolder);
    return r;
}

void ShareReads::WriteMasterFile(const QString& fmsFolder, const QString& fileName, const QString& value)
{
    if (fmsFolder.isEmpty())
        return;
    const QString path = Local(fmsFolder + fileName);
    if (path.isEmpty())
        return;
    QString ignored;
    FmsLineFile::Write(path, value, ignored);
}

ShareReads::~ShareReads() { threads_.JoinAll(); }

void ShareReads::StartPlan(const QString& fmsFolder, bool withPerf)
{
    plan_.Start(threads_, [fmsFolder, withPerf] { return ReadPlan(fmsFolder, withPerf); });
}

void ShareReads::StartStartup(const QString& fmsFolder)
{
    startup_.Start(threads_, [fmsFolder] { return ReadStartup(fmsFolder); });
}

void ShareReads::StartTuning(const QString& fmsFolder)
{
    tuning_.Start(threads_, [fmsFolder] { return ReadStartup(fmsFolder, false); });
}

void ShareReads::StartWrite(const QString& fmsFolder, const QString& fileName, const QString& value)
{
    {
        std::lock_guard<std::mutex> lock(writes_->m);
        auto same = std::find_if(writes_->waiting.begin(), writes_->waiting.end(),
                                 [&](const Write& w) { return w.folder == fmsFolder && w.file == fileName; });
        if (same != writes_->waiting.end())
            same->value = value;
        else
            writes_->waiting.push_back({fmsFolder, fileName, value});
        if (writes_->running)
            return;
        writes_->running = true;
    }
    // One writer at a time takes the queue until it is empty.
    threads_.Run([queue = writes_] {
        for (;;) {
            Write next;
            {
                std::lock_guard<std::mutex> lock(queue->m);
                if (queue->waiting.empty()) {
                    queue->running = false;
                    return;
                }
                next = std::move(queue->waiting.front());
                queue->waiting.erase(queue->waiting.begin());
            }
            WriteMasterFile(next.folder, next.file, next.value);
        }
    });
}

void ShareReads::Wait() { threads_.JoinAll(); }

bool ShareReads::WaitFor(int ms) { return threads_.WaitFor(ms); }

int ShareReads::Running() const { return threads_.Running(); }

// ---- The jobs' threads ---------------------------------------------------------------------

void ShareReads::Threads::Run(std::function<void()> job)
{
    JoinEnded();
    auto ended = std::make_shared<bool>(false);
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back({std::thread([this, ended, job = std::move(job)] {
                         job();
                         std::lock_guard<std::mutex> done(mutex_);
                         *ended = true;
                         changed_.notify_all();
                     }),
                     ended});
}

void ShareReads::Threads::JoinEnded()
{
    std::vector<std::thread> ended;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            if (*it->ended) {
                ended.push_back(std::move(it->thread));
                it = jobs_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (std::thread& t : ended)
        t.join();
}

void ShareReads::Threads::JoinAll()
{
    std::vector<Job> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        all.swap(jobs_);
    }
    for (Job& j : all)
        j.thread.join();
}

bool ShareReads::Threads::WaitFor(int ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    const bool all = changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] {
        return std::all_of(jobs_.begin(), jobs_.end(), [](const Job& j) { return *j.ended; });
    });
    lock.unlock();
    if (all)
        JoinEnded();
    return all;
}

int ShareReads::Threads::Running() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(std::count_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return !*j.ended; }));
}
