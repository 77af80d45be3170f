#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "common/classic/Variant.h"
#include "tridomo/model/GaugeColour.h"
#include "tridomo/model/GaugeVertex.h"

// The record of one drawable element of a gauge. One class serves every kind
// (face, mask, frame, annular, tic ring and its labels, needle and its digital
// readout, hub, caption, bug, icon, map symbol, map line, map label); each
// element uses the fields of its kind and leaves the others at 0, False or
// the empty text.
//
// Fields that are only stored are public and named as the control's
// properties that reach them. Fields with a rule of their own sit behind a
// get and a let:
// - angles are let in degrees and kept in radians (the degree factor of
//   modPublic); only `BugValue` and `TicValue` read back in degrees;
// - a colour let also keeps the Direct3D ARGB form, with alpha 255 or, for
//   icons, map lines, map symbols and tic rings, the kind's opacity at that
//   moment;
// - some lets raise the kind's dirty flag for the renderer. Getters never
//   change anything: reading a value back must not cancel a pending rebuild,
//   so the renderer lowers every flag itself after it rebuilt the element.
class clsShapes3D {
public:
    // Identity and placement.
    float LinScale = 0;  // the control's InflateLinScale, copied when the shapes are created
    int16_t ClassID = 0;
    QString ClassType;
    double QuadD3DX = 0;  // map symbols and map labels: place in view units
    double QuadD3DY = 0;

    // Annular band.
    bool AnnularOn = false;
    double AnnularFloatOffset = 0;  // radians
    double AnnularInnerRadius = 0;
    double AnnularOuterRadius = 0;
    int16_t AnnularScaleID = 0;
    double AnnularStartValue = 0;  // scale units
    int16_t AnnularNormal = 0;     // 0 flat, 1 about x, 2 about y, 3 two axes
    float AnnularOffset = 0;
    bool AnnularFlag = false;
    bool AnnularSmoothing = false;  // kept only

    int32_t AnnularColor() const { return annularColour_.Colour(); }
    // Raises AnnularFlag only when the colour changes; the ARGB form is kept
    // on every let, so a black band read into a fresh element is opaque.
    void SetAnnularColor(int32_t colour);
    int32_t AnnularColorA() const { return annularColour_.Argb(); }
    double AnnularStopValue() const { return annularStopValue_; }
    void SetAnnularStopValue(double value);  // raises AnnularFlag when the value changes
    double AnnularValue() const { return annularValue_; }
    void SetAnnularValue(double degrees);
    double AnnularOrthoValue() const { return annularOrthoValue_; }
    void SetAnnularOrthoValue(double degrees);
    double AnnularVar() const { return annularValue_ + AnnularFloatOffset; }
    double AnnularOrthoVar() const { return annularOrthoValue_; }

    // Text: captions and the needles' digital readouts.
    bool CaptionOn = false;
    bool CaptionFlag = false;
    int16_t CaptionLength = 0;
    int16_t CaptionFontID = 0;
    int16_t CaptionID = 0;
    double CaptionX = 0;
    double CaptionY = 0;
    int16_t CaptionCenter = 0;
    QString CaptionAlign;   // "L", "C" or "R"; anything else places as "L"
    QString CaptionXRight;  // a number held as text

    const QString& Caption() const { return caption_; }
    // A changed text (exact comparison) sets CaptionLength and raises
    // CaptionFlag; the same text again changes nothing. Longer than 32767
    // characters: the text is stored, then overflow (6) is raised.
    void SetCaption(const QString& text);
    int32_t CaptionColor() const { return captionColour_.Colour(); }
    void SetCaptionColor(int32_t colour);
    int32_t CaptionColorA() const { return captionColour_.Argb(); }
    int32_t CaptionBackColor() const { return captionBackColour_.Colour(); }
    void SetCaptionBackColor(int32_t colour);
    int32_t CaptionBackColorA() const { return captionBackColour_.Argb(); }

    // Hub.
    bool HubOn = false;
    int16_t HubID = 0;
    double HubRadius = 0;
    int16_t HubScaleID = 0;
    QString HubImage;
    bool HasHubImage = false;

    int32_t HubColor() const { return hubColour_.Colour(); }
    void SetHubColor(int32_t colour);
    int32_t HubColorA() const { return hubColour_.Argb(); }

    // Icon.
    bool IconOn = false;
    bool IconFlag = false;
    int32_t IconOpacity = 0;  // alpha of the next IconColor let
    double IconHeight = 0;
    double IconWidth = 0;
    QString IconImage;
    bool HasIconImage = false;

    int32_t IconColor() const { return iconColour_.Colour(); }
    // ARGB with IconOpacity as alpha (overflow when it leaves 16 bits, and
    // then nothing changes); raises IconFlag.
    void SetIconColor(int32_t colour);
    int32_t IconColorA() const { return iconColour_.Argb(); }
    double IconX() const { return iconX_; }
    void SetIconX(double x);  // raises IconFlag
    double IconY() const { return iconY_; }
    void SetIconY(double y);  // raises IconFlag
    float IconValue() const { return iconValue_; }
    void SetIconValue(double degrees);

    // Map line.
    bool LineOn = false;
    bool LineFlag = false;
    int32_t LineOpacity = 0;  // alpha of the next LineColor let
    float LineDX = 0;
    float LineDY = 0;
    double LineWidth = 0;
    QString LineImage;
    bool HasLineImage = false;

    int32_t LineColor() const { return lineColour_.Colour(); }
    void SetLineColor(int32_t colour);  // ARGB with LineOpacity; no flag
    int32_t LineColorA() const { return lineColour_.Argb(); }
    float LineValue() const { return lineValue_; }
    void SetLineValue(double degrees);
    // The end points and the course raise LineFlag.
    double LineX() const { return lineX_; }
    void SetLineX(double v);
    double LineY() const { return lineY_; }
    void SetLineY(double v);
    double LineX1() const { return lineX1_; }
    void SetLineX1(double v);
    double LineX2() const { return lineX2_; }
    void SetLineX2(double v);
    double LineY1() const { return lineY1_; }
    void SetLineY1(double v);
    double LineY2() const { return lineY2_; }
    void SetLineY2(double v);
    double LineCourse() const { return lineCourse_; }
    void SetLineCourse(double degrees);

    // Map label.
    bool MapLabelOn = false;
    bool MapLabelFlag = false;
    int16_t MapLabelFontID = 0;
    int16_t MapLabelID = 0;
    double MapLabelX = 0;
    double MapLabelY = 0;
    float MapLabelD3DX = 0;
    float MapLabelD3DY = 0;
    float MapLabelDX = 0;
    float MapLabelDY = 0;

    const QString& MapLabel() const { return mapLabel_; }
    void SetMapLabel(const QString& text);  // raises MapLabelFlag, also for the same text
    int32_t MapLabelColor() const { return mapLabelColour_.Colour(); }
    void SetMapLabelColor(int32_t colour);
    int32_t MapLabelColorA() const { return mapLabelColour_.Argb(); }
    int32_t MapLabelBackColor() const { return mapLabelBackColour_.Colour(); }
    void SetMapLabelBackColor(int32_t colour);
    int32_t MapLabelBackColorA() const { return mapLabelBackColour_.Argb(); }
    float MapLabelValue() const { return mapLabelValue_; }
    void SetMapLabelValue(double degrees);

    // Needle.
    bool NeedleOn = false;
    bool NeedleDigital = false;
    int16_t NeedleDigitalDecimals = 0;
    int16_t NeedleDigitalFontID = 0;
    double NeedleDigitalX = 0;
    double NeedleDigitalY = 0;
    int16_t NeedleID = 0;
    double NeedleLength = 0;
    double NeedleBase = 0;
    QString NeedleImage;
    bool HasNeedleImage = false;
    int16_t NeedleScaleID = 0;
    QString NeedleShape;
    int16_t NeedleStyle = 0;
    double NeedleScalar = 0;
    double NeedleStopValue = 0;
    QString NeedleParameter;
    bool NeedleSmoothing = false;
    double NeedleWidth = 0;
    int16_t NeedleNormal = 0;
    bool NeedleHasSens = false;
    float NeedleM1 = 0;  // response curve: slopes M1..M4, break points X2..X4
    float NeedleX2 = 0;
    float NeedleM2 = 0;
    float NeedleX3 = 0;
    float NeedleM3 = 0;
    float NeedleX4 = 0;
    float NeedleM4 = 0;

    int32_t NeedleColor() const { return needleColour_.Colour(); }
    void SetNeedleColor(int32_t colour);
    int32_t NeedleColorA() const { return needleColour_.Argb(); }
    int32_t NeedleDigitalColor() const { return needleDigitalColour_.Colour(); }
    void SetNeedleDigitalColor(int32_t colour);
    int32_t NeedleDigitalColorA() const { return needleDigitalColour_.Argb(); }
    int32_t NeedleDigitalBackColor() const { return needleDigitalBackColour_.Colour(); }
    void SetNeedleDigitalBackColor(int32_t colour);
    int32_t NeedleDigitalBackColorA() const { return needleDigitalBackColour_.Argb(); }
    double NeedleValue() const { return needleValue_; }  // radians from the angle of value 0
    void SetNeedleValue(double degrees);
    double NeedleOrthoValue() const { return needleOrthoValue_; }
    void SetNeedleOrthoValue(double degrees);
    double NeedleVar() const;  // the drawing angle, from the scale copy
    double NeedleOrthoVar() const { return needleOrthoValue_; }

    // Bug.
    bool BugOn = false;
    int16_t BugID = 0;
    double BugLength = 0;
    double BugBase = 0;
    QString BugImage;
    bool HasBugImage = false;
    int16_t BugScaleID = 0;
    int16_t BugTicID = 0;
    double BugWidth = 0;
    int16_t BugNormal = 0;

    int32_t BugColor() const { return bugColour_.Colour(); }
    void SetBugColor(int32_t colour);
    int32_t BugColorA() const { return bugColour_.Argb(); }
    double BugValue() const;                         // degrees, unlike the other angle getters
    double BugRadians() const { return bugValue_; }  // the angle as kept, for the gauge file writers
    void SetBugValue(double degrees);
    double BugOrthoValue() const { return bugOrthoValue_; }
    void SetBugOrthoValue(double degrees);
    double BugVar() const;
    double BugOrthoVar() const { return bugOrthoValue_; }

    // Copy of the element's scale, written when the scales are built: needles
    // and bugs derive their drawing angle from it.
    double MyScaleStart = 0;
    double MyScaleStop = 0;
    int16_t MyScaleDirection = 0;  // 0: forward from MyScaleStart, else back from MyScaleStop
    double MyTicOffset = 0;

    // Map symbol.
    bool SymbolOn = false;
    bool SymbolFlag = false;
    int32_t SymbolOpacity = 0;  // alpha of the next SymbolColor let
    double SymbolX = 0;
    double SymbolXX = 0;
    double SymbolY = 0;
    double SymbolYY = 0;
    float SymbolDX = 0;
    float SymbolDY = 0;
    double SymbolHeight = 0;
    double SymbolWidth = 0;
    QString SymbolImage;
    bool HasSymbolImage = false;

    int32_t SymbolColor() const { return symbolColour_.Colour(); }
    void SetSymbolColor(int32_t colour);  // ARGB with SymbolOpacity
    int32_t SymbolColorA() const { return symbolColour_.Argb(); }
    float SymbolValue() const { return symbolValue_; }
    // Degrees in; kept as radians plus the SymbolVar of this moment.
    void SetSymbolValue(double degrees);
    float SymbolVar() const { return symbolVar_; }
    void SetSymbolVar(double radians);  // added to later SymbolValue lets only

    // Tic ring and its labels.
    int16_t TicOpacity = 0;  // alpha of the next TicColor let
    double TicDelta = 0;
    int16_t TicFontID = 0;
    double TicFloatOffset = 0;  // radians
    double TicInnerRadius = 0;
    bool TicLabel = false;
    double TicLabelRadius = 0;
    bool TicLabelRotated = false;
    bool TicLabelXtraRotated = false;
    double TicOuterRadius = 0;
    int16_t TicScaleID = 0;
    int16_t TicStyle = 0;
    double TicWidth = 0;
    float TicFactor = 0;
    int16_t TicDecimals = 0;
    float TicOffset = 0;
    float TicLabelOffset = 0;
    int16_t TicLabelRepeat = 0;  // multiplier of the next TicLabels let
    bool TicLabelInvert = false;
    bool TicON = false;
    int16_t TextureIndex = 0;
    bool TicFlag = false;
    float TicM1 = 0;  // non-linear layout curve, copied from needle 0
    float TicX2 = 0;
    float TicM2 = 0;
    float TicX3 = 0;
    float TicM3 = 0;
    float TicX4 = 0;
    float TicM4 = 0;

    int32_t TicColor() const { return ticColour_.Colour(); }
    void SetTicColor(int32_t colour);  // ARGB with TicOpacity
    int32_t TicColorA() const { return ticColour_.Argb(); }
    double TicStartValue() const { return ticStartValue_; }
    void SetTicStartValue(double degrees);
    double TicStopValue() const { return ticStopValue_; }
    void SetTicStopValue(double degrees);
    double TicValue() const;  // degrees, unlike the other angle getters
    void SetTicValue(double degrees);
    double TicOrthoValue() const { return ticOrthoValue_; }
    void SetTicOrthoValue(double degrees);
    double TicVar() const { return ticValue_ + TicFloatOffset; }
    double TicOrthoVar() const { return ticOrthoValue_; }
    int16_t TicNormal() const { return ticNormal_; }
    void SetTicNormal(int16_t mode);  // a mode above 0 also sets TicLabelRotated
    int32_t TicLabelColor() const { return ticLabelColour_.Colour(); }
    void SetTicLabelColor(int32_t colour);
    int32_t TicLabelColorA() const { return ticLabelColour_.Argb(); }
    int32_t TicLabelBackColor() const { return ticLabelBackColour_.Colour(); }
    void SetTicLabelBackColor(int32_t colour);
    int32_t TicLabelBackColorA() const { return ticLabelBackColour_.Argb(); }

    // Explicit label texts. A TicLabels let with n above 0 makes the tables
    // anew with n x TicLabelRepeat entries (16-bit arithmetic, overflow
    // otherwise); 0 or less changes nothing. The get is the number of entries.
    int16_t TicLabels() const { return static_cast<int16_t>(labelValues_.size()); }
    void SetTicLabels(int16_t count);
    // The index converts to a whole number (2.6 is 3, the text "1" is 1, any
    // other text is a type mismatch); outside the tables: subscript (9).
    QString LabelValue(const Variant& index) const;
    void SetLabelValue(const Variant& index, const QString& text);
    int16_t LabelID(const Variant& index) const;
    void SetLabelID(const Variant& index, int16_t id);

    // Non-linear layout: where value v falls on the ring's curve (TicM1..M4,
    // TicX2..X4). With TicX3 0 the curve is the second-degree one.
    float NonLinValue(float v) const;

    // Geometry, written by the renderer's shape builders.
    int16_t TicCnt = 0;      // 4-vertex quads in the vertex array
    int32_t StripCount = 0;  // triangle-strip primitives
    int32_t ListCount = 0;   // point or line primitives

    int32_t Vertices() const { return vertexCount_; }
    void SetVertices(int32_t count);  // that many zeroed records
    int32_t TextFields() const { return textFields_; }
    void SetTextFields(int32_t count);
    // Raises subscript (9) outside the vertex array.
    void DefineVertex(int32_t i, float x, float y, float z, uint32_t diffuse, uint32_t specular, float tu, float tv);
    const std::vector<GaugeVertex>& VertexArray() const { return vertices_; }
    std::vector<GaugeVertex>& VertexArray() { return vertices_; }

    bool operator==(const clsShapes3D&) const = default;

private:
    GaugeColour annularColour_;
    double annularStopValue_ = 0;
    double annularValue_ = 0;
    double annularOrthoValue_ = 0;

    QString caption_;
    GaugeColour captionColour_;
    GaugeColour captionBackColour_;

    GaugeColour hubColour_;

    GaugeColour iconColour_;
    double iconX_ = 0;
    double iconY_ = 0;
    float iconValue_ = 0;

    GaugeColour lineColour_;
    float lineValue_ = 0;
    double lineX_ = 0;
    double lineY_ = 0;
    double lineX1_ = 0;
    double lineX2_ = 0;
    double lineY1_ = 0;
    double lineY2_ = 0;
    double lineCourse_ = 0;

    QString mapLabel_;
    GaugeColour mapLabelColour_;
    GaugeColour mapLabelBackColour_;
    float mapLabelValue_ = 0;

    GaugeColour needleColour_;
    GaugeColour needleDigitalColour_;
    GaugeColour needleDigitalBackColour_;
    double needleValue_ = 0;
    double needleOrthoValue_ = 0;

    GaugeColour bugColour_;
    double bugValue_ = 0;
    double bugOrthoValue_ = 0;

    GaugeColour symbolColour_;
    float symbolValue_ = 0;
    float symbolVar_ = 0;

    GaugeColour ticColour_;
    double ticStartValue_ = 0;
    double ticStopValue_ = 0;
    double ticValue_ = 0;
    double ticOrthoValue_ = 0;
    int16_t ticNormal_ = 0;
    GaugeColour ticLabelColour_;
    GaugeColour ticLabelBackColour_;
    std::vector<QString> labelValues_;
    std::vector<int16_t> labelIDs_;

    // A new element holds one zeroed vertex record although Vertices reads 0.
    std::vector<GaugeVertex> vertices_ = std::vector<GaugeVertex>(1);
    int32_t vertexCount_ = 0;
    int32_t textFields_ = 0;
};
