#include "tridomo/model/TridomoModel.h"

#include <cfloat>
#include <cmath>

#include "common/classic/NumberText.h"
#include "common/classic/RuntimeError.h"
#include "common/classic/SeqFile.h"
#include "common/paths/ProgramPaths.h"
#include "tridomo/model/clsReadWrite.h"
#include "tridomo/model/modPublic.h"

using modPublic::kDegreeFactor;
using modPublic::kRadianFactor;

namespace {

// A smoothed needle's angle (degrees) left to go that shows nothing: on a
// needle 300 pixels long, a thirtieth of a pixel.
constexpr double kSmoothingStill = 0.006;

// The near plane of a clipped scale lies this much in front of the value set.
const double kClipShift = (std::sqrt(2.0) - 1.0) * 20.0;

// v / ScaleRange x ScaleSpan in degrees, with the classic faults: a range of
// 0 under a value other than 0 is a division by zero, any other fault an
// overflow.
double ScaleAngle(const ScaleEntry& scale, double v)
{
    const double range = scale.ScaleRange;
    const double a = v / range * static_cast<double>(scale.ScaleSpan);
    if (!std::isfinite(a))
        throw RuntimeError(range == 0 && v != 0 ? ErrDivisionByZero : ErrOverflow);
    return a;
}

// The response curve of a needle: slope M1 up to X2, M2 up to X3, M3 up to
// X4, M4 beyond, mirrored for negative values; with X3 at 0 the curve is
// M1 v^2 + M2 v + M3.
double CurveValue(double v, const clsShapes3D& n)
{
    const double m1 = n.NeedleM1, m2 = n.NeedleM2, m3 = n.NeedleM3, m4 = n.NeedleM4;
    const double x2 = n.NeedleX2, x3 = n.NeedleX3, x4 = n.NeedleX4;
    if (x3 == 0)
        return v == 0 ? 0 : m1 * v * v + m2 * v + m3;
    const double u = std::fabs(v);
    double result;
    if (u < x2)
        result = m1 * u;
    else if (u < x3)
        result = m1 * x2 + (u - x2) * m2;
    else if (u < x4)
        result = m1 * x2 + (x3 - x2) * m2 + (u - x3) * m3;
    else
        result = m1 * x2 + (x3 - x2) * m2 + (x4 - x3) * m3 + (u - x4) * m4;
    return v < 0 ? -result : result;
}

bool AppendRequested(const Variant& add) { return add.ToDouble() == 1; }

int16_t GrownCount(int16_t count)
{
    if (count == 32767)
        throw RuntimeError(ErrOverflow);
    // A host may have let a negative count; an append starts from none.
    return static_cast<int16_t>(std::max<int16_t>(count, 0) + 1);
}

clsShapes3D NewShape(const QString& classType, int index, std::optional<float> linScale = std::nullopt)
{
    clsShapes3D e;
    e.ClassType = classType;
    e.ClassID = static_cast<int16_t>(index);
    if (linScale)
        e.LinScale = *linScale;
    return e;
}

}  // namespace

TridomoModel::TridomoModel() = default;

bool TridomoModel::operator==(const TridomoModel& other) const = default;

// ---- General properties -------------------------------------------------------

void TridomoModel::SetRenderBlank(int16_t v)
{
    const int product = v * blackGaugeEnabled_;
    if (product < -32768 || product > 32767)
        throw RuntimeError(ErrOverflow);
    renderBlank_ = static_cast<int16_t>(product);
}

void TridomoModel::SetAspectRatio(float ratio)
{
    if (ratio >= 1) {
        pictureWidthFactor_ = 1.0f;
        pictureHeightFactor_ = 1.0f;
        return;
    }
    if (ratio == 0)
        throw RuntimeError(ErrDivisionByZero);
    if (ratio < 0 || std::isnan(ratio))
        throw RuntimeError(ErrInvalidPropertyValue);
    const double inverse = 1.0 / static_cast<double>(ratio);
    if (inverse > FLT_MAX)
        throw RuntimeError(ErrOverflow);
    pictureWidthFactor_ = 1.0f;
    pictureHeightFactor_ = static_cast<float>(inverse);
}

void TridomoModel::SetCockpitPath(const QString& v) { cockpitPath_ = QLatin1Char('\\') + v + QLatin1Char('\\'); }

int16_t TridomoModel::DirectionX() const { return CInt(static_cast<double>(directionX_)); }

int16_t TridomoModel::DirectionY() const { return CInt(static_cast<double>(directionY_)); }

QString TridomoModel::GaugeNameText() const
{
    if (controlID_ < 0)
        return gaugeName_;
    return QString::number(controlID_ + 1) + QLatin1Char(' ') + gaugeName_;
}

// ---- Counts ---------------------------------------------------------------------

void TridomoModel::SetFonts(int16_t n)
{
    fonts_ = n;
    if (n > 0)
        fontTable_.resize(static_cast<size_t>(n));
}

void TridomoModel::SetAnnulars(int16_t n)
{
    annulars_ = n;
    annularElements_.Resize(n);
}

void TridomoModel::SetCaptions(int16_t n)
{
    captions_ = n;
    captionElements_.Resize(n);
}

void TridomoModel::SetHubs(int16_t n)
{
    hubs_ = n;
    hubElements_.Resize(n);
}

void TridomoModel::SetIcons(int16_t n)
{
    icons_ = n;
    iconElements_.Resize(n);
}

void TridomoModel::SetLines(int16_t n)
{
    lines_ = n;
    lineElements_.Resize(n);
}

void TridomoModel::SetMapLabels(int16_t n)
{
    mapLabels_ = n;
    mapLabelElements_.Resize(n);
}

void TridomoModel::SetNeedles(int16_t n)
{
    needles_ = n;
    digitalCount_ = n;
    if (n <= 0)
        return;
    needleElements_.Resize(n);
    digitalElements_.Resize(n);
    needleSmoothAngles_.resize(static_cast<size_t>(n), 0.0f);
    needleSmoothStarted_.resize(static_cast<size_t>(n), false);
}

void TridomoModel::RestartNeedleSmoothing() { needleSmoothStarted_.assign(needleSmoothStarted_.size(), false); }

void TridomoModel::SetBugs(int16_t n)
{
    bugs_ = n;
    bugElements_.Resize(n);
}

void TridomoModel::SetSymbols(int16_t n)
{
    symbols_ = n;
    symbolElements_.Resize(n);
}

void TridomoModel::Settics(int16_t n)
{
    tics_ = n;
    ticElements_.Resize(n);
    ticLabelElements_.Resize(n);
}

void TridomoModel::SetScales(int16_t n)
{
    scalesCount_ = n;
    if (n <= 0)
        return;
    scales_.resize(static_cast<size_t>(n));
    for (ScaleEntry& s : scales_)
        s.ScaleSpan = s.ScaleRange = 360.0f;
}

// ---- Value setters ----------------------------------------------------------------

double TridomoModel::MapToScale(int16_t scale, double v)
{
    scaleID_ = scale;
    return ScaleAngle(ScaleGet(), v);
}

void TridomoModel::SetAnnularValue(double v)
{
    clsShapes3D& annular = AnnularLet();
    annular.SetAnnularValue(MapToScale(annular.AnnularScaleID, v));
}

void TridomoModel::SetBugValue(double v)
{
    clsShapes3D& bug = BugLet();
    bug.SetBugValue(MapToScale(bug.BugScaleID, v));
}

void TridomoModel::SetTicValue(double v)
{
    const double a = MapToScale(TicLet().TicScaleID, v);
    TicLet().SetTicValue(a);
}

void TridomoModel::SetNeedleValue(double v)
{
    clsShapes3D& needle = NeedleLet();
    scaleID_ = needle.NeedleScaleID;
    const bool smoothing = needle.NeedleSmoothing;
    const double stop = needle.NeedleStopValue;
    // The stop is a lower limit only; a value that is not a number shows the stop.
    const double shown = v > stop ? v : stop;
    const ScaleEntry& scale = ScaleGet();
    if (smoothing && (needleID_ < 0 || static_cast<size_t>(needleID_) >= needleSmoothAngles_.size()))
        throw RuntimeError(ErrSubscript);
    const double angle = ScaleAngle(scale, shown);
    if (smoothing) {
        const size_t id = static_cast<size_t>(needleID_);
        float& entry = needleSmoothAngles_[id];
        const double p = entry;
        // A tenth of the way a tick; what is left below what a pixel shows
        // is no move at all, so a needle that has come to its value, or one
        // whose value wanders in its last digits, stands still. The first
        // smoothed set starts the needle at its value: a gauge built anew
        // (at every answer of the server) shows the flight at once, not a
        // needle travelling from 0 round its face.
        const double q = !needleSmoothStarted_[id]                ? angle
                         : std::fabs(angle - p) < kSmoothingStill ? p
                                                                  : p + (angle - p) * 0.1;
        if (!std::isfinite(q) || std::fabs(q) > FLT_MAX)
            throw RuntimeError(ErrOverflow);
        entry = static_cast<float>(q);
        needleSmoothStarted_[id] = true;
        needle.SetNeedleValue(static_cast<double>(entry));
    } else {
        needle.SetNeedleValue(angle);
    }
    // The readout shows the value as the host passed it; the renderer rounds it.
    if (needle.NeedleDigital)
        digitalElements_.Let(needleID_).SetCaption(DoubleText(v));
}

// ---- Face and frame ---------------------------------------------------------------

void TridomoModel::SetGaugeBorderStyle(int32_t style)
{
    const int16_t s = CInt(static_cast<double>(style));
    if (s != 0 && s != 1)
        throw RuntimeError(ErrInvalidPropertyValue);
    gaugeBorderStyle_ = s;
}

void TridomoModel::SetBackColor(int32_t colour) { backColour_ = GaugeColour(colour, 255); }

void TridomoModel::SetMaskColor(int32_t colour) { maskColour_ = GaugeColour(colour, 255); }

void TridomoModel::SetFrameColor(int32_t colour) { frameColour_ = GaugeColour(colour, 255); }

void TridomoModel::SetBackPicScale(double v) { backPicScale_ = CSng(v); }
void TridomoModel::SetMaskPicScale(double v) { maskPicScale_ = CSng(v); }
void TridomoModel::SetFramePicScale(double v) { framePicScale_ = CSng(v); }
void TridomoModel::SetBackPicValue(double degrees) { backPicValue_ = degrees * kDegreeFactor; }
void TridomoModel::SetMaskpicValue(double degrees) { maskpicValue_ = degrees * kDegreeFactor; }

// ---- Fonts and scales -------------------------------------------------------------

const FontEntry& TridomoModel::FontGet() const
{
    if (fontID_ < 0 || static_cast<size_t>(fontID_) >= fontTable_.size())
        throw RuntimeError(ErrSubscript);
    return fontTable_[static_cast<size_t>(fontID_)];
}

FontEntry& TridomoModel::FontLet() { return const_cast<FontEntry&>(FontGet()); }

float TridomoModel::FontSize() const
{
    return static_cast<float>(static_cast<double>(FontGet().FontSize) / 2 * static_cast<double>(quadSizeX_));
}

void TridomoModel::SetFontSize(float size)
{
    FontEntry& font = FontLet();
    if (quadSizeX_ == 0)
        throw RuntimeError(ErrDivisionByZero);
    font.FontSize = CSng(static_cast<double>(size) / static_cast<double>(quadSizeX_) * 2);
}

const ScaleEntry& TridomoModel::ScaleGet() const
{
    if (scaleID_ < 0 || static_cast<size_t>(scaleID_) >= scales_.size())
        throw RuntimeError(ErrSubscript);
    return scales_[static_cast<size_t>(scaleID_)];
}

ScaleEntry& TridomoModel::ScaleLet() { return const_cast<ScaleEntry&>(ScaleGet()); }

void TridomoModel::SetScaleClipMin(float v)
{
    ScaleEntry& scale = ScaleLet();
    const float reduced = CSng(static_cast<double>(v) - kClipShift);
    scale.ScaleClipMin = reduced;
    scale.ScaleClipMinRaw = v;
}

void TridomoModel::SetSymbolVar(double degrees) { SymbolLet().SetSymbolVar(degrees * kDegreeFactor); }

// ---- Adding and removing ----------------------------------------------------------

void TridomoModel::RemoveLast(Kind kind)
{
    struct Parts {
        ElementArray* elements;
        int16_t* count;
        int16_t* selector;
    };
    const Parts p = [&]() -> Parts {
        switch (kind) {
            case Kind::Caption:
                return {&captionElements_, &captions_, &captionID_};
            case Kind::Tic:
                return {&ticElements_, &tics_, &ticID_};
            case Kind::Annular:
                return {&annularElements_, &annulars_, &annularID_};
            case Kind::Needle:
                return {&needleElements_, &needles_, &needleID_};
            case Kind::Bug:
                return {&bugElements_, &bugs_, &bugID_};
            case Kind::Hub:
                return {&hubElements_, &hubs_, &hubID_};
            case Kind::Icon:
                break;
        }
        return {&iconElements_, &icons_, &iconID_};
    }();
    ElementArray* elements = p.elements;
    int16_t* count = p.count;
    int16_t* selector = p.selector;
    // Nothing to remove: the count must not go below 0, or the next save
    // would write a negative count.
    if (*count <= 0)
        return;
    const int16_t left = static_cast<int16_t>(*count - 1);
    switch (kind) {
        case Kind::Caption:
            SetCaptions(left);
            break;
        case Kind::Tic:
            Settics(left);
            break;
        case Kind::Annular:
            SetAnnulars(left);
            break;
        case Kind::Needle:
            SetNeedles(left);
            break;
        case Kind::Bug:
            SetBugs(left);
            break;
        case Kind::Hub:
            SetHubs(left);
            break;
        case Kind::Icon:
            SetIcons(left);
            break;
    }
    if (left > 0) {
        *selector = static_cast<int16_t>(left - 1);
        return;
    }
    // The last one goes: its slot is emptied (the array keeps slot 0), so an
    // element appended later starts from its initial values, and the selector
    // stays usable.
    elements->Empty(0);
    if (kind == Kind::Tic)
        ticLabelElements_.Empty(0);
    if (kind == Kind::Needle) {
        digitalElements_.Empty(0);
        if (!needleSmoothAngles_.empty()) {
            needleSmoothAngles_[0] = 0;
            needleSmoothStarted_[0] = false;
        }
    }
    *selector = 0;
}

void TridomoModel::AddCaption(const Variant& add)
{
    if (!AppendRequested(add))
        return RemoveLast(Kind::Caption);
    SetCaptions(GrownCount(captions_));
    SetCaptionID(static_cast<int16_t>(Captions() - 1));
    SetCaptionOn(true);
    SetCaptionLength(3);
    SetCaption(QStringLiteral("New"));
    SetCaptionColor(0xFFFFFF);
    SetCaptionBackColor(-1);
    SetCaptionAlign(QStringLiteral("L"));
    SetCaptionFontID(0);
    SetCaptionX(0);
    SetCaptionY(0);
}

void TridomoModel::AddScale(const Variant& add)
{
    if (!AppendRequested(add)) {
        if (scalesCount_ <= 0)
            return;
        SetScales(static_cast<int16_t>(scalesCount_ - 1));
        SetScaleID(static_cast<int16_t>(std::max<int16_t>(scalesCount_, 1) - 1));
        return;
    }
    SetScales(GrownCount(scalesCount_));
    SetScaleID(static_cast<int16_t>(Scales() - 1));
    SetScaleON(true);
    SetScaleDirection(0);
    SetScaleMaxValue(100);
    SetScaleMinValue(0);
    SetScaleOriginX(0);
    SetScaleOriginY(0);
    SetScaleStartAngle(0);
    SetScaleStopAngle(6.28318548202514);
    SetScaleRelSize(1);
    SetScaleDrawOrder(2);
    SetScaleClipMin(21.71573f);
    SetScaleClipMax(50);
    SetScaleClipAnnular(false);
    SetScaleClipTic(false);
    SetScaleClipNeedle(false);
}

void TridomoModel::AddTic(const Variant& add)
{
    if (!AppendRequested(add))
        return RemoveLast(Kind::Tic);
    Settics(GrownCount(tics_));
    SetTicID(static_cast<int16_t>(tics() - 1));
    SetTicON(true);
    SetTicOpacity(255);
    SetTicColor(0xFFFFFF);
    SetTicDelta(1);
    SetTicFloatOffset(0);
    SetTicFontID(0);
    SetTicInnerRadius(16);
    SetTicLabel(true);
    SetTicLabelRadius(13);
    SetTicLabelRotated(false);
    SetTicLabelXtraRotated(false);
    SetTicOuterRadius(18);
    SetTicScaleID(0);
    SetTicStartValue(0);
    SetTicStopValue(100);
    SetTicStyle(0);
    SetTicWidth(0.6);
    SetTicNormal(0);
    SetTicFactor(1);
    SetTicOffset(0);
    SetTicLabelOffset(0);
    SetTicLabelColor(0xFFFFFF);
    SetTicLabelBackColor(-1);
    SetTicLabelInvert(false);
    SetTicLabels(0);
}

void TridomoModel::AddAnnular(const Variant& add)
{
    if (!AppendRequested(add))
        return RemoveLast(Kind::Annular);
    SetAnnulars(GrownCount(annulars_));
    SetAnnularID(static_cast<int16_t>(Annulars() - 1));
    SetAnnularOn(true);
    SetAnnularColor(0xFFFFFF);
    SetAnnularFloatOffset(0);
    SetAnnularInnerRadius(16);
    SetAnnularOuterRadius(18);
    SetAnnularScaleID(0);
    SetAnnularStartValue(0);
    SetAnnularStopValue(100);
    SetAnnularNormal(0);
    SetAnnularOffset(0);
}

void TridomoModel::AddNeedle(const Variant& add)
{
    if (!AppendRequested(add))
        return RemoveLast(Kind::Needle);
    SetNeedles(GrownCount(needles_));
    SetNeedleID(static_cast<int16_t>(Needles() - 1));
    SetNeedleOn(true);
    SetNeedleColor(0xFFFFFF);
    SetNeedleDigital(false);
    SetNeedleDigitalColor(0xFFFFFF);
    SetNeedleDigitalBackColor(-1);
    SetNeedleDigitalDecimals(0);
    SetNeedleDigitalFontID(0);
    SetNeedleDigitalX(0);
    SetNeedleDigitalY(-13);
    SetNeedleLength(15.3);
    SetNeedleScaleID(0);
    SetNeedleShape(QStringLiteral("0"));
    SetNeedleStyle(1);
    SetNeedleValue(20);
    SetNeedleWidth(15.3);
    SetNeedleBase(0);
    SetNeedleNormal(0);
    SetNeedleImage(QString());
}

void TridomoModel::AddBug(const Variant& add)
{
    if (!AppendRequested(add))
        return RemoveLast(Kind::Bug);
    SetBugs(GrownCount(bugs_));
    SetBugID(static_cast<int16_t>(Bugs() - 1));
    SetBugScaleID(0);
    SetBugTicID(0);
    SetBugOn(true);
    SetBugLength(4.2);
    SetBugWidth(4.2);
    SetBugBase(14.5);
    SetBugNormal(0);
    SetBugImage(QString());
    SetBugColor(0x80FF);
}

void TridomoModel::AddFont(const Variant& add)
{
    if (!AppendRequested(add)) {
        if (fonts_ <= 0)
            return;
        SetFonts(static_cast<int16_t>(fonts_ - 1));
        SetFontID(static_cast<int16_t>(std::max<int16_t>(fonts_, 1) - 1));
        return;
    }
    SetFonts(GrownCount(fonts_));
    SetFontID(static_cast<int16_t>(Fonts() - 1));
    SetFont(QStringLiteral("Verdana"));
    SetFontBold(false);
    SetFontItalic(false);
    SetFontname(QStringLiteral("Verdana"));
    SetFontSize(16);
    SetFontStrikethru(false);
    SetFontUnderline(false);
    SetFontResolution(64);
}

void TridomoModel::AddHub(const Variant& add)
{
    if (!AppendRequested(add))
        return RemoveLast(Kind::Hub);
    SetHubs(GrownCount(hubs_));
    SetHubID(static_cast<int16_t>(Hubs() - 1));
    SetHubOn(true);
    SetHubColor(0xFFFFFF);
    SetHubRadius(4.3);
    SetHubScaleID(0);
    SetHubImage(QString());
}

void TridomoModel::AddIcon(const Variant& add)
{
    if (!AppendRequested(add))
        return RemoveLast(Kind::Icon);
    SetIcons(GrownCount(icons_));
    SetIconID(static_cast<int16_t>(Icons() - 1));
    SetIconOn(true);
    SetIconOpacity(255);
    SetIconColor(0xFFFFFF);
    SetIconHeight(10);
    SetIconWidth(10);
    SetIconX(0);
    SetIconY(0);
    SetIconImage(QString());
}

// ---- Model operations -------------------------------------------------------------

void TridomoModel::CreateShapes(const QString& textureSet)
{
    bitmapPath_ = vantrelPath_ + QStringLiteral("\\GBmp\\") + family_ + QLatin1Char('\\') + textureSet;
    mapBitmapPath_ = vantrelPath_ + QStringLiteral("\\MBmp\\") + family_ + QLatin1Char('\\');
    backElement_ = NewShape(QStringLiteral("Gauge"), 0);
    maskElement_ = NewShape(QStringLiteral("Mask"), 0);
    frameElement_ = NewShape(QStringLiteral("Frame"), 0);
    const float lin = static_cast<float>(inflateLinScale_);
    for (int i = 0; i < tics_; ++i) {
        ticElements_.Put(i, NewShape(QStringLiteral("Tic"), i, lin));
        ticLabelElements_.Put(i, NewShape(QStringLiteral("Label"), i, lin));
    }
    for (int i = 0; i < annulars_; ++i)
        annularElements_.Put(i, NewShape(QStringLiteral("Annular"), i, lin));
    for (int i = 0; i < needles_; ++i) {
        needleElements_.Put(i, NewShape(QStringLiteral("Needle"), i, lin));
        clsShapes3D digital = NewShape(QStringLiteral("Digital"), i);
        digital.CaptionAlign = QStringLiteral("C");
        digitalElements_.Put(i, std::move(digital));
    }
    for (int i = 0; i < hubs_; ++i)
        hubElements_.Put(i, NewShape(QStringLiteral("Hub"), i));
    for (int i = 0; i < captions_; ++i)
        captionElements_.Put(i, NewShape(QStringLiteral("Caption"), i));
    for (int i = 0; i < bugs_; ++i)
        bugElements_.Put(i, NewShape(QStringLiteral("Bug"), i, lin));
    for (int i = 0; i < icons_; ++i)
        iconElements_.Put(i, NewShape(QStringLiteral("Icon"), i));
    // A gauge read anew is drawn again, even if a host had blanked it.
    renderBlank_ = 0;
}

void TridomoModel::CopyTicToLabel(int16_t i)
{
    ticID_ = i;
    const clsShapes3D ring = TicGet();
    clsShapes3D& label = ticLabelElements_.Let(i);
    label.TicScaleID = ring.TicScaleID;
    label.TicON = ring.TicON;
    label.TicDelta = ring.TicDelta;
    label.TicFontID = ring.TicFontID;
    label.TicLabelRadius = ring.TicLabelRadius;
    label.TicLabelRotated = ring.TicLabelRotated;
    label.TicLabelXtraRotated = ring.TicLabelXtraRotated;
    // The ring's getters return radians and the label element's lets take
    // degrees: the label holds the ring's angles converted once more, which
    // is what the label layout reads.
    label.SetTicStartValue(ring.TicStartValue());
    label.SetTicStopValue(ring.TicStopValue());
    label.SetTicNormal(ring.TicNormal());
    label.TicInnerRadius = ring.TicLabelRadius;
    label.TicOuterRadius = ring.TicLabelRadius;
    label.TicOffset = ring.TicOffset;
    label.TicLabelOffset = ring.TicLabelOffset;
    label.TicLabelInvert = ring.TicLabelInvert;
}

void TridomoModel::UpdateRingScale(int16_t ring)
{
    scaleID_ = ticElements_.Get(ring).TicScaleID;
    ScaleEntry& s = ScaleLet();
    double arc = static_cast<float>(s.ScaleStopAngle - s.ScaleStartAngle);
    if (arc < 0)
        arc += 6.28318530717958;
    s.ScaleSpan = static_cast<float>(arc * kRadianFactor);
    s.ScaleRange = static_cast<float>(s.ScaleMaxValue - s.ScaleMinValue);
    const double minimumArc = ScaleAngle(s, s.ScaleMinValue) * kDegreeFactor;
    s.ScaleZeroArc = CSng(s.ScaleStartAngle - minimumArc);
    s.ScaleEndArc = CSng(s.ScaleStopAngle - minimumArc);
}

void TridomoModel::PrepareScales()
{
    for (int16_t i = 0; i < tics_; ++i) {
        UpdateRingScale(i);
        if (drawNonlinTics_) {
            const clsShapes3D& curve = needleElements_.Let(0);
            for (clsShapes3D* e : {&ticElements_.Let(i), &ticLabelElements_.Let(i)}) {
                e->TicM1 = curve.NeedleM1;
                e->TicM2 = curve.NeedleM2;
                e->TicM3 = curve.NeedleM3;
                e->TicM4 = curve.NeedleM4;
                e->TicX2 = curve.NeedleX2;
                e->TicX3 = curve.NeedleX3;
                e->TicX4 = curve.NeedleX4;
            }
        }
    }
    for (int16_t i = 0; i < needles_; ++i) {
        clsShapes3D& needle = needleElements_.Let(i);
        scaleID_ = needle.NeedleScaleID;
        const ScaleEntry& s = ScaleGet();
        needle.MyScaleStart = s.ScaleZeroArc;
        needle.MyScaleStop = s.ScaleEndArc;
        needle.MyScaleDirection = s.ScaleDirection;
    }
    for (int16_t i = 0; i < bugs_; ++i) {
        clsShapes3D& bug = bugElements_.Let(i);
        scaleID_ = bug.BugScaleID;
        const ScaleEntry& s = ScaleGet();
        bug.MyScaleStart = s.ScaleZeroArc;
        bug.MyScaleStop = s.ScaleEndArc;
        bug.MyScaleDirection = s.ScaleDirection;
        bug.MyTicOffset = ticElements_.Get(bug.BugTicID).TicFloatOffset;
    }
    for (int16_t i = 0; i < needles_; ++i) {
        const clsShapes3D& needle = needleElements_.Get(i);
        if (!needle.NeedleDigital)
            continue;
        clsShapes3D& readout = digitalElements_.Let(i);
        readout.SetCaptionColor(needle.NeedleDigitalColor());
        readout.SetCaptionBackColor(needle.NeedleDigitalBackColor());
        readout.CaptionFontID = needle.NeedleDigitalFontID;
        readout.CaptionX = needle.NeedleDigitalX;
        readout.CaptionY = needle.NeedleDigitalY;
    }
}

QString TridomoModel::FormatTicLabel(const QString& text) const
{
    double number = 0;
    try {
        // Label texts come from gauge files, where numbers always use ".".
        const QString candidate = text.startsWith(QLatin1Char('.')) ? QLatin1Char('0') + text : text;
        if (!clsReadWrite::IsNumber(candidate, &number))
            return text;
    } catch (const RuntimeError&) {
        return text;
    }
    const clsShapes3D& ring = TicGet();
    if (number != 0)
        number *= static_cast<double>(ring.TicFactor);
    return SingleText(modPublic::RoundDecimals(CSng(number), ring.TicDecimals));
}

void TridomoModel::RotatePoint(float& x, float& y, float angle)
{
    const double c = std::cos(static_cast<double>(angle));
    const double s = std::sin(static_cast<double>(angle));
    const double rx = x * c + y * s;
    const double ry = -x * s + y * c;
    x = static_cast<float>(rx);
    y = static_cast<float>(ry);
}

void TridomoModel::DoSensitivity(int16_t Indicator, int16_t Index, float FsVal)
{
    const clsShapes3D& needle = NeedleGet();
    const float value = CSng(CurveValue(static_cast<double>(FsVal) * needle.NeedleScalar, needle));
    if (Indicator == 0) {
        SetNeedleID(Index);
        SetNeedleValue(value);
    } else if (Indicator == 1) {
        SetTicID(Index);
        SetTicValue(value);
    }
}

QString TridomoModel::CaptionTable()
{
    SeqWriter out;
    auto record = [&](const char* label, Variant value) {
        out.Write({Variant::FromText(QLatin1String(label)), std::move(value)});
    };
    for (int16_t i = 0; i < captions_; ++i) {
        SetCaptionID(i);
        out.Write({Variant::FromText(QStringLiteral("---------------------------"))});
        record("CaptionID         ", Variant::FromInteger(i));
        record("CaptionOn         ", Variant::FromBool(CaptionOn()));
        record("Caption           ", Variant::FromText(Caption()));
        record("CaptionColor      ", Variant::FromLong(CaptionColor()));
        record("CaptionBackColor  ", Variant::FromLong(CaptionBackColor()));
        record("CaptionAlign      ", Variant::FromText(CaptionAlign()));
        record("CaptionFontID     ", Variant::FromInteger(CaptionFontID()));
        record("CaptionX          ", Variant::FromDouble(CaptionX()));
        record("CaptionY          ", Variant::FromDouble(CaptionY()));
    }
    out.Write({Variant::FromText(QStringLiteral("==========================="))});
    return out.Text();
}

bool TridomoModel::writeparameters()
{
    SeqWriter out;
    out.Append(CaptionTable());
    // The program's text folder, never wherever the current folder happens to be.
    return out.SaveAs(ProgramPaths::InProgramFolder(QStringLiteral("txt/cap.txt")));
}
