#include "game/items/PickupItem.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "game/core/PlayerStats.h"
#include "game/items/WeightedInventory.h"
#include "game/ui/UIManager.h"

namespace game {

void PickupItem::start() {
    if (engine::Node* canvas = scene().find("_UICanvasGame")) {
        uiManager = canvas->getComponent<UIManager>();
    }
    if (UIManager* manager = uiManager.get()) {
        if (engine::Node* screen = manager->inventoryUI.get()) {
            inventory = screen->getComponent<WeightedInventory>();
        }
    }
    if (engine::Node* player = scene().find("[Player]")) {
        playerStats = player->getComponent<PlayerStats>();
    }
}

void PickupItem::PickupThisItem() {
    if (WeightedInventory* bag = inventory.get()) {
        bag->AddItemToInventory(&node());
    }
    if (auto* body = node().getComponent<engine::RigidBody>()) {
        body->useGravity = false;
    }
}

void PickupItem::describe(engine::Schema<PickupItem>& s) {
    s.op("PickupThisItem", &PickupItem::PickupThisItem);
}

} // namespace game
