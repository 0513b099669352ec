#pragma once

#include "engine/input/Controller.h"

#include <memory>
#include <string>

namespace engine {

// A game controller that exists only in software but reaches the game exactly as a plugged-in
// one does, through SDL's device events and game-controller mapping. For tests and bots that
// drive a windowed game; it needs the window (SDL's controller support) to be open.
class VirtualController {
public:
    // Plugs one in; nothing (with the fault) when SDL cannot.
    static std::unique_ptr<VirtualController> plugIn(std::string& fault);
    // Unplugs it.
    ~VirtualController();
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    // Button 0..14 as the game numbers them (0 A, 1 B, ... 14 the pad's right).
    void setButton(int button, bool down);
    // A stick -1..1 (up positive) or a trigger 0..1.
    void setAxis(ControllerAxis axis, float value);

private:
    VirtualController(int device, void* joystick) : device_(device), joystick_(joystick) {}
    int device_;
    void* joystick_;
};

} // namespace engine
