/*
 * Polls the count of skill advances every frame and turns five of them into one character level
 * and four points to spend. The message goes to the canvas's ShowMessage, and without a level or
 * canvas the player still advances, silently.
 */
#include "game/core/PlayerLevelManager.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/core/Level.h"
#include "game/ui/ShowMessage.h"

namespace game {

namespace {
constexpr int kAdvancesPerLevel = 5;
constexpr int kPointsPerLevel = 4;
} // namespace

void PlayerLevelManager::start() {
    Level* level = Level::of(*this);
    if (engine::Node* canvas = level ? level->canvas() : nullptr) {
        showMessage = canvas->getComponentInChildren<ShowMessage>(true);
    }
}

void PlayerLevelManager::update() {
    if (skillsAdvanced == kAdvancesPerLevel) {
        pointsForLeveling += kPointsPerLevel;
        playerLevel += 1;
        if (showMessage) {
            showMessage->SendTheMessage("You feel stronger!");
        }
        // Without this reset the same five advances would raise the level again on the next frame.
        skillsAdvanced = 0;
    }
}

void PlayerLevelManager::describe(engine::Schema<PlayerLevelManager>& s) {
    s.field<&PlayerLevelManager::pointsForLeveling>()
        .field<&PlayerLevelManager::playerLevel>()
        .field<&PlayerLevelManager::skillsAdvanced>();
    Level::neededBy(s);
}

} // namespace game
