#pragma once

#include "engine/core/EngineService.h"

namespace engine {

class Engine;
class Input;
class UiSystem;

// Hands each frame's pointer and keys from the input service to the widgets: presses and
// releases of the mouse buttons, pointer motion, and the editing and navigation keys. It sits in
// the user-interface phase, after the input phase, so that it reads the frame's fresh snapshot.
class UiInputBridge : public EngineService {
public:
    explicit UiInputBridge(Engine& engine) : engine_(engine) {}
    void sampleInput() override;

private:
    Engine& engine_;
    // Found on the first frame that has both.
    const Input* input_ = nullptr;
    UiSystem* ui_ = nullptr;
};

} // namespace engine
