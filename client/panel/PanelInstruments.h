#pragma once
#include <QString>
#include <map>
#include <memory>
#include "client/display/IInstrumentGauges.h"

class frmPanel;

// The panel window's gauges and labels as the instrument procedures reach
// them: 3D gauges by control name, 2D gauges as IAGauge, labels as value
// labels. A 3D gauge whose build failed is not drawn.
class PanelInstruments : public IInstrumentGauges {
public:
    explicit PanelInstruments(const frmPanel& panel) : panel_(panel) {}
    ~PanelInstruments() override;

    TridomoModel* Dial(const QString& name, int index = 0) override;
    bool Visible(const QString& name, int index = 0) const override;
    void Render(TridomoModel& dial) override;
    IAGauge* Box(const QString& name, int index = 0) override;
    int Count(const QString& name) const override;
    IValueLabel* Label(const QString& name, int index) override;

private:
    const frmPanel& panel_;
    std::map<const void*, std::unique_ptr<IValueLabel>> labels_;
};
