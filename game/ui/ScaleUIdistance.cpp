/*
 * Looks up the player and a camera once at start, then sizes and turns the label each frame from
 * its offset to that camera.
 */
#include "game/ui/ScaleUIdistance.h"

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/graphics/Camera.h"
#include "game/core/Level.h"
#include "game/player/TP_PlayerScript.h"

namespace game {

void ScaleUIdistance::start() {
    Level* level = Level::of(*this);
    engine::Node* player = level ? level->player() : nullptr;
    if (!player) {
        return;
    }
    playerTransform = player;
    tpPlayer = player->getComponent<TP_PlayerScript>();
    // A camera named by the content is kept; otherwise the level's first-person camera node is
    // tried before the player's children.
    if (!CameraFp) {
        engine::Node* view = level->role(LevelRole::FpCamera);
        CameraFp = view ? view->getComponent<engine::Camera>()
                        : player->getComponentInChildren<engine::Camera>(true);
    }
}

void ScaleUIdistance::update() {
    const TP_PlayerScript* view = tpPlayer.get();
    const engine::Camera* camera = CameraFp.get();
    if ((view && view->isTpMode) || !camera) {
        return;
    }
    const engine::vec3 from = camera->node().position();
    const engine::vec3 away = node().position() - from;
    const float distance = glm::length(away);
    // Scale grows in step with distance, which cancels perspective: at 0.0001 and a field of view
    // of 60, distance 10 gives 0.06 and distance 20 gives 0.12.
    node().setLocalScale(engine::vec3(distance * FixedSize * camera->fieldOfView));
    // At distance 0 there is no direction to normalise, so the last rotation stays.
    if (distance > 0) {
        node().setRotation(engine::lookRotation(away / distance));
    }
}

void ScaleUIdistance::describe(engine::Schema<ScaleUIdistance>& s) {
    s.field<&ScaleUIdistance::FixedSize>()
        .field<&ScaleUIdistance::CameraFp>()
        .field<&ScaleUIdistance::playerTransform>()
        .runtime()
        .field<&ScaleUIdistance::positionOffset>()
        .field<&ScaleUIdistance::tpPlayer>()
        .runtime();
}

} // namespace game
