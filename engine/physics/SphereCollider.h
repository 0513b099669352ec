#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball of `radius` around `center`; the node's largest scale scales the radius.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape shape() const override;

    static void describe(Schema<SphereCollider>& s);
    static void validate(const SphereCollider& sphere, std::vector<std::string>& faults);
};

} // namespace engine
