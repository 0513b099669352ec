#include "game/ui/BackButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/core/Level.h"
#include "game/ui/ScreenToggle.h"
#include "game/ui/UIManager.h"

#include <algorithm>

namespace game {

void BackButton::start() {
    input_ = engine().requireService<engine::Input>(*this);
}

void BackButton::update() {
    if (!heardPress()) {
        return;
    }
    if (closeTopScreen()) {
        return;
    }
    UIManager* ui = uiManager();
    if (!ui) {
        return;
    }
    if (ui->pauseMenuOpen()) {
        ui->playClickMenu();
        ui->ResetMusic();
        // No click is under way to wait for: the menu closes at once.
        ui->call("DelayTheFireOfUI");
    } else if (input_->getButtonDown(kPauseButton)) {
        ui->pauseGame();
    }
}

bool BackButton::heardPress() const {
    const engine::Input* input = input_;
    return input && (input->getButtonDown(kPauseButton) || input->getButtonDown(kCancelButton));
}

bool BackButton::closeTopScreen() {
    for (const auto& ref : screens) {
        engine::Node* screen = ref.get();
        if (!screen || !screen->activeInHierarchy()) {
            continue;
        }
        // A screen with its own toggle closes through it, which frees or locks the pointer.
        for (ScreenToggle* toggle : scene().findComponents<ScreenToggle>()) {
            if (toggle->screen.get() == screen) {
                toggle->Toggle();
                return true;
            }
        }
        screen->setActive(false);
        return true;
    }
    return false;
}

UIManager* BackButton::uiManager() const {
    if (Level* level = Level::of(*this)) {
        if (UIManager* ui = level->uiManager()) {
            return ui;
        }
    }
    return node().getComponent<UIManager>();
}

bool BackButton::anyOpen(const engine::Scene& scene) {
    for (const BackButton* back : scene.findComponents<BackButton>()) {
        const bool screenOpen = std::any_of(back->screens.begin(), back->screens.end(), [](auto& s) {
            const engine::Node* screen = s.get();
            return screen && screen->activeInHierarchy();
        });
        const UIManager* ui = back->uiManager();
        if (screenOpen || (ui && ui->pauseMenuOpen())) {
            return true;
        }
    }
    return false;
}

bool BackButton::takesThisFramesPress(const engine::Component& asker) {
    const auto backs = asker.scene().findComponents<BackButton>();
    return std::any_of(backs.begin(), backs.end(),
                       [](const BackButton* back) { return back->heardPress(); });
}

} // namespace game
