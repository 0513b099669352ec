#include "game/core/PlayerLevelManager.h"

namespace game {

void PlayerLevelManager::start() {}
void PlayerLevelManager::update() {}
void PlayerLevelManager::describe(engine::Schema<PlayerLevelManager>& /*s*/) {}

} // namespace game
