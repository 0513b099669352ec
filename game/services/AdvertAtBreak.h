#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// On the loading screen: the level's break is the loading screen between chapters, so the
// interstitial held for the breaks ("InterstitialAtBreaks") shows as the screen opens, over a
// wait the player has anyway, and never over play. A level without that advert, or an advert
// not loaded yet, shows nothing.
class AdvertAtBreak final : public engine::Component {
public:
    void onEnable() override;

    static void describe(engine::Schema<AdvertAtBreak>&) {}
};

} // namespace game
