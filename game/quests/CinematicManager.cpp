/*
 * Runs a cinematic as a taking and a giving back around one animation. `awake` finds the player,
 * the UI and the NPC's body; `CinematicPlay` takes control, quiets the NPC and starts the
 * animation; `CinematicEnd` hands control and behaviour back. Nothing here times the scene, so it
 * lasts until `CinematicEnd` is called. Both halves share `playerControl` and `npcBehaviour`,
 * which work from a flag and do not remember the earlier state.
 */
#include "game/quests/CinematicManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/combat/WeaponRangedAnimate.h"
#include "game/core/Level.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCAiNavmesh.h"
#include "game/player/FirstPersonAnimate.h"
#include "game/player/FirstPersonCameraLook.h"
#include "game/player/FirstPersonPlayer.h"
#include "game/quests/CinematicNpcAnimate.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// The NPC's child that carries its body animator.
constexpr std::string_view kNpcBody = "base";

// The player's first-person view, walk and hands, as a cinematic reaches them.
struct PlayerParts {
    // A pointer is null where the player has no such component, so the helpers below test it
    // before writing.
    FirstPersonCameraLook* look = nullptr;
    FirstPersonPlayer* walk = nullptr;
    FirstPersonAnimate* bob = nullptr;
    WeaponMeleeAnimate* melee = nullptr;
    WeaponRangedAnimate* ranged = nullptr;

    explicit PlayerParts(const engine::Node& player)
        : look(player.getComponent<FirstPersonCameraLook>()),
          walk(player.getComponent<FirstPersonPlayer>()),
          bob(player.getComponentInChildren<FirstPersonAnimate>(true)),
          melee(player.getComponentInChildren<WeaponMeleeAnimate>(true)),
          ranged(player.getComponentInChildren<WeaponRangedAnimate>(true)) {}

    // These components stay enabled and are held by their own flag, unlike the look and the walk,
    // which are switched off as components.
    void stopAnimations(bool stopped) const {
        if (bob) {
            bob->stopAnimation = stopped;
        }
        if (melee) {
            melee->stopAnimation = stopped;
        }
        if (ranged) {
            ranged->stopAnimation = stopped;
        }
    }
    void lookOn(bool on) const {
        if (look) {
            look->setEnabled(on);
        }
    }
    void walkOn(bool on) const {
        if (walk) {
            walk->setEnabled(on);
        }
    }
    // The same factor goes to look and walk, 0 to freeze and 1 for normal pace; a different pace
    // set before the cinematic is not restored.
    void paces(float factor) const {
        if (look) {
            look->timeSpeedFactor = factor;
        }
        if (walk) {
            walk->timeSpeedFactor = factor;
        }
    }
};

} // namespace

void CinematicManager::awake() {
    if (Level* level = Level::of(*this)) {
        player = level->player();
        if (UIManager* manager = level->uiManager()) {
            ui = &manager->node();
        }
    }
    // The body is looked up by name under the NPC. If the NPC, its body or the pose component is
    // missing, `baseAnimator` keeps whatever it held.
    engine::Node* npc = cinematicNpc.get();
    engine::Node* body = npc ? npc->findChild(kNpcBody) : nullptr;
    if (auto* poses = getComponent<CinematicNpcAnimate>(); poses && body) {
        poses->baseAnimator = body->getComponent<engine::Animator>();
    }
}

void CinematicManager::playerControl(bool taken) {
    const engine::Node* at = player.get();
    if (!at) {
        return;
    }
    // The parts are looked up on each call rather than stored, so taking and giving back both work
    // on the components the player has at that moment.
    const PlayerParts parts(*at);
    // The mode is read both when taking and when giving back, so it must not change in between:
    // switching from `DisableEverything` to `None` during a scene would leave the player frozen.
    switch (playerInteraction) {
    case CINEMPlayerInteraction::DisableEverything:
        parts.lookOn(!taken);
        parts.walkOn(!taken);
        parts.paces(taken ? 0.0f : 1.0f);
        parts.stopAnimations(taken);
        break;
    case CINEMPlayerInteraction::DisableMovement:
        // The pace is left alone here because the look shares it and must keep turning.
        parts.walkOn(!taken);
        parts.stopAnimations(taken);
        break;
    case CINEMPlayerInteraction::DisableCamera:
        // The walk stays on, but at a pace of 0 it goes nowhere.
        parts.lookOn(!taken);
        parts.paces(taken ? 0.0f : 1.0f);
        break;
    case CINEMPlayerInteraction::None:
        break;
    }
}

void CinematicManager::npcBehaviour(bool on) {
    engine::Node* npc = cinematicNpc.get();
    if (!npc) {
        return;
    }
    if (NPC* record = npc->getComponent<NPC>()) {
        // Disabling the record and the brain keeps the NPC's own behaviour from competing with the
        // poses of the cinematic.
        record->setEnabled(on);
    }
    if (NPCAiNavmesh* brain = npc->getComponent<NPCAiNavmesh>()) {
        brain->setEnabled(on);
        if (!on) {
            // The brain's initial position becomes that of this manager's node, not the spot where
            // the NPC stood, and it is set only when switching off.
            brain->initialPosition = node().position();
        }
    }
}

void CinematicManager::CinematicPlay() {
    // The flag is set by `CinematicEnd`, so this turns away calls after a finished run, not calls
    // made during the first one.
    if (playedOnce) {
        return;
    }
    playerControl(true);
    if (disableUi) {
        const engine::Node* canvas = ui.get();
        if (UIManager* manager = canvas ? canvas->getComponent<UIManager>() : nullptr) {
            manager->disableUiCinematic = true;
        }
    }
    npcBehaviour(false);
    engine::Animator* animator = cinemaAnimator.get();
    if (!animator || animationToPlay.empty()) {
        log().warning("No cinematic will be player on " + node().name() +
                      " because Animator or Animation Name has not been set up.");
        return;
    }
    animator->play(animationToPlay);
    // The start operations run before `cinematicPlaying` is set, so one that asks `playing()`
    // still gets false.
    engine::BoundOperation::invokeAll(OnCinematicStart, *this, "OnCinematicStart");
    cinematicPlaying = true;
}

void CinematicManager::CinematicEnd() {
    playerControl(false);
    // Marked before the end operations run, so with `playOnce` an operation that calls
    // `CinematicPlay` is already turned away.
    if (playOnce) {
        playedOnce = true;
    }
    npcBehaviour(true);
    // By now the player and the NPC have been given back, so end operations can act on them
    // without being overwritten by this method.
    engine::BoundOperation::invokeAll(OnCinematicEnd, *this, "OnCinematicEnd");
    cinematicPlaying = false;
}

void CinematicManager::describe(engine::Schema<CinematicManager>& s) {
    Level::neededBy(s);
    s.field<&CinematicManager::playOnce>()
        .field<&CinematicManager::playerInteraction>()
        .field<&CinematicManager::disableUi>()
        .field<&CinematicManager::cinemaAnimator>()
        .field<&CinematicManager::animationToPlay>()
        .field<&CinematicManager::cinematicNpc>()
        .field<&CinematicManager::OnCinematicStart>()
        .field<&CinematicManager::OnCinematicEnd>()
        .field<&CinematicManager::player>()
        .runtime()
        .field<&CinematicManager::ui>()
        .runtime()
        .field<&CinematicManager::cinematicPlaying>()
        .runtime()
        .field<&CinematicManager::playedOnce>()
        .runtime()
        .op("CinematicPlay", &CinematicManager::CinematicPlay)
        .op("CinematicEnd", &CinematicManager::CinematicEnd);
}

} // namespace game
