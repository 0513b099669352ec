#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {
class Scene;
}

namespace game {

// One field watched from outside a run: "NODE_PATH:Component.field". The pseudo-component
// "Node" reads the node itself (position, localPosition, eulerAngles, scale, active,
// activeInHierarchy, name, tag, layer, childCount). Three pseudo-nodes read the run rather than
// the scene: "Settings:KEY" a stored setting (the key may hold blanks and colons: "Settings:
// Chapter II:"), "Time:timeScale" (also time, unscaledDelta, frameCount) and "Scene:name" (also
// buildIndex); they read in any scene.
class Probe {
public:
    // Nothing when the text is not of that shape.
    static std::optional<Probe> parse(const std::string& text);

    const std::string& text() const { return text_; }
    // The value now, or null when the node, component or field is missing.
    nlohmann::json read(const engine::Scene& scene) const;
    // Why the probe cannot be read in the scene as it is (no such node, component or field);
    // empty when it can.
    std::string fault(const engine::Scene& scene) const;

private:
    enum class Reads { Field, Setting, Time, Scene };
    nlohmann::json readRun(const engine::Scene& scene) const;

    std::string text_;
    Reads reads_ = Reads::Field;
    std::string nodePath_;
    std::string component_;
    std::string field_;
};

} // namespace game
