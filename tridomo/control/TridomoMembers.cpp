#include "tridomo/control/TridomoMembers.h"

#include <type_traits>

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "tridomo/control/UserTridomo.h"

namespace {

using Type = TridomoValueType;

constexpr int kErrNotSupported = 438;
constexpr int kErrArguments = 450;

[[noreturn]] void NotSupported()
{
    throw RuntimeError(kErrNotSupported, QStringLiteral("Object doesn't support this property or method"));
}

void RequireArgs(size_t given, size_t least, size_t most)
{
    if (given < least || given > most)
        throw RuntimeError(kErrArguments, QStringLiteral("Wrong number of arguments or invalid property assignment"));
}

bool ToBool(const Variant& v)
{
    if (v.IsText()) {
        const QString t = v.ToText().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return v.ToDouble() != 0;
}

template <typename T>
T From(const Variant& v)
{
    if constexpr (std::is_same_v<T, bool>)
        return ToBool(v);
    else if constexpr (std::is_same_v<T, int16_t>)
        return CInt(v.ToDouble());
    else if constexpr (std::is_same_v<T, int32_t>)
        return CLng(v.ToDouble());
    else if constexpr (std::is_same_v<T, float>)
        return CSng(v.ToDouble());
    else if constexpr (std::is_same_v<T, double>)
        return v.ToDouble();
    else {
        static_assert(std::is_same_v<T, QString>);
        return v.ToText();
    }
}

template <typename T>
Variant To(const T& v)
{
    if constexpr (std::is_same_v<T, bool>)
        return Variant::FromBool(v);
    else if constexpr (std::is_same_v<T, int16_t>)
        return Variant::FromInteger(v);
    else if constexpr (std::is_same_v<T, int32_t>)
        return Variant::FromLong(v);
    else if constexpr (std::is_same_v<T, float>)
        return Variant::FromSingle(v);
    else if constexpr (std::is_same_v<T, double>)
        return Variant::FromDouble(v);
    else {
        static_assert(std::is_same_v<T, QString>);
        return Variant::FromText(v);
    }
}

template <typename T>
constexpr Type TypeOf()
{
    if constexpr (std::is_same_v<T, bool>)
        return Type::Boolean;
    else if constexpr (std::is_same_v<T, int16_t>)
        return Type::Integer;
    else if constexpr (std::is_same_v<T, int32_t>)
        return Type::Long;
    else if constexpr (std::is_same_v<T, float>)
        return Type::Single;
    else if constexpr (std::is_same_v<T, double>)
        return Type::Double;
    else
        return Type::Text;
}

template <typename>
struct ResultOf;
template <typename C, typename R>
struct ResultOf<R (C::*)() const> {
    using type = std::decay_t<R>;
    using owner = C;
};
template <typename>
struct ArgOf;
template <typename C, typename A>
struct ArgOf<void (C::*)(A)> {
    using type = std::decay_t<A>;
    using owner = C;
};

// The member is called on the class that declares it (the model or the
// control), not through the derived control.
template <auto G>
Variant GetAdapter(UserTridomo& c, std::span<const Variant> index)
{
    RequireArgs(index.size(), 0, 0);
    const typename ResultOf<decltype(G)>::owner& owner = c;
    return To<typename ResultOf<decltype(G)>::type>((owner.*G)());
}

template <auto S>
void LetAdapter(UserTridomo& c, std::span<const Variant> index, const Variant& v)
{
    RequireArgs(index.size(), 0, 0);
    typename ArgOf<decltype(S)>::owner& owner = c;
    (owner.*S)(From<typename ArgOf<decltype(S)>::type>(v));
}

template <auto G, auto S>
constexpr TridomoMember Prop(const char* name, int32_t id)
{
    return {name, id, false, TypeOf<typename ResultOf<decltype(G)>::type>(), &GetAdapter<G>, &LetAdapter<S>, nullptr};
}

template <auto G>
constexpr TridomoMember GetOnly(const char* name, int32_t id)
{
    return {name, id, false, TypeOf<typename ResultOf<decltype(G)>::type>(), &GetAdapter<G>, nullptr, nullptr};
}

template <auto S>
constexpr TridomoMember LetOnly(const char* name, int32_t id)
{
    return {name, id, false, TypeOf<typename ArgOf<decltype(S)>::type>(), nullptr, &LetAdapter<S>, nullptr};
}

constexpr TridomoMember Method(const char* name, int32_t id, Type result, TridomoMember::Caller call)
{
    return {name, id, true, result, nullptr, nullptr, call};
}

Variant Done() { return Variant(); }

template <typename T>
T Arg(std::span<Variant> args, size_t i)
{
    return From<T>(args[i]);
}

Variant ArraysOnlyTyped(UserTridomo&, std::span<Variant>)
{
    throw RuntimeError(ErrTypeMismatch,
                       QStringLiteral("Type mismatch: map arrays are passed through the typed interface"));
}

using U = UserTridomo;

#define P(Name, id) Prop<&U::Name, &U::Set##Name>(#Name, id)
#define G(Name, id) GetOnly<&U::Name>(#Name, id)
#define L(Name, id) LetOnly<&U::Set##Name>(#Name, id)

const TridomoMember kMembers[] = {
    // General properties.
    G(Hwnd, 0x68030121),
    P(CameraPositionX, 0x68030120),
    P(CameraPositionY, 0x6803011F),
    P(GaugeTransparent, 0x6803011E),
    P(ControlTop, 0x6803011D),
    P(ControlLeft, 0x6803011C),
    P(ControlHeight, 0x6803011B),
    P(ControlWidth, 0x6803011A),
    P(RenderHeight, 0x68030119),
    P(RenderWidth, 0x68030118),
    P(RenderBlank, 0x68030168),
    P(BlackGaugeEnabled, 0x68030167),
    L(ShowNames, 0x68030117),
    L(AspectRatio, 0x68030116),
    P(QuadSize, 0x68030115),
    P(RelativeResolution, 0x68030114),
    P(ControlInitialised, 0x68030113),
    P(VantrelPath, 0x68030112),
    P(CockpitPath, 0x68030111),
    G(BitmapPath, 0x68030110),
    G(MapBitmapPath, 0x6803010F),
    P(Scalar, 0x6803010E),
    P(HasSens, 0x6803010D),
    P(SensM1, 0x6803010C),
    P(SensX2, 0x6803010B),
    P(SensM2, 0x6803010A),
    P(SensX3, 0x68030109),
    P(SensM3, 0x68030108),
    P(Family, 0x68030107),
    P(AircraftType, 0x68030106),
    P(CodeBase, 0x68030166),
    P(GaugeName, 0x68030105),
    P(Mode, 0x68030104),
    P(ModeId, 0x68030165),
    P(DispType, 0x68030103),
    G(MapSize, 0x68030102),
    G(MapYOffset, 0x68030101),
    P(DirectionX, 0x68030100),
    P(DirectionY, 0x680300FF),
    P(HasNavMap, 0x680300FE),
    P(ControlID, 0x680300FD),
    // Counts and selectors.
    P(Fonts, 0x680300FC),
    P(Annulars, 0x680300FB),
    P(AnnularID, 0x680300FA),
    P(Captions, 0x680300F9),
    P(CaptionID, 0x680300F8),
    P(Hubs, 0x680300F7),
    P(HubID, 0x680300F6),
    P(Icons, 0x680300F5),
    P(IconID, 0x680300F4),
    Prop<&U::Lines, static_cast<void (TridomoModel::*)(int16_t)>(&U::SetLines)>("Lines", 0x680300F3),
    P(LineID, 0x680300F2),
    Prop<&U::MapLabels, static_cast<void (TridomoModel::*)(int16_t)>(&U::SetMapLabels)>("MapLabels", 0x680300F1),
    P(MapLabelID, 0x680300F0),
    P(Needles, 0x680300EF),
    P(NeedleID, 0x680300EE),
    P(Bugs, 0x680300ED),
    P(BugID, 0x680300EC),
    Prop<&U::Symbols, static_cast<void (TridomoModel::*)(int16_t)>(&U::SetSymbols)>("Symbols", 0x680300EB),
    P(SymbolID, 0x680300EA),
    P(tics, 0x680300E9),
    P(TicID, 0x680300E8),
    // Annulars.
    P(AnnularOn, 0x680300E7),
    P(AnnularColor, 0x680300E6),
    G(AnnularColorA, 0x680300E5),
    P(AnnularFloatOffset, 0x680300E4),
    P(AnnularInnerRadius, 0x680300E3),
    P(AnnularOuterRadius, 0x680300E2),
    P(AnnularScaleID, 0x680300E1),
    P(AnnularStartValue, 0x680300E0),
    P(AnnularStopValue, 0x680300DF),
    P(AnnularValue, 0x680300DE),
    P(AnnularOrthoValue, 0x680300DD),
    P(AnnularNormal, 0x680300DC),
    P(AnnularOffset, 0x680300DB),
    P(AnnularFlag, 0x680300DA),
    P(AnnularSmoothing, 0x6803015F),
    // Face.
    P(GaugeBorderStyle, 0x680300D9),
    P(BackColor, 0x680300D8),
    G(BackColorA, 0x680300D7),
    P(BackPicture, 0x680300D6),
    P(BackPicScale, 0x680300D5),
    P(BackPicValue, 0x68030164),
    P(MaskPicture, 0x680300D4),
    P(MaskColor, 0x680300D3),
    G(MaskColorA, 0x680300D2),
    P(MaskPicScale, 0x680300D1),
    P(MaskDrawOrder, 0x680300D0),
    P(MaskpicValue, 0x68030169),
    P(BorderWidth, 0x680300CF),
    P(BevelInner, 0x680300CE),
    P(BevelOuter, 0x680300CD),
    P(BevelWidth, 0x680300CC),
    P(GaugeFieldOfView, 0x680300CB),
    P(InflateLinScale, 0x680300CA),
    P(NavLabelOffsetX, 0x680300C9),
    P(NavLabelOffsetY, 0x680300C8),
    P(HasBackImage, 0x680300C7),
    P(HasMaskImage, 0x680300C6),
    P(HasFrameImage, 0x680300C5),
    // Captions.
    P(CaptionOn, 0x680300C4),
    P(CaptionFlag, 0x680300C3),
    P(Caption, 0x680300C2),
    P(CaptionLength, 0x680300C1),
    P(CaptionColor, 0x680300C0),
    G(CaptionColorA, 0x680300BF),
    P(CaptionBackColor, 0x680300BE),
    G(CaptionBackColorA, 0x680300BD),
    P(CaptionFontID, 0x680300BC),
    P(CaptionX, 0x680300BB),
    P(CaptionY, 0x680300BA),
    P(CaptionDrawOrder, 0x680300B9),
    P(CaptionAlign, 0x680300B8),
    P(CaptionXRight, 0x680300B7),
    // Fonts.
    P(FontBold, 0x680300B6),
    P(FontItalic, 0x680300B5),
    P(FontID, 0x680300B4),
    P(Fontname, 0x680300B3),
    P(FontSize, 0x680300B2),
    P(FontResolution, 0x680300B1),
    P(Font, 0x680300B0),
    P(FontStrikethru, 0x680300AF),
    P(FontUnderline, 0x680300AE),
    // Frame.
    P(FrameBottom, 0x680300AD),
    P(FrameColor, 0x680300AC),
    G(FrameColorA, 0x680300AB),
    P(FrameLeft, 0x680300AA),
    P(FramePicture, 0x680300A9),
    P(Frameright, 0x680300A8),
    P(FrameShape, 0x680300A7),
    P(FramePicScale, 0x680300A6),
    P(FrameStyle, 0x680300A5),
    P(FrameTop, 0x680300A4),
    // Hubs.
    P(HubOn, 0x680300A3),
    P(HubColor, 0x680300A2),
    G(HubColorA, 0x680300A1),
    P(HubRadius, 0x680300A0),
    P(HubScaleID, 0x6803009F),
    P(HubImage, 0x6803009E),
    P(HasHubImage, 0x6803009D),
    // Icons.
    P(IconOn, 0x6803009C),
    P(IconFlag, 0x6803009B),
    P(IconColor, 0x6803009A),
    G(IconColorA, 0x68030099),
    P(IconOpacity, 0x68030098),
    P(IconX, 0x68030097),
    P(IconY, 0x68030096),
    P(IconValue, 0x68030095),
    P(IconHeight, 0x68030094),
    P(IconWidth, 0x68030093),
    P(IconDrawOrder, 0x68030092),
    P(IconImage, 0x68030091),
    P(HasIconImage, 0x68030090),
    // Map lines.
    P(LineOn, 0x6803008F),
    P(LineFlag, 0x6803008E),
    P(LineColor, 0x6803008D),
    G(LineColorA, 0x6803008C),
    P(LineOpacity, 0x6803008B),
    P(LineDX, 0x6803008A),
    P(LineDY, 0x68030089),
    P(LineValue, 0x68030088),
    P(LineX1, 0x68030087),
    P(LineX2, 0x68030086),
    P(LineY1, 0x68030085),
    P(LineY2, 0x68030084),
    P(LineCourse, 0x68030083),
    P(LineWidth, 0x68030082),
    P(LineImage, 0x68030081),
    P(HasLineImage, 0x68030080),
    // Map labels.
    P(MapLabelOn, 0x6803007F),
    P(MapLabelFlag, 0x6803007E),
    P(MapLabel, 0x6803007D),
    P(MapLabelColor, 0x6803007C),
    G(MapLabelColorA, 0x6803007B),
    P(MapLabelBackColor, 0x6803007A),
    G(MapLabelBackColorA, 0x68030079),
    P(MapLabelFontID, 0x68030078),
    P(MapLabelX, 0x68030077),
    P(MapLabelY, 0x68030076),
    P(MapLabelD3DX, 0x68030075),
    L(MapLabelD3DY, 0x68030074),
    G(MMapLabelD3DY, 0x68030073),
    P(MapLabelDX, 0x68030072),
    P(MapLabelDY, 0x68030071),
    P(MapLabelValue, 0x68030070),
    // Needles.
    P(NeedleOn, 0x6803006F),
    P(NeedleColor, 0x6803006E),
    G(NeedleColorA, 0x6803006D),
    P(NeedleDigital, 0x6803006C),
    P(NeedleDigitalColor, 0x6803006B),
    G(NeedleDigitalColorA, 0x6803006A),
    P(NeedleDigitalBackColor, 0x68030069),
    G(NeedleDigitalBackColorA, 0x68030068),
    P(NeedleDigitalDecimals, 0x68030067),
    P(NeedleDigitalFontID, 0x68030066),
    P(NeedleDigitalX, 0x68030065),
    P(NeedleDigitalY, 0x68030064),
    P(NeedleLength, 0x68030063),
    P(NeedleScaleID, 0x68030062),
    P(NeedleShape, 0x68030061),
    P(NeedleStyle, 0x68030060),
    P(NeedleValue, 0x6803005F),
    P(NeedleOrthoValue, 0x6803005E),
    P(NeedleWidth, 0x6803005D),
    P(NeedleNormal, 0x6803005C),
    P(NeedleBase, 0x6803005B),
    P(NeedleImage, 0x6803005A),
    P(HasNeedleImage, 0x68030059),
    P(NeedleScalar, 0x68030058),
    P(NeedleStopValue, 0x68030163),
    P(NeedleParameter, 0x68030057),
    P(NeedleSmoothing, 0x6803015E),
    P(NeedleHasSens, 0x6803015D),
    P(NeedleM1, 0x6803015C),
    P(NeedleX2, 0x6803015B),
    P(NeedleM2, 0x6803015A),
    P(NeedleX3, 0x68030159),
    P(NeedleM3, 0x68030158),
    P(NeedleX4, 0x68030162),
    P(NeedleM4, 0x68030161),
    // Bugs.
    P(BugOn, 0x68030056),
    P(BugColor, 0x68030055),
    G(BugColorA, 0x68030054),
    P(BugLength, 0x68030053),
    P(BugScaleID, 0x68030052),
    P(BugTicID, 0x68030051),
    P(BugValue, 0x68030050),
    P(BugOrthoValue, 0x6803004F),
    P(BugWidth, 0x6803004E),
    P(BugNormal, 0x6803004D),
    P(BugBase, 0x6803004C),
    P(BugImage, 0x6803004B),
    P(HasBugImage, 0x6803004A),
    // Tic rings and labels.
    P(TicON, 0x68030049),
    P(TicColor, 0x68030048),
    G(TicColorA, 0x68030047),
    P(TicOpacity, 0x68030046),
    P(TicDelta, 0x68030045),
    P(TicFontID, 0x68030044),
    P(TicFloatOffset, 0x68030043),
    P(TicInnerRadius, 0x68030042),
    P(TicLabel, 0x68030041),
    P(TicLabelRadius, 0x68030040),
    P(TicLabelRotated, 0x6803003F),
    P(TicLabelXtraRotated, 0x6803003E),
    P(TicOuterRadius, 0x6803003D),
    P(TicScaleID, 0x6803003C),
    P(TicStartValue, 0x6803003B),
    P(TicStopValue, 0x6803003A),
    P(TicStyle, 0x68030039),
    P(TicWidth, 0x68030038),
    P(TicValue, 0x68030037),
    P(TicOrthoValue, 0x68030036),
    P(TicNormal, 0x68030035),
    P(TicFactor, 0x68030034),
    P(TicDecimals, 0x68030033),
    P(TicOffset, 0x68030032),
    P(TicLabelOffset, 0x68030031),
    P(TicLabelRepeat, 0x68030030),
    P(TicLabels, 0x6803002F),
    {"LabelValue", 0x6803002E, false, Type::Text,
     [](U& c, std::span<const Variant> index) {
         RequireArgs(index.size(), 1, 1);
         return Variant::FromText(c.LabelValue(index[0]));
     },
     [](U& c, std::span<const Variant> index, const Variant& v) {
         RequireArgs(index.size(), 1, 1);
         c.SetLabelValue(index[0], v.ToText());
     },
     nullptr},
    P(TicLabelColor, 0x6803002D),
    G(TicLabelColorA, 0x6803002C),
    P(TicLabelBackColor, 0x6803002B),
    G(TicLabelBackColorA, 0x6803002A),
    {"LabelID", 0x68030029, false, Type::Integer,
     [](U& c, std::span<const Variant> index) {
         RequireArgs(index.size(), 1, 1);
         return Variant::FromInteger(c.LabelID(index[0]));
     },
     [](U& c, std::span<const Variant> index, const Variant& v) {
         RequireArgs(index.size(), 1, 1);
         c.SetLabelID(index[0], From<int16_t>(v));
     },
     nullptr},
    P(TicLabelInvert, 0x68030028),
    P(TicFlag, 0x68030027),
    P(DrawNonlinTics, 0x68030160),
    // Scales.
    P(ScaleON, 0x68030026),
    P(ScaleDirection, 0x68030025),
    P(ScaleID, 0x68030024),
    P(ScaleMaxValue, 0x68030023),
    P(ScaleMinValue, 0x68030022),
    P(ScaleOriginX, 0x68030021),
    P(ScaleOriginY, 0x68030020),
    P(Scales, 0x6803001F),
    P(ScaleStartAngle, 0x6803001E),
    P(ScaleStopAngle, 0x6803001D),
    P(ScaleRelSize, 0x6803001C),
    P(ScaleDrawOrder, 0x6803001B),
    P(ScaleClipMin, 0x6803001A),
    G(ScaleClipMinRaw, 0x68030019),
    P(ScaleClipMax, 0x68030018),
    P(ScaleClipAnnular, 0x68030017),
    P(ScaleClipTic, 0x68030016),
    P(ScaleClipNeedle, 0x68030015),
    P(ScaleZeroArc, 0x68030014),
    P(ScaleEndArc, 0x68030013),
    // Map symbols.
    P(SymbolOn, 0x68030012),
    P(SymbolFlag, 0x68030011),
    P(SymbolColor, 0x68030010),
    G(SymbolColorA, 0x6803000F),
    P(SymbolOpacity, 0x6803000E),
    P(SymbolDX, 0x6803000D),
    P(SymbolDY, 0x6803000C),
    P(SymbolValue, 0x6803000B),
    L(SymbolVar, 0x68030149),
    P(SymbolXX, 0x6803000A),
    P(SymbolX, 0x68030009),
    P(SymbolY, 0x68030008),
    P(SymbolYY, 0x68030007),
    P(SymbolHeight, 0x68030006),
    P(SymbolWidth, 0x68030005),
    P(SymbolDrawOrder, 0x68030004),
    P(SymbolImage, 0x68030003),
    P(HasSymbolImage, 0x68030002),
    P(AdfInRmiMode, 0x68030001),
    P(Enabled, 0x68030000),

    // Methods.
    Method("Initialise", 0x60030122, Type::Boolean,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 0, 0);
               return Variant::FromBool(c.Initialise());
           }),
    Method("InitData", 0x60030124, Type::None,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 0, 0);
               c.InitData();
               return Done();
           }),
    Method("InitScale", 0x60030126, Type::None,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 0, 0);
               c.InitScale();
               return Done();
           }),
    Method("Render", 0x60030127, Type::None,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 0, 0);
               c.Render();
               return Done();
           }),
    Method("DrawGauge", 0x60030128, Type::None,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 1, 1);
               c.DrawGauge(Arg<int16_t>(a, 0));
               return Done();
           }),
    Method("Transform3D", 0x6003012A, Type::None,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 10, 10);
               c.Transform3D(Arg<float>(a, 0), Arg<float>(a, 1), Arg<float>(a, 2), Arg<float>(a, 3), Arg<float>(a, 4),
                             Arg<float>(a, 5), Arg<float>(a, 6), Arg<float>(a, 7), Arg<float>(a, 8), Arg<float>(a, 9));
               return Done();
           }),
    Method("Transform3DZRaw", 0x6003012B, Type::None,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 1, 1);
               c.Transform3DZRaw(Arg<float>(a, 0));
               return Done();
           }),
    Method("TransLate3DRaw", 0x6003012C, Type::None,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 3, 3);
               c.TransLate3DRaw(Arg<float>(a, 0), Arg<float>(a, 1), Arg<float>(a, 2));
               return Done();
           }),
    Method("ReadIniFile", 0x60030133, Type::Boolean,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 1, 1);
               return Variant::FromBool(c.ReadIniFile(Arg<QString>(a, 0)));
           }),
    Method("WriteIniSection", 0x60030134, Type::None,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 2, 2);
               c.WriteIniSection(Arg<QString>(a, 0), Arg<QString>(a, 1));
               return Done();
           }),
    Method("WriteIniFile", 0x60030135, Type::Boolean,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 1, 2);
               const bool kill = a.size() > 1 && !a[1].IsEmpty() && Arg<bool>(a, 1);
               return Variant::FromBool(c.WriteIniFile(Arg<QString>(a, 0), kill));
           }),
    Method("SetSymbols", 0x60030136, Type::Variant, &ArraysOnlyTyped),
    Method("SetSymbols_6", 0x60030153, Type::Variant, &ArraysOnlyTyped),
    Method("SetLines", 0x60030137, Type::Variant, &ArraysOnlyTyped),
    Method("SetLines_6", 0x60030154, Type::Variant, &ArraysOnlyTyped),
    Method("ClearLines", 0x60030155, Type::None,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 0, 0);
               c.ClearLines();
               return Done();
           }),
    Method("ClearSymbols", 0x60030156, Type::None,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 0, 0);
               c.ClearSymbols();
               return Done();
           }),
    Method("ClearMapLabels", 0x60030157, Type::None,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 0, 0);
               c.ClearMapLabels();
               return Done();
           }),
    Method("SetMapLabels", 0x60030138, Type::Variant, &ArraysOnlyTyped),
    Method("SymbolFromLib", 0x60030139, Type::Variant,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 1, 1);
               return c.SymbolFromLib(Arg<QString>(a, 0));
           }),
    Method("SetMapTransformationXYR", 0x6003013A, Type::Boolean,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 3, 3);
               return Variant::FromBool(
                   c.SetMapTransformationXYR(Arg<float>(a, 0), Arg<float>(a, 1), Arg<float>(a, 2)));
           }),
    Method("DoSensitivityPositive", 0x6003013C, Type::None,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 2, 2);
               c.DoSensitivityPositive(Arg<int16_t>(a, 0), Arg<float>(a, 1));
               return Done();
           }),
    Method("DoSensitivity", 0x6003013D, Type::None,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 3, 3);
               c.DoSensitivity(Arg<int16_t>(a, 0), Arg<int16_t>(a, 1), Arg<float>(a, 2));
               return Done();
           }),
    Method("writeparameters", 0x6003013E, Type::None,
           [](U& c, std::span<Variant> a) {
               RequireArgs(a.size(), 0, 0);
               c.writeparameters();
               return Done();
           }),
#define ADD(Name, id)                                              \
    Method(#Name, id, Type::None, [](U& c, std::span<Variant> a) { \
        RequireArgs(a.size(), 1, 1);                               \
        c.Name(a[0]);                                              \
        return Done();                                             \
    })
    ADD(AddCaption, 0x60030140),
    ADD(AddScale, 0x60030141),
    ADD(AddTic, 0x60030142),
    ADD(AddAnnular, 0x60030143),
    ADD(AddNeedle, 0x60030144),
    ADD(AddBug, 0x60030145),
    ADD(AddFont, 0x60030146),
    ADD(AddHub, 0x60030147),
    ADD(AddIcon, 0x60030148),
#undef ADD
};

#undef P
#undef G
#undef L

const TridomoEvent kEvents[] = {{"Click", 1}, {"DblClick", 2}, {"MouseDown", 3}};

}  // namespace

std::span<const TridomoMember> TridomoMembers() { return kMembers; }

std::span<const TridomoEvent> TridomoEvents() { return kEvents; }

const TridomoMember* FindTridomoMember(const QString& name)
{
    for (const TridomoMember& m : kMembers)
        if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

const TridomoMember* FindTridomoMember(int32_t id)
{
    for (const TridomoMember& m : kMembers)
        if (m.id == id)
            return &m;
    return nullptr;
}

Variant TridomoGet(UserTridomo& control, const TridomoMember& member, std::span<const Variant> index)
{
    if (member.isMethod || !member.get)
        NotSupported();
    return member.get(control, index);
}

void TridomoLet(UserTridomo& control, const TridomoMember& member, const Variant& value, std::span<const Variant> index)
{
    if (member.isMethod || !member.let)
        NotSupported();
    member.let(control, index, value);
}

Variant TridomoCall(UserTridomo& control, const TridomoMember& member, std::span<Variant> args)
{
    if (!member.isMethod)
        NotSupported();
    return member.call(control, args);
}
