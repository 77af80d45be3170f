#pragma once
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include "client/display/IInstrumentGauges.h"

class frmPanel;
class UserTridomo;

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
    void Render(TridomoModel& dial, const Failed& failed) override;
    IAGauge* Box(const QString& name, int index = 0) override;
    int Count(const QString& name) const override;
    IValueLabel* Label(const QString& name, int index) override;

    // From here to DrawPutOff the gauges asked to draw with a failure of
    // their own to tell, all but `drawnNow`, are drawn at DrawPutOff in the
    // order asked, with what the pass tells in between (TellLater) in its
    // place among them: the gauge drawn now does not wait for their work.
    // A gauge reached again before that (Dial) is drawn first, with what
    // was asked before it.
    void PutOffDrawing(const UserTridomo* drawnNow);
    void DrawPutOff();
    // Whether a failure told now would come before drawings put off that
    // were asked before it; TellLater keeps it in its place.
    bool TellsLater() const { return !steps_.empty() && !drawing_; }
    void TellLater(std::function<void()> tell);

private:
    // A gauge to draw (with what its failure tells) or a failure to tell.
    struct Step {
        UserTridomo* gauge = nullptr;
        Failed failed;
        std::function<void()> tell;
    };
    void DrawUpTo(const UserTridomo* gauge);

    const frmPanel& panel_;
    std::map<const void*, std::unique_ptr<IValueLabel>> labels_;
    bool puttingOff_ = false;
    const UserTridomo* drawnNow_ = nullptr;
    bool drawing_ = false;
    std::vector<Step> steps_;
};
