#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "engine/ui/BoundOperation.h"
#include "game/quests/CINEMPlayerInteraction.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
} // namespace engine

namespace game {

// A scripted scene of the level: `CinematicPlay` takes from the player what
// `playerInteraction` says, switches the taking-part NPC's own behaviour off and plays
// `animationToPlay` on `cinemaAnimator`, whose events pose the NPC and, at the end, call
// `CinematicEnd` to give everything back. With `playOnce` it cannot play again once it has
// ended.
class CinematicManager final : public engine::Component {
public:
    bool playOnce = false;
    CINEMPlayerInteraction playerInteraction = CINEMPlayerInteraction::DisableEverything;
    // Marks the UI as hidden for the cinematic; the mark stays after it.
    bool disableUi = false;
    engine::Ref<engine::Animator> cinemaAnimator;
    std::string animationToPlay;
    // An NPC that takes part; its body is posed by the `CinematicNpcAnimate` on this node.
    engine::Ref<engine::Node> cinematicNpc;
    std::vector<engine::BoundOperation> OnCinematicStart;
    std::vector<engine::BoundOperation> OnCinematicEnd;

private:
    engine::Ref<engine::Node> player;
    engine::Ref<engine::Node> ui;
    bool cinematicPlaying = false;
    bool playedOnce = false;

public:
    void CinematicPlay();
    void CinematicEnd();

    bool playing() const { return cinematicPlaying; }
    bool done() const { return playedOnce; }

    void awake() override;

    static void describe(engine::Schema<CinematicManager>& s);

private:
    // What `playerInteraction` takes from the player (taken) or gives back.
    void playerControl(bool taken);
    // The cinematic NPC's record and brain, switched on or off.
    void npcBehaviour(bool on);
};

} // namespace game
