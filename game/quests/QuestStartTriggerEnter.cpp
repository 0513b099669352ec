/*
 * Starts the referenced quest when a node with the player's tag enters; other nodes and an unset
 * quest are ignored.
 */
#include "game/quests/QuestStartTriggerEnter.h"

#include "engine/core/Node.h"
#include "game/core/GamePaths.h"
#include "game/quests/QuestBase.h"

namespace game {

void QuestStartTriggerEnter::onTriggerEnter(engine::Node& other) {
    QuestBase* quest = questToStart.get();
    if (!quest || other.tag() != paths::kPlayerTag) {
        return;
    }
    quest->questStarted = true;
    quest->questPhase = QuestPhase::Phase1;
}

} // namespace game
