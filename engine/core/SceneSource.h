#pragma once

#include "engine/core/ContentError.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class Node;

// A scene read and built off-stage, waiting to replace the active one.
struct StagedScene {
    std::vector<Node*> roots;
    std::vector<Node*> templates; // prefabs its fields refer to: they outlive the swap
    float fixedRate = 0;          // physics steps per second it asks for; 0: the default
};

// A scene being read and built a piece at a time, over as many frames as it takes. Nothing of
// it wakes or runs while it is staged; it ends staged whole or refused whole.
class SceneStaging {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~SceneStaging() = default;
    // Does pieces of the work until `deadline` passes (at least one piece, unless the work
    // waits for a file still being read). True while there is more to do.
    virtual bool advance(Clock::time_point deadline) = 0;
    // Waits for whatever is being read off the main thread, so that the next advance can go
    // on: a caller that paces the work by pieces, not by time, stays the same frame by frame.
    virtual void waitForReading() {}
    // The share of the work done, 0 to 1, by what is done and what is known to remain.
    virtual float progress() const = 0;
    // The templates built so far, which a swap of scenes meanwhile must keep.
    virtual std::vector<Node*> templatesSoFar() const { return {}; }
    // Once advance returned false: the faults (none when the scene was staged whole), and the
    // staged scene, which the caller then owns.
    virtual std::vector<ContentError> takeErrors() = 0;
    virtual StagedScene takeStaged() = 0;
};

// Where the scene manager gets its scenes from: the content loader reads them from scene files.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // Reads and builds a scene file (relative to the content root) without waking it; the
    // faults, none when it was staged whole.
    virtual std::vector<ContentError> stage(const std::filesystem::path& file,
                                            StagedScene& staged) = 0;
    // The same, a piece at a time. By default the whole file in its first piece.
    virtual std::unique_ptr<SceneStaging> beginStaging(const std::filesystem::path& file);
};

} // namespace engine
