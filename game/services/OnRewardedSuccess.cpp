/*
 * Answers the two outcomes of a rewarded video: success adds one to the stored coin count, failure
 * opens the menu's warning and restarts its countdown.
 */
#include "game/services/OnRewardedSuccess.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/settings/Settings.h"
#include "game/core/GamePaths.h"
#include "game/core/StoredKeys.h"
#include "game/ui/CountdownWarning.h"

#include <string>

namespace game {

void OnRewardedSuccess::PotionReceive() {
    log().info("Potion received!");
    settings().setFloat(keys::kCoins, settings().getFloat(keys::kCoins) + 1);
}

void OnRewardedSuccess::PotionNotReceive() {
    log().info("Ads run failed :(");
    engine::Node* warning = scene().find(paths::kMenuWarning);
    engine::Node* window = scene().find(paths::kMenuWarningWindow);
    auto* countdown = window ? window->getComponent<CountdownWarning>() : nullptr;
    // Both are checked before anything changes, so the warning is not opened without a countdown
    // to run in it.
    if (!warning || !countdown) {
        log().warning("OnRewardedSuccess on " + node().path() + " has no warning to show: " +
                      std::string(paths::kMenuWarningWindow) + " with its CountdownWarning");
        return;
    }
    warning->setActive(true);
    // Set before TimerStart, so that a second failure does not begin from the value the last
    // countdown left.
    countdown->countdownTime = CountdownWarning::kStart;
    countdown->TimerStart();
}

} // namespace game
