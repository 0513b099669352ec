#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"

namespace game {

// The start of a level: the player's two cameras get the field of view that suits the screen's
// shape, the overview map is put away after `mapTimer` seconds and the preloading node is removed
// after `preloadTimer` seconds.
class DestroyMainCamera final : public engine::Component {
public:
    // Screens at least twice as wide as high see less to each side, so the view is narrower.
    static constexpr float kFieldOfView = 70;
    static constexpr float kWideFieldOfView = 54;

    float preloadTimer = 0;
    float mapTimer = 0;
    engine::Ref<engine::Node> PreLoad;
    engine::Ref<engine::Node> PlayerCamera;
    engine::Ref<engine::Node> TargetCamera;
    engine::Ref<engine::Node> MapCamera;
    engine::Ref<engine::Node> MapUI;

    // The field of view for a screen of that size in pixels: 70 degrees below a width of twice
    // the height in whole numbers, 54 from there on.
    static float fieldOfViewFor(int width, int height);

    void awake() override;
    void start() override;

    static void describe(engine::Schema<DestroyMainCamera>& s);

private:
    engine::Sequence HideMap();
    engine::Sequence RemovePreload();
};

} // namespace game
