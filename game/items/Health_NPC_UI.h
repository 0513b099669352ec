#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Camera;
}

namespace game {

class TP_PlayerScript;

// The HUD's health panel of the NPC in sight, pinned on the screen over that NPC's head as the
// view the player is using sees it. The player's Interact tells it which NPC to follow.
class Health_NPC_UI final : public engine::Component {
public:
    // Height above the NPC's origin.
    float positionOffset = 0;
    engine::Ref<engine::Node> objectPointedAt;

    void start() override;
    void lateUpdate() override;

    static void describe(engine::Schema<Health_NPC_UI>& s);

private:
    engine::Ref<engine::Camera> CameraFp;
    engine::Ref<engine::Camera> CameraTp;
    engine::Ref<TP_PlayerScript> tpPlayer;
};

} // namespace game
