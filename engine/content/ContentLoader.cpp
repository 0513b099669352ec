/*
 * Runs a fresh ContentBuild for every scene or template it is asked for and hands the outcome
 * back. stageScene copies roots, templates and rate only from a build that succeeded, but the
 * errors in either case; loadScene commits those roots when no error came back. loadTemplate
 * remembers its nodes in templates_.
 */
#include "engine/content/ContentLoader.h"

#include "engine/content/ContentBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

ContentLoader::ContentLoader(Engine& engine) : engine_(engine) {}

std::filesystem::path ContentLoader::locate(const std::filesystem::path& file) const {
    return file.is_absolute() ? file : engine_.contentRoot() / file;
}

SceneLoadResult ContentLoader::stageScene(const std::filesystem::path& file) {
    ContentBuild build(engine_);
    SceneLoadResult result;
    if (build.buildScene(locate(file))) {
        result.roots = build.roots();
        result.templates = build.templates();
        result.fixedRate = build.fixedRate();
    }
    result.errors = build.takeErrors();
    return result;
}

SceneLoadResult ContentLoader::loadScene(const std::filesystem::path& file) {
    SceneLoadResult result = stageScene(file);
    if (result.ok()) {
        engine_.scene().commitStaged(result.roots);
    }
    return result;
}

Node* ContentLoader::loadTemplate(const std::filesystem::path& prefabFile,
                                  std::vector<ContentError>& errors) {
    const std::filesystem::path file = locate(prefabFile);
    // Normalizing lets "a/../b.json" and "b.json" share one entry. A refused build leaves null in
    // it, so the next call builds again.
    Ref<Node>& known = templates_[file.lexically_normal()];
    if (known && !known->destroyPending()) {
        return known.get();
    }
    ContentBuild build(engine_);
    Node* made = build.buildTemplate(file);
    for (ContentError& e : build.takeErrors()) {
        errors.push_back(std::move(e));
    }
    known = made;
    return made;
}

} // namespace engine
