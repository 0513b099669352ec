#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <string_view>
#include <vector>

namespace engine {
class Input;
class UiSystem;
} // namespace engine

namespace game {

class UIManager;

// What Escape and the controller's Start and B do on the game canvas, decided in this one place:
// the open screen closes first, one a press, in this order: the controls, the screens with a key
// of their own (the inventory, the character sheet), the settings, the quest pop-up, the pause
// menu's quit dialog; then the pause menu itself, which resumes the game. Only with nothing open
// do Escape and Start pause; B never pauses. A press the widgets take (a field being edited, a
// key being captured for a rebind) does none of this.
class BackButton final : public engine::Component {
public:
    // The named buttons: "Pause" (Escape, Start) pauses once nothing is left to close, "Cancel"
    // (Escape, B) only closes.
    static constexpr std::string_view kPauseButton = "Pause";
    static constexpr std::string_view kCancelButton = "Cancel";

    void start() override;
    void update() override;

    // Whether a screen of the list or the pause menu is open: its clicks are for its widgets.
    static bool anyOpen(const engine::Scene& scene);
    // Whether a back button of the scene hears a press of its buttons in this frame, so that the
    // pause button bound to the same key leaves it to it.
    static bool takesThisFramesPress(const engine::Component& asker);

    static void describe(engine::Schema<BackButton>&) {}

private:
    bool heardPress() const;
    bool closeTopScreen();
    // The screens a press closes, in order; those the level lacks are left out.
    std::vector<engine::Node*> findScreens() const;
    UIManager* uiManager() const;

    const engine::Input* input_ = nullptr;
    const engine::UiSystem* ui_ = nullptr;
    // Found at set-up: the canvas's screens are all there as the level starts.
    std::vector<engine::Ref<engine::Node>> screens_;
};

} // namespace game
