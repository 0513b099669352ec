#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

class UISkillsAndAttributes;

// The in-game canvas's manager on "_UICanvasGame": the references to the HUD pieces that other
// components reach through it. Pausing, the menus and the quest pop-up come with the pause menu.
class UIManager final : public engine::Component {
public:
    // The loading screen: hidden at set-up, shown by the level exit; its child "Gates_alpha"
    // is the gates picture over it.
    engine::Ref<engine::Node> loading;
    // The health bar shown during the immortality after a resurrection.
    engine::Ref<engine::Node> ImmortalityHealthbar;
    // The node carrying the player's inventory.
    engine::Ref<engine::Node> inventoryUI;
    // The character sheet.
    engine::Ref<UISkillsAndAttributes> uISkillsAndAttributes;
    // The HUD's buttons to the third-person view and back; the one for the view not showing is
    // shown.
    engine::Ref<engine::Node> TpButtonOn;
    engine::Ref<engine::Node> TpButtonOff;

    // The inventory keeps the carried items from the start of the level, so its node is woken
    // even when the content leaves it inactive.
    void awake() override;
    void start() override;

    // Shows the view button for the view not showing: at the start by the stored choice, and
    // whenever the view changes, by the key as well as by the buttons.
    void showViewButtons(bool thirdPerson);

    static void describe(engine::Schema<UIManager>& s);
};

} // namespace game
