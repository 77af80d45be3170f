#pragma once
#include <QString>

#include "client/panel/PanelKinds.h"

class IDesignerSession;
class QWidget;

// Which designer the set-up window's "Advanced" opens, by the panel
// collection that holds the edited gauge: the flight instruments of the
// glass, flight and navigation collections, the tapes, the misc and radio
// boxes, the engine and fuel dials, the digital readouts.
namespace DesignerLauncher {

enum class Designer { None, Flight, Tape, Misc, Engine, Digital };

Designer For(PanelCollection collection, const QString& gaugeName);
// "Advanced" is offered for every gauge with a designer; the engine
// indicator boxes have none.
inline bool HasDesigner(PanelCollection collection, const QString& gaugeName)
{
    return For(collection, gaugeName) != Designer::None;
}
// Runs the designer modally and returns its result code; without one the
// session is handed back at once as cancelled.
int Open(PanelCollection collection, IDesignerSession& session, QWidget* owner = nullptr);

}  // namespace DesignerLauncher
