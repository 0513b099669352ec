/*
 * Turns a press of the pause or cancel button into one step back: close the first open screen,
 * else close the pause menu, else pause the game. The screens are gathered once, at start, into an
 * ordered list of references, and update walks that list on a press and stops at the first screen
 * it closes. The two static questions let other components ask about the same screens and the same
 * press before they act on their own input.
 */
#include "game/ui/BackButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Level.h"
#include "game/ui/ScreenToggle.h"
#include "game/ui/SettingsMenu.h"
#include "game/ui/UIManager.h"

#include <algorithm>

namespace game {

void BackButton::start() {
    const engine::Input* input = engine().requireService<engine::Input>(*this);
    // Without its buttons bound (a level played without the shipped bindings) it has nothing
    // to hear.
    if (input && input->hasButton(kPauseButton) && input->hasButton(kCancelButton)) {
        // Left null unless both buttons exist; heardPress then answers false, so update returns
        // before it uses input_ directly.
        input_ = input;
    }
    ui_ = engine().service<engine::UiSystem>();
    for (engine::Node* screen : findScreens()) {
        screens_.emplace_back(screen);
    }
}

void BackButton::update() {
    // A field being edited or a key being captured for a rebind takes the press for itself.
    if (!heardPress() || (ui_ && ui_->backTaken())) {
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
        // Only the pause button gets here; a press of cancel alone with nothing open does nothing.
        // input_ cannot be null, since heardPress has just answered true through it.
        ui->pauseGame();
    }
}

bool BackButton::heardPress() const {
    const engine::Input* input = input_;
    return input && (input->getButtonDown(kPauseButton) || input->getButtonDown(kCancelButton));
}

// The list's order is the priority, so the first active screen wins and the rest wait for the next
// press. Answers false when none was open, which lets update go on to the pause menu.
bool BackButton::closeTopScreen() {
    for (const auto& ref : screens_) {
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

// The order of the add calls is the closing order. The controls screen must come before the
// settings it opens from, or a press would close the settings underneath it first.
std::vector<engine::Node*> BackButton::findScreens() const {
    std::vector<engine::Node*> found;
    const auto add = [&](engine::Node* screen) {
        if (screen) {
            found.push_back(screen);
        }
    };
    Level* level = Level::of(*this);
    // The controls screen opens over everything else, from the settings screen.
    if (level) {
        add(level->hud(HudPart::ControlsScreen));
    }
    for (const ScreenToggle* toggle : scene().findComponents<ScreenToggle>(true)) {
        // A toggle with no button name adds no screen here.
        if (!toggle->button.empty()) {
            add(toggle->screen.get());
        }
    }
    if (!level) {
        return found;
    }
    if (engine::Node* canvas = level->canvas()) {
        if (const SettingsMenu* settings = canvas->getComponentInChildren<SettingsMenu>(true)) {
            add(&settings->node());
        }
    }
    if (const UIManager* ui = level->uiManager()) {
        add(ui->questPopupWindow.get());
    }
    add(level->hud(HudPart::QuitDialog));
    return found;
}

// The level's manager comes first; the one on this node serves a scene that has no level or a
// level without a manager.
UIManager* BackButton::uiManager() const {
    if (Level* level = Level::of(*this)) {
        if (UIManager* ui = level->uiManager()) {
            return ui;
        }
    }
    return node().getComponent<UIManager>();
}

// Looks at the lists that start filled, so a back button that has not started yet counts only
// through its pause menu.
bool BackButton::anyOpen(const engine::Scene& scene) {
    for (const BackButton* back : scene.findComponents<BackButton>()) {
        const UIManager* ui = back->uiManager();
        if (ui && ui->pauseMenuOpen()) {
            return true;
        }
        if (std::any_of(back->screens_.begin(), back->screens_.end(), [](const auto& ref) {
                const engine::Node* screen = ref.get();
                return screen && screen->activeInHierarchy();
            })) {
            return true;
        }
    }
    return false;
}

// Tests the press itself, not what update did with it, so the answer does not depend on which
// component updates first. It is also true for a press that a widget takes.
bool BackButton::takesThisFramesPress(const engine::Component& asker) {
    const auto backs = asker.scene().findComponents<BackButton>();
    return std::any_of(backs.begin(), backs.end(),
                       [](const BackButton* back) { return back->heardPress(); });
}

} // namespace game
