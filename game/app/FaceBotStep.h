#pragma once

#include "engine/input/BotStep.h"
#include "game/app/BotTarget.h"

#include <string>

namespace engine {
class Engine;
}

namespace game {

// The bot's "face" step: while it runs, the player's view turns each frame to a node of the
// scene, through the look's own touch pad, as a player keeps an eye on someone who circles them.
// Its value is the node (see BotTarget), with "height": METRES to look at a point that far above
// the node (a figure's chest rather than its feet).
class FaceBotStep final : public engine::BotStep {
public:
    static constexpr const char* kName = "face";

    explicit FaceBotStep(engine::Engine& engine) : engine_(engine) {}

    std::string check(const nlohmann::json& value) const override;
    bool drive(const nlohmann::json& value, const std::string& line,
               std::vector<engine::DeviceEvent>& out) override;

private:
    engine::Engine& engine_;
    BotTarget target_;
};

} // namespace game
