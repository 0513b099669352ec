#pragma once

namespace engine {
class Scene;
}

namespace game {

// The attack and block buttons of the touch-controls canvas, each with a greyed twin shown
// while the button cannot be used ("fireBtn"/"fireBtnFalse", "jumpBtn"/"jumpBtnFalse"). Found
// as the level's HUD parts; a scene without a level skips the change.
class OnScreenButtons {
public:
    static void showAttack(engine::Scene& scene, bool usable);
    static void showBlock(engine::Scene& scene, bool usable);
};

} // namespace game
