/*
 * Turns a line of text into a Probe and reads the value it names as JSON. parse() sorts the text
 * by its prefix once and stores the parts; read() and fault() look the node up by path on each
 * call, so a Probe holds no pointer into a scene and can be used again after another one loads.
 * Run probes go through readRun(), the rest through the node and its components. read() and
 * fault() must search in the same way, or a probe reported as readable would give null.
 */
#include "game/app/Probe.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/reflect/ComponentType.h"
#include "engine/reflect/FieldJson.h"
#include "engine/settings/Settings.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

namespace {

constexpr std::string_view kSettingsProbe = "Settings:";
// These names must match the branches of readRun(), whose last case in each group has no test: a
// name added only here would read as frameCount, or as the build index for a scene.
constexpr std::array<std::string_view, 4> kTimeFields{"timeScale", "time", "unscaledDelta",
                                                      "frameCount"};
constexpr std::array<std::string_view, 2> kSceneFields{"name", "buildIndex"};

template <std::size_t N>
bool oneOf(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::optional<Probe> Probe::parse(const std::string& text) {
    // Tested first and cut only at the prefix, so a key keeps its own colons: "Settings:Chapter
    // II:" gives the key "Chapter II:". A bare "Settings:" falls through and is refused below, as
    // nothing follows its last colon.
    if (text.starts_with(kSettingsProbe) && text.size() > kSettingsProbe.size()) {
        Probe p;
        p.text_ = text;
        p.reads_ = Reads::Setting;
        p.field_ = text.substr(kSettingsProbe.size());
        return p;
    }
    // An unknown name ends the parse with nothing instead of trying the node form, so "Time:speed"
    // is refused, and a node path cannot begin with "Time:" or "Scene:".
    const auto runProbe = [&](std::string_view prefix, Reads reads, bool known) {
        Probe p;
        p.text_ = text;
        p.reads_ = reads;
        p.field_ = text.substr(prefix.size());
        return known ? std::optional<Probe>(p) : std::nullopt;
    };
    const std::string_view named(text);
    if (named.starts_with("Time:")) {
        return runProbe("Time:", Reads::Time, oneOf(kTimeFields, named.substr(5)));
    }
    if (named.starts_with("Scene:")) {
        return runProbe("Scene:", Reads::Scene, oneOf(kSceneFields, named.substr(6)));
    }
    // The node path may hold dots and colons of its own; the last colon splits it off.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return std::nullopt;
    }
    // "A/B:Health.current" has its last colon at 3, which leaves "Health.current" with a dot at 6:
    // component "Health", field "current". The first dot splits, so any further dots belong to the
    // field.
    const std::string target = text.substr(colon + 1);
    const std::size_t dot = target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) {
        return std::nullopt;
    }
    Probe p;
    p.text_ = text;
    p.nodePath_ = text.substr(0, colon);
    p.component_ = target.substr(0, dot);
    p.field_ = target.substr(dot + 1);
    return p;
}

std::string Probe::fault(const engine::Scene& scene) const {
    // parse() has already checked the Time and Scene names, and a setting's key is not checked
    // here, so a run probe never reports a fault.
    if (reads_ != Reads::Field) {
        return {};
    }
    const engine::Node* node = scene.find(nodePath_);
    if (!node) {
        return "no node \"" + nodePath_ + "\" in the scene";
    }
    if (component_ == "Node") {
        // Every field a node has reads as a value, never as null.
        return read(scene).is_null() ? "a node has no field \"" + field_ + "\"" : std::string();
    }
    // The first component of the type decides, as in read(); a second one on the same node is not
    // looked at. "enabled" is accepted without being among the type's described fields.
    for (const auto& c : node->components()) {
        if (c->type().name() == component_) {
            if (field_ == "enabled" || c->type().field(field_)) {
                return {};
            }
            return component_ + " has no field \"" + field_ + "\"";
        }
    }
    return "no " + component_ + " on \"" + nodePath_ + "\"";
}

nlohmann::json Probe::readRun(const engine::Scene& scene) const {
    const engine::Engine& engine = scene.engine();
    switch (reads_) {
    case Reads::Setting: {
        const engine::Settings& settings = engine.settings();
        // Only a rule that says float selects getFloat; a key without a rule is read as an
        // integer.
        const engine::SettingsRule* rule = settings.ruleFor(field_);
        if (rule ? rule->isFloat : false) {
            return settings.getFloat(field_);
        }
        return settings.getInt(field_);
    }
    case Reads::Time:
        if (field_ == "timeScale") {
            return engine.time().timeScale();
        } else if (field_ == "time") {
            return engine.time().time();
        } else if (field_ == "unscaledDelta") {
            return engine.time().unscaledDeltaTime();
        }
        return engine.time().frameCount();
    case Reads::Scene:
        if (field_ == "name") {
            return engine.scenes().activeSceneName();
        }
        return engine.scenes().activeSceneBuildIndex();
    // read() does not send field probes here; the case completes the switch.
    case Reads::Field:
        break;
    }
    return nullptr;
}

nlohmann::json Probe::read(const engine::Scene& scene) const {
    if (reads_ != Reads::Field) {
        return readRun(scene);
    }
    const engine::Node* node = scene.find(nodePath_);
    if (!node) {
        return nullptr;
    }
    // Handled before the component search, so "Node" always means the node itself. A name added to
    // this chain needs no change in fault(), which calls read() to learn whether the field exists.
    if (component_ == "Node") {
        if (field_ == "position") {
            return engine::fieldJson(node->position());
        } else if (field_ == "localPosition") {
            return engine::fieldJson(node->localPosition());
        } else if (field_ == "eulerAngles") {
            return engine::fieldJson(node->eulerAngles());
        } else if (field_ == "scale") {
            return engine::fieldJson(node->localScale());
        } else if (field_ == "active") {
            return node->activeSelf();
        } else if (field_ == "activeInHierarchy") {
            return node->activeInHierarchy();
        } else if (field_ == "name") {
            return node->name();
        } else if (field_ == "tag") {
            return node->tag();
        } else if (field_ == "layer") {
            return node->layer();
        } else if (field_ == "childCount") {
            return node->childCount();
        }
        return nullptr;
    }
    for (const auto& c : node->components()) {
        if (c->type().name() != component_) {
            continue;
        }
        if (field_ == "enabled") {
            return c->enabled();
        }
        if (const engine::FieldInfo* f = c->type().field(field_)) {
            return engine::fieldJson(*f, *c);
        }
        return nullptr;
    }
    return nullptr;
}

} // namespace game
