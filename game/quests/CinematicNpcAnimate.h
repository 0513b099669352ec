#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <string>

namespace engine {
class Animator;
} // namespace engine

namespace game {

// The poses of the NPC taking part in a cinematic, called by the cinematic animation's events
// while the NPC's own behaviour is off. It sits beside the cinematic's manager, which hands it
// the NPC's body animator.
class CinematicNpcAnimate final : public engine::Component {
public:
    // The NPC's body, with the bool parameters "walk" and "attack".
    engine::Ref<engine::Animator> baseAnimator;

    void CINEMA_NpcIdle();
    void CINEMA_NpcMove();
    void CINEMA_NpcAttack();
    // The line over the NPC's head, where it has one.
    void CINEMA_NpcTalk(std::string whatToSay);

    static void describe(engine::Schema<CinematicNpcAnimate>& s);

private:
    void pose(bool walk, bool attack);
};

} // namespace game
