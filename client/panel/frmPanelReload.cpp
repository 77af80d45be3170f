// A 3D gauge read again from its definition file, for the set-up's Cancel
// and a change of type: the model, its place on the panel and its drawing.
#include "client/panel/frmPanel.h"
#include "tridomo/control/UserTridomo.h"

bool frmPanel::Reload3DGauge(UserTridomo* gauge, int index, const QString& mode)
{
    if (!gauge)
        return false;
    gauge->SetControlInitialised(false);
    if (!Init3DGauge(gauge, index, mode))
        return false;
    // Only the flight, navigation, engine and fuel gauges wear the panel's
    // frame colour; the glass displays keep their own.
    bool glass = false;
    for (QWidget* w : Collection(PanelCollection::Glass))
        glass = glass || w == gauge;
    QString error;
    if (!PlaceAndBuild(gauge, gauge->property("defFile").toString(), !glass, error, {})) {
        Report(QStringLiteral("Init panel: "), error);
        return false;
    }
    gauge->MarkSaved();
    return true;
}
