#pragma once
#include <QString>
#include <array>
#include <cstdint>

// The engine annunciation state of the client: the function caption of
// each of the control lights bar's 18 boxes (read and written at the box
// AnnCapID names), the colour of an engine annunciation in its normal
// state, and the geometry defaults of the engine dials. One object for the
// whole run, held by the client's globals.
class clsEng {
public:
    // The caption of box AnnCapID; a box outside 0..17 raises subscript
    // out of range (RuntimeError 9).
    void SetAnnCaptions(const QString& caption);
    QString AnnCaptions() const;
    void SetAnnColor(int32_t v) { annColor_ = v; }
    int32_t AnnColor() const { return annColor_; }
    void SetAnnCapID(int16_t v) { annCapID_ = v; }
    int16_t AnnCapID() const { return annCapID_; }

    // Engine dial geometry, kept for the designers.
    void SetNeedleLength(double v) { needleLength_ = v; }
    double NeedleLength() const { return needleLength_; }
    void SetFNeedleLength(double v) { fNeedleLength_ = v; }
    double FNeedleLength() const { return fNeedleLength_; }
    void SetNeedleWidth(double v) { needleWidth_ = v; }
    double NeedleWidth() const { return needleWidth_; }
    void SetAnnularInnerRadius(double v) { annularInnerRadius_ = v; }
    double AnnularInnerRadius() const { return annularInnerRadius_; }
    void SetSmallInnerRadius(double v) { smallInnerRadius_ = v; }
    double SmallInnerRadius() const { return smallInnerRadius_; }
    void SetAnnularOuterRadius(double v) { annularOuterRadius_ = v; }
    double AnnularOuterRadius() const { return annularOuterRadius_; }
    void SetArcOuter(double v) { arcOuter_ = v; }
    double ArcOuter() const { return arcOuter_; }
    void SetTicInnerRadiusLong(double v) { ticInnerRadiusLong_ = v; }
    double TicInnerRadiusLong() const { return ticInnerRadiusLong_; }
    void SetTicInnerRadiusShort(double v) { ticInnerRadiusShort_ = v; }
    double TicInnerRadiusShort() const { return ticInnerRadiusShort_; }
    void SetTicOuterRadius(double v) { ticOuterRadius_ = v; }
    double TicOuterRadius() const { return ticOuterRadius_; }
    void SetHubRadius(double v) { hubRadius_ = v; }
    double HubRadius() const { return hubRadius_; }
    void SetTicLabel(bool v) { ticLabel_ = v; }
    bool TicLabel() const { return ticLabel_; }
    void SetShiftLabelY(float v) { shiftLabelY_ = v; }
    float ShiftLabelY() const { return shiftLabelY_; }
    void SetNameLabel(float v) { nameLabel_ = v; }
    float NameLabel() const { return nameLabel_; }
    void SetUnitLabel(float v) { unitLabel_ = v; }
    float UnitLabel() const { return unitLabel_; }
    void SetArcInner(double v) { arcInner_ = v; }
    double ArcInner() const { return arcInner_; }

private:
    std::array<QString, 18> annCaptions_{};
    int32_t annColor_ = 0x00C0C0C0;
    int16_t annCapID_ = 0;
    double needleLength_ = 0.9;
    double fNeedleLength_ = 0.65;
    double needleWidth_ = 0.16;
    double annularInnerRadius_ = 1.03;
    double smallInnerRadius_ = 1.09;
    double annularOuterRadius_ = 1.13;
    double arcOuter_ = 1.13;
    double ticInnerRadiusLong_ = 0.96;
    double ticInnerRadiusShort_ = 1.03;
    double ticOuterRadius_ = 1.13;
    double hubRadius_ = 0.148;
    bool ticLabel_ = true;
    float shiftLabelY_ = 0.15f;
    float nameLabel_ = 0.36f;
    float unitLabel_ = -0.38f;
    double arcInner_ = 1.09;
};
