#pragma once
#include <QImage>
#include <QRect>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "tridomo/render/D3DXMath.h"
#include "tridomo/render/gl/Dirt.h"
#include "tridomo/render/gl/FrameCommands.h"
#include "tridomo/render/gl/GlDevice.h"
#include "tridomo/render/gl/GlShare.h"
#include "tridomo/render/gl/GlTexture.h"
#include "tridomo/render/gl/HeldFrame.h"
#include "tridomo/render/gl/PictureParts.h"

// Most of a dial is the same from frame to frame: its face, bands, tics
// and captions come first, and only the needle, readout and bug on top
// move. A frame that begins with the same draws as the last one (same
// clear, textures, transforms and corners) keeps the picture after those
// draws, the kept picture, in a region of its own; while a later frame
// begins the same way its draws are held back and the kept picture is
// copied in their place, pixel for pixel. The first draw that differs
// draws what was held back first, so the frame is always the one its draws
// make. A frame's draws are recorded until it ends; then, over the last
// frame's picture, it is drawn only within the bounds of the draws that
// differ from the last frame's: outside them both frames make the same
// pixels.
struct GlDevice::Impl final : gldevice::HeldFrame {
    std::shared_ptr<gldevice::GlShare> share;
    gldevice::GlShare::Region region;
    QSize size;
    D3DXMATRIX world, view, projection;
    D3DXMATRIX combined;
    bool combinedStale = true;
    GLuint texture = 0;  // 0: the white texture
    uint64_t textureSerial = 0;
    const gldevice::GlTexture* textureObject = nullptr;

    // Triangles waiting to be drawn with one texture and one transform.
    std::vector<GaugeVertex> batch;
    GLuint batchTexture = 0;
    uint64_t batchSerial = 0;
    D3DXMATRIX batchMatrix;
    // Every triangle of the batch is a picture drawn within its bounds,
    // all of them within batchWithin.
    bool batchBounded = true;
    QRect batchWithin;
    QRect batchCover;

    bool framePending = false;
    QImage frame;
    bool shownPending = false;  // presented since the frame was last drawn smaller
    bool shownRead = true;      // the smaller frame read back since it was drawn
    bool midFrame = false;      // cleared and not presented yet
    gldevice::GlShare::Region shownRegion;
    QImage shown;
    // A frame shown at half its size is made smaller here from its changed
    // parts read back (see Halve).
    bool halveHere = true;
    bool fillClears = true;
    static constexpr qint64 kFillAtLeast = 384 * 384;       // pixels of a buffer whose clears are filled
    static constexpr qint64 kFillPartsAtLeast = 128 * 128;  // and of the parts of a clear filled
    std::vector<uint8_t> halving;
    std::vector<std::optional<QRect>> uncovered;  // DrawHeld's, kept for its memory

    // The frame begun by the last clear, and the last presented one.
    static constexpr size_t kKeepAtLeast = 3;  // the clear and two draws
    bool keepStill = true;
    bool inFrame = false;
    gldevice::FrameCommands now, last;
    size_t matched = 0;     // the first commands of now that are last's
    bool holding = false;   // now's commands [0, matched) not drawn yet
    size_t keptLength = 0;  // last's first commands that the kept picture holds; 0: none
    size_t wanted = 0;      // keep the picture after this many commands when reached
    gldevice::GlShare::Region kept;
    // The buffer holds the picture of `last` (it is not so after draws
    // outside a frame): a frame is drawn only where its draws and last's
    // differ, within the rectangles of `clip` (in the buffer, from its
    // bottom-left corner, none overlapping another) while `clipping`.
    bool lastDrawn = false;
    bool clipping = false;
    std::vector<QRect> clip;
    // Pixels drawn again by frames drawn only where they differ from the
    // last, the parts of `clip` added up.
    int64_t redrawn = 0;
    // Pixels read back from the buffer so far, for the screen or a picture.
    int64_t readBack = 0;
    std::vector<QRect> scissors;  // Execute's, kept for its memory
    // Where the buffer changed since its frame was last made smaller for
    // the screen; all of it while `unshownAll`.
    gldevice::Dirt unshown;
    bool unshownAll = true;
    int64_t spared = 0;
    bool unchanged = false;  // the frame ended was the one before it
    // Drawing later: every command of now is recorded and none drawn yet
    // (putOff); the frame has ended as well (endPutOff).
    bool drawLater = false;
    bool putOff = false;
    bool endPutOff = false;

    virtual ~Impl();
    // Makes the shared context current; RuntimeError when it is lost.
    void Current();
    // Binds the gauge's page for drawing, its viewport and scissor set.
    void Bind();
    // World times view times projection, made anew when one changed.
    const D3DXMATRIX& Combined();

    // A picture's quad as the parts of it that hold something. False when
    // the quad is not a plain picture quad.
    bool AddPicture(const GaugeVertex* quad, const gldevice::PictureParts& parts);

    // A picture's quad drawn whole within the screen's bounds of its kept
    // rectangles; nothing when the picture is wholly clear. False when the
    // quad is not a plain picture quad.
    bool AddWithin(const GaugeVertex* quad, const gldevice::PictureParts& parts);

    // The pixels an opaque picture's quad, square on the screen, covers
    // whatever lies under them (those whose middles lie inside its opaque
    // cells), kept for the batch when more than its others'.
    void AddCover(const GaugeVertex* quad, const gldevice::PictureParts& parts, const D3DXMATRIX& matrix);

    // Draws a command; within `only` as well where given (in the buffer,
    // from its bottom-left corner).
    void Execute(const gldevice::FrameCommand& c, const GaugeVertex* vertices, const QRect* only = nullptr);

    // Draws one region over another as one unblended picture of the other
    // page: texel for pixel when both are the same size, else smoothly
    // (each pixel from the four texels nearest its middle).
    void Copy(const gldevice::GlShare::Region& from, const gldevice::GlShare::Region& to,
              const std::vector<QRect>* parts = nullptr);

    // The page a read back comes from, bound for reading.
    void BindToRead(int pageIndex);

    // Reads a region back into an image of its size, whose memory is used
    // again while nobody else holds the image. For the screen (`forScreen`)
    // in the 32-bit words a painter copies as they are, where OpenGL reads
    // them so; otherwise in RGBA bytes.
    void Read(const gldevice::GlShare::Region& from, QImage& into, bool forScreen = false);
    void DrawShown() override;

    // The frame at half its size, each pixel the smooth mean of the four
    // under it: the two of each row first, then the two rows, each mean
    // rounded half up. That is a software OpenGL's smooth copy to the
    // pixel, where a copy to half the size samples every pixel's middle
    // exactly between its texels; reading back the changed parts at the
    // full size and making them smaller here costs a fraction of that copy.
    void Halve();
    // Copies the buffer into the kept picture's region (made on first use).
    void Keep();

    // The kept picture stands for the draws up to now: kept for the next
    // frames.
    void TakeKeep();

    // Where this frame's draws and last's differ, by their place in the
    // frame, as a few rectangles apart from each other: everywhere else
    // both make the same pixels. Less what an opaque picture drawn in both
    // covers where no draw after it differs: there both make the picture's
    // pixels.
    std::vector<QRect> Differing() const;

    // Whether a draw that can change `reach` changes a pixel of the clip.
    bool InClip(const QRect& reach) const;

    // Draws what was held back: the kept picture where it stands for the
    // first of those draws, the others one by one; the frame goes on
    // without holding. A frame put off is drawn whole, and ended when it
    // had ended; a whole frame over the last one's picture is drawn only
    // where the two differ (unless a picture is kept on the way, which
    // needs the whole buffer drawn).
    void DrawHeld() override;

    void DrawPutOff(uint64_t going) override;

    void Add(const gldevice::FrameCommand& command, const GaugeVertex* vertices);
    void Flush();
    void BeginFrame(uint32_t argb);
    void EndFrame();
    void FinishFrame();
};
