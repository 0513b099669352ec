/*
 * Sets up the level's cameras once and runs two independent timed clean-ups. awake starts the wait
 * that hides the map and sets the field of view, and start begins the wait that removes the
 * preload node. Both waits look their nodes up only after the time has passed, so a ref that is
 * empty by then is skipped.
 */
#include "game/effects/DestroyMainCamera.h"

#include "engine/core/Node.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"

#include <algorithm>

namespace game {

namespace {

void setFieldOfView(engine::Node& holder, float degrees) {
    if (engine::Camera* camera = holder.getComponent<engine::Camera>()) {
        camera->fieldOfView = degrees;
    }
}

} // namespace

float DestroyMainCamera::fieldOfViewFor(int width, int height) {
    // Whole-number division: 1920 by 1080 gives 1, so 70 degrees, while 2560 by 1080 gives 2, so
    // 54. A height of 0 counts as 1, which avoids dividing by zero.
    const int shape = width / std::max(height, 1);
    return shape < 2 ? kFieldOfView : kWideFieldOfView;
}

void DestroyMainCamera::awake() {
    startSequence(HideMap());
    engine::Node* player = PlayerCamera.get();
    engine::Node* target = TargetCamera.get();
    // Both cameras are needed; if either is unset, neither is changed.
    if (player && target) {
        const engine::vec2 screen = engine::Screen::sizeOf(engine());
        const float degrees =
            fieldOfViewFor(static_cast<int>(screen.x), static_cast<int>(screen.y));
        setFieldOfView(*player, degrees);
        setFieldOfView(*target, degrees);
    }
}

void DestroyMainCamera::start() {
    startSequence(RemovePreload());
}

engine::Sequence DestroyMainCamera::HideMap() {
    co_await engine::waitSeconds(mapTimer);
    if (engine::Node* ui = MapUI.get()) {
        ui->setActive(false);
    }
    if (engine::Node* camera = MapCamera.get()) {
        camera->setActive(false);
    }
}

engine::Sequence DestroyMainCamera::RemovePreload() {
    co_await engine::waitSeconds(preloadTimer);
    if (engine::Node* preload = PreLoad.get()) {
        preload->destroy();
    }
}

void DestroyMainCamera::describe(engine::Schema<DestroyMainCamera>& s) {
    using D = DestroyMainCamera;
    s.field<&D::preloadTimer>()
        .field<&D::mapTimer>()
        .field<&D::PreLoad>()
        .field<&D::PlayerCamera>()
        .field<&D::TargetCamera>()
        .field<&D::MapCamera>()
        .field<&D::MapUI>();
}

} // namespace game
