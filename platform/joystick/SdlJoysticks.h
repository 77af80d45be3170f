#pragma once
#include <vector>
#include "platform/joystick/Joysticks.h"

struct _SDL_Joystick;

// Controllers through SDL's joystick subsystem, started on its own: no video,
// no events, and SDL never installs handlers for the ending signals. SDL's
// axes 0..3 fill X, Y, the first slider and Rz (the four the sticks use), any
// further ones Z, Rx, Ry and the second slider; values are moved from
// -32768..32767 onto 0..65535.
class SdlJoysticks : public Joysticks {
public:
    SdlJoysticks() = default;
    ~SdlJoysticks() override;
    SdlJoysticks(const SdlJoysticks&) = delete;
    SdlJoysticks& operator=(const SdlJoysticks&) = delete;

    OpenResult Open() override;
    int Count() const override { return static_cast<int>(devices_.size()); }
    Shape ShapeOf(int index) const override;
    bool Read(int index, JoystickState& state) override;
    void Close() override;
    QString LastError() const override { return error_; }

    // Starts the joystick subsystem if it is not running; false (reason in
    // `error`) when SDL refuses.
    static bool StartSubsystem(QString* error);

private:
    std::vector<_SDL_Joystick*> devices_;
    bool started_ = false;
    QString error_;
};
