#include "client/setupwindows/SetupFamily.h"
#include <QStringList>
#include "client/panel/frmPanel.h"

namespace SetupFamily {

namespace {

bool IsEngineBox(const QString& name) { return name == QLatin1String("EngInd") || name == QLatin1String("EngAnn"); }

bool OneOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

}  // namespace

GaugeFamily Of(const frmPanel& panel, const QString& name)
{
    static const std::pair<PanelCollection, GaugeFamily> order[] = {
        {PanelCollection::Glass, GaugeFamily::Glass},    {PanelCollection::Acf, GaugeFamily::Flight},
        {PanelCollection::Nav, GaugeFamily::Navigation}, {PanelCollection::Eng, GaugeFamily::Engine},
        {PanelCollection::Dig, GaugeFamily::Digital},    {PanelCollection::Tape, GaugeFamily::Tape},
        {PanelCollection::Fuel, GaugeFamily::Fuel},      {PanelCollection::Radio, GaugeFamily::Radio},
        {PanelCollection::Misc, GaugeFamily::Misc},
    };
    for (const auto& [collection, family] : order)
        for (const QWidget* w : panel.Collection(collection))
            if (w->objectName() == name)
                return family;
    return GaugeFamily::None;
}

PanelCollection CollectionOf(GaugeFamily family)
{
    switch (family) {
        case GaugeFamily::Glass:
            return PanelCollection::Glass;
        case GaugeFamily::Flight:
            return PanelCollection::Acf;
        case GaugeFamily::Navigation:
            return PanelCollection::Nav;
        case GaugeFamily::Engine:
            return PanelCollection::Eng;
        case GaugeFamily::Digital:
            return PanelCollection::Dig;
        case GaugeFamily::Tape:
            return PanelCollection::Tape;
        case GaugeFamily::Fuel:
            return PanelCollection::Fuel;
        case GaugeFamily::Radio:
            return PanelCollection::Radio;
        case GaugeFamily::Misc:
        case GaugeFamily::None:
            break;
    }
    return PanelCollection::Misc;
}

bool Is3D(GaugeFamily family, const QString& name)
{
    switch (family) {
        case GaugeFamily::Glass:
        case GaugeFamily::Flight:
        case GaugeFamily::Navigation:
        case GaugeFamily::Fuel:
            return true;
        case GaugeFamily::Engine:
            return !IsEngineBox(name);
        default:
            return false;
    }
}

bool Repeats(GaugeFamily family)
{
    return family == GaugeFamily::Engine || family == GaugeFamily::Digital || family == GaugeFamily::Tape;
}

Settings For(GaugeFamily family, const QString& name, const QString& tag, int needleStyle)
{
    Settings s;
    switch (family) {
        case GaugeFamily::Glass:
            s.directions = true;
            s.repeatShown = true;
            s.advanced = name == QLatin1String("PFD");
            s.frameSizeLocked = true;
            s.imageLocked = true;
            break;
        case GaugeFamily::Flight:
            s.directions = true;
            s.advanced = OneOf(name, {"Hori", "AInd", "AltAsi", "Asi", "Alti", "Verti", "RadAlt", "DirInd", "FlapInd",
                                      "Clock1", "CntInd", "Volts", "Amps"});
            s.imageLocked = OneOf(name, {"Hori", "AInd", "AltAsi"});
            break;
        case GaugeFamily::Navigation:
            s.directions = true;
            s.advanced = OneOf(name, {"AdfInd", "HSInd", "Vor1", "Vor2", "WetComp"});
            s.imageLocked = OneOf(name, {"Vor1", "Vor2", "WetComp"});
            break;
        case GaugeFamily::Engine:
            s.directions = !IsEngineBox(name);
            s.repeatShown = s.repeatEnabled = true;
            s.advanced = !IsEngineBox(name);
            s.imageLocked = Is3D(family, name) && needleStyle == 3;
            break;
        case GaugeFamily::Digital:
        case GaugeFamily::Tape:
            s.repeatShown = s.repeatEnabled = true;
            s.advanced = true;
            break;
        case GaugeFamily::Fuel:
            s.directions = true;
            s.advanced = true;
            s.imageLocked = needleStyle == 3;
            break;
        case GaugeFamily::Radio:
            s.advanced = true;
            s.radioDigits = tag != QLatin1String("Markers");
            break;
        case GaugeFamily::Misc:
            s.advanced = true;
            s.optionsLocked = name == QLatin1String("FlapLin");
            break;
        case GaugeFamily::None:
            break;
    }
    return s;
}

}  // namespace SetupFamily
