#pragma once
#include <QSize>
#include <array>
#include <optional>
#include "client/designers/IDesignerSession.h"

// An edit session for tests and tools: holds the gauge pointers and the
// flags it is given and records every hand-back.
class FakeDesignerSession : public IDesignerSession {
public:
    QString Name;
    TridomoModel* Model = nullptr;
    IAGauge* Box = nullptr;
    std::vector<IAGauge*> Copies;
    QPoint Where{100, 80};
    std::vector<DesignerDataItem> GeneralItems, EngineItems;
    std::array<int16_t, 3> Flags{};
    int32_t Gauge = 0;
    std::vector<DesignerReturn> Returns;
    QString Title;
    std::vector<TridomoModel*> Copies3D;
    QSize Size;
    std::optional<double> Reading;
    float WeightPerGallon = 6.7f;
    float Divisor = 1;
    QString FunctionList;

    QString GaugeName() const override { return Name; }
    TridomoModel* Gauge3D() override { return Model; }
    IAGauge* Gauge2D() override { return Box; }
    std::vector<IAGauge*> EngineCopies() override { return Copies; }
    QPoint Position() const override { return Where; }
    std::vector<DesignerDataItem> DataItems(bool engineGroup) const override
    {
        return engineGroup ? EngineItems : GeneralItems;
    }
    int16_t Indication(IndicationFlag flag) const override { return Flags[static_cast<size_t>(flag)]; }
    void SetIndication(IndicationFlag flag, int16_t value) override { Flags[static_cast<size_t>(flag)] = value; }
    int32_t GaugeColour() const override { return Gauge; }
    std::vector<TridomoModel*> EngineCopies3D() override { return Copies3D; }
    void ResizeGauge(int width, int height) override { Size = QSize(width, height); }
    std::optional<double> NeedleReading(int) const override { return Reading; }
    float FuelWeightPerGallon() const override { return WeightPerGallon; }
    void SetFuelFlowDivisor(float divisor) override { Divisor = divisor; }
    QString GaugeTitle() const override { return Title.isEmpty() ? Name : Title; }
    QString FunctionListPath() const override { return FunctionList; }
    void DesignerReturned(const DesignerReturn& how) override { Returns.push_back(how); }
};
