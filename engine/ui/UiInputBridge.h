#pragma once

#include "engine/core/EngineService.h"

namespace engine {

class Engine;

// Hands each frame's pointer and keys from the input service to the widgets: presses and
// releases of the mouse buttons, pointer motion, and the editing and navigation keys. It is
// added after the input service so that it reads the frame's fresh snapshot.
class UiInputBridge : public EngineService {
public:
    explicit UiInputBridge(Engine& engine) : engine_(engine) {}
    void sampleInput() override;

private:
    Engine& engine_;
};

} // namespace engine
