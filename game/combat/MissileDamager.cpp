/*
 * Resolves an arrow's first collision into damage, blame and effects. Waking fills in the skill
 * and screen references that were left unset; the collision then goes either to the NPC path,
 * where a player's arrow also provokes the victim before the damage is taken off, or to the dust
 * effect. Both paths end in the arrow's removal, at once or through a delayed sequence.
 */
#include "game/combat/MissileDamager.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/combat/ProjectileStick.h"
#include "game/combat/WeaponRangedAnimate.h"
#include "game/core/GameManager.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/core/UISkillsAndAttributes.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCAiNavmesh.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// Shooting a peaceful NPC adds this much crime while the score is below the cap, and costs
// valour.
constexpr int kCrime = 50;
// The cap is tested before the crime is added, so the score can pass it: 90 becomes 140, and only
// then does it stop rising.
constexpr int kCrimeCap = 100;
constexpr int kValorLost = 25;
// Above this marksman skill arrows strike 15% harder.
constexpr int kKeenSkill = 25;
const engine::vec3 kBloodOffset{0, 0.5f, 0.5f};
const engine::vec3 kDustOffset{0, 0, 0.5f};

// An effect that is not set is skipped, so arrows may go without blood or dust.
void spawn(engine::Scene& scene, const engine::Ref<engine::Node>& effect, const engine::vec3& at) {
    if (const engine::Node* fx = effect.get()) {
        scene.instantiate(*fx, at, engine::quat(1, 0, 0, 0));
    }
}

} // namespace

void MissileDamager::awake() {
    Level* level = Level::of(*this);
    if (!level) {
        return;
    }
    // References already assigned are kept; only empty ones are looked up in the level.
    if (!skillsAttributes) {
        skillsAttributes = level->onPlayer<PlayerSkillsAndAttributes>();
    }
    if (!uiSA) {
        if (engine::Node* canvas = level->canvas()) {
            uiSA = canvas->getComponentInChildren<UISkillsAndAttributes>(true);
        }
    }
}

// Changes the victim's disposition first, so a neutral NPC is Hostile by the next arrow and that
// arrow adds no crime. An ally keeps its disposition, so each arrow can count against the player
// until the cap.
void MissileDamager::provoke(engine::Node& struck, NPC& npc) {
    auto* ai = struck.getComponent<NPCAiNavmesh>();
    Level* level = Level::of(*this);
    if (npc.npcDisposition != NPCDisposition::Hostile) {
        if (npc.npcDisposition != NPCDisposition::Ally) {
            npc.npcDisposition = NPCDisposition::Hostile;
            if (ai) {
                ai->engagedInCombat = true;
            }
        }
        PlayerStats* stats = level ? level->onPlayer<PlayerStats>() : nullptr;
        if (npc.npcFaction != NPCFaction::Bandits && stats && stats->crimeScore < kCrimeCap) {
            stats->crimeScore += kCrime;
            // Valour stops at zero: 40 drops to 15, and 15 drops to 0 rather than -10.
            stats->valorScore = std::max(0, stats->valorScore - kValorLost);
            if (UISkillsAndAttributes* screen = uiSA.get()) {
                if (engine::Text* crime = screen->crimeScore.get()) {
                    crime->text = "Crime score: " + std::to_string(stats->crimeScore);
                }
                if (engine::Text* valor = screen->valorScore.get()) {
                    valor->text = "Valor score: " + std::to_string(stats->valorScore);
                }
            }
        }
    }
    // This holds for NPCs that were hostile already and for allies as well, not just for those
    // turned by this arrow.
    if (ai && level) {
        ai->target = level->player();
    }
}

void MissileDamager::strikeNpc(engine::Node& struck, NPC& npc) {
    if (WeaponRangedAnimate* bow = wra.get()) {
        // The hit sound is called by its operation name on the bow's node, so the string must
        // match the registered one.
        bow->node().callOnComponents("WeaponHitFXPlay");
    }
    if (playerArrow) {
        provoke(struck, npc);
    }
    if (GameManager* manager = gameManager.get();
        manager && manager->currentOpponentFighting.get() != &struck) {
        manager->currentOpponentFighting = &struck;
        manager->lastTimeOpponentHit = time().time();
    }
    // Without a skills component the marksman skill reads as 0 and the arrow does its plain
    // damage.
    const int marksman = skillsAttributes ? skillsAttributes->marksman : 0;
    // × 1.15 taken whole, in whole numbers so that 20 is 23.
    npc.npcHealth -= marksman > kKeenSkill ? missileDamage * 115 / 100 : missileDamage;
    spawn(scene(), bloodFx, struck.position() + kBloodOffset);
}

void MissileDamager::onCollisionEnter(const engine::Collision& collision) {
    engine::Node* struck = collision.other;
    if (spent_ || !struck) {
        return;
    }
    // Set before anything else, because an arrow that stays stuck can go on colliding until it is
    // removed.
    spent_ = true;
    NPC* npc = struck->compareTag(paths::kNpcTag) ? struck->getComponent<NPC>() : nullptr;
    if (npc) {
        strikeNpc(*struck, *npc);
    } else {
        spawn(scene(), dirtFx, struck->localPosition() + kDustOffset);
    }
    const auto* stick = getComponent<ProjectileStick>();
    // Both are needed for the arrow to linger; a ProjectileStick with `stuckFor` at 0 still goes
    // at once.
    if (stick && stuckFor > 0) {
        startSequence(removeLater());
    } else {
        node().destroy();
    }
}

engine::Sequence MissileDamager::removeLater() {
    co_await engine::waitSeconds(stuckFor);
    node().destroy();
}

void MissileDamager::describe(engine::Schema<MissileDamager>& s) {
    using M = MissileDamager;
    s.field<&M::dirtFx>()
        .field<&M::bloodFx>()
        .field<&M::missileDamage>()
        .field<&M::spawner>()
        .field<&M::wra>()
        .field<&M::gameManager>()
        .field<&M::skillsAttributes>()
        .field<&M::uiSA>()
        .field<&M::playerArrow>()
        .field<&M::stuckFor>()
        .field<&M::npcArrow>()
        .runtime();
}

} // namespace game
