#pragma once

#include "engine/input/DeviceEvent.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

// A step of a bot that an input timeline runs, for the runs that must react to the world rather
// than replay fixed presses (a fight with someone who moves). The line
//   {"frame": 300, "control": "bot:NAME", "value": ...}
// starts the step with that value and a later line of the same step with null stops it; a new
// value replaces the old one. While it runs, the step hands Input the device events of each
// frame from what it reads of the world, as a player's hands would, so the run goes through the
// same controls as play (and a recording of it replays without the bot).
class BotStep {
public:
    virtual ~BotStep() = default;

    // Why a timeline's value cannot start the step; empty when it can. Told when the timeline
    // is taken, with the line.
    virtual std::string check(const nlohmann::json& value) const = 0;
    // Once a sampling while the step runs, before the frame's other events; `line` is
    // "FILE:LINE" of the line that started it, for what the step logs. False stops the step.
    virtual bool drive(const nlohmann::json& value, const std::string& line,
                       std::vector<DeviceEvent>& out) = 0;
    // The timeline stopped or replaced the step started by `line`: the events that let go of
    // what it holds.
    virtual void stop(const std::string& line, std::vector<DeviceEvent>& out) {
        static_cast<void>(line);
        static_cast<void>(out);
    }
};

} // namespace engine
