#pragma once
#include <optional>
#include <vector>
#include "client/panel/GaugeItemReader.h"

// The 2D file of one misc box (autopilots, trim indicator, control lights
// bar, linear flap indicator, gear indicator, mode and general annunciator):
// the common head with its optional items, then the tail of the box's kind.
// A file that breaks off keeps what came before (Error says why it stopped).
struct MiscSettings {
    QString FrameShape;
    std::optional<float> Top, Left, FrameStyle, BorderWidth, BevelOuter, BevelWidth, Height, Width;
    std::optional<int32_t> NeedleColor;  // "NeedleColor: "
    std::optional<int32_t> StopColor;    // "StopColor: ", only after a needle colour
    std::optional<int32_t> NameColor;    // "NameColor: "
    std::vector<FontBlock> Fonts;
    std::vector<float> FontSizes;

    // Tails by kind.
    std::optional<QString> Aircraft;                        // GenAnn
    std::optional<int32_t> ButtonTextColor, ModeTextColor;  // ApGa
    std::optional<bool> Outline;                            // TrimInd
    std::optional<QString> Invert;                          // TrimInd: "1" or "0"
    std::vector<double> BoxCodes;                           // Cntls: 18 function codes
    std::optional<int> InvertColors;                        // Cntls
    std::optional<float> Overlap;                           // FlapLin: tic 3 width
    std::optional<int32_t> SecondColor;                     // FlapLin caption 5, GearInd caption 1
    std::optional<int32_t> TapeColor;                       // FlapLin tic 1
    std::optional<int32_t> TextColor;                       // GearInd, ModeInd
    QString Error;

    static MiscSettings Parse(const QByteArray& bytes, const QString& kind, int fonts);
};
