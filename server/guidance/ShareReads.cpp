#include "server/guidance/ShareReads.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

#include "common/files/RegularFile.h"
#include "common/fmsfiles/FmsLineFile.h"
#include "common/ini/IniDocument.h"
#include "common/navdb/ExchangeSnapshot.h"
#include "common/paths/ProgramPaths.h"

namespace {

const char* const kPerfColumns[] = {"ClimbN1",   "MaxCruiseAlt",   "CruiseAlt",     "FuelReserve",
                                    "TripFuel",  "ZeroFuelWeight", "LandingWeight", "TakeoffWeight",
                                    "TakeoffN1", "FMCspeed",       "ClimbMach",     "DescentMach"};

// Files of the exchange stay small; a bigger one is not what the FMS wrote.
constexpr qint64 kMaxExchangeFile = 8 * 1024 * 1024;

// A file of the share by its stored form, "\\\\master\\Vantrel\\FMS\\EXEC":
// mapped onto the share root, folder names matched without regard to case.
QString Local(const QString& stored) { return ProgramPaths::ToLocalPath(stored); }

// Anyone may plant a file in the master's folder: a link is not followed,
// so another file's text never reaches the guidance or the log.
bool ReadWhole(const QString& stored, QByteArray& bytes, QString& error)
{
    const QString path = Local(stored);
    QString why;
    if (path.isEmpty() || !RegularFile::Read(path, kMaxExchangeFile, bytes, &why)) {
        error = why.isEmpty() || why == QLatin1String("is missing") ? QStringLiteral("File not found")
                                                                    : QStringLiteral("File ") + why;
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
                  QByteArray* text = nullptr)
{
    QByteArray bytes;
    QString error;
    if (ReadWhole(path + name, bytes, error) && ExecFile::ParseItems(bytes, out, error)) {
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
        return r;
    }
    QByteArray execText, profText;
    r.execRead = ReadExchange(fmsFolder, QStringLiteral("EXEC"), r.exec, r.errors, &execText);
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
    }
    if (withPerf)
        r.perf = ReadPerfData(fmsFolder);
    return r;
}

ShareReads::StartupRead ShareReads::ReadStartup(const QString& fmsFolder)
{
    StartupRead r;
    if (fmsFolder.isEmpty())
        return r;
    const QString name = PlanAircraft(fmsFolder);
    if (IsAircraftName(name)) {
        r.aircraft = name;
        QByteArray bytes;
        QString error;
        if (ReadWhole(fmsFolder + QStringLiteral("Acft\\%1\\%1.acf").arg(name), bytes, error)) {
            r.config = ApConfigFile::Parse(bytes);
            r.errors << r.config->Errors();
        }
    } else if (!name.isEmpty()) {
        r.errors << QStringLiteral("plan.cfg: aircraft %1 is not a folder name").arg(name);
    }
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

void ShareReads::StartPlan(const QString& fmsFolder, bool withPerf)
{
    plan_.Start([fmsFolder, withPerf] { return ReadPlan(fmsFolder, withPerf); });
}

void ShareReads::StartStartup(const QString& fmsFolder)
{
    startup_.Start([fmsFolder] { return ReadStartup(fmsFolder); });
}

void ShareReads::StartWrite(const QString& fmsFolder, const QString& fileName, const QString& value)
{
    // Finished writes are dropped; a write is never waited for.
    writes_.erase(std::remove_if(writes_.begin(), writes_.end(), [](Pending<bool>& w) { return w.Take().has_value(); }),
                  writes_.end());
    writes_.emplace_back();
    writes_.back().Start([fmsFolder, fileName, value] {
        WriteMasterFile(fmsFolder, fileName, value);
        return true;
    });
}

void ShareReads::Wait()
{
    plan_.Wait();
    startup_.Wait();
    for (const Pending<bool>& w : writes_)
        w.Wait();
}
