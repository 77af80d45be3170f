#pragma once
// Small helpers the panel window's source files share.
#include <QColor>
#include <QString>
#include <QWidget>
#include <cmath>
#include <cstdint>
#include "client/state/ClientGlobals.h"

namespace PanelParts {

constexpr int kTwipsPerPixel = 15;

inline QColor Colour(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

inline int Pixels(double v) { return static_cast<int>(std::lround(v)); }

inline void SetTagOf(QWidget* w, const QString& tag) { w->setProperty("Tag", tag); }

// The panel's gauges folder: the one set, else "gauges" and the last
// character of the panel file's name.
inline QString GaugesFolder()
{
    const ClientGlobals& g = Globals();
    if (!g.GaugesFolder.isEmpty())
        return g.GaugesFolder;
    return QStringLiteral("gauges") + g.PanelFileName.right(1);
}

}  // namespace PanelParts
