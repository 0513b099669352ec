#include "game/menu/CancelButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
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
    // The field has ended its editing by the time this runs: what counts is whether it was
    // being edited when Escape came.
    const bool wasEditing = editing_;
    editing_ = editingText();
    const engine::Input* input = input_;
    if (!input || wasEditing ||
        !(input->getKeyDown(engine::Key::Escape) || input->getJoystickButtonDown(kControllerB))) {
        return;
    }
    if (engine::Button* button = node().getComponent<engine::Button>()) {
        button->press();
    }
}

bool CancelButton::editingText() const {
    const engine::Node* selected = ui_ ? ui_->selected() : nullptr;
    const engine::InputField* field =
        selected ? selected->getComponent<engine::InputField>() : nullptr;
    return field && field->isFocused();
}

} // namespace game
