#include "game/npc/SQ05Undead.h"

namespace game {

namespace {
constexpr int kDeathBlow = 100;
}

void SQ05Undead::update() {
    NPC* governed = myNpc.get();
    if (!governed) {
        return;
    }
    const NPC* followed = npc.get();
    if (followed && followed->npcDisposition == NPCDisposition::Hostile) {
        governed->npcFaction = NPCFaction::Monster;
        governed->npcDisposition = NPCDisposition::Hostile;
    }
    // Dead at exactly 0 too; and once the governed NPC is dead it is left alone.
    if ((!followed || followed->npcHealth <= 0) && governed->npcHealth > 0) {
        governed->npcHealth -= kDeathBlow;
    }
}

} // namespace game
