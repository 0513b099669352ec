/*
 * Gives the physics code a plain description of the capsule, lists its settings in the schema and
 * turns bad values into fault text.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/ColliderFaults.h"

#include <algorithm>

namespace engine {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    // validate() only reports a bad direction and leaves it set, so it is clamped here: 5 becomes
    // 2, -1 becomes 0.
    s.axis = std::clamp(direction, 0, 2);
    return s;
}

void CapsuleCollider::describe(Schema<CapsuleCollider>& s) {
    describeCollider(s);
    s.field<&CapsuleCollider::radius>()
        .field<&CapsuleCollider::height>()
        .field<&CapsuleCollider::direction>();
}

// The checks are independent, so one capsule can add three faults. A height below twice the radius
// is not one.
void CapsuleCollider::validate(const CapsuleCollider& capsule, std::vector<std::string>& faults) {
    if (capsule.radius <= 0) {
        faults.push_back("CapsuleCollider radius " + numberText(capsule.radius) +
                         " must be positive");
    }
    if (capsule.height <= 0) {
        faults.push_back("CapsuleCollider height " + numberText(capsule.height) +
                         " must be positive");
    }
    if (capsule.direction < 0 || capsule.direction > 2) {
        faults.push_back("CapsuleCollider direction " + std::to_string(capsule.direction) +
                         " must be 0 (x), 1 (y) or 2 (z)");
    }
}

} // namespace engine
