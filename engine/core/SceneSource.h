#pragma once

#include "engine/core/ContentError.h"

#include <filesystem>
#include <vector>

namespace engine {

class Node;

// A scene read and built off-stage, waiting to replace the active one.
struct StagedScene {
    std::vector<Node*> roots;
    std::vector<Node*> templates; // prefabs its fields refer to: they outlive the swap
    float fixedRate = 0;          // physics steps per second it asks for; 0: the default
};

// Where the scene manager gets its scenes from: the content loader reads them from scene files.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // Reads and builds a scene file (relative to the content root) without waking it; the
    // faults, none when it was staged whole.
    virtual std::vector<ContentError> stage(const std::filesystem::path& file,
                                            StagedScene& staged) = 0;
};

} // namespace engine
