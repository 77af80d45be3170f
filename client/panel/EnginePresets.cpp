#include "client/panel/EnginePresets.h"
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>
#include "platform/agauge/AGaugePainter.h"

namespace {

// A cell the preset leaves alone: the element keeps what it held.
constexpr double kKeep = std::numeric_limits<double>::quiet_NaN();
constexpr int kKeepInt = -1;

enum class Colour { Keep, White, Grey, Green, Cyan, Amber, Red, Black, Gauge };

struct TicWrite {
    int id;
    double inner, outer, width;
    Colour colour = Colour::Keep;
    double floatOffset = kKeep;
    int scale = kKeepInt;
    int style = kKeepInt;
};

enum class Text { Keep, Given, NumberZero };

struct CaptionWrite {
    int id;
    double x, y;
    int font = kKeepInt;
    Colour colour = Colour::Keep;
    Text text = Text::Keep;
    const char* given = "";
};

// EPR and N1 tapes.
struct TapeTable {
    int width, height;           // height 0: not written
    std::vector<TicWrite> tics;  // in writing order
    std::vector<double> scaleX;  // origins of scales 0..n-1
    CaptionWrite caption0, caption1;
    double captions5to10X;
    std::vector<CaptionWrite> captions11and12;
    // F100 only: tic 18's outer end from tic 0's inner one (T, k); 0 none.
    float endT;
    double endK;
    // F100 only: the mirrored layout.
    std::vector<double> mirrorScaleX;
    double mirrorCaption0X, mirrorCaptions5to10X, mirrorCaptions11and12X;
};

// Oil and vibration gauges. Pairs are {normal, mirrored}.
struct DialTable {
    int height, width;
    std::vector<TicWrite> tics;  // in writing order
    std::vector<CaptionWrite> captions;
    double scale0X[2];
    double scale2X[2];
    double scale3X[2];  // kKeep: not touched
    double scale4X[2];
    double caption0X[2];
};

using C = Colour;
constexpr double P = -99;  // parked

// clang-format off
const TapeTable k747EPR = {
    49, 0,
    {{0, -4.8, 2.4, 0.65},
     {2, -4.7, -4.7, 0.5, C::Grey},
     {1, -4.7, 2.42, 0.5, C::Gauge},
     {3, -0.09, 0.09, 1.3},
     {4, 0.3, 0.44, 1.3},
     {5, P, P, 1.3, C::White},
     {6, kKeep, kKeep, kKeep, C::White, 0},
     {7, kKeep, kKeep, kKeep, C::Black, 0},
     {18, kKeep, 2.41, kKeep}},
    {0, 1.5, 0, 0},
    {0, 0, 3.3, kKeepInt, C::White},
    {1, 0, 4.55, 1, C::Keep, Text::Given, "747"},
    2,
    {{11, 2, kKeep}, {12, 2, kKeep}},
    0, 0, {}, kKeep, kKeep, kKeep,
};

const TapeTable k747N1 = {
    49, 145,
    {{0, -3.47, 2.08, 0.65},
     {2, -3.43, -3.43, 0.5, C::Grey},
     {1, -3.43, 2.1, 0.5, C::Gauge},
     {3, kKeep, kKeep, 1.3},
     {4, kKeep, kKeep, 1.3},
     {5, P, P, 1.3, C::White},
     {6, kKeep, kKeep, kKeep, C::White, 0},
     {7, kKeep, kKeep, kKeep, C::Black, 0},
     {18, kKeep, 2.08, kKeep}},
    {-0.05, 2, 0},
    {0, -0.04, 2.94, kKeepInt, C::White},
    {1, 0, 4.55, 1, C::Keep, Text::Given, "747"},
    2,
    {{11, 2, kKeep}, {12, 2, kKeep}},
    0, 0, {}, kKeep, kKeep, kKeep,
};

const TapeTable kF100EPR = {
    65, 0,
    {{0, -3.76, -3.76, 0.8},
     {2, kKeep, kKeep, 0.24, C::Green},
     {1, 1.7, 0.92, 0.06, C::Cyan},
     {3, 0, 0.08, 0.7},
     {4, 0.32, 0.4, 0.7},
     {5, 1.3, 1.32, 0.3, C::Cyan},
     {6, kKeep, kKeep, kKeep, C::White, 90},
     {7, kKeep, kKeep, kKeep, C::Black, 90}},
    {-0.21, 0.07, -0.55, -0.69},
    {0, -0.6, 3.6, kKeepInt, C::Green},
    {1, kKeep, P, kKeepInt, C::Gauge, Text::Given, "F100"},
    0.8,
    {{11, -1, 3}, {12, -1, 1.45}},
    3.8f, 0.894,
    {0.21, -0.07, 0.55, 0.69}, 0.68, -0.8, 1,
};

const TapeTable kF100N1 = {
    55, 185,
    {{0, -4.1, -4.1, 0.8},
     {2, -4.04, kKeep, 0.22, C::Green},
     {1, 1.7, 0.92, 0.06, C::Gauge},
     {3, 0, 0.08, 0.6},
     {4, 0.32, 0.4, 0.6},
     {5, 5, 5, kKeep},
     {6, kKeep, kKeep, kKeep, C::White, 90},
     {7, kKeep, kKeep, kKeep, C::Black, 90}},
    {0, 0.32, -0.2},
    {0, -0.4, 3.93, kKeepInt, C::Green},
    {1, 0, P, kKeepInt, C::Gauge, Text::Given, "F100"},
    0.95,
    {},
    4.16f, 0.896,
    {0, -0.31, 0.2}, 0.3, -0.95, kKeep,
};

// The six 747 and 737 oil and vibration gauges share their box (tics 1, 2),
// pointer (tics 5, 6) and spare captions; they differ in the end marks and
// limit lines (tics 0, 3, 4, 7 to 15).
TicWrite Box1() { return {1, 0.7, 1.8, 0.52, C::White, 180, 1}; }
TicWrite Box2() { return {2, 0.75, 1.75, 0.47, C::Gauge, kKeep, 1}; }
TicWrite Pointer747() { return {5, -1, -0.53, 0.35, C::White, kKeep, 2, 2}; }
TicWrite Pointer737() { return {5, -1.05, -0.53, 0.35, C::White, kKeep, 2, 2}; }
TicWrite PointerInside() { return {6, -0.95, -0.63, 0.25, C::Gauge, 0, 2}; }

std::vector<CaptionWrite> DialCaptions(const char* family, Text caption0Text)
{
    return {{0, 0, 0, kKeepInt, C::White, caption0Text},
            {1, 1.15, P, kKeepInt, C::Keep, Text::Given, family},
            {2, 0, P},
            {3, 0, P}};
}

DialTable Dial747(std::vector<TicWrite> tics)
{
    return {137, 97, std::move(tics), DialCaptions("747", Text::Keep),
            {1.21, -1.27}, {1.5, -1.55}, {kKeep, kKeep}, {kKeep, kKeep}, {kKeep, kKeep}};
}

DialTable Dial737(std::vector<TicWrite> tics, Text caption0Text = Text::Keep)
{
    return {137, 97, std::move(tics), DialCaptions("737", caption0Text),
            {1.21, -1.27}, {1.6, -1.65}, {kKeep, kKeep}, {kKeep, kKeep}, {kKeep, kKeep}};
}

// The 737 limit-line set shared by its oil pressure and quantity gauges.
std::vector<TicWrite> Tics737OilPQ()
{
    return {{0, -1.7, 1.7, 0.04}, Box1(), Box2(),
            {3, 0, 0.08, 0.6, C::Keep, kKeep, 0}, {4, 0.32, 0.4, 0.6, C::Keep, kKeep, 0},
            Pointer737(), PointerInside(),
            {7, -1.7, -1.5, 0, C::Gauge}, {8, -1.7, -1.5, 0.04, C::White},
            {9, 1.65, 1.53, 0, C::Gauge}, {10, 1.65, 1.5, 0.04, C::White},
            {11, P, P, 0.5, C::Red}, {12, P, P, 0.5, C::Red},
            {13, P, P, 0.5}, {14, P, P, 0.5}};
}

const DialTable& Table747OilT()
{
    static const DialTable t = Dial747(
        {{0, -1.5, 1.5, 0.04}, Box1(), Box2(),
         {3, P, P, 0}, {4, P, P, 0},
         Pointer747(), PointerInside(),
         {7, -1.7, -1.5, 0.3}, {8, -1.7, -1.5, 0.2},
         {9, 1.65, 1.53, 0.3, C::Amber}, {10, 1.65, 1.53, 0.2},
         {11, -1.5, -1.5, 0.5, C::Amber}, {12, -1.7, -1.7, 0.5, C::Amber},
         {13, 1.53, 1.53, 0.5, C::Amber}, {14, 1.65, 1.65, 0.5, C::Red}});
    return t;
}

const DialTable& Table737OilT()
{
    static const DialTable t = Dial737(
        {{0, -1.7, 1.7, 0.04}, Box1(), Box2(),
         {3, 0, 0.08, 0.6, C::Keep, kKeep, 0}, {4, 0.32, 0.4, 0.6, C::Keep, kKeep, 0},
         Pointer737(), PointerInside(),
         {7, -1.7, -1.5, 0, C::Gauge}, {8, -1.7, -1.5, 0.2, C::Gauge},
         {9, 1.65, 1.53, 0, C::Gauge}, {10, 1.65, 1.53, 0.04, C::White},
         {11, P, P, 0.5, C::Amber}, {12, P, P, 0.5, C::Amber},
         {13, P, P, 0.5, C::Red}, {14, P, P, 0.5, C::Red}});
    return t;
}

const DialTable& Table747OilP()
{
    static const DialTable t = Dial747(
        {{0, -1.5, 1.5, 0.04}, Box1(), Box2(),
         {3, P, P, 0}, {4, P, P, 0},
         Pointer747(), PointerInside(),
         {7, P, P, 0.3}, {8, -1.7, -1.5, 0.2},
         {9, P, P, 0.3, C::Amber}, {10, 1.65, 1.53, 0.2},
         {11, P, P, 0.5, C::Red}, {12, -1.5, -1.5, 0.5, C::Red},
         {13, P, P, 0.5}, {14, P, P, 0.5}});
    return t;
}

const DialTable& Table737OilP()
{
    static const DialTable t = Dial737(Tics737OilPQ());
    return t;
}

const DialTable& Table737OilQ()
{
    static const DialTable t = Dial737(Tics737OilPQ(), Text::NumberZero);
    return t;
}

const DialTable& Table737Vib()
{
    static const DialTable t = Dial737(
        {{0, -1.7, 1.7, 0.04}, {1, 0, 0, 0.5, C::Gauge}, Box2(),
         {3, 0, 0.08, 0.6, C::Keep, kKeep, 0}, {4, 0.32, 0.4, 0.6, C::Keep, kKeep, 0},
         Pointer737(), PointerInside(),
         {7, -1.7, -1.5, 0, C::Gauge}, {8, -1.7, -1.5, 0.04, C::White},
         {9, 1.65, 1.53, 0, C::Gauge}, {10, 1.65, 1.53, 0.04, C::White},
         {11, P, P, 0.5, C::Amber}, {12, P, P, 0.5, C::Amber},
         {13, P, P, 0.5, C::Red}, {14, P, P, 0.5, C::Red},
         {15, 1.65, 1.65, 0.5, C::Gauge}});
    return t;
}

// The F100 gauges: a long scale with a green band (tic 2) and block limits;
// tic 2 is written before tic 1.
DialTable DialF100(TicWrite band, TicWrite t3, std::vector<TicWrite> marks, bool vibration)
{
    std::vector<TicWrite> tics = {{0, -3.74, 2.94, 0.04},
                                  band,
                                  {1, P, P, 0, C::Gauge, kKeep, 1},
                                  t3,
                                  {4, P, P, 0},
                                  {5, P, P, 0.45, C::White, kKeep, 0, 0},
                                  {6, P, P, 0, C::Gauge, 90}};
    tics.insert(tics.end(), marks.begin(), marks.end());
    return {177, 57, std::move(tics),
            {{0, 0.17, 3.4, kKeepInt, C::Amber, Text::Given, "120"},
             {1, 1.15, P, kKeepInt, C::Gauge, Text::Given, "F100"},
             {2, 0, P},
             {3, 0, P}},
            {1.13, -1.21}, {1.5, -1.55}, {0.64, -0.7},
            {vibration ? 0.18 : kKeep, vibration ? -0.28 : kKeep},
            {0.17, -0.15}};
}

const TicWrite kBandFloat0 = {2, -3.67, 1.6, 0.22, C::Green, 0, 3};
const TicWrite kBand = {2, -3.67, 1.6, 0.22, C::Green, kKeep, 3};
const TicWrite kF100Tic3 = {3, 0, 0.12, 0, C::Keep, kKeep, 0};

const DialTable& TableF100OilT()
{
    static const DialTable t = DialF100(kBandFloat0, kF100Tic3,
        {{7, -3.74, -3.4, 0.3}, {8, -3.74, -3.4, 0.2},
         {9, 2.14, 3, 0.3, C::Red}, {10, 2.14, 3, 0.2},
         {11, -3.4, -3.4, 0.8, C::Amber}, {12, -3.74, -3.74, 1.6, C::Amber},
         {13, 3, 3, 1.6, C::Red}, {14, 2.14, 2.14, 0.8, C::Red}}, false);
    return t;
}

const DialTable& TableF100OilP()
{
    static const DialTable t = DialF100(kBandFloat0, kF100Tic3,
        {{7, -3.74, -2, 0.3}, {8, -3.7, -2, 0.2},
         {9, 3, 3, 0.3, C::Gauge}, {10, P, P, 0.2},
         {11, -2, -2, 0.8, C::Red}, {12, -3.74, -3.74, 1.6, C::Red},
         {13, 3, 3, 1.6, C::White}, {14, 3, 3, 0.8, C::White}}, false);
    return t;
}

const DialTable& TableF100OilQ()
{
    static const DialTable t = DialF100(kBand, kF100Tic3,
        {{7, -3.74, 1, 0.3}, {8, -3.74, 1, 0.2},
         {9, 2.94, 2.94, 0, C::Gauge}, {10, P, P, 0.2},
         {11, 1, 1, 0.8, C::Amber}, {12, -3.74, -3.74, 1.6, C::Amber},
         {13, P, P, 1.6}, {14, P, P, 0.8}}, false);
    return t;
}

const DialTable& TableF100Vib()
{
    static const DialTable t = DialF100(kBand, {3, P, P, 0, C::Keep, kKeep, 0},
        {{7, -3.74, -3.74, 0.3}, {8, P, P, 0.2},
         {9, 2.14, 3, 0.3, C::Amber}, {10, 2.14, 3, 0.2},
         {11, -3.74, -3.74, 0.8}, {12, -3.74, -3.74, 2.4},
         {13, 3, 3, 2.4, C::Amber}, {14, 2.14, 2.14, 0.8, C::Amber}}, true);
    return t;
}
// clang-format on

bool Given(double v) { return !std::isnan(v); }

OleColor ColourValue(Colour c, OleColor gauge)
{
    switch (c) {
        case Colour::White:
            return 0xFFFFFF;
        case Colour::Grey:
            return 0xF0F0F0;
        case Colour::Green:
            return 0x00FF00;
        case Colour::Cyan:
            return 0xFFFF00;
        case Colour::Amber:
            return 0x0080FF;
        case Colour::Red:
            return 0x0000FF;
        case Colour::Black:
            return 0x000000;
        case Colour::Gauge:
            return gauge;
        case Colour::Keep:
            break;
    }
    return 0;
}

void WriteTic(IAGauge& g, const TicWrite& t, OleColor gauge)
{
    g.SetTicID(t.id);
    if (Given(t.inner))
        g.SetTicInnerRadius(t.inner);
    if (Given(t.outer))
        g.SetTicOuterRadius(t.outer);
    if (Given(t.width))
        g.SetTicWidth(t.width);
    if (t.colour != Colour::Keep)
        g.SetTicColor(ColourValue(t.colour, gauge));
    if (Given(t.floatOffset))
        g.SetTicFloatOffset(t.floatOffset);
    if (t.scale != kKeepInt)
        g.SetTicScaleID(t.scale);
    if (t.style != kKeepInt)
        g.SetTicStyle(t.style);
}

void WriteCaption(IAGauge& g, const CaptionWrite& c, OleColor gauge)
{
    g.SetCaptionID(c.id);
    if (Given(c.x))
        g.SetCaptionX(c.x);
    if (Given(c.y))
        g.SetCaptionY(c.y);
    if (c.font != kKeepInt)
        g.SetCaptionFontID(c.font);
    if (c.colour != Colour::Keep)
        g.SetCaptionColor(ColourValue(c.colour, gauge));
    if (c.text == Text::Given)
        g.SetCaption(QString::fromUtf8(c.given));
    else if (c.text == Text::NumberZero)
        g.SetCaption(0);
}

void WriteScalesX(IAGauge& g, const std::vector<double>& xs)
{
    for (std::size_t s = 0; s < xs.size(); ++s) {
        g.SetScaleID(int(s));
        g.SetScaleOriginX(xs[s]);
    }
}

void WriteCaptionsX(IAGauge& g, int from, int to, double x)
{
    for (int c = from; c <= to; ++c) {
        g.SetCaptionID(c);
        g.SetCaptionX(x);
    }
}

void ApplyTape(IAGauge& g, const TapeTable& t, bool mirrored, OleColor gauge)
{
    if (t.height != 0)
        g.SetHeight(t.height);
    g.SetWidth(t.width);
    for (const TicWrite& tic : t.tics)
        WriteTic(g, tic, gauge);
    WriteScalesX(g, t.scaleX);
    WriteCaption(g, t.caption0, gauge);
    WriteCaption(g, t.caption1, gauge);
    WriteCaptionsX(g, 5, 10, t.captions5to10X);
    for (const CaptionWrite& c : t.captions11and12)
        WriteCaption(g, c, gauge);
    if (t.endT != 0) {
        // The scale's end follows its start as just written, so a second run
        // gives the same tape; the single-precision steps keep the saved
        // files of older panels reading back to the same end.
        g.SetTicID(0);
        const float r0 = float(g.TicInnerRadius());
        const float d = t.endT - r0;
        g.SetTicID(18);
        g.SetTicOuterRadius(double(d) * t.endK + double(r0));
    }
    if (!mirrored)
        return;
    WriteScalesX(g, t.mirrorScaleX);
    g.SetCaptionID(0);
    g.SetCaptionX(t.mirrorCaption0X);
    WriteCaptionsX(g, 5, 10, t.mirrorCaptions5to10X);
    if (Given(t.mirrorCaptions11and12X))
        WriteCaptionsX(g, 11, 12, t.mirrorCaptions11and12X);
}

void ApplyDial(IAGauge& g, const DialTable& t, bool mirrored, OleColor gauge)
{
    g.SetHeight(t.height);
    g.SetWidth(t.width);
    for (const TicWrite& tic : t.tics)
        WriteTic(g, tic, gauge);
    for (const CaptionWrite& c : t.captions)
        WriteCaption(g, c, gauge);
    const int m = mirrored ? 1 : 0;
    g.SetScaleID(0);
    g.SetScaleOriginX(t.scale0X[m]);
    // The pointer's scale turns to face the scale line from the other side.
    g.SetScaleID(2);
    g.SetScaleStartAngle(mirrored ? 270 : 90);
    g.SetScaleStopAngle(mirrored ? 270 : 90);
    g.SetScaleOriginX(t.scale2X[m]);
    if (Given(t.scale3X[m])) {
        g.SetScaleID(3);
        g.SetScaleOriginX(t.scale3X[m]);
    }
    if (Given(t.scale4X[m])) {
        g.SetScaleID(4);
        g.SetScaleOriginX(t.scale4X[m]);
    }
    if (Given(t.caption0X[m])) {
        g.SetCaptionID(0);
        g.SetCaptionX(t.caption0X[m]);
    }
    if (mirrored)
        g.ZOrder();
}

bool Mirrored(std::int16_t rType) { return rType == 1; }

}  // namespace

EnginePresets::EnginePresets(std::function<OleColor()> gaugeBackColour) : gaugeBack_(std::move(gaugeBackColour)) {}

void EnginePresets::Set747EPRType(IAGauge& g) const { ApplyTape(g, k747EPR, false, gaugeBack_()); }
void EnginePresets::Set747N1Type(IAGauge& g) const { ApplyTape(g, k747N1, false, gaugeBack_()); }
void EnginePresets::SetF100EPRType(IAGauge& g, std::int16_t rType) const
{
    ApplyTape(g, kF100EPR, Mirrored(rType), gaugeBack_());
}
void EnginePresets::SetF100N1Type(IAGauge& g, std::int16_t rType) const
{
    ApplyTape(g, kF100N1, Mirrored(rType), gaugeBack_());
}
void EnginePresets::Set747OilTType(IAGauge& g, std::int16_t rType) const
{
    ApplyDial(g, Table747OilT(), Mirrored(rType), gaugeBack_());
}
void EnginePresets::Set737OilTType(IAGauge& g, std::int16_t rType) const
{
    ApplyDial(g, Table737OilT(), Mirrored(rType), gaugeBack_());
}
void EnginePresets::SetF100OilTType(IAGauge& g, std::int16_t rType) const
{
    ApplyDial(g, TableF100OilT(), Mirrored(rType), gaugeBack_());
}
void EnginePresets::Set747OilPType(IAGauge& g, std::int16_t rType) const
{
    ApplyDial(g, Table747OilP(), Mirrored(rType), gaugeBack_());
}
void EnginePresets::Set737OilPType(IAGauge& g, std::int16_t rType) const
{
    ApplyDial(g, Table737OilP(), Mirrored(rType), gaugeBack_());
}
void EnginePresets::SetF100OilPType(IAGauge& g, std::int16_t rType) const
{
    ApplyDial(g, TableF100OilP(), Mirrored(rType), gaugeBack_());
}
void EnginePresets::Set737OilQType(IAGauge& g, std::int16_t rType) const
{
    ApplyDial(g, Table737OilQ(), Mirrored(rType), gaugeBack_());
}
void EnginePresets::SetF100OilQ(IAGauge& g, std::int16_t rType) const
{
    ApplyDial(g, TableF100OilQ(), Mirrored(rType), gaugeBack_());
}
void EnginePresets::Set737VibType(IAGauge& g, std::int16_t rType) const
{
    ApplyDial(g, Table737Vib(), Mirrored(rType), gaugeBack_());
}
void EnginePresets::SetF100VibType(IAGauge& g, std::int16_t rType) const
{
    ApplyDial(g, TableF100Vib(), Mirrored(rType), gaugeBack_());
}

EnginePresets::Preset EnginePresets::Choose(const QString& kind, int style)
{
    struct Row {
        const char* kinds[3];
        Preset s1, s0, s2, other;
    };
    // clang-format off
    static const Row kRows[] = {
        {{"tpEPR"},                 Preset::SetF100EPRType,  Preset::Set747EPRType,  Preset::Set747EPRType,  Preset::Set747EPRType},
        {{"tpN1", "tpN2", "tpEGT"}, Preset::SetF100N1Type,   Preset::Set747N1Type,   Preset::Set747N1Type,   Preset::Set747N1Type},
        {{"tpOilT"},                Preset::SetF100OilTType, Preset::Set747OilTType, Preset::Set737OilTType, Preset::None},
        {{"tpOilP"},                Preset::SetF100OilPType, Preset::Set747OilPType, Preset::Set737OilPType, Preset::None},
        {{"tpOilQ"},                Preset::SetF100OilQ,     Preset::Set737OilQType, Preset::Set737OilQType, Preset::None},
        {{"tpVib"},                 Preset::SetF100VibType,  Preset::Set747OilPType, Preset::Set737VibType,  Preset::None},
    };
    // clang-format on
    for (const Row& row : kRows)
        for (const char* k : row.kinds)
            if (k != nullptr && kind == QLatin1String(k))
                return style == 1 ? row.s1 : style == 0 ? row.s0 : style == 2 ? row.s2 : row.other;
    return Preset::None;
}

void EnginePresets::Apply(Preset preset, IAGauge& g, std::int16_t rType) const
{
    switch (preset) {
        case Preset::None:
            return;
        case Preset::Set747EPRType:
            return Set747EPRType(g);
        case Preset::Set747N1Type:
            return Set747N1Type(g);
        case Preset::SetF100EPRType:
            return SetF100EPRType(g, rType);
        case Preset::SetF100N1Type:
            return SetF100N1Type(g, rType);
        case Preset::Set747OilTType:
            return Set747OilTType(g, rType);
        case Preset::Set737OilTType:
            return Set737OilTType(g, rType);
        case Preset::SetF100OilTType:
            return SetF100OilTType(g, rType);
        case Preset::Set747OilPType:
            return Set747OilPType(g, rType);
        case Preset::Set737OilPType:
            return Set737OilPType(g, rType);
        case Preset::SetF100OilPType:
            return SetF100OilPType(g, rType);
        case Preset::Set737OilQType:
            return Set737OilQType(g, rType);
        case Preset::SetF100OilQ:
            return SetF100OilQ(g, rType);
        case Preset::Set737VibType:
            return Set737VibType(g, rType);
        case Preset::SetF100VibType:
            return SetF100VibType(g, rType);
    }
}

bool EnginePresets::ApplyStyle(IAGauge& g, int style, std::int16_t rType) const
{
    const Preset p = Choose(g.Name(), style);
    if (p == Preset::None)
        return false;
    Apply(p, g, rType);
    return true;
}

void EnginePresets::FitReadoutBox(IAGauge& g)
{
    const QString kind = g.Name();
    const bool dial = kind == QLatin1String("tpOilP") || kind == QLatin1String("tpOilT") ||
                      kind == QLatin1String("tpOilQ") || kind == QLatin1String("tpVib");
    if (!dial || g.Tics() < 7 || g.Captions() < 4 || g.Scales() < 3)
        return;
    const int tic = g.TicID(), caption = g.CaptionID(), scale = g.ScaleID();
    g.SetCaptionID(1);
    const QString family = g.Caption();
    // The widest readout: as many figures as the scale's top has, at least two.
    g.SetCaptionID(3);
    bool number = false;
    const double top = std::fabs(g.Caption().toDouble(&number));
    const int figures = std::max(2, int(QString::number(number ? std::floor(top) : 0, 'f', 0).size()));
    g.SetCaptionID(0);
    if (family == QLatin1String("F100")) {
        // The display shows tenths.
        const QString widest = QString(figures, QLatin1Char('8')) + QStringLiteral(".8");
        const AGaugePainter painter{QRectF(0, 0, g.Width(), g.Height())};
        const std::vector<AGaugePainter::MarkBox> marks = painter.MarkBoxes(g);
        const auto ink = [&](double y) {
            return painter.InkOf(g, g.CaptionFontID(), painter.ToPixels(g.CaptionX(), y), widest);
        };
        // A pixel of air between the figures and a line.
        const auto clear = [&](double y) {
            const QRectF r = ink(y).adjusted(-1, -1, 1, 1);
            return std::none_of(marks.begin(), marks.end(), [&](const auto& m) { return r.intersects(m.box); });
        };
        const double step = 1 / painter.Unit();
        double y = g.CaptionY();
        while (!clear(y) && ink(y + step).top() >= 0)
            y += step;
        if (y != g.CaptionY() && clear(y))
            g.SetCaptionY(y);
    } else if (family == QLatin1String("747") || family == QLatin1String("737")) {
        const AGaugePainter painter{QRectF(0, 0, g.Width(), g.Height())};
        const QRectF ink = painter.InkOf(g, g.CaptionFontID(), QPointF(0, 0), QString(figures, QLatin1Char('8')));
        const double unit = painter.Unit();
        // The box's line and a pixel of air on each side of the figures.
        constexpr double kAir = 2.5;
        const double length = (ink.width() + 2 * kAir) / unit;
        const double half = (std::max(-ink.top(), ink.bottom()) + kAir) / unit;
        // Along the pointer's scale, from the pointer's wide end (its inner
        // radius) away from its tip.
        g.SetTicID(5);
        const double base = g.TicInnerRadius();
        const double away = g.TicOuterRadius() > base ? -1 : 1;
        const double far = base + away * length;
        g.SetScaleID(2);
        const double along = std::sin(g.ScaleStartAngle() * 3.14159265358979323846 / 180);
        const double middle = (base + far) / 2;
        g.SetCaptionX(g.ScaleOriginX() + along * middle);
        g.SetTicID(1);
        if (g.TicStyle() == 1 && g.TicInnerRadius() != g.TicOuterRadius() && g.TicWidth() > 0) {
            const double pixel = 1 / unit;
            g.SetTicScaleID(2);
            g.SetTicFloatOffset(0);
            g.SetTicInnerRadius(std::min(base, far));
            g.SetTicOuterRadius(std::max(base, far));
            g.SetTicWidth(2 * half);
            g.SetTicID(2);
            g.SetTicScaleID(2);
            g.SetTicFloatOffset(0);
            g.SetTicInnerRadius(std::min(base, far) + pixel);
            g.SetTicOuterRadius(std::max(base, far) - pixel);
            g.SetTicWidth(2 * half - 2 * pixel);
        }
    }
    g.SetTicID(tic);
    g.SetCaptionID(caption);
    g.SetScaleID(scale);
}
