#include "server/simlink/OffsetsIni.h"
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

void Note(QStringList* problems, const char* section, const char* key, const QString& text)
{
    if (problems)
        *problems << QStringLiteral("Offsets.ini [%1] %2: not a number: %3")
                         .arg(QLatin1String(section), QLatin1String(key), text);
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
    int32_t offset = 0;
    const QString heading = read("APHeading", "Offset");
    if (ParseHexOffset(heading, &offset))
        link.Offset_APHeading(offset);
    else if (!heading.isEmpty())
        Note(problems, "APHeading", "Offset", heading);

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
            Note(problems, "APHeading", "Factor", factor);
    }

    for (const LampKey& k : kLampKeys) {
        const QString text = read(k.section, k.key);
        if (ParseHexOffset(text, &offset))
            lamps.LampOffset(k.index, offset);
        else if (!text.isEmpty())
            Note(problems, k.section, k.key, text);
    }
}
