#pragma once

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Moves a HUD element to where `camera` sees the point `height` above `target`'s origin.
inline void pinOnScreen(engine::Node& element, const engine::Camera& camera,
                        const engine::Node& target, float height) {
    const engine::vec3 over = target.position() + engine::kUp * height;
    const engine::vec3 seen = camera.worldToScreenPoint(over);
    if (auto* rect = element.getComponent<engine::RectTransform>()) {
        rect->setScreenPosition({seen.x, seen.y});
    } else {
        element.setPosition({seen.x, seen.y, 0});
    }
}

// The camera on the node of a level role, if both are there.
inline engine::Camera* cameraOn(engine::Node* view) {
    return view ? view->getComponent<engine::Camera>() : nullptr;
}

} // namespace game
