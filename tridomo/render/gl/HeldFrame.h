#pragma once
#include <cstdint>

namespace gldevice {

// A gauge whose frame so far is held back, standing for its kept picture
// (see GlDevice::Impl): drawn out when a texture it uses is going away.
class HeldFrame {
public:
    virtual void DrawHeld() = 0;
    // Draws what a gauge drawing later put off, when it uses the texture
    // (its serial) that is going away.
    virtual void DrawPutOff(uint64_t textureSerial) = 0;
    // Draws the presented frame smaller for the screen, when it has a size
    // there and is not drawn so yet.
    virtual void DrawShown() = 0;

protected:
    ~HeldFrame() = default;
};

}  // namespace gldevice
