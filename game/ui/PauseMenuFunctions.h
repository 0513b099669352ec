#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"

#include <memory>

namespace engine {
class Animator;
class AsyncLoad;
class AudioSource;
} // namespace engine

namespace game {

// The buttons of the pause menu and of the death screen that leave the level: quit to the main
// menu or play the level again, each behind the loading screen after two seconds of game time.
// Those seconds stretch with the time scale, so the buttons that start them from the pause
// menu set time running first.
class PauseMenuFunctions final : public engine::Component {
public:
    // The main menu's place in the build list.
    static constexpr int kMainMenuBuildIndex = 1;
    static constexpr float kLeaveDelay = 2.0f;

    engine::Ref<engine::AudioSource> buttonSound;

    void QuitToMenu();
    void QuitToMenuDeath();
    void RestartLevel();
    void RestartLevelDeath();
    void PlayInterstitialAdsNormal();
    void PlayInterstitialAdsDeath();
    void playClickPause();

    // The main menu's load while it waits behind the loading screen; nullptr before.
    const engine::AsyncLoad* pendingLoad() const { return async.get(); }

    static void describe(engine::Schema<PauseMenuFunctions>& s);

private:
    // Shows the loading screen and its gates on the game canvas, or on the death screen.
    void showGameLoading();
    void showDeathLoading();
    void deactivateEnemies();
    engine::Sequence quitSequence();
    engine::Sequence restartSequence();

    engine::Ref<engine::Animator> anim;
    std::shared_ptr<engine::AsyncLoad> async;
};

} // namespace game
