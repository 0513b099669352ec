/*
 * Turns each frame's input into calls on the user-interface service: the pointer's move first,
 * then buttons, wheel, keys and controller buttons, and last the two navigation axes. Until both
 * services are found, a frame does nothing. While the input service captures input, presses, keys
 * and navigation are held back, but moves, releases and the wheel still pass.
 */
#include "engine/ui/UiInputBridge.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<MouseButton, PointerEvent::Button>, 3> kButtons{{
    {MouseButton::Left, PointerEvent::Button::Left},
    {MouseButton::Right, PointerEvent::Button::Right},
    {MouseButton::Middle, PointerEvent::Button::Middle},
}};

// Tab arrives as Down, so a widget cannot tell the two apart.
constexpr std::array<std::pair<Key, UiKey>, 8> kKeys{{
    {Key::Backspace, UiKey::Backspace},
    {Key::Enter, UiKey::Submit},
    {Key::Escape, UiKey::Cancel},
    {Key::Up, UiKey::Up},
    {Key::Down, UiKey::Down},
    {Key::Left, UiKey::Left},
    {Key::Right, UiKey::Right},
    {Key::Tab, UiKey::Down},
}};

// The controller's buttons that confirm, as Enter does, and go back, as Escape does.
constexpr std::array<std::pair<int, UiKey>, 2> kControllerButtons{{
    {0, UiKey::Submit}, // A
    {1, UiKey::Cancel}, // B
}};

// A held direction steps again after this long, then at this rate, as a held key repeats.
constexpr float kFirstRepeatSeconds = 0.4f;
constexpr float kRepeatSeconds = 0.12f;

} // namespace

// A held direction steps at once, again after 0.4 seconds, then about every 0.12. Letting go
// resets the state without sending a key, and swinging straight to the opposite side steps
// immediately.
void UiInputBridge::navigate(Held& held, std::string_view axis, UiKey negative, UiKey positive,
                             float dt) {
    const Input& input = *input_;
    if (!input.hasAxis(axis)) {
        return;
    }
    const float value = input.getAxisRaw(axis);
    const float threshold = input.bindings().pressThreshold;
    const int direction = value > threshold ? 1 : value < -threshold ? -1 : 0;
    if (direction != held.direction) {
        held = {direction, kFirstRepeatSeconds};
    } else if (direction != 0 && (held.wait -= dt) <= 0) {
        // The wait restarts in full instead of carrying over the excess, so a long frame yields
        // one step, not a burst.
        held.wait = kRepeatSeconds;
    } else {
        return;
    }
    if (direction != 0) {
        ui_->keyPressed(direction > 0 ? positive : negative);
    }
}

void UiInputBridge::sampleInput() {
    if (!input_ || !ui_) {
        input_ = engine_.service<Input>();
        ui_ = engine_.service<UiSystem>();
        if (!input_ || !ui_) {
            return;
        }
    }
    const Input* input = input_;
    UiSystem* ui = ui_;
    const vec2 pointer = input->pointerPosition();
    if (pointer != pointer_ || input->pointerDelta() != vec2(0)) {
        pointer_ = pointer;
        ui->pointerMove(pointer);
    }
    const bool captured = input->capturesThisFrame();
    for (const auto& [device, button] : kButtons) {
        if (input->getMouseButtonDown(device) && !captured) {
            ui->pointerDown(pointer, button);
        }
        // Releases pass even during a capture, so a press made before it still gets its end.
        if (input->getMouseButtonUp(device)) {
            ui->pointerUp(pointer, button);
        }
    }
    if (input->scrollDelta() != vec2(0)) {
        ui->scroll(pointer, input->scrollDelta());
    }
    // A key or button the input service takes for a rebind works no widget.
    if (captured) {
        return;
    }
    for (const auto& [key, uiKey] : kKeys) {
        if (input->getKeyDown(key)) {
            ui->keyPressed(uiKey);
        }
    }
    for (const auto& [button, uiKey] : kControllerButtons) {
        if (input->getJoystickButtonDown(button)) {
            ui->keyPressed(uiKey);
        }
    }
    // Unscaled time keeps the repeat at its own pace while the game's time is slowed or stopped.
    const float dt = engine_.time().unscaledDeltaTime();
    navigate(horizontal_, kNavigateHorizontal, UiKey::Left, UiKey::Right, dt);
    navigate(vertical_, kNavigateVertical, UiKey::Down, UiKey::Up, dt);
}

} // namespace engine
