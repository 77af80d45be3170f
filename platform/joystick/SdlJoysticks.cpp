#include "platform/joystick/SdlJoysticks.h"
#include <SDL.h>
#include <algorithm>

namespace {

// SDL axis index -> slot of JoystickState.
constexpr int kAxisSlot[JoystickState::AxisCount] = {
    JoystickState::X, JoystickState::Y,  JoystickState::Slider0, JoystickState::Rz,
    JoystickState::Z, JoystickState::Rx, JoystickState::Ry,      JoystickState::Slider1,
};

}  // namespace

SdlJoysticks::~SdlJoysticks() { Close(); }

bool SdlJoysticks::StartSubsystem(QString* error)
{
    // The programs end on their own signal handling; SDL must not take the
    // ending signals away from them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        if (error)
            *error = QString::fromUtf8(SDL_GetError());
        return false;
    }
    return true;
}

Joysticks::OpenResult SdlJoysticks::Open()
{
    Close();
    if (!StartSubsystem(&error_))
        return OpenResult::Failed;
    started_ = true;
    SDL_JoystickUpdate();
    const int found = SDL_NumJoysticks();
    if (found < 0) {
        error_ = QString::fromUtf8(SDL_GetError());
        return OpenResult::Failed;
    }
    const int count = std::min(found, kMaxDevices);
    if (count == 0)
        return OpenResult::NoDevices;
    for (int i = 0; i < count; ++i) {
        SDL_Joystick* js = SDL_JoystickOpen(i);
        if (!js) {
            error_ = QString::fromUtf8(SDL_GetError());
            return OpenResult::Failed;  // the devices opened before stay usable
        }
        devices_.push_back(js);
    }
    return OpenResult::Ok;
}

Joysticks::Shape SdlJoysticks::ShapeOf(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    SDL_Joystick* js = devices_[static_cast<size_t>(index)];
    return {std::max(0, SDL_JoystickNumAxes(js)), std::max(0, SDL_JoystickNumButtons(js))};
}

bool SdlJoysticks::Read(int index, JoystickState& state)
{
    if (index < 0 || index >= Count())
        return false;
    SDL_Joystick* js = devices_[static_cast<size_t>(index)];
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(js))
        return false;
    JoystickState read;
    const int axes = std::min(SDL_JoystickNumAxes(js), static_cast<int>(JoystickState::AxisCount));
    for (int a = 0; a < axes; ++a)
        read.axes[static_cast<size_t>(kAxisSlot[a])] = static_cast<int32_t>(SDL_JoystickGetAxis(js, a)) + 32768;
    const int buttons = std::min(SDL_JoystickNumButtons(js), JoystickState::kButtonCount);
    for (int b = 0; b < buttons; ++b)
        read.buttons[static_cast<size_t>(b)] = SDL_JoystickGetButton(js, b) ? 128 : 0;
    state = read;
    return true;
}

void SdlJoysticks::Close()
{
    for (SDL_Joystick* js : devices_)
        SDL_JoystickClose(js);
    devices_.clear();
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        started_ = false;
    }
}
