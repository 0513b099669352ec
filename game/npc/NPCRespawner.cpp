/*
 * Brings a dead NPC back after a count of days, once the player is far enough away. lateUpdate
 * starts a repeating call on death, StartTheTimer adds the days, and when the count is full
 * lateUpdate waits for distance before calling RespawnTheNpc. That restores the record, body and
 * behaviour and zeroes the count, ready for another death.
 */
#include "game/npc/NPCRespawner.h"

#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/core/Level.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCAiNavmesh.h"

#include <glm/geometric.hpp>

namespace game {

namespace {
// The same constant names the operation in describe and in the invoke calls, so the two cannot
// drift apart.
constexpr const char* kDayStep = "StartTheTimer";
}

void NPCRespawner::start() {
    npc_ = getComponent<NPC>();
    if (Level* level = Level::of(*this)) {
        playerGo = level->player();
    }
}

void NPCRespawner::lateUpdate() {
    if (!npc_) {
        return;
    }
    if (daysCountdown < daysUntilRespawn) {
        // Once per death: a call asked for every frame would count a day per frame dead.
        if (npc_->npcHealth <= 0 && !isInvoking(kDayStep)) {
            // The first day counts at once, so ten days are full about 90 s after death, not 100.
            invokeRepeating(kDayStep, 0, kSecondsPerDay);
        }
        return;
    }
    if (playerGo && glm::distance(playerGo->position(), node().position()) > kPlayerAway) {
        RespawnTheNpc();
    }
}

void NPCRespawner::StartTheTimer() {
    // Checked again on each call, because the repetition keeps running after the count is full.
    if (npc_ && npc_->npcHealth <= 0 && daysCountdown < daysUntilRespawn) {
        ++daysCountdown;
    }
}

void NPCRespawner::RespawnTheNpc() {
    // Without this, isInvoking would stay true and the next death would not start a fresh
    // repetition.
    cancelInvoke(kDayStep);
    NPC* const found = npc_.get();
    if (!found) {
        return;
    }
    NPC& record = *found;
    record.npcHealth = npcHealth;
    record.hasDied = false;
    for (auto* capsule : node().getComponents<engine::CapsuleCollider>()) {
        capsule->setEnabled(true);
    }
    for (auto* box : node().getComponents<engine::BoxCollider>()) {
        box->setEnabled(true);
    }
    if (auto* agent = getComponent<engine::NavAgent>()) {
        agent->setEnabled(true);
    }
    NPCAiNavmesh* brain = getComponent<NPCAiNavmesh>();
    if (brain) {
        brain->setEnabled(true);
    }
    if (record.animBase) {
        record.animBase->node().setActive(true);
    }
    record.showHeldGear(true);
    record.setLooks = true;
    daysCountdown = 0;
    // The brain is enabled again above, so its old target is dropped to keep it from resuming the
    // fight it died in.
    if (brain) {
        brain->target.reset();
        brain->targetInSight = false;
    }
}

void NPCRespawner::describe(engine::Schema<NPCRespawner>& s) {
    s.field<&NPCRespawner::daysUntilRespawn>()
        .field<&NPCRespawner::daysCountdown>()
        .runtime()
        .field<&NPCRespawner::playerGo>()
        .runtime()
        .field<&NPCRespawner::npcGo>()
        .field<&NPCRespawner::npcHealth>()
        .runtime()
        .op(kDayStep, &NPCRespawner::StartTheTimer);
    Level::neededBy(s);
}

} // namespace game
