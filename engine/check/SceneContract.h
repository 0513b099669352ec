#pragma once

#include "engine/content/ContentError.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class Node;
struct AnimatorController;
struct SceneNeed;

// Checks that a scene holds what its components look up at set-up: the needs each component
// type declares in its describe() (see SceneNeed). Meant for a scene as loading builds it, with
// every prefab copied in and nothing woken, so that a renamed or missing node is an error of the
// content check rather than something found by playing.
class SceneContract {
public:
    // Controllers of the animators are read from under `contentRoot`.
    explicit SceneContract(std::filesystem::path contentRoot);
    ~SceneContract();
    SceneContract(const SceneContract&) = delete;
    SceneContract& operator=(const SceneContract&) = delete;

    // Every unmet need of every component under `roots` (the scene's roots, staged or not),
    // active or not, one error each for the scene file `file`:
    //   "scenes/sandbox.json: [Player] (FirstPersonCameraLook): no child "FPCameraGO/FPCamera""
    std::vector<ContentError> check(const std::string& file, const std::vector<Node*>& roots);

private:
    struct Walk;
    void checkNode(Walk& walk, const Node& node, const std::string& path);
    void checkNeed(Walk& walk, const Component& component, const SceneNeed& need,
                   const std::string& where);
    std::string parameterFault(const Node* at, const std::string& shown, const SceneNeed& need);
    // nullptr when the file is refused; read once per file.
    const AnimatorController* controller(const std::string& path);

    std::filesystem::path contentRoot_;
    std::map<std::string, std::unique_ptr<AnimatorController>> controllers_;
};

} // namespace engine
