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
    // One member of a counted family, by number: the collection (06, members 1 to 15, as
    // `IncrementAchievement06_01` ... `_15`) and the level ends (08, 09 and 10, members 1 to 9,
    // as `UnlockAchievement08_01` ... `_09`). The caller has counted the step already.
    void incrementCollection(int member);
    void unlockLevelEnd(int achievement, int member);

    static void describe(engine::Schema<AchievementsGoogle>& s);
};

} // namespace game
