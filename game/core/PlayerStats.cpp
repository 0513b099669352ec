#include "game/core/PlayerStats.h"

namespace game {

void PlayerStats::OnDeathReal() {}
void PlayerStats::OnDeathWindow() {}
engine::Sequence PlayerStats::AddHealth() {
    co_return;
}
void PlayerStats::takeOverCharacter() {}
void PlayerStats::start() {}
void PlayerStats::update() {}
void PlayerStats::describe(engine::Schema<PlayerStats>& /*s*/) {}

} // namespace game
