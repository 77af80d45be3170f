#pragma once
#include <vector>
#include "platform/joystick/Joysticks.h"

// Controllers held in memory for tests: each entry is one attached device
// whose state a test sets directly; a device can be marked unplugged and
// Open() can be made to fail.
class FakeJoysticks : public Joysticks {
public:
    struct Device {
        JoystickState state;
        bool attached = true;
        int axes = 4;
        int buttons = 4;
    };

    std::vector<Device> devices;
    bool failOpen = false;
    int openCalls = 0;

    OpenResult Open() override;
    int Count() const override { return opened_; }
    bool Read(int index, JoystickState& state) override;
    void Close() override { opened_ = 0; }
    QString LastError() const override { return error_; }
    Shape ShapeOf(int index) const override
    {
        if (index < 0 || index >= opened_ || index >= static_cast<int>(devices.size()))
            return {};
        return {devices[static_cast<size_t>(index)].axes, devices[static_cast<size_t>(index)].buttons};
    }

private:
    int opened_ = 0;
    QString error_;
};
