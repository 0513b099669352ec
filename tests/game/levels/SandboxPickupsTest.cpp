/*
 * Starts the shipped sandbox and places the player on two pickups by setting its position, then
 * steps the engine so that they are taken without a call from the test. The purse is judged by the
 * player's money and its own disappearance, the plant by the bag's entries and its tag.
 */
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/core/PlayerStats.h"
#include "game/items/Item.h"
#include "game/items/WeightedInventory.h"
#include "tests/game/levels/ShippedLevel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace engine;

// In the sandbox as shipped, the player who walks into the purse and the flower gets the money
// and the flower; the gathered plant stays where it was, untagged while it grows back.
TEST(SandboxPickupsTest, WalkingIntoThePurseAndTheFlowerTakesThem) {
    const auto made = gametest::playShipped("sandbox");
    Engine& engine = *made;
    Scene& scene = engine.scene();
    Node* player = scene.find("[Player]");
    ASSERT_TRUE(player);
    auto* stats = player->getComponent<game::PlayerStats>();
    ASSERT_TRUE(stats);
    const int moneyBefore = stats->playerMoney;
    // Held as a Ref because the node is expected to be destroyed below: the Ref then reads null,
    // where a plain pointer would dangle.
    Ref<Node> purse = scene.find("Purse");
    ASSERT_TRUE(purse);

    player->setPosition({-14, 0.05f, 2.6f});
    for (int i = 0; i < 10; ++i) {
        engine.step(1.0f / 60);
    }
    EXPECT_EQ(purse.get(), nullptr);
    // The sum may vary, so a range is checked: from 20 coins, anything from 25 to 35 passes.
    EXPECT_GE(stats->playerMoney, moneyBefore + 5);
    EXPECT_LE(stats->playerMoney, moneyBefore + 15);

    Node* plant = scene.find("PlantBlueMountainFlower");
    ASSERT_TRUE(plant);
    player->setPosition({-14, 0.05f, 5.6f});
    for (int i = 0; i < 10; ++i) {
        engine.step(1.0f / 60);
    }
    Node* screen = scene.find("_UICanvasGame/InventoryScreen");
    ASSERT_TRUE(screen);
    const auto* bag = screen->getComponent<game::WeightedInventory>();
    ASSERT_TRUE(bag);
    bool carried = false;
    for (const Ref<Node>& entry : bag->items) {
        // An entry whose node is gone gives null and is passed over.
        const Node* node = entry.get();
        const auto* item = node ? node->getComponent<game::Item>() : nullptr;
        carried = carried || (item && item->itemName == "Blue Mountain Flower");
    }
    EXPECT_TRUE(carried);
    EXPECT_EQ(plant->tag(), "Untagged");
}

} // namespace
