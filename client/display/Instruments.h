#pragma once
#include "client/display/DisplayContext.h"

class IAGauge;

// The instrument procedures of one display pass, in the order the pass calls
// them. Each instrument is isolated: a gauge whose binding or file fails is
// reported and left as it was, and the rest of the pass goes on. The
// procedures with a report of their own name it ("DisplayEng Error, check
// amount of panel engines ", "DisplayRadio Error: " ...); the others report
// through `bindingFailure`, which the tick words as "Kordex data Error: ".
namespace Instruments {

// Value labels (fixed and custom).
void Displaylabel(DisplayContext& c);
// Flight and miscellaneous 3D instruments, then the custom gauges.
void DisplayAcf(DisplayContext& c);
void DisplayCustom(DisplayContext& c, int engineOffset);
// Engine dials, tapes, readouts and annunciators.
void DisplayEng(DisplayContext& c);
// DME and marker displays.
void DisplayRadio(DisplayContext& c);
// Trim, mode, general annunciator, gear and linear flap indicators.
void DisplayMiscv(DisplayContext& c);
// The two autopilot panels.
void DisplayAP(DisplayContext& c);
// The control-lights bar.
void DisplayCntls(DisplayContext& c);

// The number caption 2 of a tape or readout shows (its scale factor);
// leaves caption 2 selected. Type mismatch for a caption that is no number.
float GetTapeCaptionValue(IAGauge& gauge);

// The flap angle of the flap displays: the older simulators' lever schedule
// of FlapIndex, else the left flap's share of the largest angle.
int16_t WorkOutFlapAngle(const PanelState& s, const DisplaySettings& settings, int flapIndex);

}  // namespace Instruments
