#include "game/ui/UIManager.h"

#include "engine/core/Node.h"
#include "engine/settings/Settings.h"
#include "game/core/StoredKeys.h"
#include "game/core/UISkillsAndAttributes.h"

#include <utility>

namespace game {

void UIManager::awake() {
    if (engine::Node* inventory = inventoryUI.get(); inventory && !inventory->activeSelf()) {
        inventory->setActive(true);
    }
}

void UIManager::start() {
    showViewButtons(settings().getInt(keys::kTpModeActive) == 1);
}

void UIManager::showViewButtons(bool thirdPerson) {
    for (const auto& [button, shown] :
         {std::pair{TpButtonOn.get(), !thirdPerson}, std::pair{TpButtonOff.get(), thirdPerson}}) {
        if (button) {
            button->setActive(shown);
        }
    }
}

void UIManager::describe(engine::Schema<UIManager>& s) {
    s.field<&UIManager::loading>()
        .field<&UIManager::ImmortalityHealthbar>()
        .field<&UIManager::inventoryUI>()
        .field<&UIManager::uISkillsAndAttributes>()
        .field<&UIManager::TpButtonOn>()
        .field<&UIManager::TpButtonOff>();
}

} // namespace game
