/*
 * Supplies a box collider's shape, its reflected fields and its check. The shape copies center and
 * size unscaled and unchecked; validate() separately reports a fault when an edge length is zero
 * or negative.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ColliderFaults.h"

namespace engine {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

void BoxCollider::describe(Schema<BoxCollider>& s) {
    describeCollider(s);
    s.field<&BoxCollider::size>();
}

void BoxCollider::validate(const BoxCollider& box, std::vector<std::string>& faults) {
    if (box.size.x <= 0 || box.size.y <= 0 || box.size.z <= 0) {
        faults.push_back("BoxCollider size " + vectorText(box.size) +
                         " must be positive along every axis");
    }
}

} // namespace engine
