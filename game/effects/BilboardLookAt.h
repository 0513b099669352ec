#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Camera;
} // namespace engine

namespace game {

// Turns its node about the vertical axis to face the player's camera (or, while the player is
// away, the editor camera), so a flat figure always shows its front. Beyond 60 units from the
// player it stays as it is.
class BilboardLookAt final : public engine::Component {
private:
    engine::Ref<engine::Node> playerTransform;
    engine::Ref<engine::Node> editorCameraTransform;
    engine::Ref<engine::Camera> playerCamera;
    engine::Ref<engine::Camera> editorCamera;
    // Degrees added to the yaw.
    float offset = 0;

public:
    void awake() override;
    void start() override;
    void update() override;

    static void describe(engine::Schema<BilboardLookAt>& s);
};

} // namespace game
