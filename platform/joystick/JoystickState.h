#pragma once
#include <array>
#include <cstdint>

// One reading of a game controller in the layout the stick settings address:
// eight axes (X, Y, Z, Rx, Ry, Rz and two sliders) on 0..65535, centre 32768,
// and 32 buttons that read 128 while pressed and 0 otherwise.
struct JoystickState {
    enum Axis { X = 0, Y, Z, Rx, Ry, Rz, Slider0, Slider1, AxisCount };
    static constexpr int kButtonCount = 32;

    std::array<int32_t, AxisCount> axes{};
    std::array<uint8_t, kButtonCount> buttons{};
};
