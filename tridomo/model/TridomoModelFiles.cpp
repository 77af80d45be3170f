// The gauge definition file operations of TridomoModel.

#include "common/classic/RuntimeError.h"
#include "tridomo/model/GaugeFileReader.h"
#include "tridomo/model/GaugeFileWriter.h"
#include "tridomo/model/GaugeNames.h"
#include "tridomo/model/TridomoModel.h"

namespace {

// Gauge file names come from panel files: a name that would leave the
// cockpit's gauge folder is refused.
void CheckGaugeName(const QString& file)
{
    if (!GaugeNames::IsPlainName(file))
        throw RuntimeError(ErrBadFileName, QStringLiteral("Bad file name or number: \"%1\"").arg(file));
}

}  // namespace

const QStringList& TridomoModel::ReadWarnings() const { return readWarnings_; }

bool TridomoModel::ReadIniFile(const QString& file)
{
    CheckGaugeName(file);
    const QString path = vantrelPath_ + cockpitPath_ + file + QStringLiteral(".ini");
    TridomoModel fresh = *this;
    fresh.readWarnings_.clear();
    GaugeFileReader reader(fresh, file, path);
    reader.Read();
    *this = std::move(fresh);
    MarkSaved();
    saved_.path = path;
    if (reader.MigratesAircraftType()) {
        clsReadWrite ini;
        const bool updated =
            ini.Open(path, clsReadWrite::BatchStart::ExistingFile) &&
            ini.WriteKey(QStringLiteral("Meta"), QStringLiteral("AircraftType"), Variant::FromText(QString()), path) &&
            ini.WriteKey(QStringLiteral("Meta"), QStringLiteral("CodeBase"), Variant::FromText(codeBase_), path) &&
            ini.Commit();
        if (!updated)
            readWarnings_ << QStringLiteral("[Meta] AircraftType: the file could not be updated");
    }
    return true;
}

bool TridomoModel::WriteIniFile(const QString& file, bool KillFile)
{
    CheckGaugeName(file);
    const QString path = vantrelPath_ + cockpitPath_ + file + QStringLiteral(".ini");
    GaugeFileWriter writer(*this, path);
    writeWhy_.clear();
    if (!writer.WriteWhole(KillFile)) {
        writeWhy_ = writer.Why();
        return false;
    }
    MarkSaved();
    saved_.path = path;
    return true;
}

void TridomoModel::MarkSaved()
{
    auto copy = std::make_shared<TridomoModel>(*this);
    copy->saved_ = Saved{};
    saved_.model = std::move(copy);
}

bool TridomoModel::WriteIniSection(const QString& Section, const QString& IniFile)
{
    // The host passes a whole path; its file name must still be a plain
    // gauge file name and no folder step may climb out.
    QString name = IniFile;
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QStringList steps = name.split(QLatin1Char('\\'));
    if (steps.contains(QLatin1String("..")) || !GaugeNames::IsPlainName(steps.last()) ||
        !steps.last().endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        throw RuntimeError(ErrBadFileName, QStringLiteral("Bad file name or number: \"%1\"").arg(IniFile));
    GaugeFileWriter writer(*this, IniFile);
    const bool written = writer.WriteGroup(Section);
    writeWhy_ = written ? QString() : writer.Why();
    return written;
}
