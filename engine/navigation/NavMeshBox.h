#pragma once

#include "engine/core/Component.h"
#include "engine/core/StaticGeometry.h"
#include "engine/reflect/Schema.h"

namespace engine {

// A box of static geometry that only the navigation mesh sees: a walkable floor or ramp where
// the level has no collider, or (with a negative area) a block that agents walk around and
// never onto. It follows its node's position, rotation and scale when the mesh is baked.
class NavMeshBox : public Component, public StaticGeometry {
public:
    vec3 center{0};
    vec3 size{1};
    // The navigation area of its top (0 to 15); negative: not walkable.
    int area = 0;

    void appendTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const override;
    int navigationArea() const override { return area; }

    static void describe(Schema<NavMeshBox>& s) {
        s.field<&NavMeshBox::center>().field<&NavMeshBox::size>().field<&NavMeshBox::area>();
    }
};

} // namespace engine
