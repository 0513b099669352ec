#pragma once

#include "engine/content/ContentError.h"
#include "engine/core/Ref.h"

#include <filesystem>
#include <map>
#include <vector>

namespace engine {

class Engine;
class Node;

struct SceneLoadResult {
    // The scene file's roots: committed by loadScene, still staged after stageScene.
    std::vector<Node*> roots;
    // Prefabs that the file's references name, built as templates for this load.
    std::vector<Node*> templates;
    std::vector<ContentError> errors;
    // Physics steps per second the scene asks for; 0 when it leaves the rate alone.
    float fixedRate = 0;
    bool ok() const { return errors.empty(); }
};

// Reads scene and prefab files (JSON under the content folder) into the engine's scene. A file
// is taken whole or not at all: with any fault nothing of it stays, and every fault is listed.
class ContentLoader {
public:
    explicit ContentLoader(Engine& engine);

    // Reads and builds a scene file (absolute, or relative to the content root) into the scene.
    // On success its nodes are committed and woken together.
    SceneLoadResult loadScene(const std::filesystem::path& file);
    // The same, but the roots stay staged for the caller to commit when the scenes swap.
    SceneLoadResult stageScene(const std::filesystem::path& file);
    // A prefab as a template, for code that copies a prefab by path; nullptr with the faults in
    // `errors` when it is refused. The same template comes back while it lives.
    Node* loadTemplate(const std::filesystem::path& prefabFile, std::vector<ContentError>& errors);

private:
    std::filesystem::path locate(const std::filesystem::path& file) const;

    Engine& engine_;
    std::map<std::filesystem::path, Ref<Node>> templates_;
};

} // namespace engine
