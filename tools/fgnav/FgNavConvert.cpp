#include "tools/fgnav/FgNavConvert.h"
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include "tools/fgnav/FgAirac.h"
#include "tools/fgnav/FgDatSource.h"

namespace FgNavConvert {

namespace {

// Feeds one source file through its reader. A file that cannot be read to
// its end (a damaged or cut-off gzip stream, a line no data file has) or that
// ends without its closing "99" line is refused as a missing one is: what was
// read before the damage is a smaller world, never a new AIRAC set.
bool Feed(const QString& path, FgDatReader& reader, QString* error)
{
    FgDatSource source;
    if (!source.Open(path)) {
        *error = source.Error();
        return false;
    }
    QByteArray line;
    int number = 0;
    while (source.Next(&line))
        reader.Line(++number, line);
    if (!source.Error().isEmpty()) {
        *error = source.Error();
        return false;
    }
    reader.Finish();
    if (!reader.Usable()) {
        *error = QStringLiteral("%1: %2").arg(source.Path(), reader.Error());
        return false;
    }
    if (!reader.Ended()) {
        *error = QStringLiteral("%1 ends without its closing \"99\" line: the file is cut off").arg(source.Path());
        return false;
    }
    return true;
}

QString Describe(const FgTally& t)
{
    QString text = QStringLiteral("%1: %2 data lines").arg(t.File).arg(t.DataLines);
    for (auto it = t.Noted.cbegin(); it != t.Noted.cend(); ++it)
        text += QStringLiteral("\n  noted %1: %2").arg(it.value()).arg(it.key());
    for (auto it = t.LeftOut.cbegin(); it != t.LeftOut.cend(); ++it)
        text += QStringLiteral("\n  left out %1: %2").arg(it.value()).arg(it.key());
    for (auto it = t.Refused.cbegin(); it != t.Refused.cend(); ++it)
        text += QStringLiteral("\n  refused %1: %2").arg(it.value()).arg(it.key());
    return text;
}

// "data cycle 2013.10" in a version line gives "1310".
QString Cycle(const QString& versionText)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("cycle\\s+\\d\\d(\\d\\d)\\.(\\d\\d)")).match(versionText);
    return m.hasMatch() ? m.captured(1) + m.captured(2) : QString();
}

bool Write(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// The files of one conversion, which only ever stand in the output folder together.
const QStringList& SetNames()
{
    static const QStringList names{
        QStringLiteral("wpNavAid.txt"),   QStringLiteral("airports.dat"), QStringLiteral("wpNavApt.txt"),
        QStringLiteral("wpNavFix.txt"),   QStringLiteral("wpNavRTE.txt"), QStringLiteral("fmc_ident.TXT"),
        QStringLiteral("cycle_info.txt"), QStringLiteral("world.sql"),    QStringLiteral("fgnav.log")};
    return names;
}

// The set is written into a folder of its own beside the output folder,
// named ".OUT.fgnav-" and six characters (a mark nothing else makes), and
// then exchanged with the output folder in one step: a kill at any moment
// leaves the output folder holding the old set whole or the new one whole.
QString StagingPrefix(const QString& outDir)
{
    const QFileInfo out(QDir::cleanPath(QDir(outDir).absolutePath()));
    return out.dir().filePath(QStringLiteral(".") + out.fileName() + QStringLiteral(".fgnav-"));
}

// Takes a staging folder away: only the set's own names in it, then the
// folder itself, which stays when anything else is in it.
void RemoveStaging(const QString& folder)
{
    for (const QString& name : SetNames())
        QFile::remove(QDir(folder).filePath(name));
    QDir().rmdir(folder);
}

// Staging folders that a conversion killed part-way left behind.
void RemoveStaleStaging(const QString& outDir)
{
    const QFileInfo prefix(StagingPrefix(outDir));
    const QRegularExpression own(QStringLiteral("^") + QRegularExpression::escape(prefix.fileName()) +
                                 QStringLiteral("[A-Za-z0-9]{6}$"));
    for (const QFileInfo& entry : prefix.dir().entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!entry.isSymLink() && own.match(entry.fileName()).hasMatch())
            RemoveStaging(entry.filePath());
    }
}

// Puts the staged set in place of the output folder's set whole. Other
// entries of the output folder stay in it: files are linked into the new
// folder before the exchange, anything else is moved across after it.
bool PutInPlace(const QString& staging, const QString& outDir, QString* error)
{
    const QString out = QDir::cleanPath(QDir(outDir).absolutePath());
    const QByteArray outName = QFile::encodeName(out), stagingName = QFile::encodeName(staging);
    struct stat st {};
    if (::lstat(outName.constData(), &st) != 0) {
        if (::rename(stagingName.constData(), outName.constData()) != 0) {
            *error = QStringLiteral("%1 cannot be created: %2").arg(out, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        return true;
    }
    if (!S_ISDIR(st.st_mode)) {
        *error = QStringLiteral("%1 is not a folder").arg(out);
        return false;
    }
    // The new folder takes the old one's access (a shared Data folder may be
    // open to a group).
    ::chmod(stagingName.constData(), st.st_mode & 07777);
    const QFileInfoList entries =
        QDir(out).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (SetNames().contains(entry.fileName()) && (entry.isSymLink() || !entry.isFile())) {
            *error = QStringLiteral("%1 is not a regular file; the AIRAC set in %2 is left as it was")
                         .arg(entry.filePath(), out);
            return false;
        }
    }
    QStringList later;
    for (const QFileInfo& entry : entries) {
        if (SetNames().contains(entry.fileName()))
            continue;
        const QByteArray from = QFile::encodeName(entry.filePath());
        const QByteArray to = QFile::encodeName(QDir(staging).filePath(entry.fileName()));
        if (entry.isFile() && !entry.isSymLink() && ::link(from.constData(), to.constData()) == 0)
            continue;
        later.append(entry.fileName());
    }
    if (::syscall(SYS_renameat2, AT_FDCWD, stagingName.constData(), AT_FDCWD, outName.constData(), RENAME_EXCHANGE) !=
        0) {
        *error = QStringLiteral("%1 cannot be replaced: %2").arg(out, QString::fromLocal8Bit(std::strerror(errno)));
        for (const QFileInfo& entry : QDir(staging).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (!SetNames().contains(entry.fileName()))
                QFile::remove(entry.filePath());
        }
        return false;
    }
    // `staging` now names the old folder.
    for (const QString& name : later)
        ::rename(QFile::encodeName(QDir(staging).filePath(name)).constData(),
                 QFile::encodeName(QDir(out).filePath(name)).constData());
    for (const QFileInfo& entry : QDir(staging).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // Linked files are in the new folder too; only those names go.
        struct stat here {
        }, there{};
        const QString kept = QDir(out).filePath(entry.fileName());
        if (SetNames().contains(entry.fileName()) ||
            (::lstat(QFile::encodeName(entry.filePath()).constData(), &here) == 0 &&
             ::lstat(QFile::encodeName(kept).constData(), &there) == 0 && here.st_ino == there.st_ino &&
             here.st_dev == there.st_dev))
            QFile::remove(entry.filePath());
    }
    QDir().rmdir(staging);
    return true;
}

}  // namespace

Result Run(const QString& fgRoot, const QString& outDir)
{
    Result result;
    const QDir root(fgRoot);
    FgNavReader nav;
    FgFixReader fix;
    FgAwyReader awy;
    FgAptReader apt;
    const std::pair<QString, FgDatReader*> sources[] = {{QStringLiteral("Navaids/nav.dat"), &nav},
                                                        {QStringLiteral("Navaids/fix.dat"), &fix},
                                                        {QStringLiteral("Navaids/awy.dat"), &awy},
                                                        {QStringLiteral("Airports/apt.dat"), &apt}};
    for (const auto& [name, reader] : sources) {
        if (!Feed(root.filePath(name), *reader, &result.Error))
            return result;
    }
    const FgAiracSet set =
        FgAiracSet::Build(nav, fix, awy, apt, &nav.Tally(), &fix.Tally(), &awy.Tally(), &apt.Tally());

    QByteArray log = QStringLiteral("fgnav %1: %2 -> %3\n")
                         .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate), root.absolutePath(),
                              QDir(outDir).absolutePath())
                         .toUtf8();
    for (const auto& [name, reader] : sources) {
        const FgTally& t = reader->Tally();
        result.Summary.append(Describe(t));
        result.Refused += t.RefusedCount();
        log += Describe(t).toUtf8() + '\n';
    }
    const std::pair<QString, int> rows[] = {{QStringLiteral("wpNavAid.txt"), set.NavaidRows},
                                            {QStringLiteral("airports.dat"), set.AirportRows},
                                            {QStringLiteral("wpNavApt.txt"), set.RunwayRows},
                                            {QStringLiteral("wpNavFix.txt"), set.FixRows},
                                            {QStringLiteral("wpNavRTE.txt"), set.RouteRows}};
    for (const auto& [name, count] : rows)
        result.Summary.append(QStringLiteral("%1: %2 rows").arg(name).arg(count));
    result.Summary.append(QStringLiteral("world.sql: %1 World rows (VORs)").arg(set.WorldRows));
    for (const auto& [name, reader] : sources) {
        QList<FgTally::Refusal> refusals = reader->Tally().Refusals;
        std::stable_sort(refusals.begin(), refusals.end(),
                         [](const auto& a, const auto& b) { return a.Line < b.Line; });
        for (const FgTally::Refusal& r : refusals)
            log += QStringLiteral("%1 line %2 refused: %3: ")
                       .arg(reader->Tally().File)
                       .arg(r.Line)
                       .arg(r.Reason)
                       .toUtf8() +
                   r.Text + '\n';
    }

    QStringList empty;
    for (const auto& [name, count] : rows) {
        if (count == 0)
            empty.append(name);
    }
    if (!empty.isEmpty()) {
        // The set is left as it was; the log, which no import reads, says
        // which lines were refused.
        const QDir out(outDir);
        result.Error = QStringLiteral("nothing converted for %1; the AIRAC set in %2 is left as it was (see %3)")
                           .arg(empty.join(QStringLiteral(", ")), outDir, out.filePath(QStringLiteral("fgnav.log")));
        if (QDir().mkpath(outDir))
            Write(out.filePath(QStringLiteral("fgnav.log")), log + "error: " + result.Error.toUtf8() + '\n',
                  &result.Error);
        return result;
    }

    QString cycle = Cycle(nav.VersionText());
    const QByteArray ident = QStringLiteral("[Ident]\r\nNavData=FG%1\r\nOpProgram=FlightGear data\r\n")
                                 .arg(cycle.isEmpty() ? QStringLiteral("0000") : cycle)
                                 .toLatin1();
    QByteArray info = "Navigation data converted from FlightGear's data by fgnav; not for real-world navigation.\r\n";
    for (const auto& [name, reader] : sources)
        info += QStringLiteral("%1: %2\r\n").arg(name, reader->VersionText().left(120)).toLatin1();
    const std::pair<QString, const QByteArray*> files[] = {{QStringLiteral("wpNavAid.txt"), &set.NavAid},
                                                           {QStringLiteral("airports.dat"), &set.Airports},
                                                           {QStringLiteral("wpNavApt.txt"), &set.Runways},
                                                           {QStringLiteral("wpNavFix.txt"), &set.Fixes},
                                                           {QStringLiteral("wpNavRTE.txt"), &set.Routes},
                                                           {QStringLiteral("fmc_ident.TXT"), &ident},
                                                           {QStringLiteral("cycle_info.txt"), &info},
                                                           {QStringLiteral("world.sql"), &set.WorldSql},
                                                           {QStringLiteral("fgnav.log"), &log}};
    RemoveStaleStaging(outDir);
    const QString prefix = StagingPrefix(outDir);
    if (!QDir().mkpath(QFileInfo(prefix).path())) {
        result.Error = QStringLiteral("%1 cannot be created").arg(QFileInfo(prefix).path());
        return result;
    }
    QByteArray pattern = QFile::encodeName(prefix) + "XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        result.Error = QStringLiteral("%1 cannot be written: %2")
                           .arg(QFileInfo(prefix).path(), QString::fromLocal8Bit(std::strerror(errno)));
        return result;
    }
    const QString staging = QFile::decodeName(pattern);
    ::chmod(pattern.constData(), 0755);
    for (const auto& [name, bytes] : files) {
        if (!Write(QDir(staging).filePath(name), *bytes, &result.Error)) {
            RemoveStaging(staging);
            return result;
        }
    }
    if (!PutInPlace(staging, outDir, &result.Error)) {
        RemoveStaging(staging);
        return result;
    }
    result.Ok = true;
    return result;
}

}  // namespace FgNavConvert
