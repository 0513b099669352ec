/*
 * Turns an approach line into touch joystick events. Each call to drive finds the player and the
 * target again, presses the joystick on the line's first walking call and lets it go through stop
 * on whichever way out it takes.
 */
#include "game/app/ApproachBotStep.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/core/Level.h"

namespace game {

namespace {

// The movement joystick that FirstPersonPlayer reads.
constexpr const char* kJoystick = "Joystick";

engine::DeviceEvent joystick(bool held) {
    return engine::DeviceEvent::touchJoystick(kJoystick, held, engine::vec2(0, 1));
}

} // namespace

std::string ApproachBotStep::check(const nlohmann::json& value) const {
    return BotTarget::check(value, {"near"});
}

bool ApproachBotStep::drive(const nlohmann::json& value, const std::string& line,
                            std::vector<engine::DeviceEvent>& out) {
    Level* level = Level::in(engine_.scene());
    const engine::Node* player = level ? level->player() : nullptr;
    if (!player) {
        engine_.log().warning(line + ": bot:approach: the scene has no player");
    }
    // Without a player the search is skipped, so the null target leads to the same release and end
    // below.
    const engine::Node* target =
        player ? target_.find(engine_, value, kName, line, *player) : nullptr;
    if (!target) {
        stop(line, out);
        return false;
    }
    // Arrived: a walk up to a doorway ends in it, not beyond.
    const float near = BotTarget::number(value, "near", -1);
    // Without "near" the value is -1 and the walk goes on until the target is lost.
    if (near >= 0 && glm::distance(target->position(), player->position()) <= near) {
        engine_.log().info(line + ": bot:approach arrived; the step ends");
        stop(line, out);
        return false;
    }
    // The insert succeeds only the first time, so a held joystick is not pressed again on later
    // calls.
    if (walking_.insert(line).second) {
        out.push_back(joystick(true));
    }
    return true;
}

void ApproachBotStep::stop(const std::string& line, std::vector<engine::DeviceEvent>& out) {
    // A line that never pressed, or has already let go, pushes no release.
    if (walking_.erase(line) > 0) {
        out.push_back(joystick(false));
    }
}

} // namespace game
