#include "game/npc/NPC.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavAgent.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/npc/NPCAiNavmesh.h"
#include "game/services/AchievementsGoogle.h"

namespace game {

int NPC::healthFor(int body, NPCDifficultyLevel difficulty, bool boss, int otherwise) {
    (void)body;
    (void)difficulty;
    (void)boss;
    return otherwise;
}

void NPC::start() {}

void NPC::update() {}

void NPC::describe(engine::Schema<NPC>& s) {
    s.field<&NPC::npcId>()
        .field<&NPC::isBoss>()
        .field<&NPC::lootBag>()
        .field<&NPC::bonesPrtcl>()
        .field<&NPC::animBase>()
        .field<&NPC::npcName>()
        .field<&NPC::npcFaction>()
        .field<&NPC::npcDisposition>()
        .field<&NPC::npcHealth>()
        .field<&NPC::hasDied>()
        .runtime()
        .field<&NPC::npcMaxHealth>()
        .runtime()
        .field<&NPC::npcDifficulity>()
        .field<&NPC::npcDamage>()
        .field<&NPC::race>()
        .field<&NPC::gender>()
        .field<&NPC::hairColor>()
        .field<&NPC::hair>()
        .field<&NPC::facialHair>()
        .field<&NPC::helmetHat>()
        .field<&NPC::outfit>()
        .field<&NPC::weapon>()
        .field<&NPC::shield>()
        .field<&NPC::playerStats>()
        .runtime()
        .field<&NPC::pcSkills>()
        .runtime()
        .field<&NPC::ai>()
        .runtime()
        .field<&NPC::setLooks>()
        .runtime()
        .field<&NPC::gameManager>()
        .runtime()
        .field<&NPC::genLoot>()
        .runtime()
        .field<&NPC::localVelocity>()
        .runtime()
        .field<&NPC::rightOrLeft>()
        .runtime()
        .field<&NPC::backOrForth>()
        .runtime()
        .field<&NPC::npcDirection>()
        .runtime()
        .field<&NPC::npcDirectionBF>()
        .runtime()
        .field<&NPC::nma>()
        .runtime()
        .field<&NPC::npcScale>()
        .field<&NPC::merchantCounter>()
        .runtime()
        .field<&NPC::willNpcRespawn>()
        .field<&NPC::respawnAfterDays>()
        .field<&NPC::npcDeathAudio>()
        .field<&NPC::AchievementsObject>()
        .runtime();
}

} // namespace game
