#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "game/core/CharacterGender.h"
#include "game/core/CharacterRace.h"
#include "game/core/NPCFacialHair.h"
#include "game/core/NPCHair.h"
#include "game/npc/NPCDifficultyLevel.h"
#include "game/npc/NPCDirection.h"
#include "game/npc/NPCDirectionBF.h"
#include "game/npc/NPCDisposition.h"
#include "game/npc/NPCFaction.h"
#include "game/npc/NPCHelmet.h"
#include "game/npc/NPCOutfit.h"
#include "game/npc/NPCShield.h"
#include "game/npc/NPCWeapon.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class NavAgent;
} // namespace engine

namespace game {

class AchievementsGoogle;
class GameManager;
class GenericLootAssigner;
class NPCAiNavmesh;
class PlayerSkillsAndAttributes;
class PlayerStats;

// The record every NPC carries on its root node (tagged "Npc", or "Skeleton"): who it is and
// how it looks, its side and its attitude towards the player, how hard it is, its health, its
// loot and whether it comes back. It derives its health from the player's body at set-up,
// keeps guards and bandits in step with the player's crime score, drives the body's walk and
// attack animation from the agent's motion, and runs the death sequence once.
class NPC final : public engine::Component {
public:
    int npcId = 0;
    bool isBoss = false;
    std::vector<engine::Ref<engine::Node>> lootBag;
    engine::Ref<engine::Node> bonesPrtcl;
    // The body's controller: "walk", "walk_back", "attack" and "dead" are set here.
    engine::Ref<engine::Animator> animBase;
    std::string npcName;
    NPCFaction npcFaction = NPCFaction::None;
    NPCDisposition npcDisposition = NPCDisposition::Neutral;
    // Dead at 0 or below.
    int npcHealth = 0;
    bool hasDied = false;
    int npcMaxHealth = 0;
    NPCDifficultyLevel npcDifficulity = NPCDifficultyLevel::SuperEasy;
    int npcDamage = 0;
    CharacterRace race = CharacterRace::Elinian;
    CharacterGender gender = CharacterGender::Male;
    engine::Color hairColor{0.5f, 0.5f, 0.5f, 1.0f};
    NPCHair hair{};
    NPCFacialHair facialHair{};
    NPCHelmet helmetHat = NPCHelmet::None;
    NPCOutfit outfit = NPCOutfit::None;
    NPCWeapon weapon = NPCWeapon::SwordIron;
    NPCShield shield = NPCShield::ShieldWooden;

private:
    engine::Ref<PlayerStats> playerStats;
    engine::Ref<PlayerSkillsAndAttributes> pcSkills;
    engine::Ref<NPCAiNavmesh> ai;

public:
    bool setLooks = false;

private:
    engine::Ref<GameManager> gameManager;
    // The shared loot tables under the game manager's node.
    engine::Ref<GenericLootAssigner> genLoot;
    engine::vec3 localVelocity{0};
    float rightOrLeft = 0;
    float backOrForth = 0;
    NPCDirection npcDirection = NPCDirection::Right;
    NPCDirectionBF npcDirectionBF = NPCDirectionBF::Forth;
    engine::Ref<engine::NavAgent> nma;
    float npcScale = 0;

public:
    // Counts frames for merchants, starting again after 2400.
    float merchantCounter = 0;
    bool willNpcRespawn = false;
    // 0 or less: drawn at set-up.
    int respawnAfterDays = 0;
    engine::Ref<engine::AudioSource> npcDeathAudio;
    engine::Ref<AchievementsGoogle> AchievementsObject;

    // Health from the player's body, by difficulty and boss.
    static int healthFor(int body, NPCDifficultyLevel difficulty, bool boss, int otherwise);

    // This NPC's own random numbers, for its record, its behaviour and its blows: drawn from
    // the run's seed and the NPC's place in the scene, so the same seed plays the same fight
    // and what one NPC draws never changes what another does.
    engine::Random& stream();
    // The stream of the NPC that `part` belongs to (on its root or below it); the engine's
    // generator for a part of no NPC.
    static engine::Random& streamOf(const engine::Component& part);
    // A frame of this NPC's own among every `period` (from 0 to period - 1), steady for the
    // run's seed, for spreading work that need not be done every frame over a crowd.
    int phase(int period) const;

    void start() override;
    void update() override;

    static void describe(engine::Schema<NPC>& s);

    // Shows or hides the weapon and shield the body holds (the root's fourth and fifth
    // children), which stand apart from the body's node.
    void showHeldGear(bool shown);

private:
    void die();
    void dropLoot();
    void followMotion();
    void animate();
    void keepDisposition();

    // Seeded on first use, so a draw made before set-up already has it.
    std::optional<engine::Random> stream_;
    // The body's walk and attack parameters by number, looked up again when its controller
    // changes.
    struct BodyParameters {
        bool found = false;
        std::uint32_t controller = 0;
        int walk = -1;
        int walkBack = -1;
        int attack = -1;
    };
    BodyParameters bodyParameters_;
};

} // namespace game
