/*
 * Turns a back key into a press of the Button on the same node: update looks for Escape or the
 * controller's B going down this frame and presses unless the UI system reports the back as taken.
 */
#include "game/menu/CancelButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace game {

namespace {
constexpr int kControllerB = 1;
}

void CancelButton::start() {
    input_ = engine().requireService<engine::Input>(*this);
    ui_ = engine().service<engine::UiSystem>();
}

void CancelButton::update() {
    const engine::Input* input = input_;
    // Without a UI system no back counts as taken.
    if (!input || (ui_ && ui_->backTaken()) ||
        !(input->getKeyDown(engine::Key::Escape) || input->getJoystickButtonDown(kControllerB))) {
        return;
    }
    if (engine::Button* button = node().getComponent<engine::Button>()) {
        button->press();
    }
}

} // namespace game
