#pragma once

#include "engine/core/Math.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace game {

// A look's tilt about X kept within [minimum, maximum] degrees, as both views clamp it. The
// result is left unnormalised, as the looks always handed it on.
inline engine::quat clampPitch(engine::quat q, float minimum, float maximum) {
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1;
    float angleX = 114.59156f * std::atan(q.x);
    angleX = std::clamp(angleX, minimum, maximum);
    q.x = std::tan(0.008726646f * angleX);
    return q;
}

// Turns the body and the camera towards their look targets: eased by the fraction `t` when
// `smooth`, at once otherwise. Both views end their look step so.
inline void easeLook(engine::Node& body, engine::Node& camera, const engine::quat& bodyTarget,
                     const engine::quat& cameraTarget, bool smooth, float t) {
    if (smooth) {
        body.setLocalRotation(glm::slerp(body.localRotation(), bodyTarget, t));
        camera.setLocalRotation(glm::slerp(camera.localRotation(), cameraTarget, t));
    } else {
        body.setLocalRotation(bodyTarget);
        camera.setLocalRotation(cameraTarget);
    }
}

} // namespace game
