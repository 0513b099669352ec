#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// The achievements reporter on the node "Achievements", which outlives scene loads. Callers
// test a stored counter and the signed-in flag before they call one of its operations.
class AchievementsGoogle final : public engine::Component {
public:
    // Signed in to the game-services platform.
    bool isConnectedToGooglePlayServices = false;

    // "Don't give up": the player died for good.
    void UnlockAchievement01();

    static void describe(engine::Schema<AchievementsGoogle>& s) {
        s.field("isConnectedToGooglePlayServices",
                &AchievementsGoogle::isConnectedToGooglePlayServices)
            .op("UnlockAchievement01", &AchievementsGoogle::UnlockAchievement01);
    }
};

} // namespace game
