#include <algorithm>
#include <cmath>
#include "common/classic/Conversions.h"
#include "common/classic/NumberText.h"
#include "common/classic/Regional.h"
#include "common/keys/KeyNames.h"
#include "common/link/CommandReply.h"
#include "common/simwire/SimOffsets.h"
#include "server/dispatch/Dispatch.h"
#include "server/dispatch/DispatchSupport.h"
#include "server/guidance/ServerObjects.h"
#include "server/simlink/WriterNumbers.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/simlink/clsRadio.h"
#include "server/state/KeptTables.h"
#include "server/state/ServerWindow.h"

namespace DispatchSupport {

void ReportFailure(const char* routine, const RuntimeError& error)
{
    ServerWindow().SetStatusText(2, QString::fromLatin1(routine) + ' ' + error.Description());
}

float Sng(double value) { return CSng(value); }

int16_t Int16(double value) { return CInt(value); }

float Toggled(double state) { return state == 0 ? 1.0f : 0.0f; }

double WholePart(double value) { return IntPart(value); }

void SelectEngine(ServerObjects& o, double engineOrCount)
{
    WriteByteAt(o, static_cast<int32_t>(SimOffset::EngineSelection), engineOrCount);
}

int32_t CarbHeatOffset(int engine)
{
    return static_cast<int32_t>(SimOffset::EngineOffset(SimOffset::CarbHeat, engine));
}

void WriteByteAt(ServerObjects& o, int32_t offset, double value)
{
    const uint8_t b = WriterNumbers::Byte(value);
    int32_t result = 0;
    o.FSUIPC().WriteByte(offset, 1, b, result);
}

}  // namespace DispatchSupport

namespace modMain {

void StepXpndrDigit(ServerObjects& o, int16_t position)
{
    std::array<float, RadioSlot::Count>& radio = Cycle().RadioValues;
    QString code = SingleText(radio[RadioSlot::Transponder]);
    if (code.size() < 4)
        code = QString(4 - code.size(), QLatin1Char('0')) + code;
    if (position < 1)
        throw RuntimeError(ErrInvalidCall);
    const auto at = static_cast<qsizetype>(position - 1);
    if (at >= code.size() || !code[at].isDigit())
        throw RuntimeError(ErrTypeMismatch);
    const int digit = code[at].digitValue();
    code[at] = QChar(u'0' + (digit == 7 ? 0 : digit + 1));
    radio[RadioSlot::Transponder] = CSng(code);
    o.Radio().XpndrCode(radio[RadioSlot::Transponder]);
}

QString KeyCodeToSendKeys(int32_t code)
{
    const auto flags = static_cast<int64_t>(IntPart(code / 1000.0)) - 1;
    const int64_t key = code - 1000 - 1000 * flags;
    QString prefix;
    // The shift state's bits; Ctrl+Alt+Shift goes as Ctrl+Alt.
    constexpr int64_t kShift = 1, kCtrl = 2, kAlt = 4;
    switch (flags) {
        case kCtrl | kAlt:
        case kCtrl | kAlt | kShift:
            prefix = QStringLiteral("^%");
            break;
        case kAlt | kShift:
            prefix = QStringLiteral("+%");
            break;
        case kAlt:
            prefix = QStringLiteral("%");
            break;
        case kCtrl | kShift:
            prefix = QStringLiteral("^+");
            break;
        case kShift:
            prefix = QStringLiteral("+");
            break;
        case kCtrl:
            prefix = QStringLiteral("^");
            break;
        default:
            break;
    }
    return prefix + '{' + KeyName(static_cast<int>(key), true) + '}';
}

void DispatchCommandItem(ServerObjects& o, const Link::CommandItem& item)
{
    if (item.Kind == QLatin1String("E"))
        SetEncoderValues(o, item.Code, item.Value);
    else if (item.Kind == QLatin1String("T"))
        SetToggleValues(o, item.Code, item.Value);
    else if (item.Kind == QLatin1String("P"))
        SetButtonValues(o, item.Code, item.Value);
    else
        SetAnalogValues(o, item.Code, item.Value);
}

void DispatchCommandReply(ServerObjects& o, const QString& reply)
{
    for (const Link::CommandItem& item : Link::ReadCommandReply(reply, Regional::Current().Decimal).Items)
        DispatchCommandItem(o, item);
}

}  // namespace modMain

namespace modJoyst {

float AdjustComFraction(float x)
{
    if (x < 0)
        return x > -0.001f ? 0.0f : 0.97f;
    // The second decimal, rounded to a whole digit with halves going up.
    const double tenths = static_cast<double>(x) * 10;
    const double d = std::floor((tenths - IntPart(tenths)) * 10 + 0.5);
    float result = x;
    if (d == 4 || d == 9)
        result = static_cast<float>(static_cast<double>(x) + 0.01);
    else if (d == 3 || d == 8)
        result = static_cast<float>(static_cast<double>(x) - 0.01);
    return IntPart(result) == 1 ? 0.0f : result;
}

}  // namespace modJoyst

namespace modSim {

void AddListValue(int16_t index, std::vector<float>& list)
{
    const std::array<float, RadioSlot::Count>& radio = Cycle().RadioValues;
    if (index < 0 || static_cast<size_t>(index) >= radio.size())
        return;
    const float value = radio[static_cast<size_t>(index)];
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

float NextListValue(int16_t index, const std::vector<float>& list)
{
    const std::array<float, StandbySlot::Count>& standby = Cycle().StandbyValues;
    if (list.empty() || index < 0 || static_cast<size_t>(index) >= standby.size())
        return 0;
    const auto at = std::find(list.begin(), list.end(), standby[static_cast<size_t>(index)]);
    if (at == list.end() || at + 1 == list.end())
        return list.front();
    return *(at + 1);
}

}  // namespace modSim
