#pragma once
#include <QString>
#include "client/panel/PanelKinds.h"

class frmPanel;

// The family of the gauge being set up, told by the panel collection that
// holds a gauge of its Name (first hit in the order below), and what the
// "Instrument setup" window offers for it.
enum class GaugeFamily { Glass, Flight, Navigation, Engine, Digital, Tape, Fuel, Radio, Misc, None };

namespace SetupFamily {

GaugeFamily Of(const frmPanel& panel, const QString& name);
// The panel collection that holds the gauges of a family.
PanelCollection CollectionOf(GaugeFamily family);
// Drawn by the 3D gauge control: Glass, Flight, Navigation, Engine and Fuel
// but for the two engine boxes EngInd and EngAnn.
bool Is3D(GaugeFamily family, const QString& name);
// The families whose gauges exist once per engine: their copies may take
// the edited gauge's settings on "Save Gauge".
bool Repeats(GaugeFamily family);

struct Settings {
    bool directions = false;   // the three direction buttons
    bool repeatShown = false;  // "Repeat for next engines"
    bool repeatEnabled = false;
    bool advanced = false;         // the family's designer may open
    bool imageLocked = false;      // "Gauge Bitmap", its path and browse button disabled
    bool frameSizeLocked = false;  // the frame size slider disabled
    bool optionsLocked = false;    // the whole options frame disabled
    bool radioDigits = false;      // "Radio digits only" shown
    bool operator==(const Settings&) const = default;
};
// `tag` is the gauge's display name; `needleStyle` the current needle's
// style of a 3D gauge (3: a sector without image).
Settings For(GaugeFamily family, const QString& name, const QString& tag, int needleStyle);

}  // namespace SetupFamily
