#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Camera;
class Node;
} // namespace engine

namespace game {

class TP_PlayerScript;

// Keeps a label floating in the world (an NPC's marker, a health bar over a head) the same size
// on the screen at any distance, turned to be read from the first-person camera. In the
// third-person view the label keeps the scale and turn it last had.
class ScaleUIdistance final : public engine::Component {
public:
    float FixedSize = 0.0001f;

    void start() override;
    void update() override;

    static void describe(engine::Schema<ScaleUIdistance>& s);

private:
    // The content may name another camera to be read from; otherwise the player's own.
    engine::Ref<engine::Camera> CameraFp;
    engine::Ref<engine::Node> playerTransform;

public:
    // How high above its NPC the label floats; the HUD's enemy display pins itself there too.
    float positionOffset = 0;

private:
    engine::Ref<TP_PlayerScript> tpPlayer;
};

} // namespace game
