#pragma once
#include <QImage>
#include <cstddef>
#include <vector>

namespace gldevice {

// The parts of a picture that hold something, as at most four rectangles
// of a grid over the texture: the bounds of what is not wholly clear, less
// the largest wholly clear rectangle inside (the inside of a frame ring).
// A cell is clear when no texel that linear filtering can reach from inside
// it holds anything; such texels add nothing under premultiplied blending,
// so the picture drawn as these rectangles looks the same and the clear
// parts cost no pixels. A few rectangles, not every cell: a software OpenGL
// pays for every triangle as well as every pixel.
class PictureParts {
public:
    static constexpr int kGrid = 32;
    // Filtering reaches one texel past a cell; one more for rounding.
    static constexpr int kMargin = 2;
    // A software OpenGL pays for every triangle as well as every pixel.
    static constexpr size_t kMostRuns = 32;

    struct Cells {
        int u0, v0, u1, v1;  // [u0, u1) x [v0, v1), in cells

        bool operator==(const Cells&) const = default;
    };

    static PictureParts Of(const QImage& rgba);
    // Whether the picture is drawn as the kept rectangles rather than whole.
    bool Split() const { return split_; }
    // Whether the picture is drawn whole within the screen's bounds of its
    // one kept rectangle rather than as that rectangle.
    bool Within() const { return within_; }
    const std::vector<Cells>& Kept() const { return kept_; }
    // The largest rectangle the picture covers with opaque texels only
    // (with the margin); empty when none.
    const Cells& Cover() const { return cover_; }

private:
    // The bounds of the cells that are not clear, as the grid of Of finds
    // them, from the bounds of the texels that hold something (a text's
    // texture is made anew whenever its text changes: this is quicker).
    static PictureParts Bounds(const QImage& rgba);

    bool split_ = false;
    bool within_ = false;
    Cells cover_{0, 0, 0, 0};
    std::vector<Cells> kept_;
};

}  // namespace gldevice
