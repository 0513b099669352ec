#include "game/items/ItemComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Interact.h"
#include "game/items/Item.h"
#include "game/items/ItemIder.h"
#include "game/items/ItemQuestUse.h"
#include "game/items/PickupItem.h"
#include "game/items/Slot.h"
#include "game/items/UIAttributesDisplay.h"
#include "game/items/WeightedInventory.h"

namespace game {

void registerItemComponents(engine::ComponentRegistry& registry) {
    registry.add<Item>("Item");
    registry.add<ItemIder>("ItemIder");
    registry.add<ItemQuestUse>("ItemQuestUse");
    registry.add<WeightedInventory>("WeightedInventory");
    registry.add<Slot>("Slot");
    registry.add<EquipmentManager>("EquipmentManager");
    registry.add<UIAttributesDisplay>("UIAttributesDisplay");
    registry.add<Interact>("Interact");
    registry.add<PickupItem>("PickupItem");
}

} // namespace game
