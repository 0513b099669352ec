#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class Node;
} // namespace engine

namespace game {

// The node a step of the bot works on, as a timeline names it: its name or path, or an object
// {"node": PATH, ...} with numbers of the step's own beside it. Of several nodes of one name (two
// purses dropped in two fights) it is the one nearest the player; with "within": METRES only one
// that near counts, and finding none is no fault (the fallen foe may have dropped nothing). Keeps
// which lines have seen their node, so that a node going away (a purse taken) ends the step
// quietly while one that is never there is warned of with the line.
class BotTarget {
public:
    // Why `value` names no node or holds what the step does not take; empty when it is fine.
    static std::string check(const nlohmann::json& value,
                             std::initializer_list<std::string_view> numbers);
    static float number(const nlohmann::json& value, const char* key, float otherwise);

    // Whether the line's node was found before: a step whose scene has since gone ends quietly.
    bool seen(const std::string& line) const { return seen_.contains(line); }

    // The node in play now nearest `player`, or nullptr (logged) when none is in play.
    const engine::Node* find(engine::Engine& engine, const nlohmann::json& value,
                             const std::string& what, const std::string& line,
                             const engine::Node& player);

private:
    std::set<std::string> seen_;
};

} // namespace game
