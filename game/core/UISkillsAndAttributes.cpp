#include "game/core/UISkillsAndAttributes.h"

namespace game {

void UISkillsAndAttributes::awake() {}
void UISkillsAndAttributes::start() {}
void UISkillsAndAttributes::update() {}
void UISkillsAndAttributes::describe(engine::Schema<UISkillsAndAttributes>& /*s*/) {}

} // namespace game
