/*
 * The ways out of the level share one path: a loading screen is switched on at once, then a
 * sequence waits out the delay and loads a scene. Quitting loads the main menu in the background
 * with its swap held back, while restarting loads the active scene by name. The death variants
 * differ in showing the death screen's own loading nodes and in leaving the enemies alone.
 */
#include "game/ui/PauseMenuFunctions.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/GamePaths.h"
#include "game/core/HeldBackLoad.h"
#include "game/core/Level.h"
#include "game/ui/UIManager.h"

#include <string>

namespace game {

void PauseMenuFunctions::QuitToMenu() {
    showGameLoading();
    deactivateEnemies();
    startSequence(quitSequence());
}

void PauseMenuFunctions::QuitToMenuDeath() {
    showDeathLoading();
    startSequence(quitSequence());
}

void PauseMenuFunctions::RestartLevel() {
    showGameLoading();
    startSequence(restartSequence());
}

void PauseMenuFunctions::RestartLevelDeath() {
    showDeathLoading();
    startSequence(restartSequence());
}

// No ad is played here: this is RestartLevel with the enemies switched off too, so they are
// already gone during the delay.
void PauseMenuFunctions::PlayInterstitialAdsNormal() {
    RestartLevel();
    deactivateEnemies();
}

void PauseMenuFunctions::PlayInterstitialAdsDeath() {
    RestartLevelDeath();
}

void PauseMenuFunctions::playClickPause() {
    if (engine::AudioSource* click = buttonSound.get()) {
        click->play();
    }
}

namespace {

void show(engine::Node* node) {
    if (node) {
        node->setActive(true);
    }
}

} // namespace

// The two parts are shown independently: without a UIManager the gates can still appear.
void PauseMenuFunctions::showGameLoading() {
    Level* level = Level::of(*this);
    if (!level) {
        return;
    }
    if (const UIManager* ui = level->uiManager()) {
        show(ui->loading.get());
    }
    show(level->hud(HudPart::LoadingGates));
}

void PauseMenuFunctions::showDeathLoading() {
    Level* level = Level::of(*this);
    if (engine::Node* death = level ? level->role(LevelRole::DeathScreen) : nullptr) {
        show(death->findChild(paths::kLoading));
        show(death->findChild(paths::kLoadingGates));
    }
}

void PauseMenuFunctions::deactivateEnemies() {
    Level* level = Level::of(*this);
    if (engine::Node* enemies = level ? level->role(LevelRole::Enemies) : nullptr) {
        enemies->setActive(false);
    }
}

engine::Sequence PauseMenuFunctions::quitSequence() {
    co_await engine::waitSeconds(kLeaveDelay);
    async = engine().scenes().loadSceneAsync(kMainMenuBuildIndex);
    // Set in the same step that starts the load, before the sequence waits again, so the menu is
    // held back from the outset.
    async->allowSceneActivation = false;
    // Polled once a frame until the load is done; the member keeps the load alive meanwhile and
    // lets pendingLoad report it.
    while (!async->isDone()) {
        releaseWhenReady(*async);
        co_await engine::nextFrame();
    }
}

engine::Sequence PauseMenuFunctions::restartSequence() {
    co_await engine::waitSeconds(kLeaveDelay);
    // The name is read after the delay, so the scene active by then is the one loaded.
    engine().scenes().loadScene(std::string(engine().scenes().activeSceneName()));
}

void PauseMenuFunctions::describe(engine::Schema<PauseMenuFunctions>& s) {
    s.field<&PauseMenuFunctions::buttonSound>()
        .op("QuitToMenu", &PauseMenuFunctions::QuitToMenu)
        .op("QuitToMenuDeath", &PauseMenuFunctions::QuitToMenuDeath)
        .op("RestartLevel", &PauseMenuFunctions::RestartLevel)
        .op("RestartLevelDeath", &PauseMenuFunctions::RestartLevelDeath)
        .op("PlayInterstitialAdsNormal", &PauseMenuFunctions::PlayInterstitialAdsNormal)
        .op("PlayInterstitialAdsDeath", &PauseMenuFunctions::PlayInterstitialAdsDeath)
        .op("playClickPause", &PauseMenuFunctions::playClickPause);
}

} // namespace game
