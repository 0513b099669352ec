#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// A place in a house where a piece of furniture may stand, and whether one does.
class HouseDecoratorMountPoint final : public engine::Component {
public:
    bool hasFurniture = false;

    static void describe(engine::Schema<HouseDecoratorMountPoint>& s) {
        s.field<&HouseDecoratorMountPoint::hasFurniture>();
    }
};

} // namespace game
