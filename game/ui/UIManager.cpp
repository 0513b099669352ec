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
    s.field<&UIManager::ImmortalityHealthbar>()
        .field<&UIManager::inventoryUI>()
        .field<&UIManager::uISkillsAndAttributes>();
}

} // namespace game
