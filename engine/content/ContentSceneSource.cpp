#include "engine/content/ContentSceneSource.h"

#include "engine/content/ContentLoader.h"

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

} // namespace engine
