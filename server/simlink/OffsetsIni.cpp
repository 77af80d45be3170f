#include "server/simlink/OffsetsIni.h"
#include <QFile>
#include "common/classic/Conversions.h"
#include "common/classic/Regional.h"
#include "common/classic/RuntimeError.h"
#include "common/ini/PrivateProfile.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsFSUIPC.h"

namespace {

struct LampKey {
    const char* section;
    const char* key;
    int index;
};

// In the order the keys are read.
const LampKey kLampKeys[] = {
    {"Mcpbuttons", "LVLCHG", clsAutoP::LampLvlChg},
    {"Mcpbuttons", "LNAV", clsAutoP::LampLnav},
    {"Mcpbuttons", "VNAV", clsAutoP::LampVnav},
    {"Mcpbuttons", "CMDL", clsAutoP::LampCmdA},
    {"Mcpbuttons", "CMDR", clsAutoP::LampCmdB},
    {"Mcpbuttons", "CWSL", clsAutoP::LampCwsA},
    {"Mcpbuttons", "CWSR", clsAutoP::LampCwsB},
    {"Mcpbuttons", "CO", clsAutoP::LampChangeover},
    {"Mcpbuttons", "AT", clsAutoP::LampAt},
    {"Mcpbuttons", "TOGA", clsAutoP::LampToGa},
    {"Mcpbuttons", "AP", clsAutoP::LampAp},
    {"Mcpbuttons", "INTV", clsAutoP::LampIntv},
    {"Mcpbuttons", "HOLDIAS", clsAutoP::LampHoldIas},
    {"Mcpbuttons", "HOLDMACH", clsAutoP::LampHoldMach},
    {"Mcpbuttons", "HOLDALT", clsAutoP::LampHoldAlt},
    {"Mcpbuttons", "HOLDHDG", clsAutoP::LampHoldHdg},
    {"Mcpbuttons", "HOLDNAV", clsAutoP::LampHoldNav1},
    {"Mcpbuttons", "HOLDLOC", clsAutoP::LampHoldLoc},
    {"Mcpbuttons", "HOLDGS", clsAutoP::LampHoldGs},
    {"Mcpbuttons", "HOLDVS", clsAutoP::LampHoldVs},
    {"Mcpbuttons", "HOLDN1", clsAutoP::LampHoldN1},
    {"CDU", "EXEC", clsAutoP::LampExec},
};

// The simulator's offsets are 0000..FFFF: a read or write of `size` bytes
// must end within them.
constexpr uint32_t kOffsetsEnd = 0x10000;
// The heading is read with its block of 16 bytes, a lamp written as one.
constexpr uint32_t kHeadingBytes = 16;
constexpr uint32_t kLampBytes = 1;

// The line of `key` in `section` of the file's text (1 for the first), 0
// when it is not there; the last one counts, as the reader takes it.
int LineOf(const QStringList& lines, const char* section, const char* key)
{
    int found = 0;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.mid(1, line.indexOf(QLatin1Char(']')) - 1)
                            .trimmed()
                            .compare(QLatin1String(section), Qt::CaseInsensitive) == 0;
        } else if (inSection &&
                   line.section(QLatin1Char('='), 0, 0).trimmed().compare(QLatin1String(key), Qt::CaseInsensitive) ==
                       0 &&
                   line.contains(QLatin1Char('='))) {
            found = i + 1;
        }
    }
    return found;
}

QString Where(const QStringList& lines, const char* section, const char* key)
{
    const int line = LineOf(lines, section, key);
    return QStringLiteral("Offsets.ini") + (line > 0 ? " line " + QString::number(line) : QString()) +
           QStringLiteral(" [%1] %2").arg(QLatin1String(section), QLatin1String(key));
}

void Note(QStringList* problems, const QStringList& lines, const char* section, const char* key, const QString& text)
{
    if (problems)
        *problems << Where(lines, section, key) + ": not a number: " + text;
}

// An offset whose `bytes` do not end within the simulator's offsets is
// refused, the value before kept: the simulator would refuse every request
// that holds it.
bool WithinOffsets(QStringList* problems, const QStringList& lines, const char* section, const char* key,
                   const QString& text, int32_t offset, uint32_t bytes)
{
    const uint32_t v = static_cast<uint32_t>(offset);
    if (v <= kOffsetsEnd - bytes)
        return true;
    if (problems)
        *problems << Where(lines, section, key) + ": offset " + text + " is beyond the simulator's offsets (0000.." +
                         QString::number(kOffsetsEnd - bytes, 16).toUpper().rightJustified(4, QLatin1Char('0')) +
                         " for " + QString::number(bytes) + (bytes == 1 ? " byte" : " bytes") + "), not taken";
    return false;
}

}  // namespace

bool ParseHexOffset(const QString& text, int32_t* value)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 8)
        return false;
    bool ok = false;
    const uint32_t v = t.toUInt(&ok, 16);
    if (!ok)
        return false;
    *value = static_cast<int32_t>(v);
    return true;
}

void ReadOffsetsIni(const QString& path, clsFSUIPC& link, clsAutoP& lamps, QStringList* problems)
{
    // The raw texts: a value such as 1E5 is hexadecimal here, never a number
    // in exponent form.
    const auto read = [&](const char* section, const char* key) {
        return PrivateProfile::GetString(QLatin1String(section), QLatin1String(key), path).trimmed();
    };
    // The file's lines, to name the line of a value refused.
    QStringList lines;
    if (QFile f(path); f.open(QIODevice::ReadOnly))
        lines = QString::fromLatin1(f.read(1 << 20)).split(QLatin1Char('\n'));
    int32_t offset = 0;
    const QString heading = read("APHeading", "Offset");
    if (ParseHexOffset(heading, &offset)) {
        if (WithinOffsets(problems, lines, "APHeading", "Offset", heading, offset, kHeadingBytes))
            link.Offset_APHeading(offset);
    } else if (!heading.isEmpty()) {
        Note(problems, lines, "APHeading", "Offset", heading);
    }

    QString factor = read("APHeading", "Factor");
    if (!factor.isEmpty()) {
        const QChar decimal = Regional::Current().Decimal;
        if (decimal != QLatin1Char('.'))
            factor.replace(QLatin1Char('.'), decimal);
        // A number beyond the single range ("1E40", "1.D40") is as bad as
        // no number: it must not end the connection step.
        bool taken = false;
        if (IsNumericText(factor)) {
            try {
                link.Factor_APHeading(CSng(factor));
                taken = true;
            } catch (const RuntimeError&) {
            }
        }
        if (!taken)
            Note(problems, lines, "APHeading", "Factor", factor);
    }

    for (const LampKey& k : kLampKeys) {
        const QString text = read(k.section, k.key);
        if (ParseHexOffset(text, &offset)) {
            if (WithinOffsets(problems, lines, k.section, k.key, text, offset, kLampBytes))
                lamps.LampOffset(k.index, offset);
        } else if (!text.isEmpty()) {
            Note(problems, lines, k.section, k.key, text);
        }
    }
}
