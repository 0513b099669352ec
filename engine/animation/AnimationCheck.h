#pragma once

#include "engine/content/ContentError.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class ComponentRegistry;
using Json = nlohmann::json;

// Checks an animation controller (content/animations/NAME.json) as an animator would read it,
// and beyond that that every event names an operation some component type of `registry` has,
// taking the argument the event passes: a misspelt event would otherwise do nothing in the game.
std::vector<ContentError> checkAnimationFile(const ComponentRegistry& registry,
                                             const std::filesystem::path& file);
// The same for a file already read.
void checkAnimationFile(const ComponentRegistry& registry, const std::string& file,
                        const Json& json, std::vector<ContentError>& errors);

} // namespace engine
