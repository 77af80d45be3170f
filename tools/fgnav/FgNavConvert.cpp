#include "tools/fgnav/FgNavConvert.h"
#include "tools/fgnav/FgAirac.h"
#include "tools/fgnav/FgDatSource.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

namespace FgNavConvert {

namespace {

// Feeds one source file through its reader; a read error (a damaged or cut-off
// gzip stream) ends the file there, and the reader reports the missing end.
bool Feed(const QString& path, FgDatReader& reader, QStringList* warnings, QString* error)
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
    if (!source.Error().isEmpty())
        warnings->append(source.Error());
    reader.Finish();
    if (!reader.Usable()) {
        *error = QStringLiteral("%1: %2").arg(source.Path(), reader.Error());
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
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("cycle\\s+\\d\\d(\\d\\d)\\.(\\d\\d)")).match(versionText);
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

}  // namespace

Result Run(const QString& fgRoot, const QString& outDir)
{
    Result result;
    const QDir root(fgRoot);
    FgNavReader nav;
    FgFixReader fix;
    FgAwyReader awy;
    FgAptReader apt;
    QStringList warnings;
    const std::pair<QString, FgDatReader*> sources[] = {{QStringLiteral("Navaids/nav.dat"), &nav},
        {QStringLiteral("Navaids/fix.dat"), &fix}, {QStringLiteral("Navaids/awy.dat"), &awy},
        {QStringLiteral("Airports/apt.dat"), &apt}};
    for (const auto& [name, reader] : sources) {
        if (!Feed(root.filePath(name), *reader, &warnings, &result.Error))
            return result;
    }
    const FgAiracSet set = FgAiracSet::Build(nav, fix, awy, apt, &nav.Tally(), &fix.Tally(), &awy.Tally(), &apt.Tally());

    QByteArray log = QStringLiteral("fgnav %1: %2 -> %3\n")
                         .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate), root.absolutePath(),
                             QDir(outDir).absolutePath())
                         .toUtf8();
    for (const QString& w : warnings)
        log += "warning: " + w.toUtf8() + '\n';
    for (const auto& [name, reader] : sources) {
        const FgTally& t = reader->Tally();
        result.Summary.append(Describe(t));
        result.Refused += t.RefusedCount();
        log += Describe(t).toUtf8() + '\n';
    }
    const std::pair<QString, int> rows[] = {{QStringLiteral("wpNavAid.txt"), set.NavaidRows},
        {QStringLiteral("airports.dat"), set.AirportRows}, {QStringLiteral("wpNavApt.txt"), set.RunwayRows},
        {QStringLiteral("wpNavFix.txt"), set.FixRows}, {QStringLiteral("wpNavRTE.txt"), set.RouteRows}};
    for (const auto& [name, count] : rows)
        result.Summary.append(QStringLiteral("%1: %2 rows").arg(name).arg(count));
    result.Summary.append(QStringLiteral("world.sql: %1 World rows (VORs)").arg(set.WorldRows));
    for (const auto& [name, reader] : sources) {
        QList<FgTally::Refusal> refusals = reader->Tally().Refusals;
        std::stable_sort(refusals.begin(), refusals.end(), [](const auto& a, const auto& b) { return a.Line < b.Line; });
        for (const FgTally::Refusal& r : refusals)
            log += QStringLiteral("%1 line %2 refused: %3: ").arg(reader->Tally().File).arg(r.Line).arg(r.Reason).toUtf8()
                   + r.Text + '\n';
    }
    for (const QString& w : warnings)
        result.Summary.prepend(QStringLiteral("warning: ") + w);

    QStringList empty;
    for (const auto& [name, count] : rows) {
        if (count == 0)
            empty.append(name);
    }
    if (!QDir().mkpath(outDir)) {
        result.Error = QStringLiteral("%1 cannot be created").arg(outDir);
        return result;
    }
    const QDir out(outDir);
    if (!empty.isEmpty()) {
        result.Error = QStringLiteral("nothing converted for %1; the AIRAC set in %2 is left as it was (see %3)")
                           .arg(empty.join(QStringLiteral(", ")), outDir, out.filePath(QStringLiteral("fgnav.log")));
        Write(out.filePath(QStringLiteral("fgnav.log")), log + "error: " + result.Error.toUtf8() + '\n', &result.Error);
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
        {QStringLiteral("airports.dat"), &set.Airports}, {QStringLiteral("wpNavApt.txt"), &set.Runways},
        {QStringLiteral("wpNavFix.txt"), &set.Fixes}, {QStringLiteral("wpNavRTE.txt"), &set.Routes},
        {QStringLiteral("fmc_ident.TXT"), &ident}, {QStringLiteral("cycle_info.txt"), &info},
        {QStringLiteral("world.sql"), &set.WorldSql}};
    for (const auto& [name, bytes] : files) {
        if (!Write(out.filePath(name), *bytes, &result.Error))
            return result;
    }
    if (!Write(out.filePath(QStringLiteral("fgnav.log")), log, &result.Error))
        return result;
    result.Ok = true;
    return result;
}

}  // namespace FgNavConvert
