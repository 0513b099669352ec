#pragma once

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/ui/UiKey.h"

#include <string_view>

namespace engine {

class Engine;
class Input;
class UiSystem;

// Hands each frame's pointer and keys from the input service to the widgets: presses and
// releases of the mouse buttons, the pointer's moves, the wheel, and the editing and navigation
// keys. It sits in the user-interface phase, after the input phase, so that it reads the frame's
// fresh snapshot.
//
// A game controller moves the selection through two axes of the bindings, so that the d-pad and
// the stick (or anything else bound there) do it: a direction pushed past the bindings' press
// threshold steps once, then again every so often while it is held. Without those axes in the
// bindings only the keys move it. Its A button confirms the selected widget, as Enter does.
class UiInputBridge : public EngineService {
public:
    static constexpr std::string_view kNavigateHorizontal = "Navigate Horizontal";
    static constexpr std::string_view kNavigateVertical = "Navigate Vertical";

    explicit UiInputBridge(Engine& engine) : engine_(engine) {}
    void sampleInput() override;

private:
    // The direction an axis is held in (-1, 0, 1) and the time to its next step.
    struct Held {
        int direction = 0;
        float wait = 0;
    };
    void navigate(Held& held, std::string_view axis, UiKey negative, UiKey positive, float dt);

    Engine& engine_;
    // Found on the first frame that has both.
    const Input* input_ = nullptr;
    UiSystem* ui_ = nullptr;
    // A free pointer's moves are no motion to the input service; the widgets still follow them.
    vec2 pointer_{0};
    Held horizontal_;
    Held vertical_;
};

} // namespace engine
