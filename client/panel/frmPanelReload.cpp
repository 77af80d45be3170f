// A gauge read again from its file, for the set-up's Cancel and a change of
// type: a 3D gauge's model, its place on the panel and its drawing; a 2D
// box or a label from its file.
#include <QLabel>
#include <algorithm>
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

bool frmPanel::ReadBack(QWidget* gauge)
{
    if (!gauge)
        return false;
    // The collection that holds the gauge tells how the build set it up.
    const auto holds = [&](PanelCollection c) {
        const std::vector<QWidget*>& members = Collection(c);
        return std::find(members.begin(), members.end(), gauge) != members.end();
    };
    // The copies of the other engines are read back with it.
    const auto copies = [&](PanelCollection c) {
        std::vector<QWidget*> same;
        for (QWidget* w : Collection(c))
            if (w->objectName() == gauge->objectName())
                same.push_back(w);
        return same;
    };
    using C = PanelCollection;
    auto* g = qobject_cast<UserTridomo*>(gauge);
    if (holds(C::Glass) || holds(C::Acf) || holds(C::Nav)) {
        if (g)
            Reload3DGauge(g, 0, g->objectName() == QLatin1String("ND") ? g->ModeId() : QString());
        return true;
    }
    for (C c : {C::Eng, C::Fuel}) {
        if (!holds(c))
            continue;
        if (c == C::Eng && !g) {
            // The two engine boxes are 2D: every copy from its own file.
            for (QWidget* copy : copies(c))
                InitEngIndicators(copy);
            return false;
        }
        for (QWidget* copy : copies(c))
            if (auto* t = qobject_cast<UserTridomo*>(copy))
                Reload3DGauge(t, copy->property("index").toInt() + 1, QString());
        return true;
    }
    if (holds(C::Dig))
        InitDigitals(gauge);
    else if (holds(C::Tape))
        InitTapes(gauge);
    else if (holds(C::Radio))
        InitRadio(gauge);
    else if (holds(C::Misc))
        InitMisc(gauge);
    else if (auto* label = qobject_cast<QLabel*>(gauge))
        InitVBControls(label);
    return false;
}
