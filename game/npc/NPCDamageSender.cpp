/*
 * Resolves an NPC's strike once inflictDamage is raised: update takes the target from the NPC's
 * brain, works out the damage and sends the blow down one path for the player and another for an
 * NPC. A blow on the player is then blocked, parried or taken, depending on the state of the
 * player's weapon. The daze, chase and back-off fields of the brain are written from here, so
 * awake must have found the brain and the player's equipment before a blow can land. Footsteps and
 * the daze are handled in the same update.
 */
#include "game/npc/NPCDamageSender.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/settings/Settings.h"
#include "game/combat/PlayerHitCamera.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/core/PlayerStats.h"
#include "game/core/StoredKeys.h"
#include "game/items/Item.h"

#include <string>

namespace game {

namespace {

// Within this distance of the NPC's root a blow reaches.
constexpr float kReach = 3;
// Blocking dazes a player left with this much stamina or less.
constexpr int kDazingStamina = 18;
// The attacker is hurt by the player's armour from this skill on.
constexpr int kThornsSkill = 80;
// Multiplies the damage left after armour, so a better armoured player also hands less back.
constexpr float kThorns = 1.1f;
// Armour takes off armour / 250 of a blow: a score of 125 halves it.
constexpr float kArmourScale = 250;
// Parries are reported while the stored count is at most this, and no longer from 100 on.
constexpr int kLastParryCounted = 99;
// The same limit for blocks: reported at a stored 249, not at 250.
constexpr int kLastBlockCounted = 249;

// What an NPC of one difficulty deals and how long it waits after a blow.
struct DifficultyRow {
    NPCDifficultyLevel difficulty;
    float damageFactor; // of the player's body
    float cooldownMin;
    float cooldownMax;
    int blockCost; // the stamina the player spends blocking it
};

// Down the rows the damage rises while both ends of the wait fall.
constexpr DifficultyRow kDifficulties[] = {
    {NPCDifficultyLevel::SuperEasy, 0.3f, 2.6f, 3.2f, 9},
    {NPCDifficultyLevel::VeryEasy, 0.5f, 2.1f, 3.0f, 12},
    {NPCDifficultyLevel::Easy, 0.65f, 1.2f, 2.75f, 15},
    {NPCDifficultyLevel::Medium, 0.9f, 0.9f, 2.5f, 16},
    {NPCDifficultyLevel::Hard, 1.2f, 0.75f, 2.25f, 17},
    {NPCDifficultyLevel::Deadly, 1.8f, 0.5f, 1.2f, 17}, // or 18, drawn
};

// Null for a difficulty without a row, which callers must handle: update keeps the last damage,
// resetAttackTimer leaves the brain alone and a block costs nothing.
const DifficultyRow* rowOf(NPCDifficultyLevel difficulty) {
    for (const DifficultyRow& row : kDifficulties) {
        if (row.difficulty == difficulty) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

// Falls back from the record's node to the parent and then to this node, so there is always a
// position to measure from. Reach and the opponent reported to others refer to this node, not to
// the one carrying the component.
engine::Node& NPCDamageSender::root() const {
    if (NPC* record = npc.get()) {
        return record->node();
    }
    engine::Node* parent = node().parent();
    return parent ? *parent : node();
}

// Every random choice here goes through the NPC's own stream when it has a record.
engine::Random& NPCDamageSender::draws() const {
    NPC* record = npc.get();
    return record ? record->stream() : NPC::streamOf(*this);
}

float NPCDamageSender::distanceTo(const engine::Node& other) const {
    return glm::length(other.position() - root().position());
}

// Without a level only the record and the brain are found. equipManager then stays unset, and
// update lands no blow without it.
void NPCDamageSender::awake() {
    npc = node().getComponentInParent<NPC>();
    npcAi = node().getComponentInParent<NPCAiNavmesh>();
    Level* level = Level::of(*this);
    if (!level) {
        return;
    }
    if (engine::Node* player = level->player()) {
        pcSkills = player->getComponent<PlayerSkillsAndAttributes>();
        equipManager = player->getComponentInChildren<EquipmentManager>(true);
    }
    gameManager = level->gameManager();
    if (engine::Node* achievements = level->role(LevelRole::Achievements)) {
        AchievementsObject = achievements->getComponent<AchievementsGoogle>();
    }
    if (engine::Node* exit = level->role(LevelRole::ExitFloor)) {
        ExitTrigger = exit->getComponent<QuestAreaTrigger>();
    }
}

// The source sits on the player, so impact sounds come from the player and not from the NPC. If it
// is missing, they are skipped in playOne.
void NPCDamageSender::start() {
    Level* level = Level::of(*this);
    if (engine::Node* player = level ? level->player() : nullptr) {
        if (engine::Node* audio = player->findChild(paths::kShieldBashAudio)) {
            shieldBashAs = audio->getComponent<engine::AudioSource>();
        }
    }
}

void NPCDamageSender::update() {
    NPCAiNavmesh* ai = npcAi.get();
    myTarget = ai ? ai->target.get() : nullptr;
    // Copied every frame, so the brain learns of both the start and the end of a daze from here.
    if (ai) {
        ai->dazed = dazed;
    }
    const DifficultyRow* row = npc ? rowOf(npc->npcDifficulity) : nullptr;
    if (row) {
        // Worked out anew each frame, so a change in the player's body counts from the next blow.
        // The fraction is cut off: body 101 at VeryEasy gives 50.5, kept as 50.
        const int body = pcSkills ? pcSkills->body : 0;
        npcRealDamage = static_cast<int>(static_cast<float>(body) * row->damageFactor);
    }
    engine::Node* target = myTarget.get();
    // The flag is cleared inside the blow methods. While there is no target, or playerPreDeath
    // holds, it stays raised and the blow waits.
    if (inflictDamage && target && equipManager) {
        if (target->compareTag(paths::kPlayerTag)) {
            if (!gameManager || !gameManager->playerPreDeath) {
                blowOnPlayer(*target);
            }
        } else if (target->compareTag(paths::kNpcTag)) {
            blowOnNpc(*target);
        }
    }
    if (step) {
        PlaySoundFootsteps(footstepsSfx);
        step = false;
    }
    if (dazed) {
        startSequence(DazeTheNpc());
    }
}

// Starts a back-off of random length, for example 0.9 to 2.5 seconds at Medium. Clearing
// castSphere makes the brain choose a new back-off point instead of reusing the last one.
void NPCDamageSender::resetAttackTimer() {
    NPCAiNavmesh* ai = npcAi.get();
    const DifficultyRow* row = npc ? rowOf(npc->npcDifficulity) : nullptr;
    if (!ai || !row) {
        return;
    }
    ai->attackCooldown = draws().range(row->cooldownMin, row->cooldownMax);
    ai->attackingTimer = ai->attackCooldown;
    ai->castSphere = false;
}

void NPCDamageSender::playRingGlow() {
    Level* level = Level::of(*this);
    engine::Node* ring = level ? level->hud(HudPart::RingInUse) : nullptr;
    if (auto* animator = ring ? ring->getComponent<engine::Animator>() : nullptr) {
        animator->play("RingUse1");
    }
}

// The player loses no health here. The price is stamina, and possibly a daze, unless the ring is
// worn.
void NPCDamageSender::blocked(engine::Node& player, bool ringWorn) {
    if (settings().getInt(keys::kAchievement04) <= kLastBlockCounted && AchievementsObject &&
        AchievementsObject->isConnectedToGooglePlayServices) {
        AchievementsObject->IncrementAchievement04();
    }
    if (QuestAreaTrigger* exit = ExitTrigger.get()) {
        exit->markBlocked();
    }
    auto* stats = player.getComponent<PlayerStats>();
    auto* weapon = player.getComponentInChildren<WeaponMeleeAnimate>(true);
    if (stats) {
        stats->lastStaminaDrain = time().time();
    }
    resetAttackTimer();
    if (ringWorn) {
        playRingGlow();
    } else if (stats) {
        // Tested before the cost is taken. At Medium a player with 19 stamina is not dazed and
        // drops by 16 to 3; a block at 3 then dazes. A weapon already dazed is not emptied again.
        if (stats->currentStamina <= kDazingStamina && weapon && !weapon->dazed) {
            weapon->dazed = true;
            stats->currentStamina = 0;
            log().info("DAZED HIT!");
        }
        const DifficultyRow* row = npc ? rowOf(npc->npcDifficulity) : nullptr;
        int cost = row ? row->blockCost : 0;
        // The upper bound is left out of the draw, so this gives 17 or 18 in place of the row's
        // figure.
        if (row && row->difficulty == NPCDifficultyLevel::Deadly) {
            cost = draws().range(17, 19);
        }
        stats->currentStamina -= cost;
    }
    const Item* shield = equipManager ? equipManager->worn(GearKind::Shield) : nullptr;
    // Either word in the item's name selects the wood clips; any other shield, or none at all,
    // gets the metal ones.
    const bool wooden = shield && (shield->itemName.find(paths::kWoodWord) != std::string::npos ||
                                   shield->itemName.find(paths::kIronWord) != std::string::npos);
    PlaySoundOnPlayer(wooden ? woodImpactSfx : metalImpactSfx);
}

// Handles both a parry and a wound; which one it is depends on the player's weapon at this moment.
void NPCDamageSender::notBlocked(engine::Node& player, bool ringWorn) {
    const int armour = equipManager ? equipManager->armorScore : 0;
    // With 50 damage and an armour score of 125 this is 50 * 0.5 = 25.
    const float real =
        static_cast<float>(npcRealDamage) * (1.0f - static_cast<float>(armour) / kArmourScale);
    // For an immortal player the wound, the parry and the attacker's own hurt are all skipped, yet
    // the NPC still becomes the current opponent and backs off.
    if (!gameManager || !gameManager->playerImmortal) {
        // Comes before the parry test, so a parried blow hurts the attacker as well. A real damage
        // of 25 costs it 27.5, cut to 27.
        if (pcSkills && pcSkills->heavyArmor >= kThornsSkill && npc) {
            npc->npcHealth -= static_cast<int>(real * kThorns);
        }
        auto* stats = player.getComponent<PlayerStats>();
        auto* weapon = player.getComponentInChildren<WeaponMeleeAnimate>(true);
        auto* camera = player.getComponentInChildren<PlayerHitCamera>(true);
        // Either flag turns the hit into a parry: health is spared, but without the ring the
        // player is dazed and left with no stamina.
        if (weapon && (weapon->canInflictDamage || weapon->canDropParticle)) {
            if (settings().getInt(keys::kAchievement03) <= kLastParryCounted &&
                AchievementsObject && AchievementsObject->isConnectedToGooglePlayServices) {
                AchievementsObject->IncrementAchievement03();
            }
            if (ringWorn) {
                playRingGlow();
            } else {
                weapon->dazed = true;
                if (stats) {
                    stats->currentStamina = 0;
                }
            }
            log().info("PARRY DAZED HIT!");
            PlaySoundOnPlayer(metalImpactSfx);
            if (camera) {
                camera->gethit3 = true;
            }
        } else {
            if (stats) {
                stats->currentHealth -= static_cast<int>(real);
                stats->lastHealthDrain = time().time();
            }
            if (camera) {
                camera->gethit2 = true;
            }
            PlaySoundDamege(attackSfx);
            engine::Node* point = weapon ? weapon->particlePoint.get() : nullptr;
            if (bloodFx && point) {
                scene().instantiate(*bloodFx, point->position(), engine::quat(1, 0, 0, 0));
            }
            if (QuestAreaTrigger* exit = ExitTrigger.get()) {
                exit->markWounded();
            }
        }
    }
    if (gameManager) {
        gameManager->currentOpponentFighting = &root();
    }
    resetAttackTimer();
}

void NPCDamageSender::blowOnPlayer(engine::Node& player) {
    auto* stats = player.getComponent<PlayerStats>();
    // A dead player ends the blow before any sound, and the flag is dropped so that it is not
    // tried again next frame.
    if (stats && stats->currentHealth <= 0) {
        inflictDamage = false;
        return;
    }
    const float distance = distanceTo(player);
    const bool alive = npc && npc->npcHealth > 0;
    if (alive) {
        PlaySoundDamege(swingSfx);
    }
    // The chase is released whether or not the blow reaches.
    if (npcAi) {
        npcAi->canChase = true;
    }
    // Out of reach the swing is only heard, and no back-off is drawn. A dazed NPC within reach
    // does no damage either, though the camera still gets gethit1.
    if (distance <= kReach && alive) {
        if (!dazed) {
            // The setting stores the opposite: 0 means the ring is in use. It is read anew at each
            // blow.
            const bool ringWorn = settings().getInt(keys::kRingDisabled) == 0;
            auto* weapon = player.getComponentInChildren<WeaponMeleeAnimate>(true);
            if (weapon && weapon->blocking) {
                blocked(player, ringWorn);
            } else {
                notBlocked(player, ringWorn);
            }
        }
        if (auto* camera = player.getComponentInChildren<PlayerHitCamera>(true)) {
            camera->gethit1 = true;
        }
        log().info("GetHit bool set");
    }
    // One raise of the flag gives one blow; left up, it would strike again every frame.
    inflictDamage = false;
    log().info("Too far or dead already");
}

// There is no block, parry or armour between NPCs: npcRealDamage is taken off whole, although it
// is scaled from the player's body. No back-off is started here.
void NPCDamageSender::blowOnNpc(engine::Node& target) {
    PlaySoundDamege(swingSfx);
    if (distanceTo(target) <= kReach) {
        if (auto* record = target.getComponent<NPC>()) {
            record->npcHealth -= npcRealDamage;
        }
        // Turns the victim on its attacker, whatever it was after before.
        if (auto* ai = target.getComponent<NPCAiNavmesh>()) {
            ai->target = &root();
        }
        PlaySoundDamege(attackSfx);
    }
    inflictDamage = false;
}

// Every frame of a daze starts one of these; the first to end wakes the NPC.
engine::Sequence NPCDamageSender::DazeTheNpc() {
    if (!dazed) {
        co_return;
    }
    // Waits 1 or 2 seconds, as the upper bound is left out. Because a new wait begins each frame,
    // a first draw of 2 is usually overtaken by a later draw of 1, and the daze ends soon after
    // one second.
    co_await engine::waitSeconds(static_cast<float>(draws().range(1, 3)));
    dazed = false;
    if (npcAi) {
        npcAi->canChase = true;
    }
}

// Gives the NPC its chase back, as a blow at the player and the end of a daze also do.
void NPCDamageSender::CanChase() {
    if (npcAi && !npcAi->canChase) {
        npcAi->canChase = true;
    }
}

void NPCDamageSender::MetalSoundParry() {
    PlaySoundOnPlayer(metalImpactSfx);
}

namespace {

void playOne(engine::Random& random, engine::AudioSource* source,
             const std::vector<engine::AudioClip>& clips) {
    // Empty lists must be ruled out before the draw, since no index would be valid. For three
    // clips the draw gives 0, 1 or 2.
    if (!source || clips.empty()) {
        return;
    }
    const int pick = random.range(0, static_cast<int>(clips.size()));
    source->playOneShot(clips[static_cast<std::size_t>(pick)]);
}

} // namespace

void NPCDamageSender::PlaySoundDamege(const std::vector<engine::AudioClip>& clips) {
    playOne(draws(), npcDamageAudio.get(), clips);
}

// The clips are this NPC's, but they play from the player's source found in start.
void NPCDamageSender::PlaySoundOnPlayer(const std::vector<engine::AudioClip>& clips) {
    playOne(draws(), shieldBashAs.get(), clips);
}

void NPCDamageSender::PlaySoundFootsteps(const std::vector<engine::AudioClip>& clips) {
    playOne(draws(), npcFootstepsAudio.get(), clips);
}

// The references filled in awake, myTarget and step are not listed, so the schema does not expose
// them.
void NPCDamageSender::describe(engine::Schema<NPCDamageSender>& s) {
    s.field<&NPCDamageSender::dazed>()
        .runtime()
        .field<&NPCDamageSender::bloodFx>()
        .field<&NPCDamageSender::npcDamageAudio>()
        .field<&NPCDamageSender::npcFootstepsAudio>()
        .field<&NPCDamageSender::npcRealDamage>()
        .runtime()
        .field<&NPCDamageSender::woodImpactSfx>()
        .field<&NPCDamageSender::metalImpactSfx>()
        .field<&NPCDamageSender::swingSfx>()
        .field<&NPCDamageSender::swing2Sfx>()
        .field<&NPCDamageSender::attackSfx>()
        .field<&NPCDamageSender::footstepsSfx>()
        .field<&NPCDamageSender::inflictDamage>()
        .runtime()
        .field<&NPCDamageSender::shieldBashAs>()
        .op("CanInflictDamage", &NPCDamageSender::CanInflictDamage)
        .op("CanFootstep", &NPCDamageSender::CanFootstep)
        .op("CanChase", &NPCDamageSender::CanChase)
        .op("MetalSoundParry", &NPCDamageSender::MetalSoundParry);
    Level::neededBy(s);
}

} // namespace game
