/*
 * Adds the armoury's component types to the registry it is given; a new armoury component needs
 * its own line here and its header above, or this function will not register it.
 */
#include "game/armoury/ArmouryComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/armoury/AddCoins.h"
#include "game/armoury/DisableScriptsInItemScene.h"
#include "game/armoury/ItemManager.h"
#include "game/armoury/LoadItem.h"
#include "game/armoury/UnlockItem.h"
#include "game/armoury/ViewItem.h"

namespace game {

void registerArmouryComponents(engine::ComponentRegistry& registry) {
    registry.add<ItemManager>();
    registry.add<LoadItem>();
    registry.add<ViewItem>();
    registry.add<AddCoins>();
    registry.add<UnlockItem>();
    registry.add<DisableScriptsInItemScene>();
}

} // namespace game
