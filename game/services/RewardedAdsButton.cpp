/*
 * Retries the adverts by loading the main menu scene again when the platform reports a network,
 * and only logs a message otherwise.
 */
#include "game/services/RewardedAdsButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/core/GamePaths.h"

namespace game {

namespace {

// The main menu's number as loadScene takes it; a change of the scene numbering must be followed
// here.
constexpr int kMainMenu = 1;

} // namespace

void RewardedAdsButton::reInitializeAds() {
    if (engine::Node* timer = scene().find(paths::kMenuWarningTimer)) {
        timer->setActive(true);
    }
    const engine::Application* application = engine().service<engine::Application>();
    // Without an Application service the player counts as offline.
    if (application &&
        application->internetReachability() != engine::NetworkReachability::NotReachable) {
        engine().scenes().loadScene(kMainMenu);
        log().info("Re-initializing Ads");
    } else {
        log().info("Error. Check internet connection!");
    }
}

} // namespace game
