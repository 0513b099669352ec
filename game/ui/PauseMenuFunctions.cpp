#include "game/ui/PauseMenuFunctions.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"

#include <string>

namespace game {

void PauseMenuFunctions::QuitToMenu() {
    Level* level = Level::of(*this);
    showLoading(level ? level->canvas() : nullptr);
    deactivateEnemies();
    startSequence(quitSequence());
}

void PauseMenuFunctions::QuitToMenuDeath() {
    showLoading(deathCanvas());
    startSequence(quitSequence());
}

void PauseMenuFunctions::RestartLevel() {
    Level* level = Level::of(*this);
    showLoading(level ? level->canvas() : nullptr);
    startSequence(restartSequence());
}

void PauseMenuFunctions::RestartLevelDeath() {
    showLoading(deathCanvas());
    startSequence(restartSequence());
}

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

void PauseMenuFunctions::showLoading(engine::Node* canvas) {
    if (!canvas) {
        return;
    }
    for (std::string_view path : {paths::kLoading, paths::kLoadingGates}) {
        if (engine::Node* shown = canvas->findChild(path)) {
            shown->setActive(true);
        }
    }
}

engine::Node* PauseMenuFunctions::deathCanvas() const {
    return scene().find(paths::kDeathCanvas);
}

void PauseMenuFunctions::deactivateEnemies() {
    if (engine::Node* enemies = scene().find(paths::kEnemies)) {
        enemies->setActive(false);
    }
}

engine::Sequence PauseMenuFunctions::quitSequence() {
    co_await engine::waitSeconds(kLeaveDelay);
    async = engine().scenes().loadSceneAsync(kMainMenuBuildIndex);
    async->allowSceneActivation = false;
    while (!async->isDone()) {
        releaseWhenRead(*async);
        co_await engine::nextFrame();
    }
}

void PauseMenuFunctions::releaseWhenRead(engine::AsyncLoad& load) {
    if (load.progress() >= 0.9f) {
        load.allowSceneActivation = true;
    }
}

engine::Sequence PauseMenuFunctions::restartSequence() {
    co_await engine::waitSeconds(kLeaveDelay);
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
