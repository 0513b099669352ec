#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Schema.h"

namespace game {

// Carries its node at a constant velocity, world units per second.
class Movement final : public engine::Component {
public:
    engine::vec3 movementVector{0};

    void update() override;

    static void describe(engine::Schema<Movement>& s) { s.field<&Movement::movementVector>(); }
};

} // namespace game
