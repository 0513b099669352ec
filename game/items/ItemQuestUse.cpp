/*
 * Applies and removes a worn quest item's effect by changing the level's time scale and the speed
 * factors on the player's movement and look components. Both effect methods go through one setter,
 * which looks the player up on demand, so either may be called before start has run.
 */
#include "game/items/ItemQuestUse.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "game/core/Level.h"
#include "game/player/FirstPersonCameraLook.h"
#include "game/player/FirstPersonPlayer.h"

namespace game {

namespace {

constexpr float kAmuletWorldScale = 0.5f;

} // namespace

void ItemQuestUse::start() {
    findPlayer();
}

void ItemQuestUse::findPlayer() {
    Level* level = Level::of(*this);
    engine::Node* player = level ? level->player() : nullptr;
    if (!player) {
        return;
    }
    playerGo = player;
    fpsPlayer = player->getComponentInChildren<FirstPersonPlayer>(true);
    fpsCamera = player->getComponentInChildren<FirstPersonCameraLook>(true);
}

// The starting gear may put the amulet on before it has started.
void ItemQuestUse::setPace(float worldScale, float playerFactor) {
    if (!playerGo) {
        findPlayer();
    }
    timeControl().setTimeScale(worldScale);
    if (FirstPersonPlayer* mover = fpsPlayer.get()) {
        mover->timeSpeedFactor = playerFactor;
    }
    if (FirstPersonCameraLook* look = fpsCamera.get()) {
        look->timeSpeedFactor = playerFactor;
    }
}

void ItemQuestUse::QuestItemUsageEffect() {
    if (thisIs == QuestItemWhat::UtalirsAmulet) {
        // With a world scale of 0.5 the factor is 1 / 0.5 = 2, and 0.5 * 2 = 1 leaves the player's
        // own pace unchanged. Deriving it keeps the two in step when the constant is changed.
        setPace(kAmuletWorldScale, 1 / kAmuletWorldScale);
    }
}

void ItemQuestUse::QuestItemUneqipReset() {
    if (thisIs == QuestItemWhat::UtalirsAmulet) {
        setPace(1, 1);
    }
}

void ItemQuestUse::describe(engine::Schema<ItemQuestUse>& s) {
    s.field<&ItemQuestUse::thisIs>()
        .op("QuestItemUsageEffect", &ItemQuestUse::QuestItemUsageEffect)
        .op("QuestItemUneqipReset", &ItemQuestUse::QuestItemUneqipReset);
}

} // namespace game
