/*
 * Sends two bosses after the player from a single trigger entry, with `playerInTrigger` as a latch
 * that is set once and not cleared here.
 */
#include "game/quests/BossesAreaTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/core/GameManager.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/npc/NPCAiNavmesh.h"

#include <initializer_list>

namespace game {

void BossesAreaTrigger::awake() {
    if (Level* level = Level::of(*this)) {
        gameManager = level->gameManager();
    }
}

void BossesAreaTrigger::onTriggerEnter(engine::Node& other) {
    if (playerInTrigger || !other.compareTag(paths::kPlayerTag)) {
        return;
    }
    // Set before the bosses are reached, so the entry is used up even if neither slot holds a
    // boss.
    playerInTrigger = true;
    log().info("Boss aggro!");
    // The slots are handled independently: an empty one, or a node without a brain, is passed over
    // and the other boss still engages.
    for (engine::Node* boss : {npcBoss1.get(), npcBoss2.get()}) {
        if (NPCAiNavmesh* brain = boss ? boss->getComponent<NPCAiNavmesh>() : nullptr) {
            brain->target = &other;
            brain->engagedInCombat = true;
            brain->targetInSight = true;
        }
    }
}

void BossesAreaTrigger::describe(engine::Schema<BossesAreaTrigger>& s) {
    Level::neededBy(s);
    s.field<&BossesAreaTrigger::playerInTrigger>()
        .runtime()
        .field<&BossesAreaTrigger::gameManager>()
        .runtime()
        .field<&BossesAreaTrigger::npcBoss1>()
        .field<&BossesAreaTrigger::npcBoss2>();
}

} // namespace game
