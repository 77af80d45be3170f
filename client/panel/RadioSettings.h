#pragma once
#include <optional>
#include <vector>
#include "client/panel/GaugeItemReader.h"

// The 2D file of one radio box: frame, place and size, fonts, the spread of
// its digits, the digits-only layout and its colours. A file that breaks off
// keeps what came before (Error says why it stopped).
struct RadioSettings {
    QString FrameShape;
    std::optional<float> Top, Left, FrameStyle, BorderWidth, BevelOuter, BevelWidth, Height, Width;
    std::vector<FontBlock> Fonts;
    std::vector<float> FontSizes;
    std::optional<float> Offset;      // the spread of the digits
    std::optional<float> DigitsOnly;  // 1: digits only
    std::optional<int32_t> DigitsColor, LabelColor, BrandColor;
    QString Error;

    static RadioSettings Parse(const QByteArray& bytes, int fonts);
    // The spread as the panel keeps it: whole, halves to the even neighbour.
    int RadioOffset() const;
};
