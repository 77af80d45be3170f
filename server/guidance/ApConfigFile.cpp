#include "server/guidance/ApConfigFile.h"

#include <cmath>

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/ini/IniDocument.h"
#include "common/ini/clsIniRw.h"

namespace {

const char* const kNames[] = {"TurningRangeVor",
                              "TurningRangeWpt",
                              "RollControlFactor",
                              "PitchControlfactor",
                              "ClimbPitchFactor",
                              "PitchSensitivity",
                              "VspeedSensitivity",
                              "ThrottleControlFactor",
                              "MaxBankCourseDeviation",
                              "BankLimitLowAltitude",
                              "BankLimitHighAltitude",
                              "MaxTrackOffset",
                              "N1ToThr0",
                              "N1ToThr1",
                              "N1ToThr2",
                              "PitchRateDamping",
                              "RollTime",
                              "ClimbN1",
                              "ThrottleRate",
                              "PitchFineTrim",
                              "RollTrimIntegral",
                              "TurnRadiusFromBank",
                              "PitchFineIntegral",
                              "LevelOffTime",
                              "SpeedTrim",
                              "SpeedPitchLead",
                              "SpeedTrimBand",
                              "ThrustTrim",
                              "ThrottleAnswer",
                              "CaptureRange",
                              "CreepTrim",
                              "BankTrim",
                              "LnavTurnRate",
                              "AltHoldFineTrim",
                              "SpoolTime"};
static_assert(std::size(kNames) == ApConfigFile::KeyCount);

// Values the laws divide by or scale ranges with: only positive ones fly.
bool MustBePositive(ApConfigFile::Key key)
{
    switch (key) {
        case ApConfigFile::TurningRangeVor:
        case ApConfigFile::TurningRangeWpt:
        case ApConfigFile::PitchSensitivity:
        case ApConfigFile::MaxBankCourseDeviation:
        case ApConfigFile::MaxTrackOffset:
        case ApConfigFile::ClimbN1:
            return true;
        default:
            return false;
    }
}

// Figures of the airframe that only add to a law: none is less than nothing.
bool MustNotBeNegative(ApConfigFile::Key key)
{
    return key == ApConfigFile::PitchRateDamping || key == ApConfigFile::RollTime ||
           key == ApConfigFile::ThrottleRate || key == ApConfigFile::PitchFineTrim ||
           key == ApConfigFile::RollTrimIntegral || key == ApConfigFile::TurnRadiusFromBank ||
           key == ApConfigFile::PitchFineIntegral || key == ApConfigFile::LevelOffTime ||
           key == ApConfigFile::SpeedTrim || key == ApConfigFile::SpeedPitchLead ||
           key == ApConfigFile::SpeedTrimBand || key == ApConfigFile::ThrottleAnswer ||
           key == ApConfigFile::CaptureRange || key == ApConfigFile::ThrustTrim || key == ApConfigFile::CreepTrim ||
           key == ApConfigFile::BankTrim || key == ApConfigFile::LnavTurnRate || key == ApConfigFile::AltHoldFineTrim ||
           key == ApConfigFile::SpoolTime;
}

bool IsBankLimit(ApConfigFile::Key key)
{
    return key == ApConfigFile::BankLimitLowAltitude || key == ApConfigFile::BankLimitHighAltitude;
}

}  // namespace

QString ApConfigFile::Name(Key key) { return QString::fromLatin1(kNames[key]); }

ApConfigFile ApConfigFile::Parse(const QByteArray& fileBytes)
{
    IniDocument ini;
    ini.Parse(fileBytes);
    ApConfigFile file;
    for (int k = 0; k < KeyCount; ++k) {
        const Key key = static_cast<Key>(k);
        const QString text = ini.Get(QStringLiteral("ApConfig"), Name(key));
        if (text.isEmpty())
            continue;
        bool usable = false;
        double v = 0;
        try {
            const Variant value = clsIniRw::KeyValue(text);
            usable = value.IsNumber();
            v = usable ? value.ToDouble() : 0;
            if (usable && IsBankLimit(key))
                v = CInt(v);
            else if (usable)
                v = CSng(v);
        } catch (const RuntimeError&) {
            usable = false;
        }
        usable = usable && std::isfinite(v) && !(MustBePositive(key) && v <= 0) && !(MustNotBeNegative(key) && v < 0) &&
                 !(IsBankLimit(key) && (v < 0 || v > 90));
        if (usable)
            file.values_.at(key) = v;
        else
            file.errors_ << QStringLiteral("ApConfig %1: %2 is not a usable value").arg(Name(key), text);
    }
    return file;
}
