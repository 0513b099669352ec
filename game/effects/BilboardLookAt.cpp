/*
 * Each frame, picks one camera and sets the node's local yaw towards it. awake takes the player
 * and the editor camera's node from the level, and start fills in the camera refs from them, so
 * start relies on awake having run. update then works from those refs, and without a player it
 * leaves the node alone.
 */
#include "game/effects/BilboardLookAt.h"

#include "engine/core/Node.h"
#include "engine/graphics/Camera.h"
#include "game/core/Level.h"

namespace game {

namespace {
constexpr float kTurnRange = 60;
} // namespace

void BilboardLookAt::awake() {
    if (Level* level = Level::of(*this)) {
        playerTransform = level->player();
        editorCameraTransform = level->role(LevelRole::EditorCamera);
    }
    offset = 0;
}

void BilboardLookAt::start() {
    if (!playerCamera && playerTransform) {
        playerCamera = playerTransform->getComponentInChildren<engine::Camera>(true);
    }
    if (editorCamera) {
        offset = 0;
    } else if (editorCameraTransform) {
        editorCamera = editorCameraTransform->getComponent<engine::Camera>();
    }
}

void BilboardLookAt::update() {
    const engine::Node* playerNode = playerTransform.get();
    if (!playerNode || glm::distance(node().position(), playerNode->position()) >= kTurnRange) {
        return;
    }
    engine::Camera* camera = playerCamera.get();
    if (editorCameraTransform) {
        const bool editorOn = editorCamera && editorCamera->enabled();
        const bool playerOn = playerNode->activeInHierarchy();
        // Exactly one view must be on: with both on or both off the node keeps its last yaw. A
        // level without an editor camera node skips this test and uses the player's camera.
        if (editorOn == playerOn) {
            return; // neither view is clearly the one being looked through
        }
        if (editorOn) {
            camera = editorCamera.get();
        }
    }
    if (!camera) {
        return;
    }
    const engine::vec3 towards = camera->node().position() - node().position();
    // A camera at the node's own position gives a zero vector, which has no direction to turn to.
    if (glm::dot(towards, towards) == 0) {
        return;
    }
    const float yaw = engine::eulerFromQuat(engine::lookRotation(towards)).y;
    const engine::vec3 own = node().localEulerAngles();
    // Only the yaw is replaced; the node's own pitch and roll are written back unchanged.
    node().setLocalEulerAngles({own.x, yaw + offset, own.z});
}

void BilboardLookAt::describe(engine::Schema<BilboardLookAt>& s) {
    s.field<&BilboardLookAt::playerTransform>()
        .runtime()
        .field<&BilboardLookAt::editorCameraTransform>()
        .runtime()
        .field<&BilboardLookAt::playerCamera>()
        .field<&BilboardLookAt::editorCamera>()
        .field<&BilboardLookAt::offset>()
        .runtime();
    Level::neededBy(s);
}

} // namespace game
