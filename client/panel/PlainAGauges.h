#pragma once
#include "client/panel/IAGauges.h"

// Plain framed boxes in place of the 2D gauge widget: they take their place
// and size from their files, nothing else.
class PlainAGauges : public IAGauges {
public:
    QWidget* Create(const QString& control, int index, QWidget* parent) override;
    void SetStart(QWidget* box, const std::vector<GaugeStep>& steps) override;
    int Fonts(QWidget* box) const override;
    void ApplyIndicator(QWidget* box, const ReadoutSettings& s, const PanelColours& colours) override;
    void ApplyReadout(QWidget* box, const ReadoutSettings& s, const PanelColours& colours) override;
    void ApplyTape(QWidget* box, const TapeSettings& s, const PanelColours& colours) override;
    void ApplyMisc(QWidget* box, const MiscSettings& s, const PanelColours& colours) override;
    void ApplyRadio(QWidget* box, const RadioSettings& s, const PanelColours& colours) override;
};
