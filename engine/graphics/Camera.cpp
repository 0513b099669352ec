/*
 * Converts between world points and screen pixels for a camera placed by its node. Both directions
 * go through viewport coordinates from -1 to 1 and the view's half extent at the point's distance,
 * so they must keep sharing pixelRect() and halfExtentAtDistance(). Changes to the public fields
 * take effect at the next call, since nothing is cached here.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/Node.h"
#include "engine/graphics/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect Camera::pixelRect() const {
    const vec2 screen = Screen::sizeOf(engine());
    return {viewport.x * screen.x, viewport.y * screen.y, viewport.width * screen.x,
            viewport.height * screen.y};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // A viewport without height gives 1 rather than a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

vec2 Camera::halfExtentAtDistance(float distance) const {
    // The half width and half height of the view at `distance` in front of the camera.
    const float halfHeight =
        orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) * 0.5f);
    // At 60 degrees and distance 10 the half height is 10 * tan(30 degrees) = 5.77, and at aspect
    // 2 the half width is 11.55.
    return {halfHeight * aspect(), halfHeight};
}

vec2 Camera::toViewport(const vec2& screen) const {
    const Rect r = pixelRect();
    const float w = std::max(r.width, 1e-6f);
    const float h = std::max(r.height, 1e-6f);
    // With r.x 0 and r.width 800, screen x 600 gives 0.5.
    return {(screen.x - r.x) / w * 2.0f - 1.0f, (screen.y - r.y) / h * 2.0f - 1.0f};
}

vec3 Camera::worldToScreenPoint(const vec3& world) const {
    // The camera's view has no scale: only its node's position and rotation matter.
    const vec3 local = glm::inverse(node().rotation()) * (world - node().position());
    // Behind a perspective camera local.z is negative and so is the half extent, which mirrors x
    // and y; callers need the returned z to tell.
    vec2 half = halfExtentAtDistance(local.z);
    // A point in the camera's plane has no screen position; keep the division finite.
    if (std::abs(half.y) < 1e-12f) {
        half = {std::copysign(1e-12f, half.x), std::copysign(1e-12f, half.y)};
    }
    const vec2 v{local.x / half.x, local.y / half.y};
    const Rect r = pixelRect();
    return {r.x + (v.x + 1.0f) * 0.5f * r.width, r.y + (v.y + 1.0f) * 0.5f * r.height, local.z};
}

vec3 Camera::screenToWorldPoint(const vec3& screen) const {
    const vec2 v = toViewport({screen.x, screen.y});
    const vec2 half = halfExtentAtDistance(screen.z);
    const vec3 local{v.x * half.x, v.y * half.y, screen.z};
    return node().position() + node().rotation() * local;
}

Ray Camera::screenPointToRay(const vec2& screen) const {
    const vec3 nearPoint = screenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) {
        return {nearPoint, node().forward()};
    }
    const vec3 direction = nearPoint - node().position();
    const float length = glm::length(direction);
    // A near plane at 0 puts the point on the camera itself, leaving no direction to normalize.
    return {nearPoint, length > 0 ? direction / length : node().forward()};
}

void Camera::describe(Schema<Camera>& s) {
    s.field<&Camera::fieldOfView>()
        .field<&Camera::nearClipPlane>()
        .field<&Camera::farClipPlane>()
        .field<&Camera::orthographic>()
        .field<&Camera::orthographicSize>()
        .field<&Camera::clearFlags>()
        .field<&Camera::backgroundColor>()
        .field<&Camera::depth>()
        .field<&Camera::cullingMask>()
        .field<&Camera::viewport>()
        .field<&Camera::targetTexture>()
        .field<&Camera::replacementShader>();
}

} // namespace engine
