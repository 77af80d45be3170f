#pragma once
#include <QPointer>
#include <QWidget>
#include <optional>
#include "client/designers/IDesignerSession.h"
#include "client/setupwindows/SetupFamily.h"

class frmPanel;

// The edit session a designer sees when "Instrument setup" opens it on the
// live panel: the gauge the set-up window edits, its engine copies, and the
// panel-wide values (indication flags, gauge and lamp colours, the fuel-flow
// unit, the live update's last readings) where the panel keeps them.
class PanelDesignerSession : public IDesignerSession {
public:
    PanelDesignerSession(frmPanel& panel, QWidget* gauge, GaugeFamily family, const QString& title, QPoint position);

    QString GaugeName() const override;
    TridomoModel* Gauge3D() override;
    IAGauge* Gauge2D() override;
    std::vector<IAGauge*> EngineCopies() override;
    std::vector<TridomoModel*> EngineCopies3D() override;
    QPoint Position() const override { return position_; }
    std::vector<DesignerDataItem> DataItems(bool engineGroup) const override;
    int16_t Indication(IndicationFlag flag) const override;
    void SetIndication(IndicationFlag flag, int16_t value) override;
    int32_t GaugeColour() const override;
    void ResizeGauge(int width, int height) override;
    std::optional<double> NeedleReading(int needle) const override;
    float FuelWeightPerGallon() const override;
    void SetFuelFlowDivisor(float divisor) override;
    int32_t LampAmberColour() const override;
    int32_t LampOffColour() const override;
    QString GaugeTitle() const override;
    void DesignerReturned(const DesignerReturn& how) override;

    // The copies a repeat walks: the run of adjacent members of the gauge's
    // collection that bear its Name, engine 1 first; the gauge alone in a
    // family without engine copies.
    std::vector<QWidget*> Copies() const;
    // How the designer ended; nullopt while it has not handed back.
    const std::optional<DesignerReturn>& Returned() const { return returned_; }

private:
    bool Is3D() const;

    frmPanel& panel_;
    QPointer<QWidget> gauge_;
    GaugeFamily family_;
    QString title_;
    QPoint position_;
    std::optional<DesignerReturn> returned_;
};
