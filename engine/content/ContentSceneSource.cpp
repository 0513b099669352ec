#include "engine/content/ContentSceneSource.h"

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSceneStaging.h"
#include "engine/core/Engine.h"

namespace engine {

std::vector<ContentError> ContentSceneSource::stage(const std::filesystem::path& file,
                                                    StagedScene& staged) {
    // A loader per scene: the prefabs one scene names are templates of that load only.
    ContentLoader loader(engine_);
    SceneLoadResult result = loader.stageScene(file);
    staged.roots = std::move(result.roots);
    staged.templates = std::move(result.templates);
    staged.fixedRate = result.fixedRate;
    return std::move(result.errors);
}

std::unique_ptr<SceneStaging> ContentSceneSource::beginStaging(const std::filesystem::path& file) {
    return std::make_unique<ContentSceneStaging>(engine_, engine_.contentRoot() / file);
}

} // namespace engine
