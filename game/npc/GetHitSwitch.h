#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

// Events of an NPC's body animations: the end of a flinch, and the parts of the NPC that go
// when it falls (its colliders and its target markers).
class GetHitSwitch final : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;

    void SetToggleOk();
    void DisableCollision();
    void DisableTargetLock();

    static void describe(engine::Schema<GetHitSwitch>& s) {
        s.field<&GetHitSwitch::anim>()
            .op("SetToggleOk", &GetHitSwitch::SetToggleOk)
            .op("DisableCollision", &GetHitSwitch::DisableCollision)
            .op("DisableTargetLock", &GetHitSwitch::DisableTargetLock);
    }
};

} // namespace game
