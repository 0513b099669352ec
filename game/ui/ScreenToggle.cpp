#include "game/ui/ScreenToggle.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/ui/BackButton.h"

#include <algorithm>

namespace game {

void ScreenToggle::start() {
    input_ = engine().requireService<engine::Input>(*this);
    application_ = engine().service<engine::Application>();
    lockPointerUnlessAScreenIsOpen();
}

void ScreenToggle::update() {
    const engine::Input* input = input_;
    if (input && !button.empty() && input->getButtonDown(button)) {
        Toggle();
    }
    // The pause menu and the screens the back button closes open and close without a toggle;
    // the pointer follows them too.
    if (anyOpen(scene()) != pointerFreedForScreen_) {
        lockPointerUnlessAScreenIsOpen();
    }
}

void ScreenToggle::Toggle() {
    if (engine::Node* shown = screen.get()) {
        shown->setActive(!shown->activeSelf());
        lockPointerUnlessAScreenIsOpen();
    }
}

bool ScreenToggle::anyOpen(const engine::Scene& scene) {
    const auto toggles = scene.findComponents<ScreenToggle>();
    return std::any_of(toggles.begin(), toggles.end(),
                       [](const ScreenToggle* t) { return t->isOpen(); }) ||
           BackButton::anyOpen(scene);
}

bool ScreenToggle::isOpen() const {
    const engine::Node* shown = screen.get();
    return shown && shown->activeInHierarchy();
}

void ScreenToggle::lockPointerUnlessAScreenIsOpen() {
    engine::Application* application = application_;
    if (!application) {
        return;
    }
    pointerFreedForScreen_ = anyOpen(scene());
    // With the on-screen controls shown the mouse works them as a finger does, so it stays free.
    const bool free = pointerFreedForScreen_ || engine::Screen::touchControlsOf(engine());
    application->setPointerLock(free ? engine::PointerLock::None : engine::PointerLock::Locked);
}

void ScreenToggle::describe(engine::Schema<ScreenToggle>& s) {
    s.field<&ScreenToggle::button>().field<&ScreenToggle::screen>().op("Toggle",
                                                                       &ScreenToggle::Toggle);
}

} // namespace game
