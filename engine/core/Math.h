#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// Colours are linear RGBA floats, 0 to 1.
using Color = glm::vec4;

// The game's axes: x right, y up, z forward. A positive rotation about y turns from forward
// towards right, a positive rotation about x tilts forward downwards.
inline constexpr vec3 kRight{1, 0, 0};
inline constexpr vec3 kUp{0, 1, 0};
inline constexpr vec3 kForward{0, 0, 1};

// Euler angles in degrees, applied about z, then x, then y (roll, pitch, yaw).
quat quatFromEuler(const vec3& degrees);
// The inverse of quatFromEuler, each angle in [0, 360).
vec3 eulerFromQuat(const quat& rotation);
// The rotation that turns forward to `forward` with up as close to `up` as possible.
quat lookRotation(const vec3& forward, const vec3& up = kUp);

} // namespace engine
