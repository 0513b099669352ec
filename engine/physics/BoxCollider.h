#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths, before the node's scale) around `center`.
class BoxCollider : public Collider {
public:
    vec3 size{1};

    ColliderShape shape() const override;

    static void describe(Schema<BoxCollider>& s);
    static void validate(const BoxCollider& box, std::vector<std::string>& faults);
};

} // namespace engine
