#pragma once
#include <QString>
#include <optional>
#include <vector>
#include "client/panel/GaugeItemReader.h"

// The 2D file of an engine indicator box, an engine annunciator box or a
// digital readout. Items arrive in a fixed order; a file that breaks off
// keeps what came before (Error says why it stopped).
struct ReadoutSettings {
    QString FrameShape;
    QString BackPicture;     // safe relative picture name (SafeImageName), "" for none
    QString PictureRefused;  // the "BmpFile: " value when it was not a safe name
    std::optional<float> Top, Left, FrameStyle, BorderWidth, BevelOuter, BevelWidth, Height, Width;
    std::vector<FontBlock> Fonts;             // "WriteFonts: " "All"
    std::vector<float> FontSizes;             // the older form: sizes of fonts 0 and 1
    std::optional<int32_t> ValueColor;        // caption 0
    std::optional<int32_t> BoxColor;          // tic 1
    std::optional<float> BoxInner, BoxOuter;  // tic 0
    std::optional<float> Scalar;              // caption 2's scale value
    std::optional<int32_t> Caption0Color, Caption1Color, Caption3Color;
    QString Error;

    // An engine indicator or annunciator box: shape, optional picture, place,
    // frame, bevel and two font sizes.
    static ReadoutSettings ParseIndicator(const QByteArray& bytes);
    // A digital readout; `fonts` is the number of fonts its control has.
    static ReadoutSettings ParseReadout(const QByteArray& bytes, int fonts);
};
