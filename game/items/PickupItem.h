#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

class PlayerStats;
class ShowMessage;
class UIManager;
class WeightedInventory;

// Marks an item lying in the world as one the player can take; it sits beside the node's Item.
// The player's Interact calls PickupThisItem when the item is in reach.
class PickupItem final : public engine::Component {
public:
    void start() override;

    // Into the player's inventory, and the item's body stops falling while it is carried.
    void PickupThisItem();

    static void describe(engine::Schema<PickupItem>& s);

private:
    engine::Ref<UIManager> uiManager;
    engine::Ref<WeightedInventory> inventory;
    engine::Ref<ShowMessage> showMessage;
    engine::Ref<PlayerStats> playerStats;
    int arrowQuiverNumber = 0;
};

} // namespace game
