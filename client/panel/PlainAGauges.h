#pragma once
#include "client/panel/IAGauges.h"

// Plain framed boxes in place of the 2D gauge widget: they take their place
// and size from their files, nothing else.
class PlainAGauges : public IAGauges {
public:
    QWidget* Create(const QString& control, int index, QWidget* parent) override;
    void SetStart(QWidget* box, const std::vector<GaugeStep>& steps) override;
    int Fonts(QWidget* box) const override;
    QString ApplyIndicator(QWidget* box, const ReadoutSettings& s, const PanelColours& colours) override;
    QString ApplyReadout(QWidget* box, const ReadoutSettings& s, const PanelColours& colours) override;
    QString ApplyTape(QWidget* box, const TapeSettings& s, const PanelColours& colours) override;
    QString ApplyMisc(QWidget* box, const MiscSettings& s, const PanelColours& colours) override;
    QString ApplyRadio(QWidget* box, const RadioSettings& s, const PanelColours& colours) override;
};
