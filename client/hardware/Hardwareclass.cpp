#include "client/hardware/Hardwareclass.h"
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include "client/hardware/IPanelCommands.h"
#include "common/classic/Conversions.h"
#include "common/hardware/HardwareMembers.h"
#include "common/locale/modLocale.h"

namespace {

using Hardware::MemberKind;
using Hardware::ValueType;

bool ArgumentFits(ValueType expected, const HwValue& argument)
{
    switch (expected) {
        case ValueType::None:
            return std::holds_alternative<std::monostate>(argument);
        case ValueType::Int16:
            return std::holds_alternative<int16_t>(argument);
        case ValueType::Single:
            return std::holds_alternative<float>(argument);
        case ValueType::Int32:
            return std::holds_alternative<int32_t>(argument);
        case ValueType::Text:
            return std::holds_alternative<QString>(argument);
    }
    return false;
}

QString SingleText(float value)
{
    QString text = QString::number(static_cast<double>(value), 'g', 7);
    const QString separator = modMain::GetDecimalSeparator();
    if (!separator.isEmpty() && separator != QStringLiteral("."))
        text.replace(u'.', separator);
    return text;
}

// A driver hands a COM or NAV frequency as the radio's digits without the
// leading 1 of the MHz (1080 for 110.80, 2345 for 123.45); the server's radio
// codes take MHz.
bool TakesRadioDigits(const char* member)
{
    static constexpr const char* kRadios[] = {"NAV1_SET",    "NAV1_SB_SET", "NAV2_SET",
                                              "NAV2_SB_SET", "Com1_Set",    "Com2_Set"};
    for (const char* r : kRadios)
        if (std::strcmp(member, r) == 0)
            return true;
    return false;
}

float RadioDigitsToMHz(float digits) { return static_cast<float>(100.0 + static_cast<double>(digits) / 100.0); }

}  // namespace

int16_t Hardwareclass::CodeOf(int member) const
{
    const Hardware::Member& m = Hardware::Members()[static_cast<size_t>(member)];
    const QString command = QString::fromLatin1(m.commandName);
    if (table_.Contains(command))
        return table_.Lookup(command);
    return table_.Lookup(QString::fromLatin1(m.name));
}

bool Hardwareclass::ConvertReadBack(float value, int member, HwValue* result)
{
    const ValueType type = Hardware::Members()[static_cast<size_t>(member)].result;
    const double rounded = RoundHalfEven(static_cast<double>(value));
    switch (type) {
        case ValueType::Int16:
            if (!std::isfinite(rounded) || rounded < -32768.0 || rounded > 32767.0)
                return false;
            *result = static_cast<int16_t>(rounded);
            return true;
        case ValueType::Int32:
            if (!std::isfinite(rounded) || rounded < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
                rounded > static_cast<double>(std::numeric_limits<int32_t>::max()))
                return false;
            *result = static_cast<int32_t>(rounded);
            return true;
        case ValueType::Single:
            *result = value;
            return true;
        case ValueType::Text:
            *result = SingleText(value);
            return true;
        case ValueType::None:
            break;
    }
    *result = std::monostate{};
    return true;
}

HwReply Hardwareclass::Call(IPanelCommands& panel, int member, const HwValue& argument) const
{
    if (member < 0 || member >= Hardware::kMemberCount)
        return {HwStatus::UnknownMember, {}};
    const Hardware::Member& m = Hardware::Members()[static_cast<size_t>(member)];
    if (!ArgumentFits(m.argument, argument))
        return {HwStatus::Refused, QStringLiteral("wrong argument type for ") + QString::fromLatin1(m.name)};
    try {
        switch (m.kind) {
            case MemberKind::Button:
                panel.ExecuteGlobalCodes(CodeOf(member));
                break;
            case MemberKind::Switch:
                panel.ExecuteGlobalSwitchCodes(CodeOf(member), std::get<int16_t>(argument));
                break;
            case MemberKind::Analog: {
                float value = m.argument == ValueType::Int16 ? static_cast<float>(std::get<int16_t>(argument))
                                                             : std::get<float>(argument);
                if (TakesRadioDigits(m.name))
                    value = RadioDigitsToMHz(value);
                panel.ExecuteAnalogCodes(CodeOf(member), value);
                break;
            }
            case MemberKind::Local: {
                const int local = CodeOf(member) - 2000;
                if (local < -32768)
                    return {HwStatus::Overflow, {}};
                panel.ExecuteLocalCodes(static_cast<int16_t>(local));
                break;
            }
            case MemberKind::Empty:
                break;
            case MemberKind::ReadBack: {
                HwValue result;
                if (!ConvertReadBack(panel.GetParams(QString::fromLatin1(m.name)), member, &result))
                    return {HwStatus::Overflow, {}};
                return {HwStatus::Ok, result};
            }
        }
    } catch (const std::exception& e) {
        return {HwStatus::PanelError, QString::fromUtf8(e.what())};
    }
    return {HwStatus::Ok, {}};
}
