/*
 * Turns contacts of the bash volume into a daze, hostility and crime. The state is the weapon's
 * bashing flag: BashingActivator raises it, contacts count only while it is up, and it also keeps
 * the weapon's own trigger from dealing damage. Nothing here lowers it, so one bash can daze
 * several NPCs.
 */
#include "game/combat/ShieldBashDamager.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCAiNavmesh.h"
#include "game/npc/NPCDamageSender.h"

namespace game {

namespace {
// A bash raises the crime score to this, and no further.
constexpr int kBashCrime = 20;
} // namespace

void ShieldBashDamager::start() {
    if (Level* level = Level::of(*this)) {
        stats = level->onPlayer<PlayerStats>();
    }
}

void ShieldBashDamager::BashingActivator() {
    if (WeaponMeleeAnimate* weapon = wepAnim.get()) {
        weapon->bashing = true;
    }
}

void ShieldBashDamager::onTriggerEnter(engine::Node& other) {
    WeaponMeleeAnimate* weapon = wepAnim.get();
    if (!other.compareTag(paths::kNpcTag) || !weapon || !weapon->bashing) {
        return;
    }
    if (NPC* npc = other.getComponent<NPC>()) {
        // An ally keeps its disposition and is not drawn into combat, but the crime check and the
        // daze below still apply to it.
        if (npc->npcDisposition != NPCDisposition::Hostile &&
            npc->npcDisposition != NPCDisposition::Ally) {
            npc->npcDisposition = NPCDisposition::Hostile;
            if (auto* ai = other.getComponent<NPCAiNavmesh>()) {
                ai->engagedInCombat = true;
            }
        }
        PlayerStats* player = stats.get();
        // Only a score under 20 is raised: from 0 the first bash gives 20 and the next adds
        // nothing.
        if (npc->npcFaction != NPCFaction::Bandits && player && player->crimeScore < kBashCrime) {
            player->crimeScore += kBashCrime;
        }
    }
    if (auto* sender = other.getComponentInChildren<NPCDamageSender>(true)) {
        sender->dazed = true;
    }
    weapon->node().callOnComponents("WeaponHitObjectFXPlay");
    engine::Node* point = weapon->particlePoint.get();
    if (weapon->dirtFx && point) {
        scene().instantiate(*weapon->dirtFx, point->position(), engine::quat(1, 0, 0, 0));
    }
}

void ShieldBashDamager::describe(engine::Schema<ShieldBashDamager>& s) {
    s.field<&ShieldBashDamager::wepAnim>().field<&ShieldBashDamager::stats>().op(
        "BashingActivator", &ShieldBashDamager::BashingActivator);
    Level::neededBy(s);
}

} // namespace game
