#pragma once
#include <QPoint>
#include <optional>
#include "client/setupwindows/SetupFamily.h"

class QWidget;
class frmPanel;

// How a designer hands the gauge back to "Instrument setup": where it
// stood (the set-up window reappears there), whether it was left by
// Cancel, and, for the designers with a box that repeats their settings
// for all engines, that box. However the designer closed, the set-up takes
// the gauge's size afresh, since a designer may have resized it (a preset
// does so at once, and Cancel does not undo it).
struct DesignerHandBack {
    QPoint position;
    bool cancelled = false;
    std::optional<bool> repeat;
    // A designer that repeated its settings over the engine copies may hand
    // back another copy of the gauge to go on with; nullptr keeps the gauge.
    QWidget* editedCopy = nullptr;
};

// "Advanced": the designer of a gauge family. It reads the panel's
// cntgauge when it opens, edits it live on OK, and is shown modally at
// `position` while the set-up window is hidden. `title` is the set-up
// window's display name of the gauge.
class IAdvancedDesigners {
public:
    virtual ~IAdvancedDesigners() = default;
    virtual bool HasDesigner(GaugeFamily family) const = 0;
    virtual DesignerHandBack Open(GaugeFamily family, frmPanel& panel, const QString& title, QPoint position) = 0;
};

// No designer for any family: "Advanced" stays disabled.
class NoDesigners : public IAdvancedDesigners {
public:
    bool HasDesigner(GaugeFamily) const override { return false; }
    DesignerHandBack Open(GaugeFamily, frmPanel&, const QString&, QPoint position) override
    {
        return {position, true, std::nullopt};
    }
};
