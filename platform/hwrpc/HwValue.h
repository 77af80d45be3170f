#pragma once
#include <QString>
#include <cstdint>
#include <variant>

// One typed argument or result of a hardware-interface call.
using HwValue = std::variant<std::monostate, int16_t, int32_t, float, QString>;

// What became of a call; the numbers travel on the wire.
enum class HwStatus : uint8_t { Ok = 0, UnknownMember = 1, Overflow = 2, PanelError = 3, Refused = 4 };

struct HwRequest {
    uint32_t member = 0;  // the member's dispatch identifier
    HwValue argument;
};

struct HwReply {
    HwStatus status = HwStatus::Ok;
    HwValue result;  // for a refusal, the reason as text
};

QString HwStatusText(HwStatus status);
