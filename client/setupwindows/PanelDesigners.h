#pragma once
#include "client/setupwindows/IAdvancedDesigners.h"

// "Advanced" on the live panel: the designer of the gauge's panel
// collection, run over the gauge the set-up window edits.
class PanelDesigners : public IAdvancedDesigners {
public:
    bool HasDesigner(GaugeFamily family) const override;
    DesignerHandBack Open(GaugeFamily family, frmPanel& panel, const QString& title, QPoint position) override;
};
