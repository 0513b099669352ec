#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

// The player's sword-and-shield controller on
// "[Player]/FPCameraGO/FPCamera/EquipmentGO/WeaponsMeleeGO". For now it carries the flags that
// movement, stamina, item use and the HUD read and write; reading the attack and block inputs,
// charging and dealing blows come with the melee weapon itself.
class WeaponMeleeAnimate final : public engine::Component {
private:
    // The weapon node's own controller (its "hold" and "block" parameters).
    engine::Ref<engine::Animator> anim;

public:
    // Dazed by an NPC blow: no attack or block until stamina recovers.
    bool dazed = false;
    // The player stands behind an unaware NPC (two overlapping zones).
    bool backstab = false;
    bool backstabs = false;
    // Damage of the blow being prepared; zero once the weapon is taken off.
    int calculatedDamage = 0;
    // Charging: the attack input has been held past the hold delay.
    bool holdBool = false;
    bool blocking = false;
    // The attack input has not been held for more than 1 s.
    bool idlingState = true;

    // The weapon's controller: the one assigned, else the one on this node.
    engine::Animator* weaponAnimator() const {
        return anim ? anim.get() : getComponent<engine::Animator>();
    }

    static void describe(engine::Schema<WeaponMeleeAnimate>& s) {
        s.field<&WeaponMeleeAnimate::dazed>()
            .field<&WeaponMeleeAnimate::backstab>()
            .field<&WeaponMeleeAnimate::backstabs>()
            .field<&WeaponMeleeAnimate::calculatedDamage>()
            .field<&WeaponMeleeAnimate::holdBool>()
            .field<&WeaponMeleeAnimate::blocking>()
            .field<&WeaponMeleeAnimate::idlingState>();
    }
};

} // namespace game
