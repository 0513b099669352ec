#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/reflect/FieldValue.h"

#include <memory>

namespace engine {

// Static level geometry from a triangle mesh (an OBJ file under content/). It never moves with a
// rigid body: on a node that has one it still stands as its own object following the node.
class MeshCollider : public Collider {
public:
    AssetPath mesh;

    ColliderShape shape() const override;

    // The mesh's triangles, read on first use (through the physics world's library when there
    // is one); nullptr, with the fault in `fault`, when the file cannot be read.
    std::shared_ptr<const TriangleMesh> triangles(std::string& fault) const;

    void appendTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const override;

    static void describe(Schema<MeshCollider>& s);
    static void validate(const MeshCollider& collider, std::vector<std::string>& faults);

private:
    mutable std::shared_ptr<const TriangleMesh> loaded_;
    mutable std::string loadedPath_;
    mutable std::string loadFault_;
};

} // namespace engine
