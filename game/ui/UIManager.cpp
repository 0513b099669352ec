#include "game/ui/UIManager.h"

#include "game/core/UISkillsAndAttributes.h"

namespace game {

void UIManager::describe(engine::Schema<UIManager>& s) {
    s.field("ImmortalityHealthbar", &UIManager::ImmortalityHealthbar)
        .field("inventoryUI", &UIManager::inventoryUI)
        .field("uISkillsAndAttributes", &UIManager::uISkillsAndAttributes);
}

} // namespace game
