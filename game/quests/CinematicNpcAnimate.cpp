/*
 * Turns parameterless animation events into settings of the NPC's body animator, and passes spoken
 * lines to the talker over its head. The three pose events go through `pose`, and everything rests
 * on `baseAnimator`: while it is empty, the calls do nothing.
 */
#include "game/quests/CinematicNpcAnimate.h"

#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "game/npc/NPCOverheadTalker.h"

#include <utility>

namespace game {

namespace {

constexpr std::string_view kWalk = "walk";
constexpr std::string_view kAttack = "attack";

} // namespace

void CinematicNpcAnimate::pose(bool walk, bool attack) {
    if (engine::Animator* body = baseAnimator.get()) {
        // Both parameters are written every time, so a new pose clears the one before it; going
        // from move to attack sets "walk" to false and "attack" to true.
        body->setBool(kWalk, walk);
        body->setBool(kAttack, attack);
    }
}

void CinematicNpcAnimate::CINEMA_NpcIdle() {
    pose(false, false);
}

void CinematicNpcAnimate::CINEMA_NpcMove() {
    pose(true, false);
}

void CinematicNpcAnimate::CINEMA_NpcAttack() {
    pose(false, true);
}

void CinematicNpcAnimate::CINEMA_NpcTalk(std::string whatToSay) {
    engine::Animator* body = baseAnimator.get();
    // The NPC is reached through the body's parent, because this component sits on the cinematic's
    // node and holds no reference to the NPC itself.
    engine::Node* npc = body ? body->node().parent() : nullptr;
    if (NPCOverheadTalker* talker =
            npc ? npc->getComponentInChildren<NPCOverheadTalker>() : nullptr) {
        talker->NpcTalk(std::move(whatToSay));
    }
}

void CinematicNpcAnimate::describe(engine::Schema<CinematicNpcAnimate>& s) {
    s.field<&CinematicNpcAnimate::baseAnimator>()
        .op("CINEMA_NpcIdle", &CinematicNpcAnimate::CINEMA_NpcIdle)
        .op("CINEMA_NpcMove", &CinematicNpcAnimate::CINEMA_NpcMove)
        .op("CINEMA_NpcAttack", &CinematicNpcAnimate::CINEMA_NpcAttack)
        .op("CINEMA_NpcTalk", &CinematicNpcAnimate::CINEMA_NpcTalk);
}

} // namespace game
