#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one of the node's axes: `height` end to end, caps included (a height below
// twice the radius makes a ball), around `center`.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1; // 0 x, 1 y, 2 z

    ColliderShape shape() const override;

    static void describe(Schema<CapsuleCollider>& s);
    static void validate(const CapsuleCollider& capsule, std::vector<std::string>& faults);
};

} // namespace engine
