#include "client/shell/StickRadios.h"
#include "client/panel/frmPanel.h"
#include "common/commands/CommandCodes.h"
#include "platform/agauge/IAGauge.h"

std::optional<int> StickRadios::Gauge(int code)
{
    using namespace Commands;
    switch (code) {
        case ButtonCode::Com1Swap:
            return 0;
        case ButtonCode::Nav1Swap:
            return 1;
        case ButtonCode::Nav2Swap:
            return 2;
        case ButtonCode::Adf1OnOff:
            return 3;
        case ButtonCode::TransponderOnOff:
            return 4;
        default:
            return std::nullopt;
    }
}

float StickRadios::ButtonValue(StickRadios* radios, int code, int latch)
{
    const std::optional<int> gauge = Gauge(code);
    if (gauge && radios) {
        if (const std::optional<float> active = radios->Swap(*gauge))
            return *active;
    }
    return static_cast<float>(latch);
}

std::optional<float> PanelRadios::Swap(int gaugeIndex)
{
    frmPanel* panel = panel_ ? panel_() : nullptr;
    if (!panel || gaugeIndex < 0 || gaugeIndex > 8)
        return std::nullopt;
    auto* radio = dynamic_cast<IAGauge*>(panel->Control(QStringLiteral("NavCom"), gaugeIndex));
    if (!radio || radio->NeedleUpperBound() < 1)
        return std::nullopt;
    std::array<float, 18>& kept = panel->RadioFrequencies();
    float& active = kept[static_cast<size_t>(gaugeIndex)];
    float& standby = kept[static_cast<size_t>(gaugeIndex + 9)];
    radio->SetNeedleID(0);
    active = static_cast<float>(radio->NeedleValue());
    radio->SetNeedleID(1);
    standby = static_cast<float>(radio->NeedleValue());
    radio->SetNeedleValue(static_cast<double>(active));
    radio->SetNeedleID(0);
    radio->SetNeedleValue(static_cast<double>(standby));
    return standby;
}
