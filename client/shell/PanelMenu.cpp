#include "client/shell/PanelMenu.h"
#include <cmath>
#include "client/panel/PanelFile.h"

namespace PanelMenu {

const std::vector<Entry>& Entries()
{
    static const std::vector<Entry> entries = {
        {"&No Border", EntryKind::Check},
        {"&Lock Gauges", EntryKind::Check},
        {"&Allow remote panel switching", EntryKind::Check},
        {"&Show gauge names", EntryKind::Check},
        {"&Conversion...", EntryKind::Submenu},
        {"&Copy gauge", EntryKind::Command},
        {"&Mirror", EntryKind::Command},
        {"Configure &Key Commands", EntryKind::Command},
        {"Key commands On", EntryKind::Check},
    };
    return entries;
}

namespace {
const int kSizes[6][2] = {{640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 960}, {1600, 1200}};
}

const std::vector<QString>& ConversionEntries()
{
    static const std::vector<QString> entries = [] {
        std::vector<QString> e;
        for (const auto& s : kSizes)
            e.push_back(QStringLiteral("Convert %1 x %2").arg(s[0]).arg(s[1]));
        e.push_back(QStringLiteral("Custom resolution"));
        return e;
    }();
    return entries;
}

Conversion ConversionFor(int entry, int resolX, int resolY, const QString& percentage)
{
    Conversion c;
    if (entry >= 0 && entry < 6) {
        c.width = kSizes[entry][0];
        c.height = kSizes[entry][1];
    } else {
        bool ok = false;
        const double p = percentage.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(p))
            return c;
        // The factor is a Single, as the percentage box has always used.
        const float factor = static_cast<float>(p / 100.0);
        const double w = std::nearbyint(static_cast<double>(factor) * resolX);
        const double h = std::nearbyint(static_cast<double>(factor) * resolY);
        if (std::fabs(w) > 1e6 || std::fabs(h) > 1e6)
            return c;
        c.width = static_cast<int>(w);
        c.height = static_cast<int>(h);
    }
    c.valid = true;
    c.text = QStringLiteral("%1 x %2").arg(c.width).arg(c.height);
    return c;
}

QString PanelCaption(const QString& cockpitName, bool locked)
{
    return "Panel: " + cockpitName + (locked ? QStringLiteral(" - Gauges are locked") : QString());
}

int ConversionItem(float resolX, float resolY) { return ConversionMenuItem(resolX, resolY); }

int MirroredLeft(int panelWidth, int left, int width) { return panelWidth - left - width; }

}  // namespace PanelMenu
