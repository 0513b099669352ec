#pragma once

#include "engine/content/ContentBuild.h"
#include "engine/content/ContentReadAhead.h"
#include "engine/core/SceneSource.h"

#include <future>

namespace engine {

class Engine;

// A scene file staged a piece at a time. The file and the prefabs it leads to are read and
// parsed on a worker thread, which touches nothing of the scene; the main thread then builds
// the nodes, reads the fields and checks the components in pieces. Going away before it ends
// waits for the reading and removes whatever was built.
class ContentSceneStaging final : public SceneStaging {
public:
    ContentSceneStaging(Engine& engine, std::filesystem::path file);
    ~ContentSceneStaging() override;

    bool advance(Clock::time_point deadline) override;
    void waitForReading() override;
    float progress() const override;
    std::vector<Node*> templatesSoFar() const override { return build_.templates(); }
    std::vector<ContentError> takeErrors() override { return build_.takeErrors(); }
    StagedScene takeStaged() override;

private:
    std::filesystem::path file_;
    ContentBuild build_;
    std::future<ContentReadAhead::Files> reading_;
    bool begun_ = false;
    bool more_ = true;
    bool taken_ = false;
};

} // namespace engine
