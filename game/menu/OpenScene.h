#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

#include <string>

namespace game {

// Loads a scene by name at once (not in the background): bound to a button with the scene's
// name, or, with `loadOnTrigger`, when something enters the node's trigger volume.
class OpenScene final : public engine::Component {
public:
    std::string Scene;
    bool loadOnTrigger = false;

    void openScene(const std::string& scene);

    void onTriggerEnter(engine::Node& other) override;

    static void describe(engine::Schema<OpenScene>& s) {
        s.field<&OpenScene::Scene>().field<&OpenScene::loadOnTrigger>().op("openScene",
                                                                           &OpenScene::openScene);
    }
};

} // namespace game
