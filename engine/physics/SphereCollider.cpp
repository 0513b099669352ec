/*
 * Describes a ball to the collider code as a kind, a centre and a radius, and reports a radius
 * that cannot be used.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/ColliderFaults.h"

namespace engine {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

void SphereCollider::describe(Schema<SphereCollider>& s) {
    describeCollider(s);
    s.field<&SphereCollider::radius>();
}

void SphereCollider::validate(const SphereCollider& sphere, std::vector<std::string>& faults) {
    // Zero is a fault too: 0 is reported, 0.01 passes.
    if (sphere.radius <= 0) {
        faults.push_back("SphereCollider radius " + numberText(sphere.radius) +
                         " must be positive");
    }
}

} // namespace engine
