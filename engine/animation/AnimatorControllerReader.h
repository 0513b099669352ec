#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentError.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using Json = nlohmann::json;

// Reads an animation state machine from content/animations/NAME.json (format in
// docs/ANIMATION.md). A controller is taken whole or refused: every fault is listed with the
// file, the JSON pointer and what is wrong, and nothing of a faulty file is used.
class AnimatorControllerReader {
public:
    // nullptr once any fault was added to `errors`.
    static std::unique_ptr<AnimatorController> read(const Json& json, const std::string& file,
                                                    std::vector<ContentError>& errors);
    // Reads the file through the guarded JSON reader first; faults name the file as given.
    static std::unique_ptr<AnimatorController> readFile(const std::filesystem::path& file,
                                                        std::vector<ContentError>& errors);
};

} // namespace engine
