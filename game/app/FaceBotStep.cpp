/*
 * Works out how far the view must turn and tilt to look at a node, and sends that as one touch pad
 * drag. Each call measures afresh from where the body and camera now face, so a moving target is
 * followed without any stored angle. The turn is taken from the body and the tilt from the camera.
 */
#include "game/app/FaceBotStep.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/core/Level.h"
#include "game/player/FirstPersonCameraLook.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The look's touch pad, which FirstPersonCameraLook reads.
constexpr const char* kTouchpad = "Touchpad";

} // namespace

std::string FaceBotStep::check(const nlohmann::json& value) const {
    return BotTarget::check(value, {"height"});
}

bool FaceBotStep::drive(const nlohmann::json& value, const std::string& line,
                        std::vector<engine::DeviceEvent>& out) {
    Level* level = Level::in(engine_.scene());
    engine::Node* body = level ? level->player() : nullptr;
    engine::Node* camera = level ? level->role(LevelRole::FpCamera) : nullptr;
    const FirstPersonCameraLook* look =
        body ? body->getComponent<FirstPersonCameraLook>() : nullptr;
    if (!camera || !look) {
        // A line that had found its node before ends with a plain note; one that never did gets a
        // warning.
        if (target_.seen(line)) {
            engine_.log().info(line +
                               ": bot:face: the player is gone with its scene; the step ends");
        } else {
            engine_.log().warning(line + ": bot:face: the scene has no player who looks about");
        }
        return false;
    }
    const engine::Node* target = target_.find(engine_, value, kName, line, *body);
    if (!target) {
        return false;
    }
    const float height = BotTarget::number(value, "height", 0);
    const engine::vec3 to = target->position() + engine::kUp * height - camera->position();
    const engine::vec3 facing = body->forward();
    const engine::vec3 view = camera->forward();
    const float flat = std::hypot(to.x, to.z);
    // The look turns the body by the pad's reading times its sensitivity, in degrees.
    engine::vec2 drag{0};
    // Almost straight above or below, the target has no useful heading, so the turn stays 0; a
    // zero sensitivity would divide by zero.
    if (flat > 1e-4f && look->XSensitivity != 0) {
        // The remainder takes the short way round: a target at 170 degrees seen from -170 gives
        // -20, not 340.
        const float turn = std::remainder(glm::degrees(std::atan2(to.x, to.z)) -
                                              glm::degrees(std::atan2(facing.x, facing.z)),
                                          360.0f);
        drag.x = turn / look->XSensitivity;
    }
    if (look->YSensitivity != 0) {
        // Rounding can push view.y just past 1, where asin gives NaN, hence the clamp. A target 1
        // m up and 1 m away seen from a level view gives 45 degrees.
        const float tilt = glm::degrees(std::atan2(to.y, flat)) -
                           glm::degrees(std::asin(std::clamp(view.y, -1.0f, 1.0f)));
        drag.y = tilt / look->YSensitivity;
    }
    // When already on target no event is sent, but the step goes on watching.
    if (drag != engine::vec2(0)) {
        out.push_back(engine::DeviceEvent::touchpadDrag(kTouchpad, drag));
    }
    return true;
}

} // namespace game
