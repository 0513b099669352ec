#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

// Lets the third-person body's own animations raise and lower its attack flag.
class TpAttackEnabler final : public engine::Component {
public:
    void AttackOn() { set(true); }
    void AttackOff() { set(false); }

    static void describe(engine::Schema<TpAttackEnabler>& s) {
        s.op("AttackOn", &TpAttackEnabler::AttackOn).op("AttackOff", &TpAttackEnabler::AttackOff);
        // The parts of the body its animations move.
        for (const char* part :
             {"Weapons3", "Shields3", "Knight/LegL", "Knight/LegR", "Knight/Torso",
              "Knight/Torso/ArmL", "Knight/Torso/ArmR", "Knight/Torso/Head"}) {
            s.needsChild(part, "a part of the body its animations move");
        }
    }

private:
    void set(bool on) {
        if (auto* anim = getComponent<engine::Animator>()) {
            anim->setBool("attack", on);
        }
    }
};

} // namespace game
