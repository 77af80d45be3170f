#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include "platform/agauge/IAGauge.h"

// The fourteen style presets of the engine tapes: each gives one tape gauge
// the fixed look of an aircraft family ("747", "737", "F100"). The EPR and N1
// group (tpEPR, tpN1, tpN2, tpEGT) are vertical tapes; the oil and vibration
// group (tpOilP, tpOilT, tpOilQ, tpVib) get a scale with a pointer beside it.
//
// A preset only selects elements and writes fixed values; it never adds
// elements, so a gauge short of one makes the member raise AGaugeError at that
// point: what was written before stays, and the caller reports the failure
// ("Init Tapes: " and the description). Values are in the gauge's own units
// (the coordinate rule of AGaugeModel.h); -99 parks an element out of sight.
//
// The presets leave marks that the gauge saver reads back instead of a field
// of its own: caption 1 holds the family word; tic 6's float offset is 90 only
// on the F100 tapes; caption 0's X is above 0 only on a mirrored F100 tape;
// on the oil and vibration gauges the scale left selected has a negative
// origin exactly when the layout is mirrored. On the EPR and N1 tapes tic 0's
// inner radius and tic 18's outer radius are the two ends of the scale.
//
// rType 1 selects the mirrored (left and right exchanged) layout; every other
// value the normal one. The gauge colour ("gauge" in the tables, the hidden
// colour) is asked of the source on every run, as the panel's choice may
// have changed since the last one.
class EnginePresets {
public:
    enum class Preset {
        None,
        Set747EPRType,
        Set747N1Type,
        SetF100EPRType,
        SetF100N1Type,
        Set747OilTType,
        Set737OilTType,
        SetF100OilTType,
        Set747OilPType,
        Set737OilPType,
        SetF100OilPType,
        Set737OilQType,
        SetF100OilQ,
        Set737VibType,
        SetF100VibType,
    };

    explicit EnginePresets(std::function<OleColor()> gaugeBackColour);

    void Set747EPRType(IAGauge& g) const;
    void Set747N1Type(IAGauge& g) const;
    void SetF100EPRType(IAGauge& g, std::int16_t rType) const;
    void SetF100N1Type(IAGauge& g, std::int16_t rType) const;
    void Set747OilTType(IAGauge& g, std::int16_t rType) const;
    void Set737OilTType(IAGauge& g, std::int16_t rType) const;
    void SetF100OilTType(IAGauge& g, std::int16_t rType) const;
    void Set747OilPType(IAGauge& g, std::int16_t rType) const;
    void Set737OilPType(IAGauge& g, std::int16_t rType) const;
    void SetF100OilPType(IAGauge& g, std::int16_t rType) const;
    void Set737OilQType(IAGauge& g, std::int16_t rType) const;
    void SetF100OilQ(IAGauge& g, std::int16_t rType) const;
    void Set737VibType(IAGauge& g, std::int16_t rType) const;
    void SetF100VibType(IAGauge& g, std::int16_t rType) const;

    // The preset of a tape kind in style s, as the file's items or the tape
    // designer give it (0 "747", 1 "F100", 2 "737"). The EPR and N1 group
    // falls back to the 747 look for any s but 1; the oil and vibration group
    // has no preset for other values. The 747 look of the oil quantity is the
    // 737 preset, and the 747 look of vibration the 747 oil pressure preset.
    static Preset Choose(const QString& kind, int style);
    // Runs one preset (the 747 tape presets ignore rType); None does nothing.
    void Apply(Preset preset, IAGauge& g, std::int16_t rType) const;
    // Choose and Apply; false when the kind and style have no preset.
    bool ApplyStyle(IAGauge& g, int style, std::int16_t rType) const;

    // The 747 and 737 oil and vibration gauges show their readout (caption
    // 0) in a box beside the pointer, and the display moves the readout and
    // the pointer (scale 2) with the value. The presets give the box in
    // gauge units, but the figures are as large as their font, whatever the
    // gauge's size: once the gauge has its size and fonts, this lays the box
    // (tic 1, its gauge-coloured inside tic 2) round the widest readout the
    // scale shows, on the pointer's scale at the pointer's base, and the
    // readout in the middle of it, so that box, figures and pointer travel
    // together. A gauge without a box (tic 1 not an outline) gets only its
    // readout put beside the pointer. The F100 dials' readout stands above
    // the scale's top: at a size smaller than the preset's it is moved up,
    // clear of the limit lines under it, as far as the gauge's top allows.
    // Other gauges are left alone; the selected elements stay selected.
    static void FitReadoutBox(IAGauge& g);

private:
    std::function<OleColor()> gaugeBack_;
};
