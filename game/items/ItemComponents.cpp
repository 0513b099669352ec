/*
 * Adds sixteen component types to the registry it is given, one call for each, and keeps no state
 * of its own.
 */
#include "game/items/ItemComponents.h"
#include "game/items/Usable.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/items/CoinsBag.h"
#include "game/items/Container.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Health_NPC_UI.h"
#include "game/items/Ingredient.h"
#include "game/items/Interact.h"
#include "game/items/Item.h"
#include "game/items/ItemIder.h"
#include "game/items/ItemQuestUse.h"
#include "game/items/PickupItem.h"
#include "game/items/PickupOnTouch.h"
#include "game/items/Slot.h"
#include "game/items/TargetTpNpcUi.h"
#include "game/items/UIAttributesDisplay.h"
#include "game/items/WeightedInventory.h"

namespace game {

// A new item component needs both its header above and a line here, since add() is given the type
// itself.
void registerItemComponents(engine::ComponentRegistry& registry) {
    registry.add<Item>();
    registry.add<Usable>();
    // Has no behaviour, but stays registered because some item content still names it.
    registry.add<ItemIder>();
    registry.add<ItemQuestUse>();
    registry.add<WeightedInventory>();
    registry.add<Slot>();
    registry.add<EquipmentManager>();
    registry.add<UIAttributesDisplay>();
    registry.add<Interact>();
    registry.add<PickupItem>();
    registry.add<CoinsBag>();
    registry.add<Ingredient>();
    registry.add<Container>();
    registry.add<Health_NPC_UI>();
    registry.add<TargetTpNpcUi>();
    registry.add<PickupOnTouch>();
}

} // namespace game
