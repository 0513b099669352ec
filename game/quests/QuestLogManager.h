#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <vector>

namespace game {

class GameManager;
class QuestBase;
class UISkillsAndAttributes;

// The quest page's list of the active quests: one row per unfinished quest, built on demand
// below the log's node from `questTemplate` (the quest page's buttons and the level's events
// call the operations); the counts show on the character sheet.
class QuestLogManager final : public engine::Component {
public:
    engine::Ref<engine::Node> questTemplate;
    std::vector<engine::Ref<QuestBase>> activeQuests;
    std::vector<engine::Ref<engine::Node>> questHolder;
    int questsToActivate = 0;
    int activeQuestsInt = 0;
    int questsFinished = 0;

private:
    engine::Ref<GameManager> gm;

public:
    engine::Ref<UISkillsAndAttributes> uiSA;

    void UpdateQuestsInfo();
    void UpdateQuestList();
    void DestroyQuestList();
    // Always true.
    bool AddQuestToLog(QuestBase& questToAdd);
    bool RemoveQuestFromLog(QuestBase& questToRemove);

    void awake() override;

    static void describe(engine::Schema<QuestLogManager>& s);

private:
    GameManager* findGameState();
};

} // namespace game
