#pragma once
#include <optional>
#include <vector>
#include "client/panel/GaugeItemReader.h"

// The 2D file of an engine, oil or vibration tape: the frame head and fonts,
// the style and orientation that choose a preset, the scale items that place
// the amber and red marks, and the closing colours. A file that breaks off
// keeps what came before (Error says why it stopped).
struct TapeSettings {
    QString FrameShape;
    std::optional<float> Top, Left, FrameStyle, BorderWidth, BevelOuter, BevelWidth, Height, Width;
    bool WidthGiven = false;  // without "Width: " the tape is as wide as high
    std::vector<FontBlock> Fonts;
    std::vector<float> FontSizes;

    std::optional<int> Orientation;  // "RType: ", to the nearest whole number
    // Engine tapes: "F100: " 1 for the F100 style, else the 747 style.
    // Oil and vibration tapes: "Type: " 0 747, 1 F100, 2 737; others no preset.
    std::optional<int> Style;

    // The scale items, in file order.
    struct Scale {
        float Min = 0, Max = 0, Amber = 0, Red = 0;
        int32_t NumeralColor = 0;
        float Numeral = 0;
        Variant Scalar;
        int32_t ScaleColor = 0, TapeColor = 0;
    };
    std::optional<Scale> Items;
    // Colours and flags of the amber and red marks: a flag of 1 in the file
    // (true here) gives the mark's TicStartValue 0, any other value 1.
    std::optional<int32_t> AmberColor, RedColor;
    std::optional<bool> AmberShown, RedShown;

    std::optional<float> Scalar;  // closing "Scalar: ", 1 when not a number
    std::optional<int32_t> Caption0Color, Caption1Color, Caption3Color;
    QString Error;

    static TapeSettings Parse(const QByteArray& bytes, bool engineTape, int fonts);
    // Where a value lies on a bar running from b (value 0) to t (the maximum).
    // Raises division by zero for a maximum of 0.
    static float MarkRadius(float b, float t, float value, float max);
};
