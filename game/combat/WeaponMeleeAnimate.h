#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"

#include <vector>

namespace engine {
class AudioSource;
class CharacterController;
class Input;
} // namespace engine

namespace game {

class AchievementsGoogle;
class EquipmentManager;
class FirstPersonPlayer;
class Level;
class PlayerSkillsAndAttributes;
class PlayerStats;

// The player's sword-and-shield controller on
// "[Player]/FPCameraGO/FPCamera/EquipmentGO/WeaponsMeleeGO". Every frame it reads the attack and
// block inputs, drives the weapon's, the attack collider's, the shield's and the third-person
// body's controllers, charges a power attack while the attack is held and keeps the flags that
// movement, stamina and NPC blows read. The strike animations open and close the damage window
// through their events; the first NPC that enters the weapon's trigger volume while it is open
// takes the blow.
class WeaponMeleeAnimate final : public engine::Component {
private:
    // The weapon node's own controller (its "hold" and "block" parameters).
    engine::Ref<engine::Animator> anim;
    // The sibling "AttackCollider"'s.
    engine::Ref<engine::Animator> anim1;

public:
    // The third-person body's, "[Player]/TPPlayer/TPC_Knight".
    engine::Ref<engine::Animator> anim3;

private:
    // The sibling "ShieldsGO"'s.
    engine::Ref<engine::Animator> animShield;
    // The HUD's power-attack indicator.
    engine::Ref<engine::Animator> animAttackUI;
    engine::Ref<engine::Node> playerGo;

public:
    // Freezes the weapon; only content sets it.
    bool stopAnimation = false;
    // Dazed by an NPC blow: no attack or block until stamina recovers.
    bool dazed = false;
    // The player stands behind an unaware NPC (two overlapping zones).
    bool backstab = false;
    bool backstabs = false;
    // Where hit effects spawn.
    engine::Ref<engine::Node> particlePoint;
    // Effect templates: one is picked for a hit on flesh; dust for bone and the shield bash.
    std::vector<engine::Ref<engine::Node>> bloodFx;
    engine::Ref<engine::Node> dirtFx;
    engine::Ref<engine::CharacterController> controller;
    engine::Ref<EquipmentManager> equipManager;
    engine::Ref<FirstPersonPlayer> fps;
    engine::Ref<PlayerStats> stats;
    engine::Ref<PlayerSkillsAndAttributes> skillsAttributes;
    // The damage window is open.
    bool canInflictDamage = false;
    // The hit-effect window, 0.2 s from the animation's event.
    bool canDropParticle = false;
    // Damage of the blow being prepared; zero once the weapon is taken off.
    int calculatedDamage = 0;
    // The charge is full.
    bool powerAttack = false;
    // Charging: the attack input has been held past the hold delay.
    bool holdBool = false;
    // The charge, in damage points.
    float timerForHold = 0;

private:
    // The spread, the ordinary damage and the backstab damage of the last hit.
    float damageRandomizer = 0;
    float damageRandomized = 0;
    float damageBackstab = 0;

public:
    bool blocking = false;
    // A shield bash is under way: the weapon's own hits are left to the shield.
    bool bashing = false;
    // Input is locked after a power attack and for a moment after each blow.
    bool buttonOff = false;
    bool attackInProgress = false;

private:
    // The hold delay is running.
    bool holdBoolStart = false;
    // The power-attack reset timer runs for this press.
    bool ResetDamageBooleanBool = false;

public:
    // The attack input has not been held for more than 1 s.
    bool idlingState = true;
    float idlingTimer = 0;
    engine::Ref<engine::AudioSource> powerAttackSfx;
    engine::Ref<AchievementsGoogle> AchievementsObject;
    float meleeMultiplier = 0;
    // The NPC hit last.
    engine::Ref<engine::Node> npcHit;
    bool landedHit = false;

    // The weapon's controller: the one assigned, else the one on this node.
    engine::Animator* weaponAnimator() const {
        return anim ? anim.get() : getComponent<engine::Animator>();
    }

    // Animation events of the strike.
    void DealTheDamageToNpc(int damage);
    void PlayRage();
    void CanShowParticle();
    void SetDamageToFalse();
    void SetHoldToFalse();

    // The timers of the attack cycle.
    engine::Sequence StaminaRegenDelay();
    engine::Sequence ButtonOnOff();
    engine::Sequence ButtonOnOff2Check();
    engine::Sequence ResetDamageBoolean();
    engine::Sequence ResetParticleBoolean();

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Node& other) override;

    static void describe(engine::Schema<WeaponMeleeAnimate>& s);

private:
    struct Inputs {
        bool attack = false;
        bool block = false;
        bool both = false;
    };
    Inputs readInputs() const;
    void handleInput(const Inputs& inputs, bool shield);
    void charge();
    void updateMelee(EquipmentManager& equipment, bool shield);
    void updateUnarmed(EquipmentManager& equipment, bool shield, bool bow);
    void blockProcedure();
    void clearAttackParameters();
    void startPowerAttackReset();
    void deliverPowerAttack();
    // Sets one parameter on each of the given controllers that exists.
    template <class V>
    void setOn(std::initializer_list<engine::Animator*> animators, const char* name, V value);
    void resolveHit(engine::Node& struck, bool skeleton);
    void showDamage(bool backstabbed, float damage);

    engine::Ref<Level> level_;
    const engine::Input* input_ = nullptr;
};

} // namespace game
