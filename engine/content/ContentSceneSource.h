#pragma once

#include "engine/core/SceneSource.h"

namespace engine {

class Engine;

// Scenes for the scene manager, read from the content folder's scene files.
class ContentSceneSource : public SceneSource {
public:
    explicit ContentSceneSource(Engine& engine) : engine_(engine) {}

    std::vector<ContentError> stage(const std::filesystem::path& file,
                                    StagedScene& staged) override;
    std::unique_ptr<SceneStaging> beginStaging(const std::filesystem::path& file) override;

private:
    Engine& engine_;
};

} // namespace engine
