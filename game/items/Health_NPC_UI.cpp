/*
 * Keeps its node pinned to the NPC in objectPointedAt, as seen by the camera of the current view.
 * start() finds the player's view script and the cameras, and lateUpdate() places the node each
 * frame.
 */
#include "game/items/Health_NPC_UI.h"

#include "game/core/Level.h"
#include "game/items/ScreenPin.h"
#include "game/player/TP_PlayerScript.h"

namespace game {

void Health_NPC_UI::start() {
    Level* level = Level::of(*this);
    engine::Node* player = level ? level->player() : nullptr;
    if (!player) {
        return;
    }
    tpPlayer = player->getComponent<TP_PlayerScript>();
    engine::Node* tpView = level->role(LevelRole::TpCamera);
    // A camera set by the content wins; the level's own only fills a gap.
    if (!CameraFp) {
        CameraFp = cameraOn(level->role(LevelRole::FpCamera));
    }
    if (!CameraTp) {
        CameraTp = cameraOn(tpView);
    }
}

void Health_NPC_UI::lateUpdate() {
    const engine::Node* npc = objectPointedAt.get();
    // With no NPC the node stays where it was last placed.
    if (!npc) {
        return;
    }
    const TP_PlayerScript* view = tpPlayer.get();
    // Without a view script the first-person camera is used.
    const engine::Camera* camera = view && view->isTpMode ? CameraTp.get() : CameraFp.get();
    if (camera) {
        pinOnScreen(node(), *camera, *npc, positionOffset);
    }
}

void Health_NPC_UI::describe(engine::Schema<Health_NPC_UI>& s) {
    s.field<&Health_NPC_UI::positionOffset>()
        .field<&Health_NPC_UI::CameraFp>()
        .field<&Health_NPC_UI::CameraTp>()
        .field<&Health_NPC_UI::objectPointedAt>()
        .runtime();
    Level::neededBy(s);
}

} // namespace game
