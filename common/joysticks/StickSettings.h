#pragma once
#include <QString>
#include <array>
#include "common/joysticks/ResponseCurve.h"

// One axis of a stick: slots 0..3 are X, Y, Z (the first slider) and R.
struct AxisSetting {
    QString CommandCode = QStringLiteral("0");
    QString NullZone = QStringLiteral("0");
    int Damping = 0;
    QString EncoderPair = QStringLiteral("0");  // "1": half of an encoder (slots 0+1, 2+3)
    QString Acceleration = QStringLiteral("1");
    ResponseCurve Curve;
    int Invert = 1;

    bool operator==(const AxisSetting&) const = default;
};

// Buttons 1..4.
struct ButtonSetting {
    enum Kind { Push = 0, Switch = 1, Encoder = 2 };
    int CommandCode = 0;  // above 1000: a key code
    int ButtonKind = Push;
    int Acceleration = 1;

    bool operator==(const ButtonSetting&) const = default;
};

// Everything a stick file holds for one stick.
struct StickSettings {
    static constexpr int kAxes = 4;
    static constexpr int kButtons = 4;
    static constexpr int kExtraButtons = 11;  // buttons 5..15

    std::array<AxisSetting, kAxes> axes;
    std::array<ButtonSetting, kButtons> buttons;
    std::array<int, kExtraButtons> extraButtonCodes{};

    // The axes are two encoders exactly when the last axis is marked as one.
    bool AxisEncoderMode() const;
    // 2 when the buttons are two encoders (the last button is marked as one),
    // else 0 when any of buttons 1..4 is an on/off switch, else 1 (plain push
    // buttons, with chords and buttons 5..15).
    int ButtonMode() const;

    bool operator==(const StickSettings&) const = default;
};
