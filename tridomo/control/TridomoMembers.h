#pragma once
#include <QString>
#include <cstdint>
#include <span>

#include "common/classic/Variant.h"

class UserTridomo;

// The automation interface of UserTridomo as one table: every property and
// method with its name and fixed identifier, for hosts that call by name
// (names compare without regard to case) or by identifier. Properties have
// identifiers 0x6803xxxx, methods 0x6003xxxx; a property's get and let share
// one identifier.
enum class TridomoValueType { None, Boolean, Integer, Long, Single, Double, Text, Variant, Array };

struct TridomoMember {
    using Getter = Variant (*)(UserTridomo&, std::span<const Variant> index);
    using Letter = void (*)(UserTridomo&, std::span<const Variant> index, const Variant& value);
    using Caller = Variant (*)(UserTridomo&, std::span<Variant> args);

    const char* name;
    int32_t id;
    bool isMethod;
    TridomoValueType type;  // the property's type, or the method's result
    Getter get;             // properties that can be read
    Letter let;             // properties that can be set
    Caller call;            // methods
};

// Every member: the properties in declaration order, then the methods.
std::span<const TridomoMember> TridomoMembers();
const TridomoMember* FindTridomoMember(const QString& name);
const TridomoMember* FindTridomoMember(int32_t id);

// The events of the event interface.
struct TridomoEvent {
    const char* name;
    int32_t id;
};
std::span<const TridomoEvent> TridomoEvents();

// Late-bound calls. An unknown member, a get of a let-only property or a let
// of a get-only one raises 438; a wrong number of arguments 450; arguments
// convert as the classic runtime converts them (13 type mismatch, 6 overflow).
// Array arguments (the map overlay methods) are passed through the typed
// interface only: their late-bound call raises 13.
Variant TridomoGet(UserTridomo& control, const TridomoMember& member, std::span<const Variant> index = {});
void TridomoLet(UserTridomo& control, const TridomoMember& member, const Variant& value,
                std::span<const Variant> index = {});
Variant TridomoCall(UserTridomo& control, const TridomoMember& member, std::span<Variant> args = {});
