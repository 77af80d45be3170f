#pragma once
#include <QString>
#include <vector>

struct _SDL_Joystick;

// Joysticks that exist only inside SDL: attached here, they are listed and
// read by SdlJoysticks like real devices, with no hardware and no display.
// Tests and the scripted stick of the programs move them. Eight axes in the
// order SdlJoysticks maps them, 32 buttons.
class VirtualSticks {
public:
    VirtualSticks() = default;
    ~VirtualSticks();
    VirtualSticks(const VirtualSticks&) = delete;
    VirtualSticks& operator=(const VirtualSticks&) = delete;

    // Attaches one more stick; its number, or -1 (reason in `error`).
    int Attach(QString* error = nullptr);
    // Axis by SDL index, value 0..65535; button 0..31.
    void SetAxis(int stick, int axis, int value);
    void SetButton(int stick, int button, bool down);
    // Takes stick `stick` away, as when it is unplugged.
    void Detach(int stick);
    int Count() const { return static_cast<int>(sticks_.size()); }

private:
    struct Stick {
        int deviceIndex = -1;
        _SDL_Joystick* handle = nullptr;
    };
    std::vector<Stick> sticks_;
};
