/*
 * Converts vectors, quaternions and rigid transforms between glm and Bullet, component by
 * component, with no change of axes or units.
 */
#pragma once

// Engine-internal: conversions between the engine's glm types and Bullet's.

#include "engine/core/Math.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine {

inline btVector3 toBullet(const vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBullet(const quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform toBullet(const vec3& position, const quat& rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}
inline vec3 toEngine(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// The quat constructor takes w first, whereas btQuaternion takes it last.
inline quat toEngine(const btQuaternion& q) {
    return quat(q.w(), q.x(), q.y(), q.z());
}

} // namespace engine
