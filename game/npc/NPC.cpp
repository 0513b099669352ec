/*
 * Gives an NPC its health, loot, attitude and body animation. start() looks up the level's shared
 * objects and the node's other components, and settles health before the respawner is told of it.
 * After that update() either calls die() or refreshes motion, animation and disposition, in that
 * order. Movement and combat are decided in NPCAiNavmesh: this code reads its states and switches
 * it off at death. The NPC's random draws come from a stream keyed by the node's place in the
 * scene, so they repeat for the same seed.
 */
#include "game/npc/NPC.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/settings/Settings.h"
#include "game/core/GameManager.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/core/StoredKeys.h"
#include "game/effects/BilboardLookAt.h"
#include "game/npc/GenericLootAssigner.h"
#include "game/npc/GenericNpcRandomizer.h"
#include "game/npc/NPCAiNavmesh.h"
#include "game/npc/NPCRespawner.h"
#include "game/services/AchievementsGoogle.h"

#include <string>

namespace game {

namespace {

// Compared with "greater than", so the counter runs from 0 through 2400 and the next frame sets it
// back to 0.
constexpr int kMerchantCounterWrap = 2400;
constexpr float kDirectionThreshold = 0.5f;
// Deaths are passed on to the achievement while the stored count is below this.
constexpr int kKillsCounted = 1000;

struct HealthFactor {
    NPCDifficultyLevel difficulty;
    int percent;     // of the player's body
    int bossPercent; // the same for a boss
};

// In hundredths, so that 50 x 2.25 truncates to 112 and not to a float's neighbour.
constexpr HealthFactor kHealthFactors[] = {
    {NPCDifficultyLevel::SuperEasy, 70, 95}, {NPCDifficultyLevel::VeryEasy, 85, 110},
    {NPCDifficultyLevel::Easy, 120, 145},    {NPCDifficultyLevel::Medium, 200, 225},
    {NPCDifficultyLevel::Hard, 350, 375},    {NPCDifficultyLevel::Deadly, 500, 500},
};

// A case-sensitive search anywhere in the node's name, so renaming a node can change whether its
// merchant counter runs.
bool isMerchantStabler(const std::string& name) {
    return name.find(paths::kStablerWord) != std::string::npos;
}

// The node's path with, at each step, how many siblings of the same name come before it: two
// copies of one prefab side by side get keys of their own, and one added later changes no
// other's key.
std::string streamKey(const engine::Node& node) {
    // A node without a parent is counted among the scene's roots instead. For example, the second
    // "Guard" under a root "Town" gets the key "Town/Guard#1", while the first stays "Town/Guard".
    const engine::Node* parent = node.parent();
    const auto& siblings = parent ? parent->children() : node.scene().roots();
    int before = 0;
    for (const auto& sibling : siblings) {
        // Compared by address, not by name, since siblings may share a name. Stopping here is what
        // leaves later siblings out of the count.
        if (sibling.get() == &node) {
            break;
        }
        before += sibling->name() == node.name() ? 1 : 0;
    }
    std::string key = parent ? streamKey(*parent) + "/" : std::string{};
    key += node.name();
    if (before > 0) {
        key += "#" + std::to_string(before);
    }
    return key;
}

} // namespace

// The key is worked out once, on the first call. Renaming or moving the node afterwards does not
// change the stream, but doing so before the first call does.
engine::Random& NPC::stream() {
    if (!stream_) {
        stream_ = random().stream(streamKey(node()));
    }
    return *stream_;
}

int NPC::phase(int period) const {
    // A stream of its own, so that the phase takes no draw from the NPC's stream.
    return random().stream(streamKey(node()) + "/phase").range(0, period);
}

// Looks upwards from the part, so a weapon or a brain draws from the same sequence as the NPC that
// carries it.
engine::Random& NPC::streamOf(const engine::Component& part) {
    NPC* npc = part.node().getComponentInParent<NPC>();
    return npc ? npc->stream() : part.random();
}

// Multiplies before dividing, in whole numbers: a body of 33 at VeryEasy gives 33 * 85 / 100 =
// 2805 / 100 = 28. Dividing first would lose everything below a full hundred. A difficulty without
// a row gives back `otherwise`.
int NPC::healthFor(int body, NPCDifficultyLevel difficulty, bool boss, int otherwise) {
    for (const HealthFactor& row : kHealthFactors) {
        if (row.difficulty == difficulty) {
            return body * (boss ? row.bossPercent : row.percent) / 100;
        }
    }
    return otherwise;
}

void NPC::start() {
    // Keyed by where the NPC stands now, before any other node is added beside it.
    stream();
    // Without a level these references stay null, so the code that uses them later has to test
    // each one.
    Level* level = Level::of(*this);
    if (level) {
        gameManager = level->gameManager();
        if (gameManager) {
            genLoot = gameManager->node().getComponentInChildren<GenericLootAssigner>();
        }
        if (engine::Node* achievements = level->role(LevelRole::Achievements)) {
            AchievementsObject = achievements->getComponent<AchievementsGoogle>();
        }
        playerStats = level->onPlayer<PlayerStats>();
        pcSkills = level->onPlayer<PlayerSkillsAndAttributes>();
    }
    ai = getComponent<NPCAiNavmesh>();
    if (animBase) {
        animBase->setEnabled(true);
    }
    // With no skills found the body counts as 0. A listed difficulty then gives 0 health, which
    // update() takes as dead.
    const int body = pcSkills ? pcSkills->body : 0;
    // The health from the content goes in as the fallback, so it survives only for a difficulty
    // that has no row.
    npcHealth = healthFor(body, npcDifficulity, isBoss, npcHealth);
    npcMaxHealth = npcHealth;
    nma = getComponent<engine::NavAgent>();

    auto* respawner = getComponent<NPCRespawner>();
    // die() takes the presence of a respawner as the sign that the NPC will come back, so an
    // unwanted one has to go.
    if (!willNpcRespawn) {
        if (respawner) {
            scene().destroy(*respawner);
        }
    } else {
        if (respawnAfterDays <= 0) {
            // The upper bound is left out, as phase() also relies on, so this gives 2 to 13 days.
            // A new draw from the stream placed before this one would change the result for a
            // given seed.
            respawnAfterDays = stream().range(2, 14);
        }
        if (respawner) {
            respawner->daysUntilRespawn = respawnAfterDays;
            // What it comes back with: the health just worked out, not the content's.
            respawner->rememberHealth(npcMaxHealth);
        }
    }
    if (auto* randomizer = getComponent<GenericNpcRandomizer>()) {
        randomizer->GenerateNPCRandomStuff();
    }
}

void NPC::update() {
    if (npcHealth <= 0) {
        die();
        return;
    }
    if (npcFaction == NPCFaction::Merchants && !isMerchantStabler(node().name())) {
        merchantCounter += 1;
        if (merchantCounter > kMerchantCounterWrap) {
            merchantCounter = 0;
        }
    }
    // This must come before animate(), which picks walk or walk_back from the direction set here.
    followMotion();
    animate();
    keepDisposition();
    // Reached only while health is above 0. Clearing the flag lets an NPC that has come back go
    // through the whole death sequence again next time.
    hasDied = false;
}

// Runs on each update while health is 0 or below. Leaving the player's opponents is tried every
// time; everything after the hasDied test happens once per death.
void NPC::die() {
    NPCAiNavmesh* const brain = ai.get();
    if (brain && brain->addedToPlayerOpponents) {
        if (gameManager) {
            gameManager->removePlayerOpponent(node());
        }
        brain->addedToPlayerOpponents = false;
    }
    if (hasDied) {
        return;
    }
    const engine::vec3 at = node().position();
    if (bonesPrtcl) {
        scene().instantiate(*bonesPrtcl, at + engine::kUp, glm::identity<engine::quat>());
    }
    if (!lootBag.empty()) {
        dropLoot();
    }
    if (gameManager) {
        gameManager->playerState = PlayerState::Exploring;
    }
    const auto switchCollidersOff = [this] {
        for (auto* capsule : node().getComponents<engine::CapsuleCollider>()) {
            capsule->setEnabled(false);
        }
        for (auto* box : node().getComponents<engine::BoxCollider>()) {
            box->setEnabled(false);
        }
    };
    // start() has removed the respawner from an NPC that is not to come back, so finding one here
    // is enough to choose the branch.
    if (getComponent<NPCRespawner>()) {
        // It comes back: the body vanishes now and shows again when it does.
        if (brain) {
            // Cleared so that the NPC does not come back still holding its old target as seen.
            brain->target.reset();
            brain->targetInSight = false;
        }
        switchCollidersOff();
        if (nma) {
            nma->setEnabled(false);
        }
        if (brain) {
            brain->setEnabled(false);
        }
        if (animBase) {
            animBase->node().setActive(false);
        }
        // Without this its weapon and shield would stand in the air while it is away.
        showHeldGear(false);
    } else {
        switchCollidersOff();
        // The agent stays on, but a body goes nowhere: without this it would slide on to
        // wherever the NPC was last heading.
        if (nma) {
            nma->stop();
            nma->resetPath();
        }
        if (auto* billboard = getComponent<BilboardLookAt>()) {
            scene().destroy(*billboard);
        }
        // Switches off this record too, unlike the branch above, where it stays enabled and
        // update() keeps meeting the hasDied test.
        setEnabled(false);
        if (brain) {
            brain->setEnabled(false);
        }
        if (animBase) {
            animBase->setBool("dead", true);
        }
        if (npcDeathAudio) {
            npcDeathAudio->play();
        }
        showHeldGear(false);
    }
    if (settings().getInt(keys::kAchievement05) < kKillsCounted && AchievementsObject &&
        AchievementsObject->isConnectedToGooglePlayServices) {
        AchievementsObject->IncrementAchievement05();
    }
    // Set at the end, as the mark that the one-time part is done; update() takes it back once
    // health is above 0.
    hasDied = true;
}

void NPC::showHeldGear(bool shown) {
    // Counted from 0. The order of the root's children matters: a child inserted ahead of these
    // would be shown or hidden in place of the gear. A missing child is skipped.
    for (std::size_t index : {std::size_t{3}, std::size_t{4}}) {
        if (engine::Node* part = node().child(index)) {
            part->setActive(shown);
        }
    }
}

// One draw from 0 to 9 decides for the whole bag: 0 to 3 drops every item in it, a chance of four
// in ten, and 4 to 9 drops nothing. Empty entries are passed over.
void NPC::dropLoot() {
    const int draw = stream().range(0, 10);
    if (draw > 3) {
        log().info("Random number is: " + std::to_string(draw));
        return;
    }
    log().info("Loot Drop!");
    // A point 1.5 behind the NPC and 3 above it, shared by all the items.
    const engine::vec3 at = node().position() - node().forward() * 1.5f + engine::kUp * 3.0f;
    for (const engine::Ref<engine::Node>& loot : lootBag) {
        if (loot) {
            scene().instantiate(*loot, at, glm::identity<engine::quat>());
        }
    }
}

// Turns the agent's world velocity into the NPC's own axes, x for sideways and z for ahead.
// Without an agent the velocity counts as zero.
void NPC::followMotion() {
    const engine::vec3 velocity = nma ? nma->velocity() : engine::vec3{0};
    localVelocity = node().inverseTransformDirection(velocity);
    rightOrLeft = localVelocity.x;
    backOrForth = localVelocity.z;
    if (rightOrLeft > kDirectionThreshold) {
        npcDirection = NPCDirection::Right;
    } else if (rightOrLeft < kDirectionThreshold) {
        npcDirection = NPCDirection::Left;
    }
    // The figure faces the camera, so moving away from it reads as walking forwards.
    if (backOrForth > kDirectionThreshold) {
        npcDirectionBF = NPCDirectionBF::Back;
    } else if (backOrForth < kDirectionThreshold) {
        npcDirectionBF = NPCDirectionBF::Forth;
    }
}

// Maps the brain's two states onto the three parameters. A pair that is not handled below, such as
// a melee attack while moving, leaves the parameters as they were last set.
void NPC::animate() {
    if (!ai || !animBase) {
        return;
    }
    const NPCMovingState moving = ai->movingState;
    const NPCAttackingState attacking = ai->attackingState;
    engine::Animator& body = *animBase;
    // Parameter numbers belong to one controller, so they are looked up again when the stamp
    // differs from the remembered one.
    if (!bodyParameters_.found || body.controllerStamp() != bodyParameters_.controller) {
        constexpr auto kBool = engine::ParameterKind::Bool;
        const int walk = body.parameterId("walk", kBool);
        const int walkBack = body.parameterId("walk_back", kBool);
        const int attack = body.parameterId("attack", kBool);
        // Taken after the look-ups, which take up the controller when it changed.
        bodyParameters_ = {true, body.controllerStamp(), walk, walkBack, attack};
    }
    // Writes all three at once, so that starting one animation also ends the one before.
    const auto show = [this, &body](bool walk, bool walkBack, bool attack) {
        body.setBool(bodyParameters_.walk, walk);
        body.setBool(bodyParameters_.walkBack, walkBack);
        body.setBool(bodyParameters_.attack, attack);
    };
    if (attacking == NPCAttackingState::Idle) {
        if (moving == NPCMovingState::Idle) {
            show(false, false, false);
        } else if (moving == NPCMovingState::Moving) {
            // Back means a local z speed above 0.5, away from the camera: a speed of 3.3 plays
            // "walk" and one of -3.3 plays "walk_back".
            const bool forwards = npcDirectionBF == NPCDirectionBF::Back;
            show(forwards, !forwards, false);
        }
    } else if (attacking == NPCAttackingState::Melee && moving == NPCMovingState::Idle) {
        show(false, false, true);
    }
}

// Guards and bandits swap attitudes at a crime score of 50: at 49 a guard is Neutral and a bandit
// Hostile, at 50 the reverse. It runs every living frame, so a disposition set elsewhere for these
// two is overwritten. Other factions keep theirs.
void NPC::keepDisposition() {
    const int crime = playerStats ? playerStats->crimeScore : 0;
    constexpr int kWanted = 50;
    if (npcFaction == NPCFaction::Guards) {
        npcDisposition = crime >= kWanted ? NPCDisposition::Hostile : NPCDisposition::Neutral;
    } else if (npcFaction == NPCFaction::Bandits) {
        npcDisposition = crime >= kWanted ? NPCDisposition::Neutral : NPCDisposition::Hostile;
    }
}

// The stream and the cached parameter numbers are not listed, since both are built again on first
// use.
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
    Level::neededBy(s);
}

} // namespace game
