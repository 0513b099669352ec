/*
 * Registers eight core component types with the registry it is given, one add call for each. The
 * type is a template argument, so a component added to this list needs its header included above
 * as well.
 */
#include "game/core/CoreComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/core/BootLoader.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/NewCharacterSetup.h"
#include "game/core/PlayerLevelManager.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/core/UISkillsAndAttributes.h"

namespace game {

void registerCoreComponents(engine::ComponentRegistry& registry) {
    registry.add<BootLoader>();
    registry.add<GameManager>();
    registry.add<Level>();
    registry.add<NewCharacterSetup>();
    registry.add<PlayerStats>();
    registry.add<PlayerSkillsAndAttributes>();
    registry.add<PlayerLevelManager>();
    registry.add<UISkillsAndAttributes>();
}

} // namespace game
