#pragma once
#include <QString>

// Gauge files name Windows fonts ("Arial", "Verdana", "Courier New"). This is
// the installed family that draws such a text: the font itself when it is
// installed, else a metric-compatible or look-alike family that is, else what
// the system's font matching offers for the name. Needs a GUI application.
QString InstalledFontFamily(const QString& windowsName);
