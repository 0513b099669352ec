/*
 * Watches one NPC's health every frame and, once it is zero or less, plays the break animation on
 * the prop.
 */
#include "game/combat/breakable.h"

#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/core/GamePaths.h"
#include "game/npc/NPC.h"

namespace game {

void breakable::start() {
    playerGo = scene().find(paths::kPlayer);
    const engine::Node* breaker = Breaker.get();
    const NPC* npc = breaker ? breaker->getComponent<NPC>() : nullptr;
    npcHealth = npc ? npc->npcHealth : 0;
}

void breakable::update() {
    const engine::Node* breaker = Breaker.get();
    const NPC* npc = breaker ? breaker->getComponent<NPC>() : nullptr;
    engine::Node* prop = Prop.get();
    auto* animator = prop ? prop->getComponent<engine::Animator>() : nullptr;
    // A missing NPC does not count as dead, so the prop stays whole. The state is requested again
    // on each frame while the condition holds.
    if (npc && npc->npcHealth <= 0 && animator) {
        animator->play("Breakable");
    }
}

} // namespace game
