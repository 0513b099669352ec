#pragma once

#include "engine/input/BotStep.h"
#include "game/app/BotTarget.h"

#include <map>
#include <string>

namespace engine {
class Engine;
}

namespace game {

// The bot's "strike" step: while it runs, the attack button is clicked whenever the node (see
// BotTarget) stands between "near" and "reach" metres of the player (0 and 2.5 unless given), and
// not again until the strike has played out, as a player times a blow to a foe stepping in. With
// "charge": SECONDS the button is held that long before it may be let go, and let go only once
// the node is in reach: a power attack. It aims nowhere: "face" turns the view.
class StrikeBotStep final : public engine::BotStep {
public:
    static constexpr const char* kName = "strike";
    static constexpr float kReach = 2.5f;
    // Frames a click holds the button, and frames from letting go to the next press: a strike
    // plays for half a second, and the swing keeps the on-screen button idle half a second more.
    static constexpr int kHeldFrames = 3;
    static constexpr int kRecoverFrames = 37;

    explicit StrikeBotStep(engine::Engine& engine) : engine_(engine) {}

    std::string check(const nlohmann::json& value) const override;
    bool drive(const nlohmann::json& value, const std::string& line,
               std::vector<engine::DeviceEvent>& out) override;
    void stop(const std::string& line, std::vector<engine::DeviceEvent>& out) override;

private:
    // The button as one running line works it.
    struct Swing {
        bool held = false;
        int frames = kRecoverFrames; // held, or since let go
        float heldSince = 0;         // game time of the press
    };

    engine::Engine& engine_;
    BotTarget target_;
    std::map<std::string, Swing> swings_;
};

} // namespace game
