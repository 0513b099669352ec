/*
 * Works the attack button for timeline lines by appending press and release events to the caller's
 * list. Each line has its own Swing in swings_, which drive() creates and advances and stop()
 * releases and erases.
 */
#include "game/app/StrikeBotStep.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "game/core/Level.h"

#include <cmath>

namespace game {

namespace {

// The attack button that WeaponMeleeAnimate reads.
constexpr const char* kFireButton = "fireBtn";

engine::DeviceEvent fireButton(bool down) {
    return engine::DeviceEvent::touchButton(kFireButton, down);
}

} // namespace

std::string StrikeBotStep::check(const nlohmann::json& value) const {
    return BotTarget::check(value, {"reach", "near", "charge"});
}

bool StrikeBotStep::drive(const nlohmann::json& value, const std::string& line,
                          std::vector<engine::DeviceEvent>& out) {
    // A new entry starts with frames at kRecoverFrames, so the first call may already press.
    Swing& swing = swings_[line];
    Level* level = Level::in(engine_.scene());
    const engine::Node* player = level ? level->player() : nullptr;
    if (!player) {
        engine_.log().warning(line + ": bot:strike: the scene has no player");
    }
    const engine::Node* target =
        player ? target_.find(engine_, value, kName, line, *player) : nullptr;
    if (!target) {
        // This erases the entry `swing` refers to, so nothing may touch `swing` afterwards.
        stop(line, out);
        return false;
    }
    const engine::vec3 to = target->position() - player->position();
    // Measured on the ground plane; a difference in height does not count.
    const float distance = std::hypot(to.x, to.z);
    const bool inReach = distance <= BotTarget::number(value, "reach", kReach) &&
                         distance >= BotTarget::number(value, "near", 0);
    const float charge = BotTarget::number(value, "charge", 0);
    const float now = engine_.time().time();
    ++swing.frames;
    // Without a charge, a press sets frames to 0 and the third call after it releases; the next
    // press can come 37 calls after that. With a charge of 1.5, the press does not wait for reach,
    // but the release needs both 1.5 seconds of game time and the node in reach.
    if (swing.held) {
        const bool done =
            charge > 0 ? now - swing.heldSince >= charge && inReach : swing.frames >= kHeldFrames;
        if (done) {
            out.push_back(fireButton(false));
            swing = {false, 0, 0};
        }
    } else if (swing.frames >= kRecoverFrames && (charge > 0 || inReach)) {
        out.push_back(fireButton(true));
        swing = {true, 0, now};
    }
    return true;
}

void StrikeBotStep::stop(const std::string& line, std::vector<engine::DeviceEvent>& out) {
    const auto at = swings_.find(line);
    if (at == swings_.end()) {
        return;
    }
    // Without this release the button would stay down after its line ends.
    if (at->second.held) {
        out.push_back(fireButton(false));
    }
    swings_.erase(at);
}

} // namespace game
