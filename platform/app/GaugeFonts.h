#pragma once
#include <QString>

// The programs draw with the project's own font configuration
// (kx-fonts.conf, copied beside the build), so that the fonts installed on a
// cockpit PC change nothing in how a gauge looks. Call before the first
// application object is made. A FONTCONFIG_FILE already set is the user's
// choice and is kept; KX_SYSTEM_FONTS=1 keeps the machine's own fonts.
// Returns the configuration in use, empty when it is the machine's own.
QString PinGaugeFonts();

// Where the configuration is looked for: the program's folder and up to four
// folders above it (a build puts it at its top). Empty when none holds it.
QString FindGaugeFontsConfig(const QString& programFolder);
