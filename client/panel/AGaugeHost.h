#pragma once
#include "client/panel/AGaugeSetup.h"
#include "client/panel/IAGauges.h"

class AGauge;

// The panel's 2D gauges as real AGauge widgets on the panel window: each box
// gets its kind's designed layout and then what its file gives (AGaugeSetup).
// The control-lights bar reads its function list afresh at each set-up and
// leaves which function each box shows in the client's globals.
class AGaugeHost : public IAGauges {
public:
    // `functionList` is the list file's path; "" for txt/funlist.txt in the
    // program folder.
    explicit AGaugeHost(QString functionList = QString());

    QWidget* Create(const QString& control, int index, QWidget* parent) override;
    void SetStart(QWidget* box, const std::vector<GaugeStep>& steps) override;
    int Fonts(QWidget* box) const override;
    QString ApplyIndicator(QWidget* box, const ReadoutSettings& s, const PanelColours& colours) override;
    QString ApplyReadout(QWidget* box, const ReadoutSettings& s, const PanelColours& colours) override;
    QString ApplyTape(QWidget* box, const TapeSettings& s, const PanelColours& colours) override;
    QString ApplyMisc(QWidget* box, const MiscSettings& s, const PanelColours& colours) override;
    QString ApplyRadio(QWidget* box, const RadioSettings& s, const PanelColours& colours) override;

    // The colour walk's reach into the boxes; an element a box lacks is
    // passed over.
    void SetBackColor(QWidget* box, int32_t colour) override;
    int Tics(QWidget* box) const override;
    int32_t TicColor(QWidget* box, int tic) const override;
    void SetTicColor(QWidget* box, int tic, int32_t colour) override;
    void SetNeedleColor(QWidget* box, int needle, int32_t colour) override;

private:
    // The box as a gauge, its tag brought in line with the panel's; nullptr
    // for a widget that is no AGauge.
    static AGauge* Gauge(QWidget* box);
    AGaugeSetup Setup(const PanelColours& colours, AGaugeSetup::FunctionCaption functions = {}) const;

    QString functionList_;
};
