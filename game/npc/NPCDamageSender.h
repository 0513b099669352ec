#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/items/EquipmentManager.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCAiNavmesh.h"
#include "game/quests/QuestAreaTrigger.h"
#include "game/services/AchievementsGoogle.h"

#include <vector>

namespace game {

class PlayerHitCamera;
class PlayerStats;
class WeaponMeleeAnimate;

// On an NPC's body node, below the root with its record and behaviour: delivers the NPC's
// blows. The attack animation's event marks the moment a blow lands; the next frame resolves it
// against the NPC's target. On the player it is blocked (a stamina cost, perhaps a daze), met
// by the player's own strike (a parry that dazes the player) or a wound reduced by armour; on
// another NPC it takes the damage and turns the target on its attacker. It also sounds the
// NPC's swings, hits and steps and keeps the NPC dazed for a moment after a shield bash.
class NPCDamageSender final : public engine::Component {
public:
    // Dazed by a shield bash; cleared by the first daze timer to end.
    bool dazed = false;
    engine::Ref<engine::Node> bloodFx;
    engine::Ref<engine::AudioSource> npcDamageAudio;
    engine::Ref<engine::AudioSource> npcFootstepsAudio;
    // The damage of one blow, from the player's body and the NPC's difficulty.
    int npcRealDamage = 0;
    std::vector<engine::AudioClip> woodImpactSfx;
    std::vector<engine::AudioClip> metalImpactSfx;
    std::vector<engine::AudioClip> swingSfx;
    std::vector<engine::AudioClip> swing2Sfx;
    std::vector<engine::AudioClip> attackSfx;
    std::vector<engine::AudioClip> footstepsSfx;
    // A blow is pending.
    bool inflictDamage = false;

private:
    bool step = false;
    engine::Ref<NPC> npc;
    engine::Ref<NPCAiNavmesh> npcAi;
    engine::Ref<EquipmentManager> equipManager;
    engine::Ref<GameManager> gameManager;
    engine::Ref<PlayerSkillsAndAttributes> pcSkills;

public:
    // The level's exit, marked when the player blocks or is wounded; none in a level without.
    engine::Ref<QuestAreaTrigger> ExitTrigger;
    engine::Ref<AchievementsGoogle> AchievementsObject;

private:
    engine::Ref<engine::Node> myTarget;

public:
    // The player's "Audio/ShieldBash" source: impacts on the player sound there.
    engine::Ref<engine::AudioSource> shieldBashAs;

    // Events of the body's animations.
    void CanInflictDamage() { inflictDamage = true; }
    void CanFootstep() { step = true; }
    void CanChase();
    void MetalSoundParry();

    // One clip at random from the list, on the source; nothing without the source.
    void PlaySoundDamege(const std::vector<engine::AudioClip>& clips);
    void PlaySoundOnPlayer(const std::vector<engine::AudioClip>& clips);
    void PlaySoundFootsteps(const std::vector<engine::AudioClip>& clips);

    engine::Sequence DazeTheNpc();

    void awake() override;
    void start() override;
    void update() override;

    static void describe(engine::Schema<NPCDamageSender>& s);

private:
    void blowOnPlayer(engine::Node& player);
    void blowOnNpc(engine::Node& target);
    void blocked(engine::Node& player, bool ringWorn);
    void notBlocked(engine::Node& player, bool ringWorn);
    void resetAttackTimer();
    void playRingGlow();
    // The NPC's own random stream, so that its blows and sounds draw apart from every other
    // NPC's.
    engine::Random& draws() const;
    float distanceTo(const engine::Node& other) const;
    engine::Node& root() const;
};

} // namespace game
