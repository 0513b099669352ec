#pragma once

#include "engine/input/BotStep.h"
#include "game/app/BotTarget.h"

#include <set>
#include <string>

namespace engine {
class Engine;
}

namespace game {

// The bot's "approach" step: while the node (see BotTarget) is in play, the on-screen joystick is
// held forward, and let go once the node is gone (a purse taken as it comes in reach) or was
// never there, or once the player is within "near" metres of it, so that the player walks up to
// it and no further. It steers nowhere: "face" turns the view, and the walk goes where the view
// looks.
class ApproachBotStep final : public engine::BotStep {
public:
    static constexpr const char* kName = "approach";

    explicit ApproachBotStep(engine::Engine& engine) : engine_(engine) {}

    std::string check(const nlohmann::json& value) const override;
    bool drive(const nlohmann::json& value, const std::string& line,
               std::vector<engine::DeviceEvent>& out) override;
    void stop(const std::string& line, std::vector<engine::DeviceEvent>& out) override;

private:
    engine::Engine& engine_;
    BotTarget target_;
    // The lines that hold the joystick.
    std::set<std::string> walking_;
};

} // namespace game
