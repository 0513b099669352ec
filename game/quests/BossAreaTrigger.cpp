/*
 * Starts a boss fight from one trigger event. `awake` collects the game manager and the door's
 * animator, and `onTriggerEnter` uses them to close the door, set the player's state and hand the
 * boss its target. `playerInTrigger` is a latch rather than a record of presence: it is set on the
 * first entry and not cleared here when the player leaves.
 */
#include "game/quests/BossAreaTrigger.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/core/GameManager.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/npc/NPCAiNavmesh.h"

namespace game {

namespace {

constexpr std::string_view kDoorClose = "Door_Close";

} // namespace

void BossAreaTrigger::awake() {
    if (Level* level = Level::of(*this)) {
        gameManager = level->gameManager();
    }
    ai = getComponent<NPCAiNavmesh>();
    if (engine::Node* door = Door.get()) {
        anim = door->getComponent<engine::Animator>();
    }
}

void BossAreaTrigger::onTriggerEnter(engine::Node& other) {
    if (playerInTrigger || !other.compareTag(paths::kPlayerTag)) {
        return;
    }
    playerInTrigger = true;
    // Looks again for the animator if `awake` found none, so a door or animator that turned up
    // later is still used.
    if (!anim && Door) {
        anim = Door->getComponent<engine::Animator>();
    }
    if (engine::Animator* door = anim.get()) {
        door->play(kDoorClose);
    }
    log().info("Door closing");
    if (GameManager* manager = gameManager.get()) {
        manager->playerState = PlayerState::Fighting;
    }
    log().info("Boss aggro + music change");
    engine::Node* boss = npcBoss.get();
    // A missing boss, or one without a brain, is skipped after the door and the player's state
    // have already changed.
    if (NPCAiNavmesh* brain = boss ? boss->getComponent<NPCAiNavmesh>() : nullptr) {
        // The target is the node that entered, not the `player` or `target` field. Setting the
        // combat and sight flags as well puts the brain in the fight without it having to spot the
        // player.
        brain->target = &other;
        brain->engagedInCombat = true;
        brain->targetInSight = true;
    }
}

void BossAreaTrigger::describe(engine::Schema<BossAreaTrigger>& s) {
    Level::neededBy(s);
    s.field<&BossAreaTrigger::playerInTrigger>()
        .runtime()
        .field<&BossAreaTrigger::gameManager>()
        .runtime()
        .field<&BossAreaTrigger::ai>()
        .runtime()
        .field<&BossAreaTrigger::player>()
        .field<&BossAreaTrigger::target>()
        .field<&BossAreaTrigger::anim>()
        .runtime()
        .field<&BossAreaTrigger::npcBoss>()
        .field<&BossAreaTrigger::Door>();
}

} // namespace game
