/*
 * Attaches a virtual joystick to SDL and feeds it button and axis values given in the game's
 * terms, translated by searching SdlMapping backwards. plugIn makes the only instances, each
 * owning an attached device and an open handle, and the destructor gives both back.
 */
#include "engine/render/VirtualController.h"

#include "engine/render/SdlMapping.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

SDL_Joystick* handle(void* joystick) {
    return static_cast<SDL_Joystick*>(joystick);
}

} // namespace

std::unique_ptr<VirtualController> VirtualController::plugIn(std::string& fault) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        fault = "SDL's game controllers are not set up (is the window open?)";
        return nullptr;
    }
    // The result is an index into SDL's device list, which can shift as other devices come and go;
    // the destructor therefore searches by instance id first.
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) {
        fault = std::string("a virtual controller cannot be attached: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    if (!joystick) {
        fault = std::string("the virtual controller cannot be opened: ") + SDL_GetError();
        // Without this the device would stay attached with no owner to remove it.
        SDL_JoystickDetachVirtual(device);
        return nullptr;
    }
    return std::unique_ptr<VirtualController>(new VirtualController(device, joystick));
}

VirtualController::~VirtualController() {
    // The instance id goes with the close, so the index is looked up again.
    const SDL_JoystickID id = SDL_JoystickInstanceID(handle(joystick_));
    SDL_JoystickClose(handle(joystick_));
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            return;
        }
    }
    SDL_JoystickDetachVirtual(device_);
}

// Sets whichever SDL buttons map to this number; a number that none maps to changes nothing.
void VirtualController::setButton(int button, bool down) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        if (SdlMapping::controllerButton(b) == button) {
            SDL_JoystickSetVirtualButton(handle(joystick_), b, down ? 1 : 0);
        }
    }
}

void VirtualController::setAxis(ControllerAxis axis, float value) {
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        if (SdlMapping::controllerAxis(a) != axis) {
            continue;
        }
        // The inverse of SdlMapping::axisValue: SDL's sticks read positive downwards, and its
        // triggers run 0..32767.
        const bool vertical = axis == ControllerAxis::LeftY || axis == ControllerAxis::RightY;
        // LeftY at 0.5 becomes -0.5 and is sent as -16384. The clamp keeps the scaled value within
        // -32767..32767, which fits Sint16.
        const float v = std::clamp(vertical ? -value : value, -1.0f, 1.0f);
        SDL_JoystickSetVirtualAxis(handle(joystick_), a,
                                   static_cast<Sint16>(std::lround(v * 32767.0f)));
    }
}

} // namespace engine
