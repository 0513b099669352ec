/*
 * Places the camera afresh each frame from the rest position saved in `start`, then casts a line
 * from the head to just behind it and pulls it in on a hit.
 */
#include "game/player/camCollider.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

void camCollider::start() {
    physics_ = engine().service<engine::PhysicsWorld>();
    if (!cam.get()) {
        cam = &node();
    }
    if (const engine::Node* camera = cam.get()) {
        CamDist = camera->localPosition();
    }
}

void camCollider::lateUpdate() {
    engine::Node* camera = cam.get();
    const engine::Node* center = CameraCenter.get();
    if (!camera) {
        return;
    }
    // Going back to rest first lets the camera move out again once a wall is gone; otherwise the
    // probe would start from the last pulled-in position.
    camera->setLocalPosition(CamDist);
    if (!center || !physics_) {
        return;
    }
    engine::vec3 probe = camera->localPosition();
    probe.z -= kClearance;
    // The line test runs in world space, so the local probe is converted; without a parent, local
    // and world positions are the same.
    if (const engine::Node* parent = camera->parent()) {
        probe = parent->transformPoint(probe);
    }
    const auto hit = physics_->linecast(center->position(), probe, ~ignoreLayer);
    if (hit) {
        camera->setPosition(hit->point);
        engine::vec3 local = camera->localPosition();
        // A hit at local z -2.0 puts the camera at -1.9.
        local.z += kClearance;
        camera->setLocalPosition(local);
    }
}

} // namespace game
