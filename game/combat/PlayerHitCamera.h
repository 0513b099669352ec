#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

class Level;

// On the player's first-person camera: turns the hit flags NPC blows raise into cues, a jolt of
// the camera for every blow that reaches the player, the red splash for a wound and the dark
// splash for a parry.
class PlayerHitCamera final : public engine::Component {
public:
    // A blow reached the player.
    bool gethit1 = false;
    // The blow wounded.
    bool gethit2 = false;
    // The blow met the player's own strike and dazed the player.
    bool gethit3 = false;

    // The end of the jolt.
    void GetHitOff();

    void start() override;
    void update() override;

    static void describe(engine::Schema<PlayerHitCamera>& s) {
        s.field<&PlayerHitCamera::gethit1>()
            .runtime()
            .field<&PlayerHitCamera::gethit2>()
            .runtime()
            .field<&PlayerHitCamera::gethit3>()
            .runtime()
            .op("GetHitOff", &PlayerHitCamera::GetHitOff);
    }

private:
    engine::Animator* splash(bool parry);

    engine::Ref<engine::Animator> anim;
    engine::Ref<Level> level_;
};

} // namespace game
