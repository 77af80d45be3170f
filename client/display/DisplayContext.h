#pragma once
#include <QSet>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>
#include "client/state/PanelState.h"
#include "common/flaps/FlapTable.h"

class IInstrumentGauges;

// One smoothed value per engine index 0 .. 3 (4 unused). An entry's first
// move after the panel is built takes it to its value at once: a gauge shown
// for the first time, or built again, shows the flight, not a sweep from 0
// or from what it showed before.
class SmoothedRow {
public:
    float operator[](size_t i) const { return value_[i]; }
    // Moves entry i the part of the way towards its value; the new value back.
    float Toward(size_t i, double toward, float part)
    {
        float& v = value_[i];
        v = started_[i] ? static_cast<float>(v + (toward - v) * part) : static_cast<float>(toward);
        started_[i] = true;
        return v;
    }
    void Restart() { started_ = {}; }

private:
    std::array<float, 5> value_{};
    std::array<bool, 5> started_{};
};

// What the instrument procedures keep from one pass to the next.
struct DisplayMemory {
    // Engine smoothing, by engine index.
    using Row = SmoothedRow;
    Row OilTempDialSmooth, OilPressureSmooth, HydPressDialSmooth, EgtDialSmooth, N1DialSmooth, N2DialSmooth,
        FuelFlowDialSmooth, OilTempTapeSmooth, OilQuantityTapeSmooth, VibrationTapeSmooth, EgtTapeSmooth, EprTapeSmooth,
        N1TapeSmooth, N2TapeSmooth;
    // The divisor of the fuel-flow dial (1 after a build).
    float FuelFlowDivisor = 1;
    // The flap angle the flap displays worked out last, whole degrees.
    int16_t FlapAngle = 0;
    // The turn coordinator's value, TurnRate / 170.66.
    float TurnValue = 0;
    // One smoothed value per custom gauge (column) and needle 0 .. 4 (row),
    // and whether it has had its first move since the build.
    std::vector<std::vector<float>> CustomNeedleSmooth = std::vector<std::vector<float>>(5, std::vector<float>(1, 0));
    std::vector<std::vector<bool>> CustomNeedleStarted = std::vector<std::vector<bool>>(5);
    // Failures of single instruments already told.
    QSet<QString> Reported;

    // A build starts every smoothed value again at the first value it shows.
    void RestartSmoothing()
    {
        for (Row* row : {&OilTempDialSmooth, &OilPressureSmooth, &HydPressDialSmooth, &EgtDialSmooth, &N1DialSmooth,
                         &N2DialSmooth, &FuelFlowDialSmooth, &OilTempTapeSmooth, &OilQuantityTapeSmooth,
                         &VibrationTapeSmooth, &EgtTapeSmooth, &EprTapeSmooth, &N1TapeSmooth, &N2TapeSmooth})
            row->Restart();
        for (std::vector<bool>& row : CustomNeedleStarted)
            row.assign(row.size(), false);
    }
};

// The panel's settings and globals the procedures read.
struct DisplaySettings {
    int SimulatorVersion = 1;
    int FlapScheduleVersion = 2;
    FlapDetentArray FlapDetents{};
    int MaxFlapAngle = 0;
    int FlapStep = 0;
    int32_t GaugeBackColour = 0;
    int32_t LampGreen = 0x00FF00, LampAmber = 0x40A2FF, LampRed = 0x0000FF, LampOff = 0x608080;
    int32_t DefaultLampColour = 0xFFFFFF;
    // The annunciator colour of the engine dials' bands.
    int32_t AnnColor = 0xC0C0C0;
    // The settings' "Fuel Main +  Aux" and "Fuel L/R + Cent" boxes.
    bool FuelMainAux = true, FuelSides = true;
    // 1: lamps carry the state colour; else the captions do.
    int LampStyle = 0;
    // Per box: caption, function code, box index.
    std::array<std::array<QString, 3>, 18> CntlsBoxTable{};
};

// One display pass: the decoded state it shows, the gauges it writes, what
// it keeps, and where a procedure reports a failure (status panel 2; the
// panel passes it on only while the server is connected, and Report says
// whether it did).
struct DisplayContext {
    const PanelState& State;
    const RecordFieldArray& Fields;
    IInstrumentGauges& Gauges;
    DisplayMemory& Memory;
    const DisplaySettings& Settings;
    std::function<bool(const QString&)> Report;

    // A text is told once: a text dropped while the link was down is told
    // when the link is up again.
    void ReportOnce(const QString& text) { TellOnce(Memory, Report, text); }
    // ReportOnce for a failure met after this context is gone (a gauge
    // drawn later in the pass).
    std::function<void(const QString&)> Teller() const
    {
        return [memory = &Memory, report = Report](const QString& text) { TellOnce(*memory, report, text); };
    }

private:
    static void TellOnce(DisplayMemory& memory, const std::function<bool(const QString&)>& report, const QString& text)
    {
        if (memory.Reported.contains(text) || !report)
            return;
        if (report(text))
            memory.Reported.insert(text);
    }
};
