/*
 * Reads guards' health live from their NPC component and plays a door's opening, passing quietly
 * over a missing node or component.
 */
#include "game/quests/GuardedDoorOpening.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "game/npc/NPC.h"

namespace game {

bool guardIsDown(const engine::Ref<engine::Node>& guard) {
    const engine::Node* at = guard.get();
    const NPC* npc = at ? at->getComponent<NPC>() : nullptr;
    // A missing NPC gives false here but 0 from guardHealth, so a 0 from there does not prove a
    // death.
    return npc && npc->npcHealth <= 0;
}

int guardHealth(const engine::Ref<engine::Node>& guard) {
    const engine::Node* at = guard.get();
    const NPC* npc = at ? at->getComponent<NPC>() : nullptr;
    return npc ? npc->npcHealth : 0;
}

void openGuardedDoor(const engine::Ref<engine::Node>& door,
                     const engine::Ref<engine::AudioSource>& sound, bool& soundPlayed) {
    if (const engine::Node* at = door.get()) {
        if (auto* animator = at->getComponent<engine::Animator>()) {
            animator->play("Door_Open");
        }
    }
    if (!soundPlayed) {
        if (engine::AudioSource* source = sound.get()) {
            source->play();
        }
        // Set even without a source, so later calls skip the sound; the animation above is asked
        // for on every call.
        soundPlayed = true;
    }
}

} // namespace game
