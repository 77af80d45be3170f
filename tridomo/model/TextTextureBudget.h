#pragma once
#include <cstdint>

// What the text textures of one gauge may take. Every caption, needle
// readout and tic label is drawn into its own texture FontResolution pixels
// high and 2, 4, 8 ... times as wide, four bytes a pixel, so a file with
// many labels at a high resolution could ask for gigabytes. A gauge file is
// refused when its texts would need more than the budget.
class TextTextureBudget {
public:
    // FontResolution is the texture's pixel height: 4 times the usual 64,
    // and several times the height a label covers on a gauge's back buffer
    // (a 200 pixel gauge at RelativeResolution 2), so more never shows.
    static constexpr int kMaxResolution = 256;
    // Widths stop doubling here; a longer text is squeezed.
    static constexpr int kMaxWidth = 8192;
    // Some 8000 number labels at the usual resolution. A busy primary
    // flight display (45 rings, over 3000 labels) takes about 100 MB, a dial
    // well under 1 MB.
    static constexpr int64_t kBytesPerGauge = int64_t{256} << 20;
    // A number label or readout, by its usual width in characters.
    static constexpr int kNumberCharacters = 4;

    // The bytes a text of that many characters takes at that resolution,
    // counting each character half as wide as the texture is high, as
    // digits and most letters are.
    static int64_t TextureBytes(int resolution, int64_t characters);

    // Counts one more text; false once the texts counted so far no longer
    // fit the budget.
    bool Add(int resolution, int64_t characters);
    int64_t Bytes() const { return bytes_; }

private:
    int64_t bytes_ = 0;
};
