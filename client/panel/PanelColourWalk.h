#pragma once
#include <QString>
#include <cstdint>
#include <vector>

class IAGauges;
class QWidget;
class TridomoModel;

// What the panel settings ask of the 3D gauges' common colours and options.
struct CommonColourChoice {
    bool BackColours = false;   // "Gauge back colour" ticked
    bool FrameColours = false;  // "Gauge frame colour" ticked
    bool Border = false;        // "Show gauge border" ticked
    bool FrameOn = true;        // "Show gauge frame " ticked
    int ShowBorder = 0;
    int32_t GaugeColour = 0;
    int32_t FrameColour = 0;
};

// The colour walks of a panel build: the panel's common colours onto the 3D
// gauges, and the move of the 2D gauges from the back colour the previous
// build applied to the new one. Each walk keeps its own cursor, so the gauge
// chosen for editing stays chosen.
namespace PanelColourWalk {

// One 3D gauge. The attitude indicator and the two 2D engine boxes keep
// their border style and frame picture.
void CommonColours(TridomoModel& gauge, const QString& name, const CommonColourChoice& choice);

// One 2D box: back colour to `newColour`, every tic still in `oldColour`
// repainted; the radio boxes and the light-aircraft autopilot then get the
// fixed colours of their layouts (`gaugeColour` for the radio needles).
void BackColours(IAGauges& boxes, QWidget* box, int32_t oldColour, int32_t newColour, int32_t gaugeColour);

}  // namespace PanelColourWalk
