#include "engine/physics/CapsuleBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();
// Below this the capsule does not move towards the box at all (as the simulation decides it).
constexpr float kApproach = 1.1920929e-7f;

// The capsule against a box comes down to its centre against the box lengthened by the
// capsule's segment and rounded by both radii.
struct Reduced {
    vec3 half;
    float radius;
};

Reduced reduce(const RoundedBox& box, const AxisCapsule& capsule) {
    Reduced r{box.core, box.rounding + capsule.radius};
    r.half[capsule.axis] += capsule.halfLength;
    return r;
}

// The first time a ray meets a ball; kNever when it does not, or only behind its start.
float rayBall(const vec3& origin, const vec3& d, const vec3& centre, float radius) {
    const vec3 m = origin - centre;
    const float a = glm::dot(d, d);
    const float b = glm::dot(m, d);
    const float c = glm::dot(m, m) - radius * radius;
    if (a <= 0 || (c > 0 && b > 0)) {
        return kNever;
    }
    const float disc = b * b - a * c;
    if (disc < 0) {
        return kNever;
    }
    return std::max((-b - std::sqrt(disc)) / a, 0.0f);
}

// The first time a ray meets the rounded edge from `a` along `axis` for `length`.
float rayEdge(const vec3& origin, const vec3& d, const vec3& a, int axis, float length,
              float radius) {
    float best = kNever;
    // The round side: the other two coordinates against a circle.
    const int i = (axis + 1) % 3;
    const int j = (axis + 2) % 3;
    const float mi = origin[i] - a[i];
    const float mj = origin[j] - a[j];
    const float qa = d[i] * d[i] + d[j] * d[j];
    const float qb = mi * d[i] + mj * d[j];
    const float qc = mi * mi + mj * mj - radius * radius;
    if (qa > 0) {
        const float disc = qb * qb - qa * qc;
        if (disc >= 0) {
            const float t = (-qb - std::sqrt(disc)) / qa;
            const float along = origin[axis] + t * d[axis] - a[axis];
            if (t >= 0 && along >= 0 && along <= length) {
                best = t;
            }
        }
    }
    // The ends.
    vec3 b = a;
    b[axis] += length;
    return std::min({best, rayBall(origin, d, a, radius), rayBall(origin, d, b, radius)});
}

// The first time a ray from outside the rounded box meets it: the box grown by the radius
// first, then where that hit lies beyond an edge or a corner, the rounded edges there.
float rayRoundedBox(const Reduced& r, const vec3& origin, const vec3& d) {
    float enter = 0;
    float leave = kNever;
    for (int i = 0; i < 3; ++i) {
        const float grown = r.half[i] + r.radius;
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(origin[i]) > grown) {
                return kNever;
            }
            continue;
        }
        float near = (-grown - origin[i]) / d[i];
        float far = (grown - origin[i]) / d[i];
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    if (enter > leave) {
        return kNever;
    }
    const vec3 p = origin + d * enter;
    int outside = 0;
    vec3 corner(0);
    for (int i = 0; i < 3; ++i) {
        corner[i] = p[i] < 0 ? -r.half[i] : r.half[i];
        outside += std::abs(p[i]) > r.half[i] ? 1 : 0;
    }
    if (outside <= 1) {
        return enter;
    }
    float best = kNever;
    for (int axis = 0; axis < 3; ++axis) {
        const bool along = std::abs(p[axis]) <= r.half[axis];
        // Beyond an edge: that edge only; beyond a corner: the three edges that meet there.
        if (outside == 2 && !along) {
            continue;
        }
        vec3 a = corner;
        a[axis] = -r.half[axis];
        best = std::min(best, rayEdge(origin, d, a, axis, 2 * r.half[axis], r.radius));
    }
    return best;
}

vec3 outwardsAt(const Reduced& r, const vec3& p) {
    const vec3 q = glm::clamp(p, -r.half, r.half);
    const vec3 off = p - q;
    const float length = glm::length(off);
    if (length > 0) {
        return off / length;
    }
    // Inside the core: out through the nearest face.
    int axis = 0;
    float least = kNever;
    for (int i = 0; i < 3; ++i) {
        const float depth = r.half[i] - std::abs(p[i]);
        if (depth < least) {
            least = depth;
            axis = i;
        }
    }
    vec3 n(0);
    n[axis] = p[axis] < 0 ? -1.0f : 1.0f;
    return n;
}

// Where on the box's surface the capsule centred at `p` touches it: straight out from the
// core along the normal; where the capsule's side lies along a face, half way along the part
// of the face beside it.
vec3 surfaceAt(const RoundedBox& box, const AxisCapsule& capsule, const Reduced& r, const vec3& p,
               const vec3& normal) {
    vec3 q = glm::clamp(p, -r.half, r.half);
    const int k = capsule.axis;
    const float lo = std::max(-box.core[k], p[k] - capsule.halfLength);
    const float hi = std::min(box.core[k], p[k] + capsule.halfLength);
    q[k] = lo <= hi ? (lo + hi) / 2 : std::clamp(q[k], -box.core[k], box.core[k]);
    return q + normal * box.rounding;
}

} // namespace

float capsuleBoxDistance(const RoundedBox& box, const AxisCapsule& capsule, const vec3& center) {
    const Reduced r = reduce(box, capsule);
    const vec3 q = glm::clamp(center, -r.half, r.half);
    if (q != center) {
        return glm::length(center - q) - r.radius;
    }
    const vec3 depth = r.half - glm::abs(center);
    return -std::min({depth.x, depth.y, depth.z}) - r.radius;
}

std::optional<CapsuleBoxContact> sweepCapsuleBox(const RoundedBox& box, const AxisCapsule& capsule,
                                                 const vec3& from, const vec3& motion,
                                                 float contact) {
    const Reduced r = reduce(box, capsule);
    const vec3 n0 = outwardsAt(r, from);
    if (-glm::dot(motion, n0) <= kApproach) {
        return std::nullopt;
    }
    if (capsuleBoxDistance(box, capsule, from) <= contact) {
        return CapsuleBoxContact{0, n0, surfaceAt(box, capsule, r, from, n0)};
    }
    const float t = rayRoundedBox(r, from, motion);
    if (!(t <= 1)) {
        return std::nullopt;
    }
    const vec3 p = from + motion * t;
    const vec3 n = outwardsAt(r, p);
    return CapsuleBoxContact{t, n, surfaceAt(box, capsule, r, p, n)};
}

} // namespace engine
