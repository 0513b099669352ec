#pragma once

#include "engine/content/ContentBuild.h"

#include <filesystem>
#include <map>

namespace engine {

// Reads a scene file and every prefab file it leads to (prefabs inside prefabs too), so that a
// build of the scene finds them parsed. It touches nothing but the files and its own answer,
// which is what lets it run off the main thread while the game plays on.
class ContentReadAhead {
public:
    using Files = std::map<std::filesystem::path, ContentBuild::ReadFile>;

    // `sceneFile` as the build will open it (the content root joined with its path).
    static Files read(const std::filesystem::path& contentRoot,
                      const std::filesystem::path& sceneFile);
};

} // namespace engine
