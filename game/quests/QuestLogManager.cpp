#include "game/quests/QuestLogManager.h"

#include "game/core/GameManager.h"
#include "game/core/UISkillsAndAttributes.h"
#include "game/quests/QuestBase.h"

#include <algorithm>

namespace game {

void QuestLogManager::start() {}

void QuestLogManager::UpdateQuestsInfo() {}

void QuestLogManager::UpdateQuestList() {}

void QuestLogManager::DestroyQuestList() {}

bool QuestLogManager::AddQuestToLog(QuestBase& questToAdd) {
    activeQuests.emplace_back(&questToAdd);
    return true;
}

bool QuestLogManager::RemoveQuestFromLog(QuestBase& questToRemove) {
    const auto at = std::find_if(activeQuests.begin(), activeQuests.end(),
                                 [&](const auto& quest) { return quest.get() == &questToRemove; });
    if (at != activeQuests.end()) {
        activeQuests.erase(at);
    }
    return true;
}

void QuestLogManager::describe(engine::Schema<QuestLogManager>& s) {
    s.field<&QuestLogManager::questTemplate>()
        .field<&QuestLogManager::activeQuests>()
        .field<&QuestLogManager::questHolder>()
        .field<&QuestLogManager::questsToActivate>()
        .field<&QuestLogManager::activeQuestsInt>()
        .field<&QuestLogManager::questsFinished>()
        .field<&QuestLogManager::uiSA>();
}

} // namespace game
