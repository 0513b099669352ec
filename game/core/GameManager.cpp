#include "game/core/GameManager.h"

namespace game {

void GameManager::ResurrectionImmortality() {}
engine::Sequence GameManager::ImmortalityTimer() {
    co_return;
}
void GameManager::InputUpdater() {}
void GameManager::awake() {}
void GameManager::start() {}
void GameManager::update() {}
void GameManager::describe(engine::Schema<GameManager>& /*s*/) {}

} // namespace game
