#pragma once

#include "engine/content/ContentError.h"

#include <filesystem>
#include <vector>

namespace engine {

class Engine;

// Checks one content file the way the game would read it, on a scratch engine whose registry
// knows the game's component types; the scratch scene is left as it was. The kind of file comes
// from its top-level key: "nodes" a scene, "root" a prefab, "scenes" the build list, whose
// names must each have a scenes/NAME.json. Under scenes/ and prefabs/ only that kind may be;
// every file under animations/ is an animation controller. A scene that builds is also held to
// what its components need from it (SceneContract).
// Returns every fault.
std::vector<ContentError> checkContentFile(Engine& scratch, const std::filesystem::path& file);

} // namespace engine
