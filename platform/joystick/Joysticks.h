#pragma once
#include <QString>
#include "platform/joystick/JoystickState.h"

// The game controllers attached to this PC, in the order the platform lists
// them, at most eight. Open() forgets the devices of an earlier Open().
class Joysticks {
public:
    static constexpr int kMaxDevices = 8;

    enum class OpenResult { Ok, NoDevices, Failed };

    virtual ~Joysticks() = default;

    // Finds and opens the controllers; Count() tells how many were opened.
    // Failed leaves the reason in LastError().
    virtual OpenResult Open() = 0;
    virtual int Count() const = 0;
    // The current state of device `index` (0-based). False when the device
    // cannot be read (unplugged, lost); `state` is then left as it was.
    virtual bool Read(int index, JoystickState& state) = 0;
    // Releases every device.
    virtual void Close() = 0;
    virtual QString LastError() const = 0;

    // What device `index` has, as it reports it: its axes and its buttons
    // (0 and 0 for a device that is not open).
    struct Shape {
        int axes = 0;
        int buttons = 0;
    };
    virtual Shape ShapeOf(int index) const = 0;
};
