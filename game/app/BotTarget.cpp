/*
 * Checks the value that names a bot step's node and finds that node in the scene. The other
 * functions rely on check having passed: they read "node" and the numbers without testing their
 * types. find picks a candidate by path or by name, drops it if it is too far or out of play, and
 * uses the lines remembered in seen_ to choose what to log on a miss.
 */
#include "game/app/BotTarget.h"

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ContentJson.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

std::string nodeOf(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value["node"].get<std::string>();
}

} // namespace

std::string BotTarget::check(const nlohmann::json& value,
                             std::initializer_list<std::string_view> numbers) {
    std::string shape = "expected a node's name or path, or {\"node\": PATH, \"within\": N";
    for (std::string_view key : numbers) {
        shape += ", \"" + std::string(key) + "\": N";
    }
    shape += "}, got ";
    if (value.is_string()) {
        return value.get<std::string>().empty() ? "the node's name is empty" : std::string();
    }
    // The order matters: "node" may be read from a const object only once contains has shown that
    // it is there.
    if (!value.is_object() || !value.contains("node") || !value["node"].is_string() ||
        value["node"].get<std::string>().empty()) {
        return shape + (value.is_object() ? value.dump() : engine::detail::jsonKind(value));
    }
    for (const auto& [key, v] : value.items()) {
        if (key == "node") {
            continue;
        }
        // The step's own numbers are allowed beside "within"; with {"near"} a key "height" is
        // refused as unknown.
        if (key != "within" && std::find(numbers.begin(), numbers.end(), key) == numbers.end()) {
            return "unknown key " + engine::inQuotes(key) + "; " + shape + value.dump();
        }
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            return "/" + key + ": expected a number, got " + v.dump();
        }
    }
    return {};
}

float BotTarget::number(const nlohmann::json& value, const char* key, float otherwise) {
    return value.is_object() ? value.value(key, otherwise) : otherwise;
}

const engine::Node* BotTarget::find(engine::Engine& engine, const nlohmann::json& value,
                                    const std::string& what, const std::string& line,
                                    const engine::Node& player) {
    const std::string name = nodeOf(value);
    const engine::Node* node = nullptr;
    // A slash makes it a path, looked up directly; a bare name is searched for through the whole
    // tree.
    if (name.find('/') != std::string::npos) {
        node = engine.scene().find(name);
    } else {
        float best = 0;
        const engine::vec3 from = player.position();
        const auto visit = [&](const auto& self, const engine::Node& at) -> void {
            // Returning here skips the children too, since nothing below an inactive node is in
            // play.
            if (!at.activeSelf() || at.destroyPending()) {
                return;
            }
            if (at.name() == name) {
                const float d = glm::distance(at.position(), from);
                // With purses at 5 m and 3 m the second replaces the first; at equal distances the
                // one visited first stays.
                if (!node || d < best) {
                    node = &at;
                    best = d;
                }
            }
            for (const auto& child : at.children()) {
                self(self, *child);
            }
        };
        for (const auto& root : engine.scene().roots()) {
            visit(visit, *root);
        }
    }
    const float within = number(value, "within", -1);
    // The default of -1 sets no limit, while 0 accepts only a node at the player's very position.
    if (node && within >= 0 && glm::distance(node->position(), player.position()) > within) {
        node = nullptr;
    }
    // A node found by path has not been through the walk's tests, so whether it is in play is
    // tested here.
    if (node && node->activeInHierarchy() && !node->destroyPending()) {
        seen_.insert(line);
        return node;
    }
    const std::string said = line + ": bot:" + what + " " + engine::inQuotes(name);
    // Erasing both asks and forgets: the first miss after a find reports the node as gone, and a
    // further miss on that line counts as never found.
    if (seen_.erase(line) > 0) {
        engine.log().info(said + " is gone; the step ends");
    } else if (within >= 0) {
        engine.log().info(said + ": none within " + nlohmann::json(within).dump() +
                          " m; the step ends");
    } else {
        engine.log().warning(said + ": no such node in play in the scene; the step ends");
    }
    return nullptr;
}

} // namespace game
