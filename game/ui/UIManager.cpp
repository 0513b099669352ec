#include "game/ui/UIManager.h"

#include "engine/core/Node.h"
#include "game/core/UISkillsAndAttributes.h"

namespace game {

void UIManager::awake() {
    if (engine::Node* inventory = inventoryUI.get(); inventory && !inventory->activeSelf()) {
        inventory->setActive(true);
    }
}

void UIManager::describe(engine::Schema<UIManager>& s) {
    s.field("ImmortalityHealthbar", &UIManager::ImmortalityHealthbar)
        .field("inventoryUI", &UIManager::inventoryUI)
        .field("uISkillsAndAttributes", &UIManager::uISkillsAndAttributes);
}

} // namespace game
