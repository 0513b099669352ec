/*
 * Registers the component types of the achievements and adverts with the engine's registry, one
 * line a type. A new component of this group needs its own line here, or this function leaves it
 * out.
 */
#include "game/services/ServiceComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/services/AchievementsGoogle.h"
#include "game/services/AdvertAtBreak.h"
#include "game/services/OnInterstitialError.h"
#include "game/services/OnRewardedSuccess.h"
#include "game/services/PlayAdsButtons.h"
#include "game/services/RewardedAdsButton.h"

namespace game {

void registerServiceComponents(engine::ComponentRegistry& registry) {
    registry.add<AchievementsGoogle>();
    registry.add<AdvertAtBreak>();
    registry.add<OnRewardedSuccess>();
    registry.add<RewardedAdsButton>();
    registry.add<OnInterstitialError>();
    registry.add<PlayAdsButtons>();
}

} // namespace game
