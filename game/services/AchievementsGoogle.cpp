#include "game/services/AchievementsGoogle.h"

namespace game {

// The report to the platform arrives with the reporter's sign-in; until then callers only
// reach it through their guards.
void AchievementsGoogle::UnlockAchievement01() {}

void AchievementsGoogle::incrementCollection(int) {}

void AchievementsGoogle::unlockLevelEnd(int, int) {}

void AchievementsGoogle::describe(engine::Schema<AchievementsGoogle>& s) {
    s.field("isConnectedToGooglePlayServices", &AchievementsGoogle::isConnectedToGooglePlayServices)
        .op("UnlockAchievement01", &AchievementsGoogle::UnlockAchievement01);
}

} // namespace game
