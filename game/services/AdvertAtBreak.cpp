/*
 * Shows the break's interstitial each time the loading screen is enabled, provided that the level,
 * the holder node, its AdvertPlacement and a loaded advert are all there.
 */
#include "game/services/AdvertAtBreak.h"

#include "engine/core/Node.h"
#include "engine/platform/AdvertPlacement.h"
#include "game/core/Level.h"

namespace game {

void AdvertAtBreak::onEnable() {
    Level* level = Level::of(*this);
    engine::Node* holder = level ? level->role(LevelRole::InterstitialAtBreaks) : nullptr;
    auto* advert = holder ? holder->getComponent<engine::AdvertPlacement>() : nullptr;
    if (advert && advert->isLoaded()) {
        advert->ShowAdvert();
    }
}

} // namespace game
