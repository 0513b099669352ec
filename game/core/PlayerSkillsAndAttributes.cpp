#include "game/core/PlayerSkillsAndAttributes.h"

namespace game {

void PlayerSkillsAndAttributes::applyStartingSkills() {}
void PlayerSkillsAndAttributes::start() {}
void PlayerSkillsAndAttributes::describe(engine::Schema<PlayerSkillsAndAttributes>& /*s*/) {}

} // namespace game
