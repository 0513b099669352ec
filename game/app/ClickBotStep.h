#pragma once

#include "engine/input/BotStep.h"

#include <map>
#include <string>

namespace engine {
class Engine;
}

namespace game {

// The bot's "click" step: waits until a widget of the scene is shown (a window that opens when
// something happens: the death window's options), then points at its middle and clicks it once
// with the left mouse button, and ends. Its value is the widget's path from its canvas's root.
// A path that names no node is warned of with the timeline's line.
class ClickBotStep final : public engine::BotStep {
public:
    static constexpr const char* kName = "click";

    explicit ClickBotStep(engine::Engine& engine) : engine_(engine) {}

    std::string check(const nlohmann::json& value) const override;
    bool drive(const nlohmann::json& value, const std::string& line,
               std::vector<engine::DeviceEvent>& out) override;
    void stop(const std::string& line, std::vector<engine::DeviceEvent>& out) override;

private:
    engine::Engine& engine_;
    // The lines whose button is down, to be let go on the next frame.
    std::map<std::string, bool> pressed_;
};

} // namespace game
