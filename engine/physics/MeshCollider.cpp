/*
 * Supplies collision triangles from a mesh asset, caching the outcome, good or bad, in mutable
 * members. Baking and validation both go through triangles(), which loads again only when the path
 * changes; shape() just passes the path on and reads no file.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.center = center;
    s.mesh = mesh.path;
    return s;
}

std::shared_ptr<const TriangleMesh> MeshCollider::triangles(std::string& fault) const {
    if (mesh.empty()) {
        fault = "MeshCollider has no mesh";
        return nullptr;
    }
    // A failed load leaves loadFault_ set, so the same path is not tried again; clearing both
    // results would force a reload.
    if (loadedPath_ != mesh.path || (!loaded_ && loadFault_.empty())) {
        loadedPath_ = mesh.path;
        if (auto* world = engine().service<PhysicsWorld>()) {
            loaded_ = world->meshes().load(mesh.path, loadFault_);
        } else {
            MeshLibrary alone(engine().contentRoot());
            loaded_ = alone.load(mesh.path, loadFault_);
        }
    }
    fault = loadFault_;
    return loaded_;
}

void MeshCollider::appendTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const {
    std::string fault;
    const auto triangleMesh = isStaticGeometry() ? triangles(fault) : nullptr;
    if (!triangleMesh) {
        return;
    }
    // Mesh indices count from zero, so they are shifted past the vertices already there: with 8 in
    // the list, index 2 becomes 10.
    const int base = static_cast<int>(vertices.size());
    for (const vec3& v : triangleMesh->vertices) {
        vertices.push_back(node().transformPoint(center + v));
    }
    for (const int i : triangleMesh->indices) {
        indices.push_back(base + i);
    }
}

void MeshCollider::describe(Schema<MeshCollider>& s) {
    describeCollider(s);
    s.field<&MeshCollider::mesh>();
}

void MeshCollider::validate(const MeshCollider& collider, std::vector<std::string>& faults) {
    std::string fault;
    if (!collider.triangles(fault)) {
        faults.push_back(fault);
    }
}

} // namespace engine
