#include <gtest/gtest.h>

#include <set>

#include "TridomoTestSupport.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/TridomoMembers.h"
#include "tridomo/control/UserTridomo.h"

namespace {

// The 24 members added to the interface later keep identifiers outside the
// declaration-order runs.
const std::set<std::string> kAddedLater = {"SymbolVar",        "NeedleSmoothing", "NeedleHasSens",     "NeedleM1",
                                           "NeedleX2",         "NeedleM2",        "NeedleX3",          "NeedleM3",
                                           "AnnularSmoothing", "RenderBlank",     "BlackGaugeEnabled", "CodeBase",
                                           "ModeId",           "BackPicValue",    "NeedleStopValue",   "NeedleX4",
                                           "NeedleM4",         "DrawNonlinTics",  "MaskpicValue"};

}  // namespace

TEST(TridomoMembers, IdentifiersFollowTheInterfaceRules)
{
    int properties = 0;
    int methods = 0;
    int32_t next = 0x68030121;  // properties count down in declaration order
    std::set<int32_t> ids;
    std::set<QString> names;
    for (const TridomoMember& m : TridomoMembers()) {
        SCOPED_TRACE(m.name);
        EXPECT_TRUE(ids.insert(m.id).second);
        EXPECT_TRUE(names.insert(QString::fromLatin1(m.name).toLower()).second);
        const int low = m.id & 0xFFFF;
        EXPECT_FALSE(low >= 0x014A && low <= 0x0152);
        if (m.isMethod) {
            ++methods;
            EXPECT_EQ(m.id & 0xFFFF0000, 0x60030000);
            EXPECT_NE(m.call, nullptr);
            continue;
        }
        ++properties;
        EXPECT_EQ(m.id & 0xFFFF0000, 0x68030000);
        EXPECT_TRUE(m.get || m.let);
        if (kAddedLater.count(m.name)) {
            EXPECT_GE(low, 0x0149);
        } else {
            EXPECT_EQ(m.id, next);
            --next;
        }
    }
    EXPECT_EQ(properties, 309);
    EXPECT_EQ(methods, 33);
    EXPECT_EQ(next, 0x68030000 - 1);  // the run ends at Enabled, 0x68030000

    struct Example {
        const char* name;
        int32_t id;
    };
    for (const Example e : {Example{"CameraPositionX", 0x68030120},
                            {"NeedleID", 0x680300EE},
                            {"NeedleValue", 0x6803005F},
                            {"NeedleParameter", 0x68030057},
                            {"TicID", 0x680300E8},
                            {"Initialise", 0x60030122},
                            {"AddIcon", 0x60030148},
                            {"SetSymbols_6", 0x60030153}}) {
        const TridomoMember* m = FindTridomoMember(QString::fromLatin1(e.name));
        ASSERT_NE(m, nullptr) << e.name;
        EXPECT_EQ(m->id, e.id) << e.name;
        EXPECT_EQ(FindTridomoMember(e.id), m);
    }
    ASSERT_EQ(TridomoEvents().size(), 3u);
    EXPECT_STREQ(TridomoEvents()[2].name, "MouseDown");
}

TEST(TridomoMembers, LateBoundCallsConvertAsTheClassicRuntime)
{
    UserTridomo c;
    const auto let = [&](const char* name, const Variant& v) { TridomoLet(c, *FindTridomoMember(name), v); };
    const auto get = [&](const char* name) { return TridomoGet(c, *FindTridomoMember(name)); };

    let("needles", Variant::FromText("3"));  // names without regard to case
    EXPECT_EQ(c.Needles(), 3);
    EXPECT_EQ(get("Needles"), Variant::FromInteger(3));
    let("ControlTop", Variant::FromDouble(2.5));  // halves to the even neighbour
    EXPECT_EQ(c.ControlTop(), 2);
    let("HasNavMap", Variant::FromText("true"));
    EXPECT_TRUE(c.HasNavMap());
    EXPECT_EQ(get("HasNavMap"), Variant::FromBool(true));
    let("Family", Variant::FromDouble(1.5));
    EXPECT_EQ(c.Family(), Variant::FromDouble(1.5).ToText());
    EXPECT_EQ(get("MapSize").kind(), Variant::Kind::Single);

    ExpectError(ErrOverflow, [&] { let("ControlTop", Variant::FromLong(40000)); });
    ExpectError(ErrTypeMismatch, [&] { let("ControlTop", Variant::FromText("high")); });
    ExpectError(438, [&] { get("ShowNames"); });                           // let only
    ExpectError(438, [&] { let("BitmapPath", Variant::FromText("x")); });  // get only
    ExpectError(438, [&] { TridomoCall(c, *FindTridomoMember("Needles")); });
    EXPECT_EQ(FindTridomoMember("MapLabelD3DY")->get, nullptr);
    EXPECT_EQ(FindTridomoMember("MMapLabelD3DY")->let, nullptr);
    EXPECT_EQ(FindTridomoMember("NoSuchMember"), nullptr);

    // Indexed labels and methods with arguments.
    c.Settics(1);
    c.SetTicLabelRepeat(1);
    c.SetTicLabels(2);
    const Variant index[] = {Variant::FromDouble(0.6)};
    TridomoLet(c, *FindTridomoMember("LabelValue"), Variant::FromText("N"), index);
    EXPECT_EQ(c.LabelValue(Variant::FromInteger(1)), "N");
    ExpectError(450, [&] { TridomoGet(c, *FindTridomoMember("LabelValue")); });
    Variant add[] = {Variant::FromInteger(1)};
    TridomoCall(c, *FindTridomoMember("AddCaption"), add);
    EXPECT_EQ(c.Caption(), "New");
    ExpectError(450, [&] { TridomoCall(c, *FindTridomoMember("AddCaption")); });
    ExpectError(ErrTypeMismatch, [&] { TridomoCall(c, *FindTridomoMember("SetLines")); });
}

// Every property answers on a fresh control: a value, or one of the errors
// the interface raises, never anything else.
TEST(TridomoMembers, EveryPropertyAnswersOnAFreshControl)
{
    ScopedScriptedDialogs dialogs;
    const std::set<int> allowed = {
        ErrOverflow, ErrSubscript, ErrDivisionByZero, ErrTypeMismatch, ErrInvalidPropertyValue, 450};
    for (const TridomoMember& m : TridomoMembers()) {
        if (m.isMethod)
            continue;
        SCOPED_TRACE(m.name);
        UserTridomo c;
        try {
            const Variant one[] = {Variant::FromInteger(0)};
            const bool indexed = m.name == std::string("LabelValue") || m.name == std::string("LabelID");
            if (m.let)
                TridomoLet(c, m, Variant::FromInteger(1),
                           indexed ? std::span<const Variant>(one) : std::span<const Variant>());
            if (m.get)
                TridomoGet(c, m, indexed ? std::span<const Variant>(one) : std::span<const Variant>());
        } catch (const RuntimeError& e) {
            EXPECT_TRUE(allowed.count(e.Number())) << e.Number();
        }
    }
}
