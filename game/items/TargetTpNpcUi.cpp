/*
 * Keeps this node pinned on screen over objectPointedAt while the player is in third-person mode,
 * using the player script and camera that start() looks up once.
 */
#include "game/items/TargetTpNpcUi.h"

#include "game/core/Level.h"
#include "game/items/ScreenPin.h"
#include "game/player/TP_PlayerScript.h"

namespace game {

void TargetTpNpcUi::start() {
    Level* level = Level::of(*this);
    if (!level) {
        return;
    }
    tpPlayer = level->onPlayer<TP_PlayerScript>();
    engine::Node* tpView = level->role(LevelRole::TpCamera);
    // A camera set beforehand is kept; only an empty reference is filled from the level's TpCamera
    // node.
    if (!CameraTp) {
        CameraTp = cameraOn(tpView);
    }
}

void TargetTpNpcUi::lateUpdate() {
    const engine::Node* marked = objectPointedAt.get();
    const TP_PlayerScript* view = tpPlayer.get();
    const engine::Camera* camera = CameraTp.get();
    if (marked && view && view->isTpMode && camera) {
        pinOnScreen(node(), *camera, *marked, positionOffset);
    }
}

void TargetTpNpcUi::describe(engine::Schema<TargetTpNpcUi>& s) {
    s.field<&TargetTpNpcUi::positionOffset>()
        .field<&TargetTpNpcUi::CameraTp>()
        .field<&TargetTpNpcUi::objectPointedAt>();
    Level::neededBy(s);
}

} // namespace game
