#include "client/shell/MasterPlanAtStart.h"
#include <QDir>
#include <QFile>
#include "common/classic/SeqFile.h"
#include "common/fmsfiles/ExecFile.h"

namespace MasterPlanAtStart {

QString RetireLastRunsPlan(const QString& fmsFolder, const QString& ownFlag)
{
    const QDir dir(fmsFolder);
    QFile exec(dir.filePath(QStringLiteral("EXEC")));
    if (fmsFolder.isEmpty() || !exec.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = exec.read(4 * 1024 * 1024);
    exec.close();
    std::vector<RouteRecord> legs;
    ExecFile::Error error;
    // A plan that does not read is no route anyone flies; one of element 0
    // alone is the empty plan.
    if (!ExecFile::Parse(bytes, legs, error) || legs.size() <= 1)
        return {};
    QString refusal;
    QFile prof(dir.filePath(QStringLiteral("PROF")));
    const QByteArray profile = prof.open(QIODevice::ReadOnly) ? prof.read(4 * 1024 * 1024) : QByteArray();
    if (!WriteFileAtomically(dir.filePath(QStringLiteral("EXEC.last")), bytes, &refusal) ||
        (!profile.isEmpty() && !WriteFileAtomically(dir.filePath(QStringLiteral("PROF.last")), profile, &refusal)))
        return QStringLiteral("The executed route of the last run could not be set aside (%1): it stays in %2")
            .arg(refusal, fmsFolder);
    QString why;
    if (!ExecFile::WritePair(exec.fileName(), {RouteRecord{}}, dir.filePath(QStringLiteral("PROF")), {RouteRecord{}},
                             why))
        return QStringLiteral("The executed route of the last run could not be cleared: %1").arg(why);
    for (const QString& flag : dir.entryList({QStringLiteral("ND_*")}, QDir::Files))
        if (flag.compare(ownFlag, Qt::CaseInsensitive) != 0)
            WriteFileAtomically(dir.filePath(flag), " 1 \r\n");
    return QString::fromLatin1(kClearedText) +
           QStringLiteral(": the last run's (%1 legs) is cleared for every cockpit and Kordex, kept in EXEC.last")
               .arg(legs.size() - 1);
}

}  // namespace MasterPlanAtStart
