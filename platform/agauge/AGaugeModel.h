#pragma once
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>
#include "platform/agauge/AGaugeError.h"

// The 2D gauge: numbered elements of six kinds (tics, captions, scales,
// needles, hubs, fonts), each kind with a selector. A member such as
// CaptionColor acts on the element its selector (CaptionID) chose; a selector
// keeps its value until written again, and reaching an element the gauge does
// not have raises AGaugeError (the callers' "Init ...: " handling reports it).
//
// Coordinate rule (gauge units), used by every position, radius and width:
// - the origin is the centre of the control, x grows to the right, y upwards;
// - one unit is a tenth of the control's longer side, so the longer side runs
//   from -5 to 5 (a tape 49 x 145 spans y -5..5 and x about -1.7..1.7);
//   values far outside (-99) park an element out of sight;
// - angles are in degrees, 0 points up (+y) and grow clockwise (90 points right);
// - a scale is a point (ScaleOriginX, ScaleOriginY + ScalePosition) and an axis
//   at ScaleStartAngle; ScalePosition moves the scale, and the tics it carries,
//   along the gauge's vertical axis;
// - a tic lies on its scale's axis, turned further by TicFloatOffset degrees,
//   from TicInnerRadius to TicOuterRadius measured from the scale's point,
//   TicWidth wide across the axis: a bar (style 0; a lamp is a bar with a
//   legend caption on it), the frame of such a bar (style 1) or a pointer
//   narrowing towards the outer end (style 2); a bar is at least a pixel
//   wide. A tic whose two ends meet is a mark: a line across the axis,
//   TicWidth long. TicStartValue 1 hides the tic (limit lines on tapes);
// - captions, digit lines and hubs are centred on their (x, y);
// - the frame box runs from min to max of FrameLeft/FrameRight and
//   FrameTop/FrameBottom (a frame of size s is written as -s, -s, s, s).
// BorderWidth and BevelWidth are pixels. Colours are 0x00BBGGRR values.
using OleColor = std::uint32_t;

struct AGaugeTic {
    double InnerRadius = 0;
    double OuterRadius = 0;
    double Width = 0.1;
    OleColor Color = 0xFFFFFF;
    double FloatOffset = 0;
    int ScaleID = 0;
    int Style = 0;
    int StartValue = 0;
};

struct AGaugeCaption {
    QString Text;
    OleColor Color = 0xFFFFFF;
    double X = 0;
    double Y = 0;
    int FontID = 0;
};

struct AGaugeScale {
    double OriginX = 0;
    double OriginY = 0;
    double StartAngle = 0;
    double StopAngle = 0;
    double Position = 0;
};

// On radios, readouts and autopilot panels a needle is a digit line.
struct AGaugeNeedle {
    double Value = 0;
    OleColor Color = 0xFFFFFF;
    OleColor DigitalColor = 0x00FFFF;
    double DigitalX = 0;
    double DigitalY = 0;
    int Style = 0;
    int Brightness = 255;
    int Decimals = -1;  // -1: as few as the value needs
    int FontID = 0;
};

struct AGaugeHub {
    double X = 0;
    double Y = 0;
    double Radius = 0.3;
    OleColor Color = 0x808080;
};

struct AGaugeFont {
    QString Name = QStringLiteral("Arial");
    double Size = 8;
    bool Bold = false;
    bool Italic = false;
    bool Strikethru = false;
    bool Underline = false;
};

class AGaugeModel {
public:
    AGaugeModel() = default;
    AGaugeModel(const AGaugeModel&) = default;
    AGaugeModel& operator=(const AGaugeModel&) = default;
    virtual ~AGaugeModel() = default;

    // Called after every change that shows, so a written value is drawn at
    // once without a redraw call by the caller.
    void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

    // Element counts. The designed layout sets all of them; the panel may
    // only rewrite Captions and Hubs (0 removes every caption or hub).
    int Tics() const { return int(tics_.size()); }
    int Captions() const { return int(captions_.size()); }
    int Scales() const { return int(scales_.size()); }
    int Needles() const { return int(needles_.size()); }
    int Hubs() const { return int(hubs_.size()); }
    int Fonts() const { return int(fonts_.size()); }
    void SetCaptions(int count);
    void SetHubs(int count);
    int NeedleUpperBound() const { return Needles() - 1; }
    void SetElementCounts(int tics, int captions, int scales, int needles, int hubs, int fonts);

    // Selectors (16-bit, counted from 0).
    int TicID() const { return ticId_; }
    int CaptionID() const { return captionId_; }
    int ScaleID() const { return scaleId_; }
    int NeedleID() const { return needleId_; }
    int HubID() const { return hubId_; }
    int FontID() const { return fontId_; }
    void SetTicID(int id) { ticId_ = Selector(id); }
    void SetCaptionID(int id) { captionId_ = Selector(id); }
    void SetScaleID(int id) { scaleId_ = Selector(id); }
    void SetNeedleID(int id) { needleId_ = Selector(id); }
    void SetHubID(int id) { hubId_ = Selector(id); }
    void SetFontID(int id) { fontId_ = Selector(id); }

    // Tic (selected by TicID).
    double TicInnerRadius() const { return Tic().InnerRadius; }
    double TicOuterRadius() const { return Tic().OuterRadius; }
    double TicWidth() const { return Tic().Width; }
    OleColor TicColor() const { return Tic().Color; }
    double TicFloatOffset() const { return Tic().FloatOffset; }
    int TicScaleID() const { return Tic().ScaleID; }
    int TicStyle() const { return Tic().Style; }
    int TicStartValue() const { return Tic().StartValue; }
    void SetTicInnerRadius(double v) { Edit(Tic().InnerRadius, v); }
    void SetTicOuterRadius(double v) { Edit(Tic().OuterRadius, v); }
    void SetTicWidth(double v) { Edit(Tic().Width, v); }
    void SetTicColor(OleColor v) { Edit(Tic().Color, v); }
    void SetTicFloatOffset(double v) { Edit(Tic().FloatOffset, v); }
    void SetTicScaleID(int v) { Edit(Tic().ScaleID, Selector(v)); }
    void SetTicStyle(int v) { Edit(Tic().Style, v); }
    void SetTicStartValue(int v) { Edit(Tic().StartValue, v); }

    // Caption (selected by CaptionID). A number becomes its shortest text:
    // 2.4 shows "2.4", 95 shows "95"; a float keeps its single precision.
    QString Caption() const { return CaptionAt().Text; }
    void SetCaption(const QString& text) { Edit(CaptionAt().Text, text); }
    void SetCaption(const char* text) { SetCaption(QString::fromUtf8(text)); }
    void SetCaption(int value) { SetCaption(QString::number(value)); }
    void SetCaption(float value);
    void SetCaption(double value);
    OleColor CaptionColor() const { return CaptionAt().Color; }
    double CaptionX() const { return CaptionAt().X; }
    double CaptionY() const { return CaptionAt().Y; }
    int CaptionFontID() const { return CaptionAt().FontID; }
    void SetCaptionColor(OleColor v) { Edit(CaptionAt().Color, v); }
    void SetCaptionX(double v) { Edit(CaptionAt().X, v); }
    void SetCaptionY(double v) { Edit(CaptionAt().Y, v); }
    void SetCaptionFontID(int v) { Edit(CaptionAt().FontID, Selector(v)); }

    // Scale (selected by ScaleID).
    double ScaleOriginX() const { return Scale().OriginX; }
    double ScaleOriginY() const { return Scale().OriginY; }
    double ScaleStartAngle() const { return Scale().StartAngle; }
    double ScaleStopAngle() const { return Scale().StopAngle; }
    double ScalePosition() const { return Scale().Position; }
    void SetScaleOriginX(double v) { Edit(Scale().OriginX, v); }
    void SetScaleOriginY(double v) { Edit(Scale().OriginY, v); }
    void SetScaleStartAngle(double v) { Edit(Scale().StartAngle, v); }
    void SetScaleStopAngle(double v) { Edit(Scale().StopAngle, v); }
    void SetScalePosition(double v) { Edit(Scale().Position, v); }

    // Needle / digit line (selected by NeedleID). Text that is no number
    // raises "Type mismatch".
    double NeedleValue() const { return Needle().Value; }
    void SetNeedleValue(double v) { Edit(Needle().Value, v); }
    void SetNeedleValue(const QString& text);
    OleColor NeedleColor() const { return Needle().Color; }
    OleColor NeedleDigitalColor() const { return Needle().DigitalColor; }
    double NeedleDigitalX() const { return Needle().DigitalX; }
    double NeedleDigitalY() const { return Needle().DigitalY; }
    int NeedleStyle() const { return Needle().Style; }
    int NeedleDigitalBrightness() const { return Needle().Brightness; }
    int NeedleDigitalDecimals() const { return Needle().Decimals; }
    int NeedleFontID() const { return Needle().FontID; }
    QString NeedleText() const;  // the digits as drawn
    void SetNeedleColor(OleColor v) { Edit(Needle().Color, v); }
    void SetNeedleDigitalColor(OleColor v) { Edit(Needle().DigitalColor, v); }
    void SetNeedleDigitalX(double v) { Edit(Needle().DigitalX, v); }
    void SetNeedleDigitalY(double v) { Edit(Needle().DigitalY, v); }
    // 0 (dark) to 255 (full); other values raise "Invalid property value".
    void SetNeedleDigitalBrightness(int v);
    void SetNeedleDigitalDecimals(int v) { Edit(Needle().Decimals, v); }
    void SetNeedleFontID(int v) { Edit(Needle().FontID, Selector(v)); }

    // Hub (selected by HubID): round lamps.
    OleColor HubColor() const { return Hub().Color; }
    double HubX() const { return Hub().X; }
    double HubY() const { return Hub().Y; }
    double HubRadius() const { return Hub().Radius; }
    void SetHubColor(OleColor v) { Edit(Hub().Color, v); }
    void SetHubX(double v) { Edit(Hub().X, v); }
    void SetHubY(double v) { Edit(Hub().Y, v); }
    void SetHubRadius(double v) { Edit(Hub().Radius, v); }

    // Font (selected by FontID). Font and FontName are one face name.
    QString Font() const { return FontAt().Name; }
    QString FontName() const { return Font(); }
    double FontSize() const { return FontAt().Size; }
    bool FontBold() const { return FontAt().Bold; }
    bool FontItalic() const { return FontAt().Italic; }
    bool FontStrikethru() const { return FontAt().Strikethru; }
    bool FontUnderline() const { return FontAt().Underline; }
    void SetFont(const QString& face) { Edit(FontAt().Name, face); }
    void SetFontName(const QString& face) { SetFont(face); }
    void SetFontSize(double v);
    void SetFontBold(bool v) { Edit(FontAt().Bold, v); }
    void SetFontItalic(bool v) { Edit(FontAt().Italic, v); }
    void SetFontStrikethru(bool v) { Edit(FontAt().Strikethru, v); }
    void SetFontUnderline(bool v) { Edit(FontAt().Underline, v); }

    // Frame, border, bevel, outline and back.
    OleColor FrameColor() const { return frameColor_; }
    QString FrameShape() const { return frameShape_; }
    int FrameStyle() const { return frameStyle_; }  // 0 none, 1 rectangular, 2 circular
    double FrameLeft() const { return frameLeft_; }
    double FrameTop() const { return frameTop_; }
    double FrameRight() const { return frameRight_; }
    double FrameBottom() const { return frameBottom_; }
    double BorderWidth() const { return borderWidth_; }
    int BevelOuter() const { return bevelOuter_; }  // 0 none, 1 raised, 2 inset
    double BevelWidth() const { return bevelWidth_; }
    OleColor BackColor() const { return backColor_; }
    const QImage& BackPicture() const { return backPicture_; }
    QString OutlineTitle() const { return outlineTitle_; }
    OleColor OutlineColor() const { return outlineColor_; }
    bool Outline() const { return outline_; }
    void SetFrameColor(OleColor v) { Edit(frameColor_, v); }
    void SetFrameShape(const QString& v) { Edit(frameShape_, v); }
    void SetFrameStyle(int v);
    void SetFrameLeft(double v) { Edit(frameLeft_, v); }
    void SetFrameTop(double v) { Edit(frameTop_, v); }
    void SetFrameRight(double v) { Edit(frameRight_, v); }
    void SetFrameBottom(double v) { Edit(frameBottom_, v); }
    void SetBorderWidth(double v) { Edit(borderWidth_, v < 0 ? 0.0 : v); }
    void SetBevelOuter(int v) { Edit(bevelOuter_, v); }
    void SetBevelWidth(double v) { Edit(bevelWidth_, v < 0 ? 0.0 : v); }
    void SetBackColor(OleColor v) { Edit(backColor_, v); }
    void SetBackPicture(const QImage& picture);
    void SetOutlineTitle(const QString& v) { Edit(outlineTitle_, v); }
    void SetOutlineColor(OleColor v) { Edit(outlineColor_, v); }
    void SetOutline(bool v) { Edit(outline_, v); }
    // The saved form writes the outline as 1 or 0.
    int outline() const { return outline_ ? 1 : 0; }
    void Setoutline(int v) { SetOutline(v != 0); }

    // Whole elements, for drawing and for tests.
    const std::vector<AGaugeTic>& TicElements() const { return tics_; }
    const std::vector<AGaugeCaption>& CaptionElements() const { return captions_; }
    const std::vector<AGaugeScale>& ScaleElements() const { return scales_; }
    const std::vector<AGaugeNeedle>& NeedleElements() const { return needles_; }
    const std::vector<AGaugeHub>& HubElements() const { return hubs_; }
    const std::vector<AGaugeFont>& FontElements() const { return fonts_; }

    static QString NumberText(double value, int significantDigits = 15);

private:
    static int Selector(int id);
    template <class T>
    static T& At(std::vector<T>& v, int id)
    {
        if (id < 0 || id >= int(v.size()))
            throw AGaugeError(kAGaugeBadIndex);
        return v[std::size_t(id)];
    }
    template <class T>
    static const T& At(const std::vector<T>& v, int id)
    {
        if (id < 0 || id >= int(v.size()))
            throw AGaugeError(kAGaugeBadIndex);
        return v[std::size_t(id)];
    }
    template <class T, class V>
    void Edit(T& field, const V& value)
    {
        field = value;
        Changed();
    }
    void Changed()
    {
        if (changed_)
            changed_();
    }
    AGaugeTic& Tic() { return At(tics_, ticId_); }
    const AGaugeTic& Tic() const { return At(tics_, ticId_); }
    AGaugeCaption& CaptionAt() { return At(captions_, captionId_); }
    const AGaugeCaption& CaptionAt() const { return At(captions_, captionId_); }
    AGaugeScale& Scale() { return At(scales_, scaleId_); }
    const AGaugeScale& Scale() const { return At(scales_, scaleId_); }
    AGaugeNeedle& Needle() { return At(needles_, needleId_); }
    const AGaugeNeedle& Needle() const { return At(needles_, needleId_); }
    AGaugeHub& Hub() { return At(hubs_, hubId_); }
    const AGaugeHub& Hub() const { return At(hubs_, hubId_); }
    AGaugeFont& FontAt() { return At(fonts_, fontId_); }
    const AGaugeFont& FontAt() const { return At(fonts_, fontId_); }

    std::vector<AGaugeTic> tics_;
    std::vector<AGaugeCaption> captions_;
    std::vector<AGaugeScale> scales_;
    std::vector<AGaugeNeedle> needles_;
    std::vector<AGaugeHub> hubs_;
    std::vector<AGaugeFont> fonts_{AGaugeFont{}};
    int ticId_ = 0, captionId_ = 0, scaleId_ = 0, needleId_ = 0, hubId_ = 0, fontId_ = 0;

    OleColor frameColor_ = 0x404040;
    QString frameShape_;
    int frameStyle_ = 1;
    double frameLeft_ = -5, frameTop_ = -5, frameRight_ = 5, frameBottom_ = 5;
    double borderWidth_ = 2;
    int bevelOuter_ = 0;
    double bevelWidth_ = 2;
    OleColor backColor_ = 0x000000;
    QImage backPicture_;
    QString outlineTitle_;
    OleColor outlineColor_ = 0xFFFFFF;
    bool outline_ = false;
    std::function<void()> changed_;
};
