#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Camera;
}

namespace game {

class TP_PlayerScript;

// The third-person view's marker over the NPC in sight; in first person it stays where it was.
class TargetTpNpcUi final : public engine::Component {
public:
    // Height above the marked node's origin.
    float positionOffset = 0;
    engine::Ref<engine::Camera> CameraTp;
    engine::Ref<engine::Node> objectPointedAt;

    void start() override;
    void lateUpdate() override;

    static void describe(engine::Schema<TargetTpNpcUi>& s);

private:
    engine::Ref<TP_PlayerScript> tpPlayer;
};

} // namespace game
