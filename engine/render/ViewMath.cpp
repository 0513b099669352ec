/*
 * Computes view and projection matrices and a sprite's turn towards the camera, each from its
 * arguments alone.
 */
#include "engine/render/ViewMath.h"

#include "engine/graphics/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

glm::mat4 ViewMath::view(const vec3& position, const quat& rotation) {
    const glm::mat4 world = glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
    // The flip comes after the inverse, in the camera's frame: a point 5 units ahead goes from z =
    // 5 to z = -5.
    return glm::scale(glm::mat4(1), vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 ViewMath::projection(const Camera& camera, float aspect) {
    const float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
    // Keeps the far plane beyond the near one, since the projection divides by their distance.
    const float farPlane = std::max(camera.farClipPlane, nearPlane * 1.001f);
    aspect = aspect > 0 ? aspect : 1.0f;
    if (camera.orthographic) {
        const float h = std::max(camera.orthographicSize, 1e-4f);
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
}

quat ViewMath::faceCamera(const vec3& position, const vec3& eye) {
    const vec3 away = position - eye;
    if (away.x * away.x + away.z * away.z < 1e-12f) {
        return glm::identity<quat>();
    }
    // Its front (-z) towards the camera: its +z points away from it, along the ground.
    const float yaw = std::atan2(away.x, away.z);
    // With `away` along +x the yaw is atan2(1, 0), 90 degrees, which turns +z onto +x.
    return glm::angleAxis(yaw, kUp);
}

} // namespace engine
