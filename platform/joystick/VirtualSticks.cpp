#include "platform/joystick/VirtualSticks.h"
#include <SDL.h>
#include <algorithm>
#include "platform/joystick/SdlJoysticks.h"

VirtualSticks::~VirtualSticks()
{
    for (int i = 0; i < Count(); ++i)
        Detach(i);
    // One start of the subsystem per attached stick.
    for (size_t i = 0; i < sticks_.size(); ++i)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

int VirtualSticks::Attach(QString* error)
{
    if (!SdlJoysticks::StartSubsystem(error))
        return -1;
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 8, 32, 0);
    if (device < 0) {
        if (error)
            *error = QString::fromUtf8(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return -1;
    }
    // Values are set through an open handle; the handle also keeps the
    // subsystem's own reference for as long as the stick is attached.
    SDL_Joystick* handle = SDL_JoystickOpen(device);
    sticks_.push_back({device, handle});
    const int n = Count() - 1;
    for (int a = 0; a < 8; ++a)
        SetAxis(n, a, 32768);
    return n;
}

void VirtualSticks::SetAxis(int stick, int axis, int value)
{
    if (stick < 0 || stick >= Count() || !sticks_[static_cast<size_t>(stick)].handle)
        return;
    const int v = std::clamp(value, 0, 65535) - 32768;
    SDL_JoystickSetVirtualAxis(sticks_[static_cast<size_t>(stick)].handle, axis, static_cast<Sint16>(v));
}

void VirtualSticks::SetButton(int stick, int button, bool down)
{
    if (stick < 0 || stick >= Count() || !sticks_[static_cast<size_t>(stick)].handle)
        return;
    SDL_JoystickSetVirtualButton(sticks_[static_cast<size_t>(stick)].handle, button, down ? 1 : 0);
}

void VirtualSticks::Detach(int stick)
{
    if (stick < 0 || stick >= Count())
        return;
    Stick& s = sticks_[static_cast<size_t>(stick)];
    if (!s.handle)
        return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(s.handle);
    SDL_JoystickClose(s.handle);
    s.handle = nullptr;
    // Device indexes shift as sticks go; find this one by its instance.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
    SDL_JoystickUpdate();
}
