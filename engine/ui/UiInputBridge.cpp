#include "engine/ui/UiInputBridge.h"

#include "engine/core/Engine.h"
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

} // namespace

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
    if (input->pointerDelta() != vec2(0)) {
        ui->pointerMove(pointer);
    }
    for (const auto& [device, button] : kButtons) {
        if (input->getMouseButtonDown(device)) {
            ui->pointerDown(pointer, button);
        }
        if (input->getMouseButtonUp(device)) {
            ui->pointerUp(pointer, button);
        }
    }
    for (const auto& [key, uiKey] : kKeys) {
        if (input->getKeyDown(key)) {
            ui->keyPressed(uiKey);
        }
    }
}

} // namespace engine
