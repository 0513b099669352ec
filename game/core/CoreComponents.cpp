#include "game/core/CoreComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/NewCharacterSetup.h"
#include "game/core/PlayerLevelManager.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/core/UISkillsAndAttributes.h"

namespace game {

void registerCoreComponents(engine::ComponentRegistry& registry) {
    registry.add<GameManager>("GameManager");
    registry.add<Level>("Level");
    registry.add<NewCharacterSetup>("NewCharacterSetup");
    registry.add<PlayerStats>("PlayerStats");
    registry.add<PlayerSkillsAndAttributes>("PlayerSkillsAndAttributes");
    registry.add<PlayerLevelManager>("PlayerLevelManager");
    registry.add<UISkillsAndAttributes>("UISkillsAndAttributes");
}

} // namespace game
