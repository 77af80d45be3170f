#pragma once
#include <QString>
#include <cstdint>
#include <span>

// The 383 members of the hardware interface in their fixed order. Drivers
// call a member by its dispatch identifier; the client's dispatch and the
// drivers' stubs are both made from this one table, so the order cannot drift
// between the two sides.
namespace Hardware {

enum class MemberKind { Button, Local, Analog, Switch, Empty, ReadBack };
enum class ValueType { None, Int16, Int32, Single, Text };

struct Member {
    const char* name;
    MemberKind kind;
    // The text the member hands to its path (its own name for all but a few).
    const char* commandName;
    ValueType argument;
    ValueType result;
};

inline constexpr int kMemberCount = 383;
inline constexpr int kCommandCount = 330;
inline constexpr int kFirstSlot = 7;

std::span<const Member> Members();

// Table slot: 7 + index.
int SlotOf(int index);
// Command methods count up from 0x60030035; read-backs count down from
// 0x68030034 (the first read-back) to 0x68030000 (the last).
uint32_t DispatchIdOf(int index);
// -1 when no member has that identifier.
int IndexOfDispatchId(uint32_t dispatchId);
// By the member's exact name; -1 when there is none.
int IndexOfName(const QString& name);
// The dispatch identifier by name; 0 for an unknown name.
uint32_t DispatchIdOfName(const QString& name);

}  // namespace Hardware
