#pragma once
#include <cstdint>

// The colours a panel build works with (Windows colours 0x00BBGGRR). The lamp
// set is written at the start of every build; the panel's own three come from
// its file.
struct PanelColours {
    int32_t DefaultTextColor = 0x00FFFFFF;
    int32_t LampOnColor = 0x0000FF00;
    int32_t LampCautionColor = 0x0040A2FF;
    int32_t LampWarningColor = 0x000000FF;
    int32_t LampOffColor = 0x00608080;
    int32_t PanelBackColor = 0;
    int32_t PanelFrameColor = 0;
    int32_t PanelGaugeColor = 0;
};
