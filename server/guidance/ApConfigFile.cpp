#include "server/guidance/ApConfigFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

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

// The range each key's law flies, the ends the samples' tunings lie well
// within: a value outside it parses but flies nothing a pilot would accept
// (a roll gain below 0 banks away from the heading and circles, a throttle
// gain of 1e30 hunts the N1 from end to end).
struct Range {
    double least;
    bool leastToo;  // the least value itself flies
    double most;
};

constexpr Range kRanges[] = {
    {0, false, 30},       // TurningRangeVor, NM
    {0, false, 30},       // TurningRangeWpt, NM
    {0, false, 4},        // RollControlFactor
    {0, false, 600},      // PitchControlfactor
    {0, false, 0.25},     // ClimbPitchFactor, degrees of pitch per knot
    {0, false, 10000},    // PitchSensitivity
    {0, false, 2000},     // VspeedSensitivity
    {0, false, 2},        // ThrottleControlFactor
    {0, false, 180},      // MaxBankCourseDeviation, degrees
    {1, true, 60},        // BankLimitLowAltitude, degrees
    {1, true, 60},        // BankLimitHighAltitude, degrees
    {0, false, 30},       // MaxTrackOffset, NM
    {-0.05, true, 0.05},  // N1ToThr0
    {-10, true, 10},      // N1ToThr1
    {-500, true, 500},    // N1ToThr2
    {0, true, 200},       // PitchRateDamping
    {0, true, 60},        // RollTime, s
    {0, false, 110},      // ClimbN1, percent
    {0, true, 100},       // ThrottleRate, percent a second
    {0, true, 1},         // PitchFineTrim
    {0, true, 1},         // RollTrimIntegral
    {0, true, 1},         // TurnRadiusFromBank
    {0, true, 1},         // PitchFineIntegral
    {0, true, 300},       // LevelOffTime, s
    {0, true, 1000},      // SpeedTrim
    {0, true, 20},        // SpeedPitchLead, degrees
    {0, true, 50},        // SpeedTrimBand, kt
    {-1000, true, 1000},  // ThrustTrim: below 0 for engines above the wing
    {0, true, 10},        // ThrottleAnswer
    {0, true, 5000},      // CaptureRange, ft
    {0, true, 1},         // CreepTrim
    {0, true, 50000},     // BankTrim
    {0, true, 5},         // LnavTurnRate
    {0, true, 1},         // AltHoldFineTrim
    {0, true, 30},        // SpoolTime, s
};
static_assert(std::size(kRanges) == ApConfigFile::KeyCount);

bool IsBankLimit(ApConfigFile::Key key)
{
    return key == ApConfigFile::BankLimitLowAltitude || key == ApConfigFile::BankLimitHighAltitude;
}

bool InRange(ApConfigFile::Key key, double v)
{
    const Range& r = kRanges[key];
    return std::isfinite(v) && (r.leastToo ? v >= r.least : v > r.least) && v <= r.most;
}

// The throttle of an N1 by the file's curve c0 N1^2 + c1 N1 + c2.
double CurveThrottle(const std::array<double, 3>& c, double n1) { return (c[0] * n1 + c[1]) * n1 + c[2]; }

}  // namespace

QString ApConfigFile::Name(Key key) { return QString::fromLatin1(kNames[key]); }

QString ApConfigFile::RangeText(Key key)
{
    const Range& r = kRanges[key];
    return QStringLiteral("%1 %2 to %3")
        .arg(r.leastToo ? QStringLiteral("from") : QStringLiteral("above"), QString::number(r.least),
             QString::number(r.most));
}

ApConfigFile ApConfigFile::Parse(const QByteArray& fileBytes)
{
    IniDocument ini;
    ini.Parse(fileBytes);
    ApConfigFile file;
    const Key terms[] = {N1ToThr0, N1ToThr1, N1ToThr2};
    const auto isTerm = [&terms](Key key) {
        return std::find(std::begin(terms), std::end(terms), key) != std::end(terms);
    };
    std::array<QString, 3> termTexts = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    bool termRefused = false;
    for (int k = 0; k < KeyCount; ++k) {
        const Key key = static_cast<Key>(k);
        const QString text = ini.Get(QStringLiteral("ApConfig"), Name(key));
        if (text.isEmpty())
            continue;
        bool number = false;
        double v = 0;
        try {
            const Variant value = clsIniRw::KeyValue(text);
            number = value.IsNumber();
            v = number ? value.ToDouble() : 0;
            if (number && IsBankLimit(key) && std::abs(v) < 32767.5)
                v = CInt(v);
            else if (number && IsBankLimit(key))
                v = std::copysign(HUGE_VAL, v);
            else if (number && std::abs(v) <= 3.4028234663852886e38)
                v = CSng(v);
            else if (number)
                v = std::copysign(HUGE_VAL, v);
        } catch (const RuntimeError&) {
            number = false;
        }
        // The file's own text, short and without control bytes, for the log.
        QString shown = text.left(40);
        for (QChar& c : shown)
            if (c.unicode() < 32 || c.unicode() == 127)
                c = QLatin1Char('?');
        const QString curveToo = isTerm(key) ? QStringLiteral("; nor are the curve's other terms taken") : QString();
        if (isTerm(key))
            termTexts.at(key - N1ToThr0) = shown;
        if (!number || !std::isfinite(v)) {
            file.errors_ << QStringLiteral("ApConfig %1=%2 refused: not a number%3").arg(Name(key), shown, curveToo);
            file.errorKeys_.push_back({key});
            termRefused = termRefused || isTerm(key);
        } else if (!InRange(key, v)) {
            file.errors_ << QStringLiteral("ApConfig %1=%2 refused: its law flies %3%4")
                                .arg(Name(key), shown, RangeText(key), curveToo);
            file.errorKeys_.push_back({key});
            termRefused = termRefused || isTerm(key);
        } else {
            file.values_.at(key) = v;
        }
    }
    // The three terms together: a throttle that rises with the N1 over the
    // engine's range, near idle at idle N1 and near full at full. One term
    // that breaks it refuses all three, so that no mixed curve is flown.
    if (termRefused) {
        for (Key t : terms)
            file.values_.at(t).reset();
    } else if (std::any_of(std::begin(terms), std::end(terms), [&](Key t) { return file.values_.at(t).has_value(); })) {
        const std::array<double, 3> c = {file.values_[N1ToThr0].value_or(0), file.values_[N1ToThr1].value_or(0),
                                         file.values_[N1ToThr2].value_or(0)};
        bool rises = true;
        for (double n1 = 20; n1 < 110 && rises; n1 += 1)
            rises = CurveThrottle(c, n1 + 1) > CurveThrottle(c, n1);
        if (!rises || CurveThrottle(c, 20) > 20 || CurveThrottle(c, 100) < 80) {
            for (Key t : terms)
                file.values_.at(t).reset();
            file.errors_ << QStringLiteral(
                                "ApConfig N1ToThr0=%1, N1ToThr1=%2, N1ToThr2=%3 refused: the throttle of that curve "
                                "does not rise from at most 20 % at N1 20 to at least 80 % at N1 100")
                                .arg(termTexts[0], termTexts[1], termTexts[2]);
            file.errorKeys_.push_back({N1ToThr0, N1ToThr1, N1ToThr2});
        }
    }
    return file;
}
