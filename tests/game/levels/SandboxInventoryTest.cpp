#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/items/Item.h"
#include "game/items/Slot.h"
#include "game/items/WeightedInventory.h"
#include "tests/game/levels/ShippedLevel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;

// The real canvas lays the slot of a carried item out inside the inventory's panel, where the
// player can click it.
TEST(SandboxInventoryTest, ACarriedItemsSlotLiesInsideTheOpenPanel) {
    const auto made = gametest::playShipped("sandbox");
    Engine& engine = *made;

    auto* bag = engine.scene()
                    .find("_UICanvasGame/InventoryScreen")
                    ->getComponent<game::WeightedInventory>();
    ASSERT_TRUE(bag);
    bag->AddItemToInventory(engine.scene().find("PotionRegenerateHealth50"));
    engine.scene().find("_UICanvasGame/InventoryScreen/InventoryScrollRect")->setActive(true);
    engine.step(1.0f / 60);
    ASSERT_EQ(bag->itemSlots.size(), 1u);
    game::Slot* slot = bag->itemSlots[0].get();
    ASSERT_TRUE(slot);
    const Rect panel = engine.scene()
                           .find("_UICanvasGame/InventoryScreen/InventoryScrollRect")
                           ->getComponent<RectTransform>()
                           ->screenRect();
    const Rect shown = slot->getComponent<RectTransform>()->screenRect();
    EXPECT_GT(shown.width, 20);
    EXPECT_GE(shown.x, panel.x);
    EXPECT_LE(shown.x + shown.width, panel.x + panel.width);
    EXPECT_GE(shown.y, panel.y);
    EXPECT_LE(shown.y + shown.height, panel.y + panel.height);
}

} // namespace
