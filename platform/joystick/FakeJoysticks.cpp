#include "platform/joystick/FakeJoysticks.h"
#include <algorithm>

Joysticks::OpenResult FakeJoysticks::Open()
{
    ++openCalls;
    opened_ = 0;
    if (failOpen) {
        error_ = QStringLiteral("fake joystick start refused");
        return OpenResult::Failed;
    }
    opened_ = std::min(static_cast<int>(devices.size()), kMaxDevices);
    return opened_ == 0 ? OpenResult::NoDevices : OpenResult::Ok;
}

bool FakeJoysticks::Read(int index, JoystickState& state)
{
    if (index < 0 || index >= opened_ || !devices[static_cast<size_t>(index)].attached)
        return false;
    state = devices[static_cast<size_t>(index)].state;
    return true;
}
