#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "common/classic/Conversions.h"
#include "common/classic/Variant.h"
#include "tridomo/model/ElementArray.h"
#include "tridomo/model/GaugeColour.h"
#include "tridomo/model/clsShapes3D.h"

// One scale: an entry of each of the per-scale arrays, addressed by ScaleID.
struct ScaleEntry {
    int16_t ScaleDirection = 0;  // 0: values run from the start angle, else back from the stop angle
    double ScaleMaxValue = 0;
    double ScaleMinValue = 0;
    double ScaleOriginX = 0;  // where the scale's elements are drawn
    double ScaleOriginY = 0;
    // Where its elements are laid out when built: the origin as last set,
    // not where a host moved it for the picture (MoveScaleOrigin).
    double LaidOriginX = 0;
    double LaidOriginY = 0;
    double ScaleStartAngle = 0;  // radians
    double ScaleStopAngle = 0;   // radians
    float ScaleRelSize = 0;
    int16_t ScaleDrawOrder = 0;  // drawing layer
    float ScaleClipMin = 0;      // near plane: the value set less (sqrt 2 - 1) x 20
    float ScaleClipMinRaw = 0;   // the value set, as the gauge file keeps it
    float ScaleClipMax = 0;
    bool ScaleClipAnnular = false;
    bool ScaleClipTic = false;
    bool ScaleClipNeedle = false;
    float ScaleSpan = 0;   // arc in degrees; 360 after a Scales let until the scale is built
    float ScaleRange = 0;  // value range; likewise
    bool ScaleON = false;
    float ScaleZeroArc = 0;  // angle of value 0, radians
    float ScaleEndArc = 0;

    bool operator==(const ScaleEntry&) const = default;
};

// One font of the font table.
struct FontEntry {
    bool FontBold = false;
    bool FontItalic = false;
    QString Fontname;
    float FontSize = 0;  // held as 2 x size / QuadSize
    int16_t FontResolution = 0;
    QString Font;  // stored and saved only
    bool FontStrikethru = false;
    bool FontUnderline = false;

    bool operator==(const FontEntry&) const = default;
};

// Property forwarding: a per-element property reaches the field or accessor
// of the same name in the current element of its kind (the kind's array at
// its selector): subscript out of range (9) when the selector lies outside
// the array; a let into an empty slot creates the element.
#define TRIDOMO_FIELD(Kind, Type, Name)            \
    Type Name() const { return Kind##Get().Name; } \
    void Set##Name(Type value) { Kind##Let().Name = value; }
#define TRIDOMO_TEXT_FIELD(Kind, Name)                       \
    const QString& Name() const { return Kind##Get().Name; } \
    void Set##Name(const QString& value) { Kind##Let().Name = value; }
// A single-precision field behind a double property.
#define TRIDOMO_SINGLE_FIELD(Kind, Name)             \
    double Name() const { return Kind##Get().Name; } \
    void Set##Name(double value)                     \
    {                                                \
        const float single = CSng(value);            \
        Kind##Let().Name = single;                   \
    }
#define TRIDOMO_ACCESSOR(Kind, Type, Name)           \
    Type Name() const { return Kind##Get().Name(); } \
    void Set##Name(Type value) { Kind##Let().Set##Name(value); }
#define TRIDOMO_GETTER(Kind, Type, Name) \
    Type Name() const { return Kind##Get().Name(); }

// The model of one 3D gauge: general fields, the element arrays with their
// counts and selectors, the per-scale arrays and the font table, with every
// property of the control's automation interface and the gauge file reader
// and writers. It draws nothing; the control (UserTridomo) holds it and the
// renderer builds the drawing from it.
//
// Errors reach the caller as RuntimeError: 6 overflow, 9 subscript out of
// range (an element, scale, font or label index outside its array), 11
// division by zero, 13 type mismatch.
class TridomoModel {
public:
    TridomoModel();
    TridomoModel(const TridomoModel&) = default;
    TridomoModel& operator=(const TridomoModel&) = default;
    TridomoModel(TridomoModel&&) noexcept = default;
    TridomoModel& operator=(TridomoModel&&) noexcept = default;
    virtual ~TridomoModel() = default;
    bool operator==(const TridomoModel& other) const;

    // ---- General properties --------------------------------------------------
    float CameraPositionX() const { return cameraPositionX_; }
    void SetCameraPositionX(float v) { cameraPositionX_ = v; }
    float CameraPositionY() const { return cameraPositionY_; }
    void SetCameraPositionY(float v) { cameraPositionY_ = v; }
    bool GaugeTransparent() const { return gaugeTransparent_; }
    void SetGaugeTransparent(bool v) { gaugeTransparent_ = v; }
    int16_t ControlTop() const { return controlTop_; }
    void SetControlTop(int16_t v) { controlTop_ = v; }
    int16_t ControlLeft() const { return controlLeft_; }
    void SetControlLeft(int16_t v) { controlLeft_ = v; }
    int16_t ControlHeight() const { return controlHeight_; }
    void SetControlHeight(int16_t v) { controlHeight_ = v; }
    int16_t ControlWidth() const { return controlWidth_; }
    void SetControlWidth(int16_t v) { controlWidth_ = v; }
    int16_t RenderHeight() const { return renderHeight_; }
    void SetRenderHeight(int16_t v) { renderHeight_ = v; }
    int16_t RenderWidth() const { return renderWidth_; }
    void SetRenderWidth(int16_t v) { renderWidth_ = v; }
    int16_t RenderBlank() const { return renderBlank_; }
    // Stores value x BlackGaugeEnabled: a gauge may only be blanked when its
    // file allows it. Overflow (6) outside 16 bits, nothing stored.
    void SetRenderBlank(int16_t v);
    int16_t BlackGaugeEnabled() const { return blackGaugeEnabled_; }
    void SetBlackGaugeEnabled(int16_t v) { blackGaugeEnabled_ = v; }
    bool ShowNames() const { return showNames_; }
    void SetShowNames(bool v) { showNames_ = v; }
    // Height / width of the host's area: below 1 the picture becomes a square
    // as wide as the control. 0: division by zero (11); a ratio whose inverse
    // leaves the single range: overflow (6); neither factor changes then.
    void SetAspectRatio(float ratio);
    float PictureWidthFactor() const { return pictureWidthFactor_; }
    float PictureHeightFactor() const { return pictureHeightFactor_; }
    float QuadSize() const { return quadSizeX_; }
    void SetQuadSize(float v) { quadSizeX_ = quadSizeY_ = v; }
    float QuadSizeY() const { return quadSizeY_; }
    float RelativeResolution() const { return relativeResolution_; }
    void SetRelativeResolution(float v) { relativeResolution_ = v; }
    bool ControlInitialised() const { return controlInitialised_; }
    void SetControlInitialised(bool v) { controlInitialised_ = v; }
    const QString& VantrelPath() const { return vantrelPath_; }
    void SetVantrelPath(const QString& v) { vantrelPath_ = v; }
    const QString& CockpitPath() const { return cockpitPath_; }
    void SetCockpitPath(const QString& v);  // stores "\" & value & "\"
    const QString& BitmapPath() const { return bitmapPath_; }
    const QString& MapBitmapPath() const { return mapBitmapPath_; }
    float Scalar() const { return scalar_; }
    void SetScalar(float v) { scalar_ = v; }
    bool HasSens() const { return hasSens_; }
    void SetHasSens(bool v) { hasSens_ = v; }
    float SensM1() const { return sensM1_; }
    void SetSensM1(float v) { sensM1_ = v; }
    float SensX2() const { return sensX2_; }
    void SetSensX2(float v) { sensX2_ = v; }
    float SensM2() const { return sensM2_; }
    void SetSensM2(float v) { sensM2_ = v; }
    float SensX3() const { return sensX3_; }
    void SetSensX3(float v) { sensX3_ = v; }
    float SensM3() const { return sensM3_; }
    void SetSensM3(float v) { sensM3_ = v; }
    const QString& Family() const { return family_; }
    void SetFamily(const QString& v) { family_ = v; }
    const QString& AircraftType() const { return aircraftType_; }
    void SetAircraftType(const QString& v) { aircraftType_ = v; }
    const QString& CodeBase() const { return codeBase_; }
    void SetCodeBase(const QString& v) { codeBase_ = v; }
    const QString& GaugeName() const { return gaugeName_; }
    void SetGaugeName(const QString& v) { gaugeName_ = v; }
    const QString& Mode() const { return mode_; }
    void SetMode(const QString& v) { mode_ = v; }
    const QString& ModeId() const { return modeId_; }
    void SetModeId(const QString& v) { modeId_ = v; }
    const QString& DispType() const { return dispType_; }
    void SetDispType(const QString& v) { dispType_ = v; }
    float MapSize() const { return 20.0f; }
    float MapYOffset() const { return static_cast<float>(scales_[0].ScaleOriginY); }
    int16_t DirectionX() const;
    void SetDirectionX(int16_t v) { directionX_ = v; }
    int16_t DirectionY() const;
    void SetDirectionY(int16_t v) { directionY_ = v; }
    bool HasNavMap() const { return hasNavMap_; }
    void SetHasNavMap(bool v) { hasNavMap_ = v; }
    int16_t ControlID() const { return controlID_; }
    void SetControlID(int16_t v) { controlID_ = v; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    // What the gauge-name box shows: ControlID + 1, a blank and GaugeName, or
    // GaugeName alone for a negative ControlID.
    QString GaugeNameText() const;
    // Set by the gauge file reader from GaugeFieldOfView.
    float CameraDistanceFactor() const { return cameraDistanceFactor_; }

    // ---- Counts and selectors --------------------------------------------------
    // A count let stores any value; a value above 0 also resizes the kind's
    // arrays, keeping what lies below. Selectors store any index; it is
    // checked when an element is reached through it.
    int16_t Fonts() const { return fonts_; }
    void SetFonts(int16_t n);
    int16_t Annulars() const { return annulars_; }
    void SetAnnulars(int16_t n);
    int16_t AnnularID() const { return annularID_; }
    void SetAnnularID(int16_t i) { annularID_ = i; }
    int16_t Captions() const { return captions_; }
    void SetCaptions(int16_t n);
    int16_t CaptionID() const { return captionID_; }
    void SetCaptionID(int16_t i) { captionID_ = i; }
    int16_t Hubs() const { return hubs_; }
    void SetHubs(int16_t n);
    int16_t HubID() const { return hubID_; }
    void SetHubID(int16_t i) { hubID_ = i; }
    int16_t Icons() const { return icons_; }
    void SetIcons(int16_t n);
    int16_t IconID() const { return iconID_; }
    void SetIconID(int16_t i) { iconID_ = i; }
    int16_t Lines() const { return lines_; }
    void SetLines(int16_t n);
    int16_t LineID() const { return lineID_; }
    void SetLineID(int16_t i) { lineID_ = i; }
    int16_t MapLabels() const { return mapLabels_; }
    void SetMapLabels(int16_t n);
    int16_t MapLabelID() const { return mapLabelID_; }
    void SetMapLabelID(int16_t i) { mapLabelID_ = i; }
    int16_t Needles() const { return needles_; }
    void SetNeedles(int16_t n);  // also sizes the readouts and the smoothing table
    // The next smoothed set of each needle takes its value at once, as the
    // first one does (a gauge built again shows the flight as it is).
    void RestartNeedleSmoothing();
    int16_t NeedleID() const { return needleID_; }
    void SetNeedleID(int16_t i) { needleID_ = i; }
    int16_t Bugs() const { return bugs_; }
    void SetBugs(int16_t n);
    int16_t BugID() const { return bugID_; }
    void SetBugID(int16_t i) { bugID_ = i; }
    int16_t Symbols() const { return symbols_; }
    void SetSymbols(int16_t n);
    int16_t SymbolID() const { return symbolID_; }
    void SetSymbolID(int16_t i) { symbolID_ = i; }
    int16_t tics() const { return tics_; }
    void Settics(int16_t n);  // also sizes the ring's label elements
    int16_t TicID() const { return ticID_; }
    void SetTicID(int16_t i) { ticID_ = i; }
    int16_t DigitalCount() const { return digitalCount_; }

    // ---- Annulars --------------------------------------------------------------
    TRIDOMO_FIELD(Annular, bool, AnnularOn)
    TRIDOMO_ACCESSOR(Annular, int32_t, AnnularColor)
    TRIDOMO_GETTER(Annular, int32_t, AnnularColorA)
    TRIDOMO_FIELD(Annular, double, AnnularFloatOffset)
    TRIDOMO_FIELD(Annular, double, AnnularInnerRadius)
    TRIDOMO_FIELD(Annular, double, AnnularOuterRadius)
    TRIDOMO_FIELD(Annular, int16_t, AnnularScaleID)
    TRIDOMO_FIELD(Annular, double, AnnularStartValue)
    TRIDOMO_ACCESSOR(Annular, double, AnnularStopValue)
    TRIDOMO_GETTER(Annular, double, AnnularValue)
    // Selects the annular's scale and turns the band by v on it.
    void SetAnnularValue(double v);
    TRIDOMO_ACCESSOR(Annular, double, AnnularOrthoValue)
    TRIDOMO_FIELD(Annular, int16_t, AnnularNormal)
    float AnnularOffset() const { return AnnularGet().AnnularOffset; }
    void SetAnnularOffset(float v) { AnnularLet().AnnularOffset = v; }
    TRIDOMO_FIELD(Annular, bool, AnnularFlag)
    TRIDOMO_FIELD(Annular, bool, AnnularSmoothing)

    // ---- Face and frame --------------------------------------------------------
    int32_t GaugeBorderStyle() const { return gaugeBorderStyle_; }
    // 0 no border, 1 a thin one: overflow outside 16 bits, invalid property
    // value (380) for other styles; the border stays as it was.
    void SetGaugeBorderStyle(int32_t style);
    int32_t BackColor() const { return backColour_.Colour(); }
    void SetBackColor(int32_t colour);
    int32_t BackColorA() const { return backColour_.Argb(); }
    const QString& BackPicture() const { return backPicture_; }
    void SetBackPicture(const QString& v) { backPicture_ = v; }
    double BackPicScale() const { return backPicScale_; }
    void SetBackPicScale(double v);
    double BackPicValue() const { return backPicValue_; }
    void SetBackPicValue(double degrees);
    const QString& MaskPicture() const { return maskPicture_; }
    void SetMaskPicture(const QString& v) { maskPicture_ = v; }
    int32_t MaskColor() const { return maskColour_.Colour(); }
    void SetMaskColor(int32_t colour);
    int32_t MaskColorA() const { return maskColour_.Argb(); }
    double MaskPicScale() const { return maskPicScale_; }
    void SetMaskPicScale(double v);
    int16_t MaskDrawOrder() const { return maskDrawOrder_; }
    void SetMaskDrawOrder(int16_t v) { maskDrawOrder_ = v; }
    double MaskpicValue() const { return maskpicValue_; }
    void SetMaskpicValue(double degrees);
    double BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(double v) { borderWidth_ = v; }
    double BevelInner() const { return bevelInner_; }
    void SetBevelInner(double v) { bevelInner_ = v; }
    double BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(double v) { bevelOuter_ = v; }
    double BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(double v) { bevelWidth_ = v; }
    float GaugeFieldOfView() const { return gaugeFieldOfView_; }  // degrees
    void SetGaugeFieldOfView(float v) { gaugeFieldOfView_ = v; }
    float InflateLinScale() const { return static_cast<float>(inflateLinScale_); }
    void SetInflateLinScale(float v) { inflateLinScale_ = v; }
    float NavLabelOffsetX() const { return navLabelOffsetX_; }
    void SetNavLabelOffsetX(float v) { navLabelOffsetX_ = v; }
    float NavLabelOffsetY() const { return navLabelOffsetY_; }
    void SetNavLabelOffsetY(float v) { navLabelOffsetY_ = v; }
    bool HasBackImage() const { return hasBackImage_; }
    void SetHasBackImage(bool v) { hasBackImage_ = v; }
    bool HasMaskImage() const { return hasMaskImage_; }
    void SetHasMaskImage(bool v) { hasMaskImage_ = v; }
    bool HasFrameImage() const { return hasFrameImage_; }
    void SetHasFrameImage(bool v) { hasFrameImage_ = v; }
    double FrameBottom() const { return frameBottom_; }
    void SetFrameBottom(double v) { frameBottom_ = v; }
    int32_t FrameColor() const { return frameColour_.Colour(); }
    void SetFrameColor(int32_t colour);
    int32_t FrameColorA() const { return frameColour_.Argb(); }
    double FrameLeft() const { return frameLeft_; }
    void SetFrameLeft(double v) { frameLeft_ = v; }
    const QString& FramePicture() const { return framePicture_; }
    void SetFramePicture(const QString& v) { framePicture_ = v; }
    double Frameright() const { return frameright_; }
    void SetFrameright(double v) { frameright_ = v; }
    const QString& FrameShape() const { return frameShape_; }
    void SetFrameShape(const QString& v) { frameShape_ = v; }
    double FramePicScale() const { return framePicScale_; }
    void SetFramePicScale(double v);
    int16_t FrameStyle() const { return frameStyle_; }
    void SetFrameStyle(int16_t v) { frameStyle_ = v; }
    double FrameTop() const { return frameTop_; }
    void SetFrameTop(double v) { frameTop_ = v; }
    bool AdfInRmiMode() const { return adfInRmiMode_; }
    void SetAdfInRmiMode(bool v) { adfInRmiMode_ = v; }

    // ---- Captions and fonts ----------------------------------------------------
    TRIDOMO_FIELD(Caption, bool, CaptionOn)
    TRIDOMO_FIELD(Caption, bool, CaptionFlag)
    QString Caption() const { return CaptionGet().Caption(); }
    void SetCaption(const QString& text) { CaptionLet().SetCaption(text); }
    TRIDOMO_FIELD(Caption, int16_t, CaptionLength)
    TRIDOMO_ACCESSOR(Caption, int32_t, CaptionColor)
    TRIDOMO_GETTER(Caption, int32_t, CaptionColorA)
    TRIDOMO_ACCESSOR(Caption, int32_t, CaptionBackColor)
    TRIDOMO_GETTER(Caption, int32_t, CaptionBackColorA)
    TRIDOMO_FIELD(Caption, int16_t, CaptionFontID)
    TRIDOMO_FIELD(Caption, double, CaptionX)
    TRIDOMO_FIELD(Caption, double, CaptionY)
    int16_t CaptionDrawOrder() const { return captionDrawOrder_; }
    void SetCaptionDrawOrder(int16_t v) { captionDrawOrder_ = v; }
    TRIDOMO_TEXT_FIELD(Caption, CaptionAlign)
    TRIDOMO_TEXT_FIELD(Caption, CaptionXRight)

    // The font table entry at FontID: subscript (9) outside the table.
    bool FontBold() const { return FontGet().FontBold; }
    void SetFontBold(bool v) { FontLet().FontBold = v; }
    bool FontItalic() const { return FontGet().FontItalic; }
    void SetFontItalic(bool v) { FontLet().FontItalic = v; }
    int16_t FontID() const { return fontID_; }
    void SetFontID(int16_t i) { fontID_ = i; }
    QString Fontname() const { return FontGet().Fontname; }
    void SetFontname(const QString& v) { FontLet().Fontname = v; }
    // Kept as 2 x size / QuadSize, read back with the QuadSize of the moment.
    float FontSize() const;
    void SetFontSize(float size);
    int16_t FontResolution() const { return FontGet().FontResolution; }
    void SetFontResolution(int16_t v) { FontLet().FontResolution = v; }
    QString Font() const { return FontGet().Font; }
    void SetFont(const QString& v) { FontLet().Font = v; }
    bool FontStrikethru() const { return FontGet().FontStrikethru; }
    void SetFontStrikethru(bool v) { FontLet().FontStrikethru = v; }
    bool FontUnderline() const { return FontGet().FontUnderline; }
    void SetFontUnderline(bool v) { FontLet().FontUnderline = v; }

    // ---- Hubs and icons --------------------------------------------------------
    TRIDOMO_FIELD(Hub, bool, HubOn)
    TRIDOMO_ACCESSOR(Hub, int32_t, HubColor)
    TRIDOMO_GETTER(Hub, int32_t, HubColorA)
    TRIDOMO_FIELD(Hub, double, HubRadius)
    TRIDOMO_FIELD(Hub, int16_t, HubScaleID)
    TRIDOMO_TEXT_FIELD(Hub, HubImage)
    TRIDOMO_FIELD(Hub, bool, HasHubImage)
    TRIDOMO_FIELD(Icon, bool, IconOn)
    TRIDOMO_FIELD(Icon, bool, IconFlag)
    TRIDOMO_ACCESSOR(Icon, int32_t, IconColor)
    TRIDOMO_GETTER(Icon, int32_t, IconColorA)
    TRIDOMO_FIELD(Icon, int32_t, IconOpacity)
    TRIDOMO_ACCESSOR(Icon, double, IconX)
    TRIDOMO_ACCESSOR(Icon, double, IconY)
    double IconValue() const { return IconGet().IconValue(); }
    void SetIconValue(double degrees) { IconLet().SetIconValue(degrees); }
    TRIDOMO_FIELD(Icon, double, IconHeight)
    TRIDOMO_FIELD(Icon, double, IconWidth)
    int16_t IconDrawOrder() const { return iconDrawOrder_; }
    void SetIconDrawOrder(int16_t v) { iconDrawOrder_ = v; }
    TRIDOMO_TEXT_FIELD(Icon, IconImage)
    TRIDOMO_FIELD(Icon, bool, HasIconImage)

    // ---- Map lines and map labels ------------------------------------------------
    TRIDOMO_FIELD(Line, bool, LineOn)
    TRIDOMO_FIELD(Line, bool, LineFlag)
    TRIDOMO_ACCESSOR(Line, int32_t, LineColor)
    TRIDOMO_GETTER(Line, int32_t, LineColorA)
    TRIDOMO_FIELD(Line, int32_t, LineOpacity)
    TRIDOMO_SINGLE_FIELD(Line, LineDX)
    TRIDOMO_SINGLE_FIELD(Line, LineDY)
    double LineValue() const { return LineGet().LineValue(); }
    void SetLineValue(double degrees) { LineLet().SetLineValue(degrees); }
    TRIDOMO_ACCESSOR(Line, double, LineX1)
    TRIDOMO_ACCESSOR(Line, double, LineX2)
    TRIDOMO_ACCESSOR(Line, double, LineY1)
    TRIDOMO_ACCESSOR(Line, double, LineY2)
    TRIDOMO_ACCESSOR(Line, double, LineCourse)
    TRIDOMO_FIELD(Line, double, LineWidth)
    TRIDOMO_TEXT_FIELD(Line, LineImage)
    TRIDOMO_FIELD(Line, bool, HasLineImage)
    TRIDOMO_FIELD(MapLabel, bool, MapLabelOn)
    TRIDOMO_FIELD(MapLabel, bool, MapLabelFlag)
    QString MapLabel() const { return MapLabelGet().MapLabel(); }
    void SetMapLabel(const QString& text) { MapLabelLet().SetMapLabel(text); }
    TRIDOMO_ACCESSOR(MapLabel, int32_t, MapLabelColor)
    TRIDOMO_GETTER(MapLabel, int32_t, MapLabelColorA)
    TRIDOMO_ACCESSOR(MapLabel, int32_t, MapLabelBackColor)
    TRIDOMO_GETTER(MapLabel, int32_t, MapLabelBackColorA)
    TRIDOMO_FIELD(MapLabel, int16_t, MapLabelFontID)
    TRIDOMO_FIELD(MapLabel, double, MapLabelX)
    TRIDOMO_FIELD(MapLabel, double, MapLabelY)
    TRIDOMO_SINGLE_FIELD(MapLabel, MapLabelD3DX)
    // The interface lets this value as MapLabelD3DY and reads it as MMapLabelD3DY.
    void SetMapLabelD3DY(double v)
    {
        const float single = CSng(v);
        MapLabelLet().MapLabelD3DY = single;
    }
    double MMapLabelD3DY() const { return MapLabelGet().MapLabelD3DY; }
    TRIDOMO_SINGLE_FIELD(MapLabel, MapLabelDX)
    TRIDOMO_SINGLE_FIELD(MapLabel, MapLabelDY)
    double MapLabelValue() const { return MapLabelGet().MapLabelValue(); }
    void SetMapLabelValue(double degrees) { MapLabelLet().SetMapLabelValue(degrees); }

    // ---- Needles -----------------------------------------------------------------
    TRIDOMO_FIELD(Needle, bool, NeedleOn)
    TRIDOMO_ACCESSOR(Needle, int32_t, NeedleColor)
    TRIDOMO_GETTER(Needle, int32_t, NeedleColorA)
    TRIDOMO_FIELD(Needle, bool, NeedleDigital)
    TRIDOMO_ACCESSOR(Needle, int32_t, NeedleDigitalColor)
    TRIDOMO_GETTER(Needle, int32_t, NeedleDigitalColorA)
    TRIDOMO_ACCESSOR(Needle, int32_t, NeedleDigitalBackColor)
    TRIDOMO_GETTER(Needle, int32_t, NeedleDigitalBackColorA)
    TRIDOMO_FIELD(Needle, int16_t, NeedleDigitalDecimals)
    TRIDOMO_FIELD(Needle, int16_t, NeedleDigitalFontID)
    TRIDOMO_FIELD(Needle, double, NeedleDigitalX)
    TRIDOMO_FIELD(Needle, double, NeedleDigitalY)
    TRIDOMO_FIELD(Needle, double, NeedleLength)
    TRIDOMO_FIELD(Needle, int16_t, NeedleScaleID)
    TRIDOMO_TEXT_FIELD(Needle, NeedleShape)
    TRIDOMO_FIELD(Needle, int16_t, NeedleStyle)
    TRIDOMO_GETTER(Needle, double, NeedleValue)
    // The value road: selects the needle's scale, raises a value below the
    // stop to the stop, maps it to an angle, smooths it when asked and writes
    // the value into the digital readout.
    void SetNeedleValue(double v);
    TRIDOMO_ACCESSOR(Needle, double, NeedleOrthoValue)
    TRIDOMO_FIELD(Needle, double, NeedleWidth)
    TRIDOMO_FIELD(Needle, int16_t, NeedleNormal)
    TRIDOMO_FIELD(Needle, double, NeedleBase)
    TRIDOMO_TEXT_FIELD(Needle, NeedleImage)
    TRIDOMO_FIELD(Needle, bool, HasNeedleImage)
    TRIDOMO_FIELD(Needle, double, NeedleScalar)
    TRIDOMO_FIELD(Needle, double, NeedleStopValue)
    TRIDOMO_TEXT_FIELD(Needle, NeedleParameter)
    TRIDOMO_FIELD(Needle, bool, NeedleSmoothing)
    TRIDOMO_FIELD(Needle, bool, NeedleHasSens)
    TRIDOMO_FIELD(Needle, float, NeedleM1)
    TRIDOMO_FIELD(Needle, float, NeedleX2)
    TRIDOMO_FIELD(Needle, float, NeedleM2)
    TRIDOMO_FIELD(Needle, float, NeedleX3)
    TRIDOMO_FIELD(Needle, float, NeedleM3)
    TRIDOMO_FIELD(Needle, float, NeedleX4)
    TRIDOMO_FIELD(Needle, float, NeedleM4)

    // ---- Bugs --------------------------------------------------------------------
    TRIDOMO_FIELD(Bug, bool, BugOn)
    TRIDOMO_ACCESSOR(Bug, int32_t, BugColor)
    TRIDOMO_GETTER(Bug, int32_t, BugColorA)
    TRIDOMO_FIELD(Bug, double, BugLength)
    TRIDOMO_FIELD(Bug, int16_t, BugScaleID)
    TRIDOMO_FIELD(Bug, int16_t, BugTicID)
    TRIDOMO_GETTER(Bug, double, BugValue)  // degrees on the scale
    // Selects the bug's scale and places the bug at v on it.
    void SetBugValue(double v);
    TRIDOMO_ACCESSOR(Bug, double, BugOrthoValue)
    TRIDOMO_FIELD(Bug, double, BugWidth)
    TRIDOMO_FIELD(Bug, int16_t, BugNormal)
    TRIDOMO_FIELD(Bug, double, BugBase)
    TRIDOMO_TEXT_FIELD(Bug, BugImage)
    TRIDOMO_FIELD(Bug, bool, HasBugImage)

    // ---- Tic rings and labels --------------------------------------------------
    TRIDOMO_FIELD(Tic, bool, TicON)
    TRIDOMO_ACCESSOR(Tic, int32_t, TicColor)
    TRIDOMO_GETTER(Tic, int32_t, TicColorA)
    TRIDOMO_FIELD(Tic, int16_t, TicOpacity)
    TRIDOMO_FIELD(Tic, double, TicDelta)
    TRIDOMO_FIELD(Tic, int16_t, TicFontID)
    TRIDOMO_FIELD(Tic, double, TicFloatOffset)
    TRIDOMO_FIELD(Tic, double, TicInnerRadius)
    TRIDOMO_FIELD(Tic, bool, TicLabel)
    TRIDOMO_FIELD(Tic, double, TicLabelRadius)
    TRIDOMO_FIELD(Tic, bool, TicLabelRotated)
    TRIDOMO_FIELD(Tic, bool, TicLabelXtraRotated)
    TRIDOMO_FIELD(Tic, double, TicOuterRadius)
    TRIDOMO_FIELD(Tic, int16_t, TicScaleID)
    TRIDOMO_ACCESSOR(Tic, double, TicStartValue)
    TRIDOMO_ACCESSOR(Tic, double, TicStopValue)
    TRIDOMO_FIELD(Tic, int16_t, TicStyle)
    TRIDOMO_FIELD(Tic, double, TicWidth)
    TRIDOMO_GETTER(Tic, double, TicValue)  // degrees on the scale
    // Selects the ring's scale and turns the ring by v on it.
    void SetTicValue(double v);
    TRIDOMO_ACCESSOR(Tic, double, TicOrthoValue)
    TRIDOMO_ACCESSOR(Tic, int16_t, TicNormal)
    TRIDOMO_FIELD(Tic, float, TicFactor)
    TRIDOMO_FIELD(Tic, int16_t, TicDecimals)
    TRIDOMO_FIELD(Tic, float, TicOffset)
    TRIDOMO_FIELD(Tic, float, TicLabelOffset)
    TRIDOMO_FIELD(Tic, int16_t, TicLabelRepeat)
    TRIDOMO_ACCESSOR(Tic, int16_t, TicLabels)
    QString LabelValue(const Variant& index) const { return TicGet().LabelValue(index); }
    void SetLabelValue(const Variant& index, const QString& text) { TicLet().SetLabelValue(index, text); }
    TRIDOMO_ACCESSOR(Tic, int32_t, TicLabelColor)
    TRIDOMO_GETTER(Tic, int32_t, TicLabelColorA)
    TRIDOMO_ACCESSOR(Tic, int32_t, TicLabelBackColor)
    TRIDOMO_GETTER(Tic, int32_t, TicLabelBackColorA)
    int16_t LabelID(const Variant& index) const { return TicGet().LabelID(index); }
    void SetLabelID(const Variant& index, int16_t id) { TicLet().SetLabelID(index, id); }
    TRIDOMO_FIELD(Tic, bool, TicLabelInvert)
    TRIDOMO_FIELD(Tic, bool, TicFlag)
    bool DrawNonlinTics() const { return drawNonlinTics_; }
    void SetDrawNonlinTics(bool v) { drawNonlinTics_ = v; }

    // ---- Scales (the entry at ScaleID: subscript (9) outside the arrays) -------
    bool ScaleON() const { return ScaleGet().ScaleON; }
    void SetScaleON(bool v) { ScaleLet().ScaleON = v; }
    int16_t ScaleDirection() const { return ScaleGet().ScaleDirection; }
    void SetScaleDirection(int16_t v) { ScaleLet().ScaleDirection = v; }
    int16_t ScaleID() const { return scaleID_; }
    void SetScaleID(int16_t i) { scaleID_ = i; }
    double ScaleMaxValue() const { return ScaleGet().ScaleMaxValue; }
    void SetScaleMaxValue(double v) { ScaleLet().ScaleMaxValue = v; }
    double ScaleMinValue() const { return ScaleGet().ScaleMinValue; }
    void SetScaleMinValue(double v) { ScaleLet().ScaleMinValue = v; }
    float ScaleOriginX() const { return static_cast<float>(ScaleGet().ScaleOriginX); }
    void SetScaleOriginX(float v) { ScaleLet().ScaleOriginX = ScaleLet().LaidOriginX = v; }
    float ScaleOriginY() const { return static_cast<float>(ScaleGet().ScaleOriginY); }
    void SetScaleOriginY(float v) { ScaleLet().ScaleOriginY = ScaleLet().LaidOriginY = v; }
    // Moves the selected scale's origin for the picture only: its elements
    // stay laid out where the origin was set, so building them again (a
    // flagged ring, InitScale) leaves them where the move puts them rather
    // than moving them twice. The gauge file keeps the origin as set.
    void MoveScaleOrigin(float x, float y)
    {
        ScaleLet().ScaleOriginX = x;
        ScaleLet().ScaleOriginY = y;
    }
    float LaidOriginX() const { return static_cast<float>(ScaleGet().LaidOriginX); }
    float LaidOriginY() const { return static_cast<float>(ScaleGet().LaidOriginY); }
    int16_t Scales() const { return scalesCount_; }
    // Above 0: resizes the arrays and sets every scale's span and range to
    // 360, so a value turns an element by as many degrees until the scale is
    // built.
    void SetScales(int16_t n);
    double ScaleStartAngle() const { return ScaleGet().ScaleStartAngle; }
    void SetScaleStartAngle(double v) { ScaleLet().ScaleStartAngle = v; }
    double ScaleStopAngle() const { return ScaleGet().ScaleStopAngle; }
    void SetScaleStopAngle(double v) { ScaleLet().ScaleStopAngle = v; }
    float ScaleRelSize() const { return ScaleGet().ScaleRelSize; }
    void SetScaleRelSize(float v) { ScaleLet().ScaleRelSize = v; }
    int16_t ScaleDrawOrder() const { return ScaleGet().ScaleDrawOrder; }
    void SetScaleDrawOrder(int16_t v) { ScaleLet().ScaleDrawOrder = v; }
    float ScaleClipMin() const { return ScaleGet().ScaleClipMin; }
    void SetScaleClipMin(float v);
    float ScaleClipMinRaw() const { return ScaleGet().ScaleClipMinRaw; }
    float ScaleClipMax() const { return ScaleGet().ScaleClipMax; }
    void SetScaleClipMax(float v) { ScaleLet().ScaleClipMax = v; }
    bool ScaleClipAnnular() const { return ScaleGet().ScaleClipAnnular; }
    void SetScaleClipAnnular(bool v) { ScaleLet().ScaleClipAnnular = v; }
    bool ScaleClipTic() const { return ScaleGet().ScaleClipTic; }
    void SetScaleClipTic(bool v) { ScaleLet().ScaleClipTic = v; }
    bool ScaleClipNeedle() const { return ScaleGet().ScaleClipNeedle; }
    void SetScaleClipNeedle(bool v) { ScaleLet().ScaleClipNeedle = v; }
    float ScaleZeroArc() const { return ScaleGet().ScaleZeroArc; }
    void SetScaleZeroArc(float v) { ScaleLet().ScaleZeroArc = v; }
    float ScaleEndArc() const { return ScaleGet().ScaleEndArc; }
    void SetScaleEndArc(float v) { ScaleLet().ScaleEndArc = v; }

    // ---- Map symbols -----------------------------------------------------------
    TRIDOMO_FIELD(Symbol, bool, SymbolOn)
    TRIDOMO_FIELD(Symbol, bool, SymbolFlag)
    TRIDOMO_ACCESSOR(Symbol, int32_t, SymbolColor)
    TRIDOMO_GETTER(Symbol, int32_t, SymbolColorA)
    TRIDOMO_FIELD(Symbol, int32_t, SymbolOpacity)
    TRIDOMO_SINGLE_FIELD(Symbol, SymbolDX)
    TRIDOMO_SINGLE_FIELD(Symbol, SymbolDY)
    double SymbolValue() const { return SymbolGet().SymbolValue(); }
    void SetSymbolValue(double degrees) { SymbolLet().SetSymbolValue(degrees); }
    void SetSymbolVar(double degrees);  // let only
    TRIDOMO_FIELD(Symbol, double, SymbolXX)
    TRIDOMO_FIELD(Symbol, double, SymbolX)
    TRIDOMO_FIELD(Symbol, double, SymbolY)
    TRIDOMO_FIELD(Symbol, double, SymbolYY)
    TRIDOMO_FIELD(Symbol, double, SymbolHeight)
    TRIDOMO_FIELD(Symbol, double, SymbolWidth)
    int16_t SymbolDrawOrder() const { return symbolDrawOrder_; }
    void SetSymbolDrawOrder(int16_t v) { symbolDrawOrder_ = v; }
    TRIDOMO_TEXT_FIELD(Symbol, SymbolImage)
    TRIDOMO_FIELD(Symbol, bool, HasSymbolImage)

    // ---- Adding and removing elements ------------------------------------------
    // Add = 1 appends an element with working starting values and selects it;
    // any other value removes the last one and selects the new last one.
    // Removing from a kind that has none changes nothing. Overflow (6) when
    // the count cannot grow.
    void AddCaption(const Variant& add);
    void AddScale(const Variant& add);
    void AddTic(const Variant& add);
    void AddAnnular(const Variant& add);
    void AddNeedle(const Variant& add);
    void AddBug(const Variant& add);
    void AddFont(const Variant& add);
    void AddHub(const Variant& add);
    void AddIcon(const Variant& add);

    // ---- Gauge definition files ------------------------------------------------
    // Reads VantrelPath & CockpitPath & file & ".ini" into a copy of the model
    // and takes it over only when the whole file was read; on any failure the
    // model stays as it was and the error is raised (13 for a missing, empty
    // or unreadable required key, 6 for a number out of range, 9 for a scale
    // index outside the scales, 11 for a field of view with a sine of 0, 52
    // for a file or folder name that is not a plain name, 53 for a missing
    // file, which is also shown to the user). Returns True.
    bool ReadIniFile(const QString& file);
    // Problems the last reading skipped without failing (image names that
    // are not plain file names).
    const QStringList& ReadWarnings() const;
    // Writes the whole model to VantrelPath & CockpitPath & file & ".ini" in
    // one atomic replace. Without KillFile the keys and sections it does not
    // write stay as the file held them; with it the file holds only what is
    // written. False, and the file unchanged, when it could not be written.
    bool WriteIniFile(const QString& file, bool KillFile = false);
    // Writes one group ("Meta", "Panel", "Annulars", "Back", "Bugs",
    // "Captions", "Fonts", "Frame", "Hubs", "Icons", "Needles", "Scales",
    // "Tics"; exact spelling) into the ini file at the given path. An unknown
    // group writes nothing. False when the file could not be written.
    bool WriteIniSection(const QString& Section, const QString& IniFile);
    // Why the last WriteIniFile or WriteIniSection failed ("No space left on
    // device"); "" after one that worked.
    const QString& WriteWhy() const { return writeWhy_; }
    // The model as its file holds it: taken when the file is read and when
    // the whole gauge is written, and by a host once it has set the gauge up
    // for showing. A write that is not a fresh file leaves every key whose
    // value is still what it was then as the file spells it, so a gauge saved
    // without a change is the file it was read from.
    void MarkSaved();
    const TridomoModel* SavedState() const { return saved_.model.get(); }
    // The file that state is of ("" before any read).
    const QString& SavedFile() const { return saved_.path; }

    // ---- Model operations the renderer and the map overlay build on ------------
    // Replaces the back, mask and frame and every element below its count by
    // new elements, sets the image folders (texture set name from the file)
    // and unblanks the gauge.
    void CreateShapes(const QString& textureSet);
    // Copies ring i's label settings into its label element; sets TicID to i.
    void CopyTicToLabel(int16_t i);
    // Span, range, zero arc and end arc of the scale of tic ring i from the
    // scale's angles and values (what building the ring recomputes).
    void UpdateRingScale(int16_t ring);
    // The model half of InitScale: the scale mapping of every ring's scale,
    // then the scale copy of every needle and bug and the readouts' colours
    // and place from their needles.
    void PrepareScales();
    // A number label text formatted as the ring shows it.
    QString FormatTicLabel(const QString& text) const;
    // ClearLines, ClearSymbols, ClearMapLabels: the counts become 0; the
    // element objects stay in their arrays.
    void ClearLines() { SetLines(0); }
    void ClearSymbols() { SetSymbols(0); }
    void ClearMapLabels() { SetMapLabels(0); }
    // Turns a point by an angle in radians, in single precision.
    static void RotatePoint(float& x, float& y, float angle);

    // ---- Map overlay (one call per map update) -----------------------------------
    // Each fills elements 0.. from the arrays, which must be at least as long
    // as the one that gives the count (subscript (9) otherwise); Crs turns
    // the positions, in degrees. They return True.
    bool SetSymbols(std::span<const int16_t> Opa, std::span<const int32_t> Clr, std::span<const float> X,
                    std::span<const float> y, std::span<const QString> NavType, float Crs, std::span<const bool> Valid);
    bool SetSymbols_6(std::span<const int16_t> Opa, std::span<const int32_t> Clr, std::span<const float> X,
                      std::span<const float> y, std::span<const QString> NavType, std::span<const float> NavRot,
                      float Crs, std::span<const float> NavLgt, std::span<const bool> Valid);
    bool SetLines(std::span<const float> LX1, std::span<const float> LY1, std::span<const float> LX2,
                  std::span<const float> LY2, std::span<const float> LCrs, float Crs, std::span<const int16_t> LOpa,
                  std::span<const int32_t> LClr, std::span<const bool> LValid);
    // Solid lines (LMulti 0) take one line each; a dashed entry is cut into
    // q pieces from its end point back to its start point, q the larger of
    // its whole x and y distances times LMulti (at least 1), alternately
    // black and in its colour, so that Lines ends as the number of pieces.
    // LValid and LOpa apply to every piece; LId is not used.
    bool SetLines_6(std::span<const float> LX1, std::span<const float> LY1, std::span<const float> LX2,
                    std::span<const float> LY2, std::span<const float> LCrs, std::span<const int16_t> LOpa,
                    std::span<const int32_t> LClr, std::span<const QString> LId, std::span<const int16_t> LMulti,
                    std::span<const bool> LValid);
    bool SetMapLabels(std::span<const int32_t> Clr, std::span<const int32_t> BClr, std::span<const float> X,
                      std::span<const float> y, std::span<const QString> NavID, std::span<const QString> NavType,
                      float Crs, std::span<const bool> Valid);
    // Shifts every map symbol, label and line by (dX, dY) turned by Crs
    // degrees and turns them by Crs.
    bool SetMapTransformationXYR(float dX, float dY, float Crs);
    // Loads the map symbol table, symbol.dat in MapBitmapPath: after a first
    // line, one navigation-aid type and its image file per line. Image names
    // that are not plain file names are skipped. A missing file is shown to
    // the user and raises file not found (53).
    void InitData();
    // The image file of the last table row of that type; Empty when none.
    Variant SymbolFromLib(const QString& NavType) const;
    // Passes a value through the current needle's scalar and response curve
    // and sets it on needle (Indicator 0) or tic ring (1) Index.
    void DoSensitivity(int16_t Indicator, int16_t Index, float FsVal);
    void DoSensitivityPositive(int16_t, float) {}
    // The caption table as text, written to txt\cap.txt of the program folder.
    QString CaptionTable();
    bool writeparameters();

    // ---- Arrays for the renderer -------------------------------------------------
    const ElementArray& AnnularElements() const { return annularElements_; }
    ElementArray& AnnularElements() { return annularElements_; }
    const ElementArray& TicElements() const { return ticElements_; }
    ElementArray& TicElements() { return ticElements_; }
    const ElementArray& TicLabelElements() const { return ticLabelElements_; }
    ElementArray& TicLabelElements() { return ticLabelElements_; }
    const ElementArray& NeedleElements() const { return needleElements_; }
    ElementArray& NeedleElements() { return needleElements_; }
    const ElementArray& DigitalElements() const { return digitalElements_; }
    ElementArray& DigitalElements() { return digitalElements_; }
    const ElementArray& HubElements() const { return hubElements_; }
    ElementArray& HubElements() { return hubElements_; }
    const ElementArray& CaptionElements() const { return captionElements_; }
    ElementArray& CaptionElements() { return captionElements_; }
    const ElementArray& BugElements() const { return bugElements_; }
    ElementArray& BugElements() { return bugElements_; }
    const ElementArray& IconElements() const { return iconElements_; }
    ElementArray& IconElements() { return iconElements_; }
    const ElementArray& SymbolElements() const { return symbolElements_; }
    ElementArray& SymbolElements() { return symbolElements_; }
    const ElementArray& LineElements() const { return lineElements_; }
    ElementArray& LineElements() { return lineElements_; }
    const ElementArray& MapLabelElements() const { return mapLabelElements_; }
    ElementArray& MapLabelElements() { return mapLabelElements_; }
    const std::optional<clsShapes3D>& BackElement() const { return backElement_; }
    const std::optional<clsShapes3D>& MaskElement() const { return maskElement_; }
    const std::optional<clsShapes3D>& FrameElement() const { return frameElement_; }
    std::optional<clsShapes3D>& BackElement() { return backElement_; }
    std::optional<clsShapes3D>& MaskElement() { return maskElement_; }
    std::optional<clsShapes3D>& FrameElement() { return frameElement_; }
    const std::vector<ScaleEntry>& ScaleEntries() const { return scales_; }
    std::vector<ScaleEntry>& ScaleEntries() { return scales_; }
    const std::vector<FontEntry>& FontTable() const { return fontTable_; }
    const std::vector<float>& NeedleSmoothAngles() const { return needleSmoothAngles_; }

protected:
    // The value mapping of every value setter: selects the scale, then
    // v / ScaleRange x ScaleSpan degrees.
    double MapToScale(int16_t scale, double v);

protected:
    // The map methods tell the control the new sizes of the symbol, line and
    // label tables, whichever way they are called.
    virtual void SymbolTablesResized(int) {}
    virtual void LineTablesResized(int) {}
    virtual void MapLabelTablesResized(int) {}

private:
    friend class GaugeFileReader;

    const clsShapes3D& AnnularGet() const { return annularElements_.Get(annularID_); }
    clsShapes3D& AnnularLet() { return annularElements_.Let(annularID_); }
    const clsShapes3D& CaptionGet() const { return captionElements_.Get(captionID_); }
    clsShapes3D& CaptionLet() { return captionElements_.Let(captionID_); }
    const clsShapes3D& HubGet() const { return hubElements_.Get(hubID_); }
    clsShapes3D& HubLet() { return hubElements_.Let(hubID_); }
    const clsShapes3D& IconGet() const { return iconElements_.Get(iconID_); }
    clsShapes3D& IconLet() { return iconElements_.Let(iconID_); }
    const clsShapes3D& LineGet() const { return lineElements_.Get(lineID_); }
    clsShapes3D& LineLet() { return lineElements_.Let(lineID_); }
    const clsShapes3D& MapLabelGet() const { return mapLabelElements_.Get(mapLabelID_); }
    clsShapes3D& MapLabelLet() { return mapLabelElements_.Let(mapLabelID_); }
    const clsShapes3D& NeedleGet() const { return needleElements_.Get(needleID_); }
    clsShapes3D& NeedleLet() { return needleElements_.Let(needleID_); }
    const clsShapes3D& BugGet() const { return bugElements_.Get(bugID_); }
    clsShapes3D& BugLet() { return bugElements_.Let(bugID_); }
    const clsShapes3D& SymbolGet() const { return symbolElements_.Get(symbolID_); }
    clsShapes3D& SymbolLet() { return symbolElements_.Let(symbolID_); }
    const clsShapes3D& TicGet() const { return ticElements_.Get(ticID_); }
    clsShapes3D& TicLet() { return ticElements_.Let(ticID_); }
    const FontEntry& FontGet() const;
    FontEntry& FontLet();
    const ScaleEntry& ScaleGet() const;
    ScaleEntry& ScaleLet();

    void FillSymbols(std::span<const int16_t> Opa, std::span<const int32_t> Clr, std::span<const float> X,
                     std::span<const float> y, std::span<const QString> NavType, std::span<const float> NavRot,
                     float Crs, std::span<const float> NavLgt, std::span<const bool> Valid, bool extended);

    enum class Kind { Caption, Tic, Annular, Needle, Bug, Hub, Icon };
    void RemoveLast(Kind kind);

    // General fields.
    float cameraPositionX_ = 0;
    float cameraPositionY_ = 0;
    bool gaugeTransparent_ = false;
    int16_t controlTop_ = 0;
    int16_t controlLeft_ = 0;
    int16_t controlHeight_ = 0;
    int16_t controlWidth_ = 0;
    int16_t renderHeight_ = 0;
    int16_t renderWidth_ = 0;
    int16_t renderBlank_ = 0;
    int16_t blackGaugeEnabled_ = 0;
    bool showNames_ = false;
    float pictureWidthFactor_ = 1.0f;
    float pictureHeightFactor_ = 1.0f;
    float quadSizeX_ = 0;
    float quadSizeY_ = 0;
    float relativeResolution_ = 0;
    bool controlInitialised_ = false;
    QString vantrelPath_;
    QString cockpitPath_;
    QString bitmapPath_;
    QString mapBitmapPath_;
    float scalar_ = 0;
    bool hasSens_ = false;
    float sensM1_ = 0, sensX2_ = 0, sensM2_ = 0, sensX3_ = 0, sensM3_ = 0;
    QString family_, aircraftType_, codeBase_, gaugeName_, mode_, modeId_, dispType_;
    float directionX_ = 0;  // kept as singles; read back rounded
    float directionY_ = 0;
    bool hasNavMap_ = false;
    int16_t controlID_ = 0;
    bool enabled_ = false;
    float cameraDistanceFactor_ = 0;

    // Counts and selectors.
    int16_t fonts_ = 0, fontID_ = 0;
    int16_t annulars_ = 0, annularID_ = 0;
    int16_t captions_ = 0, captionID_ = 0;
    int16_t hubs_ = 0, hubID_ = 0;
    int16_t icons_ = 0, iconID_ = 0;
    int16_t lines_ = 0, lineID_ = 0;
    int16_t mapLabels_ = 0, mapLabelID_ = 0;
    int16_t needles_ = 0, needleID_ = 0;
    int16_t bugs_ = 0, bugID_ = 0;
    int16_t symbols_ = 0, symbolID_ = 0;
    int16_t tics_ = 0, ticID_ = 0;
    int16_t scalesCount_ = 0, scaleID_ = 0;
    int16_t digitalCount_ = 0;

    // Face, frame and view.
    int16_t gaugeBorderStyle_ = 0;
    GaugeColour backColour_;
    QString backPicture_;
    float backPicScale_ = 0;
    double backPicValue_ = 0;
    QString maskPicture_;
    GaugeColour maskColour_;
    float maskPicScale_ = 0;
    int16_t maskDrawOrder_ = 0;
    double maskpicValue_ = 0;
    double borderWidth_ = 0, bevelInner_ = 0, bevelOuter_ = 0, bevelWidth_ = 0;
    float gaugeFieldOfView_ = 0;
    double inflateLinScale_ = 0;
    float navLabelOffsetX_ = 0, navLabelOffsetY_ = 0;
    bool hasBackImage_ = false, hasMaskImage_ = false, hasFrameImage_ = false;
    double frameBottom_ = 0;
    GaugeColour frameColour_;
    double frameLeft_ = 0;
    QString framePicture_;
    double frameright_ = 0;
    QString frameShape_;
    float framePicScale_ = 0;
    int16_t frameStyle_ = 0;
    double frameTop_ = 0;
    bool adfInRmiMode_ = false;

    int16_t captionDrawOrder_ = 0;
    int16_t iconDrawOrder_ = 0;
    int16_t symbolDrawOrder_ = 0;
    bool drawNonlinTics_ = false;

    ElementArray annularElements_, ticElements_, ticLabelElements_, needleElements_, digitalElements_, hubElements_,
        captionElements_, bugElements_, iconElements_, symbolElements_, lineElements_, mapLabelElements_;
    std::optional<clsShapes3D> backElement_, maskElement_, frameElement_;
    std::vector<ScaleEntry> scales_ = std::vector<ScaleEntry>(1);
    std::vector<FontEntry> fontTable_ = std::vector<FontEntry>(1);
    std::vector<float> needleSmoothAngles_;  // no entries until Needles is first set above 0
    // Whether the entry of the same number has had its first smoothed set:
    // that set starts the needle where its value is.
    std::vector<bool> needleSmoothStarted_;

    QStringList readWarnings_;
    QString writeWhy_;
    // Not part of the gauge: two models are equal whatever their files hold.
    struct Saved {
        std::shared_ptr<const TridomoModel> model;
        QString path;
        bool operator==(const Saved&) const { return true; }
    } saved_;
    struct SymbolRow {
        QString navType;
        QString image;
        bool operator==(const SymbolRow&) const = default;
    };
    std::vector<SymbolRow> symbolTable_;
};

#undef TRIDOMO_FIELD
#undef TRIDOMO_TEXT_FIELD
#undef TRIDOMO_SINGLE_FIELD
#undef TRIDOMO_ACCESSOR
#undef TRIDOMO_GETTER
