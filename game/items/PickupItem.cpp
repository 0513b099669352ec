#include "game/items/PickupItem.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Level.h"
#include "game/core/PlayerStats.h"
#include "game/items/WeightedInventory.h"
#include "game/ui/UIManager.h"

namespace game {

void PickupItem::start() {
    Level* level = Level::of(*this);
    if (!level) {
        return;
    }
    uiManager = level->uiManager();
    if (UIManager* manager = uiManager.get()) {
        if (engine::Node* screen = manager->inventoryUI.get()) {
            inventory = screen->getComponent<WeightedInventory>();
        }
    }
    playerStats = level->onPlayer<PlayerStats>();
}

void PickupItem::PickupThisItem() {
    // A second of a kind already carried is merged into that stack and destroyed by the add, so
    // the body stops falling first and nothing of this node is touched after.
    if (auto* body = node().getComponent<engine::RigidBody>()) {
        body->useGravity = false;
    }
    if (WeightedInventory* bag = inventory.get()) {
        bag->AddItemToInventory(&node());
    }
}

void PickupItem::describe(engine::Schema<PickupItem>& s) {
    s.op("PickupThisItem", &PickupItem::PickupThisItem);
    Level::neededBy(s);
}

} // namespace game
