#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"
#include "game/core/GamePaths.h"

#include <string>

namespace game {

// The warning window's retry after a rewarded video failed: online, the main menu loads anew
// so that its adverts start again; offline the player is told to check the connection.
class RewardedAdsButton final : public engine::Component {
public:
    // Whether the button's video pays out in coins (potions); held for the content.
    bool potionAds = false;

    void reInitializeAds();

    static void describe(engine::Schema<RewardedAdsButton>& s) {
        s.field("_adUnitId", &RewardedAdsButton::_adUnitId)
            .field<&RewardedAdsButton::potionAds>()
            .op("reInitializeAds", &RewardedAdsButton::reInitializeAds)
            .needsNode(std::string(paths::kMenuWarningTimer), "the warning's countdown display");
    }

private:
    // The advertising service's unit the button's video comes from; held for the content.
    std::string _adUnitId;
};

} // namespace game
