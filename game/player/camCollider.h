#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/Schema.h"

namespace engine {
class PhysicsWorld;
} // namespace engine

namespace game {

// Keeps the third-person camera on this side of walls: every frame the camera goes back to
// where it rests, and if a wall stands between the head and a point just behind the camera it
// is brought forward to the wall, a tenth of a unit in front of it.
class camCollider final : public engine::Component {
public:
    // How far in front of a wall the camera stays, and how far behind it the test looks.
    static constexpr float kClearance = 0.1f;

    engine::Ref<engine::Node> cam;
    // The point the camera looks from, usually the body's head.
    engine::Ref<engine::Node> CameraCenter;
    // The camera's resting local position, taken at start.
    engine::vec3 CamDist{0};
    // Layers the wall test passes through.
    engine::LayerMask ignoreLayer = 0;

    void start() override;
    // After the view has placed the camera's holder for the frame.
    void lateUpdate() override;

    static void describe(engine::Schema<camCollider>& s) {
        s.field<&camCollider::cam>()
            .field<&camCollider::CameraCenter>()
            .field<&camCollider::CamDist>()
            .runtime()
            .field<&camCollider::ignoreLayer>();
    }

private:
    const engine::PhysicsWorld* physics_ = nullptr;
};

} // namespace game
