/*
 * Checks how things get from the level into the bag or the purse: coin bags, plants that grow
 * back, loose items, books and touch pickups, along with container names and an amulet that slows
 * time. The helpers build an object on an ItemScene level, a step lets its components start, and
 * the test then calls the pickup method itself or reaches it through a trigger or a key. Results
 * are read from the inventory, the statistics and the object left behind. Destruction completes in
 * a later step, so several checks look at a node before stepping again.
 */
#include "engine/core/Time.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "game/items/CoinsBag.h"
#include "game/items/Container.h"
#include "game/items/Ingredient.h"
#include "game/items/ItemQuestUse.h"
#include "game/items/PickupItem.h"
#include "game/items/PickupOnTouch.h"
#include "game/player/FirstPersonCameraLook.h"
#include "game/ui/ShowMessage.h"
#include "tests/game/items/ItemScene.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace itemtest {
namespace {

// Compares node addresses, not names or kinds. An item merged into an older stack is therefore not
// carried in this sense, since the bag keeps the older node.
bool carried(const ItemScene& level, const Node& item) {
    for (const auto& entry : level.inventory->items) {
        if (entry.get() == &item) {
            return true;
        }
    }
    return false;
}

// The body of a node, read even once the node is on its way out.
const engine::RigidBody& bodyOf(const Node& node) {
    for (const auto& component : node.components()) {
        if (const auto* body = dynamic_cast<const engine::RigidBody*>(component.get())) {
            return *body;
        }
    }
    throw std::runtime_error(node.name() + " has no body");
}

// The amounts are set inside the batch, before the bag wakes, because the bag draws its coins from
// them by the time a frame has passed. The reference is good until the purse is destroyed and a
// frame stepped.
game::CoinsBag& purse(ItemScene& level, int low, int high) {
    level.scene().beginBatch();
    Node& n = level.scene().createNode("Purse");
    auto& bag = n.addComponent<game::CoinsBag>();
    bag.lowAmount = low;
    bag.highAmount = high;
    level.scene().endBatch({&n});
    return bag;
}

TEST(CoinsBagTest, APurseHoldsFromItsLowAmountToOneBelowItsHighAmount) {
    ItemScene level;
    std::set<int> drawn;
    // The high amount is left out of the draw, so 5 and 10 allow the five values 5 to 9. With an
    // even draw, the chance that 200 purses miss a given value is 0.8 to the power of 200,
    // practically nil.
    for (int i = 0; i < 200; ++i) {
        game::CoinsBag& bag = purse(level, 5, 10);
        level.step();
        drawn.insert(bag.coinAmount);
        bag.node().destroy();
    }
    EXPECT_EQ(drawn, (std::set<int>{5, 6, 7, 8, 9}));
}

TEST(CoinsBagTest, PickingUpAPurseAddsItsMoneyAndTakesItAway) {
    ItemScene level;
    level.stats->playerMoney = 12;
    // From 7 up to but not including 8 leaves only 7, which makes the sum exact: 12 + 7 = 19.
    game::CoinsBag& bag = purse(level, 7, 8);
    level.step();
    ASSERT_EQ(bag.coinAmount, 7);
    // A Ref turns empty once its node is gone, so the purse can still be asked about after the
    // step, when `bag` itself must no longer be touched.
    engine::Ref<Node> purseNode = &bag.node();
    bag.PickupCoinBag();
    level.step();
    EXPECT_EQ(level.stats->playerMoney, 19);
    EXPECT_EQ(purseNode.get(), nullptr);
}

struct Plant {
    game::Ingredient* ingredient = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    Node* light = nullptr;
};

// A herb growing in the level; what it gives is a copy of an item template of `weight`.
Plant plant(ItemScene& level, float weight, float growupTime = 3, int maxStack = 1) {
    // The template is not part of the running level; gathering hands out a copy of it. Tag, stack
    // size and body are set here so that each copy brings them along.
    Node& templateNode = level.scene().createTemplate("Herb");
    templateNode.setTag("Item");
    auto& item = templateNode.addComponent<Item>();
    item.type = ItemType::Ingredient;
    item.itemName = "Blue Herb";
    item.itemWeight = weight;
    item.maxStackSize = maxStack;
    templateNode.addComponent<engine::RigidBody>();

    // The plant's fields, its glow child included, are in place before it wakes at endBatch.
    level.scene().beginBatch();
    Node& n = level.scene().createNode("HerbPlant");
    n.setTag("Ingredient");
    n.setPosition({2, 0, 2});
    Node& light = level.scene().createNode("Glow", &n);
    auto& renderer = n.addComponent<engine::MeshRenderer>();
    auto& ingredient = n.addComponent<game::Ingredient>();
    ingredient.ingredientName = "Blue Herb";
    ingredient.ingredientTemplate = &templateNode;
    ingredient.growupTime = growupTime;
    ingredient.lightPart = &light;
    level.scene().endBatch({&n});
    return {&ingredient, &renderer, &light};
}

// The game canvas's message line, made before the plants wake so that they find it.
game::ShowMessage& messageLine(ItemScene& level) {
    // Placed under the game canvas, where the plants look for it; a plant that has already woken
    // would not pick it up, so call this before plant().
    Node& line = level.scene().createNode("MessageLine", &level.find("_UICanvasGame"));
    line.addComponent<engine::Text>();
    return line.addComponent<game::ShowMessage>();
}

TEST(IngredientTest, APlantThatWouldPassTheCarryingLimitIsRefused) {
    struct Case {
        float weight;
        bool gathered;
    };
    // With 39 of 40 carried, a weight of 2 would make 41 and is refused, while a weight of 1 makes
    // exactly 40 and is accepted: the limit itself may be reached.
    for (const Case c : {Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(testing::Message() << "weighing " << c.weight);
        ItemScene level;
        level.stats->maxCarryWeight = 40;
        // Set by hand because the statistics do not recompute themselves in this level.
        level.stats->currentWeight = 39;
        const game::ShowMessage& message = messageLine(level);
        Plant herb = plant(level, c.weight);
        level.step();
        herb.ingredient->PickupIngredient();
        EXPECT_EQ(level.inventory->items.size(), c.gathered ? 1u : 0u);
        EXPECT_EQ(message.message(),
                  c.gathered ? "" : "Inventory is full, I can not carry any more.");
        EXPECT_EQ(herb.renderer->enabled(), !c.gathered);
        // Losing its tag takes a gathered plant out of play as an ingredient until it has grown
        // back; a refused one keeps its tag and stays visible.
        EXPECT_EQ(herb.ingredient->node().tag(), c.gathered ? "Untagged" : "Ingredient");
    }
}

TEST(IngredientTest, AGatheredPlantGrowsBackAfterItsTime) {
    ItemScene level;
    level.stats->maxCarryWeight = 40;
    // A focus above 24 is needed to see the glow, so that its going and coming back can be
    // observed here.
    level.skills->focus = 30;
    Plant herb = plant(level, 1, 1);
    level.step();
    EXPECT_TRUE(herb.light->activeSelf());
    herb.ingredient->PickupIngredient();
    const Node& given = must(level.inventory->items.front());
    EXPECT_EQ(given.getComponent<Item>()->itemName, "Blue Herb");
    // The carried copy must not fall, so gravity is turned off on its body although the template
    // left it at its default.
    EXPECT_FALSE(bodyOf(given).useGravity);

    // The plant needs one second: 55 frames are about 0.92 s and it is still bare, and the 10
    // below bring it to 65 frames, about 1.08 s.
    level.step(55);
    EXPECT_FALSE(herb.renderer->enabled());
    EXPECT_FALSE(herb.light->activeSelf());
    EXPECT_EQ(herb.ingredient->node().tag(), "Untagged");
    level.step(10);
    EXPECT_TRUE(herb.renderer->enabled());
    EXPECT_TRUE(herb.light->activeSelf());
    EXPECT_EQ(herb.ingredient->node().tag(), "Ingredient");
}

TEST(IngredientTest, TheGlowShowsOnlyToAFocusAbove24) {
    // 24 and 25 lie on either side of the limit, which shows that 24 itself is not enough.
    for (const int focus : {24, 25}) {
        SCOPED_TRACE(focus);
        ItemScene level;
        level.skills->focus = focus;
        Plant herb = plant(level, 1);
        level.step(2);
        EXPECT_EQ(herb.light->activeSelf(), focus > 24);
    }
}

// A second herb of a kind already carried merges into the stack and is destroyed by the add:
// it was readied before it went, and the plant is gathered all the same.
TEST(IngredientTest, ASecondOfAKindMergesIntoTheCarriedStack) {
    ItemScene level;
    level.stats->maxCarryWeight = 40;
    // A growing time of 0 brings the plant back within the two frames stepped below, and a stack
    // size of 5 leaves room for the second herb.
    Plant herb = plant(level, 1, 0, 5);
    level.step();
    herb.ingredient->PickupIngredient();
    level.step(2);
    // One herb of weight 1 is in the bag; the test enters that itself before the second is
    // gathered.
    level.stats->currentWeight = 1;
    ASSERT_TRUE(herb.renderer->enabled());
    herb.ingredient->PickupIngredient();

    ASSERT_EQ(level.inventory->items.size(), 1u);
    EXPECT_EQ(must(level.inventory->items.front()).getComponent<Item>()->currentStackSize, 2);
    EXPECT_FLOAT_EQ(level.stats->currentWeightF, 2);
    Node* merged = nullptr;
    // The merged copy is waiting for destruction but still among the scene's roots, since no frame
    // has run since the gathering. A step before this search would remove it.
    for (const auto& root : level.scene().roots()) {
        if (root->name() == "Herb(Clone)" && root->destroyPending()) {
            merged = root.get();
        }
    }
    ASSERT_NE(merged, nullptr);
    EXPECT_FALSE(bodyOf(*merged).useGravity);
    EXPECT_FALSE(herb.renderer->enabled());
    // Nothing logged may mention the herb, so a complaint about the copy that was merged away
    // would show up here.
    for (const engine::LogLine& line : level.log().captured()) {
        EXPECT_EQ(line.text.find("Herb"), std::string::npos) << line.text;
    }
}

// Walking up to an item of a kind already carried: the item is merged and destroyed by the add,
// and its body had stopped falling before.
TEST(PickupItemTest, AnItemMergedIntoACarriedStackIsReadiedBeforeTheAdd) {
    ItemScene level;
    level.carry({.node = "Arrows",
                 .type = ItemType::Missile,
                 .itemName = "Arrows",
                 .maxStack = 50,
                 .count = 10});
    Item& more = level.makeItem({.node = "MoreArrows",
                                 .type = ItemType::Missile,
                                 .itemName = "Arrows",
                                 .maxStack = 50,
                                 .count = 5});
    // Pickup and body are added after the item woke, so the step below is needed before the pickup
    // is used.
    auto& pickup = more.node().addComponent<game::PickupItem>();
    auto& body = more.node().addComponent<engine::RigidBody>();
    level.step();
    pickup.PickupThisItem();
    // No step follows the pickup, so `more` and `body` can still be read although the item is
    // already marked for destruction. The carried stack grows from 10 to 15, well within 50.
    EXPECT_TRUE(more.node().destroyPending());
    EXPECT_FALSE(body.useGravity);
    EXPECT_EQ(must(level.inventory->items.front()).getComponent<Item>()->currentStackSize, 15);
}

TEST(ContainerTest, AnEmptyContainerSaysSoOnce) {
    ItemScene level;
    Node& chest = level.scene().createNode("Chest");
    auto& empty = chest.addComponent<game::Container>();
    empty.containerName = "Old chest";
    Node& barrel = level.scene().createNode("Barrel");
    auto& full = barrel.addComponent<game::Container>();
    full.containerName = "Barrel";
    // One entry of any kind is enough to make the container count as filled; the apple has no Item
    // component.
    full.itemsInContainer.emplace_back(&level.scene().createNode("Apple"));
    // Thirty frames pass so that a suffix added again in each frame would show up as a repeated
    // "(Empty)".
    level.step(30);
    EXPECT_EQ(empty.containerName, "Old chest (Empty)");
    EXPECT_EQ(full.containerName, "Barrel");
}

TEST(InteractBooksTest, ABookInReachIsTakenWithTheBookSound) {
    // Physics is on because the book is found by the pickup ray, which needs a collider to hit.
    ItemScene level{true, true};
    engine::AudioSource& sound =
        level.scene().createNode("Pickup").addComponent<engine::AudioSource>();
    level.interact->interactionAS = &sound;
    // Both sound lists are filled, so the clip played at the end tells which one was chosen.
    level.interact->itemSFX = {{"sounds/pickup.wav"}};
    level.interact->bookSfx = {{"sounds/book.wav"}};
    Item& book = level.makeItem({.node = "Chronicle",
                                 .type = ItemType::Book,
                                 .itemName = "Chronicle of the North",
                                 .weight = 0.5f},
                                {0, 1.6f, 1.2f});
    // makeItem tags its nodes "Item"; the book's own tag has to replace that before the ray meets
    // it.
    book.node().setTag("Book");
    book.node().addComponent<game::PickupItem>();
    book.node().addComponent<engine::BoxCollider>().size = {0.3f, 0.3f, 0.02f};
    level.input().pressKey(engine::Key::W);
    level.step(3);
    EXPECT_TRUE(carried(level, book.node()));
    EXPECT_EQ(sound.clip.path, "sounds/book.wav");
}

TEST(ItemQuestUseTest, TheAmuletSlowsTheWorldButNotThePlayer) {
    ItemScene level;
    auto& look = level.find("[Player]").addComponent<game::FirstPersonCameraLook>();
    // The camera component is switched off so that it does nothing of its own in a frame; the
    // effect still has to find it and write its factor.
    look.setEnabled(false);
    Node& amulet = level.scene().createNode("Amulet");
    auto& effect = amulet.addComponent<game::ItemQuestUse>();
    level.step();

    effect.QuestItemUsageEffect();
    // The world runs at half speed and the player's factors are 2, so 0.5 x 2 = 1 keeps the player
    // at normal pace.
    EXPECT_FLOAT_EQ(level.engine->time().timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(level.mover->timeSpeedFactor, 2);
    EXPECT_FLOAT_EQ(look.timeSpeedFactor, 2);

    effect.QuestItemUneqipReset();
    EXPECT_FLOAT_EQ(level.engine->time().timeScale(), 1);
    EXPECT_FLOAT_EQ(level.mover->timeSpeedFactor, 1);
    EXPECT_FLOAT_EQ(look.timeSpeedFactor, 1);
}

// Worn, the amulet slows the world through the effect its record names; swapped for another
// necklace, taken off or dropped, it lets the world go at its pace again.
TEST(ItemQuestUseTest, TheAmuletSlowsTheWorldWhileItIsWorn) {
    ItemScene level;
    Item& amulet =
        level.carry({.node = "Amulet", .type = ItemType::Necklace, .itemName = "Utalir's Amulet"});
    // The effect sits on the amulet's own node and is linked by hand after the pickup. Putting the
    // amulet on must start it through this link.
    amulet.effectScript = &amulet.node().addComponent<game::ItemQuestUse>();
    Item& beads = level.carry({.node = "Beads", .type = ItemType::Necklace, .itemName = "Beads"});
    level.step();
    const auto pace = [&] { return level.engine->time().timeScale(); };

    level.use(amulet);
    EXPECT_FLOAT_EQ(pace(), 0.5f);
    EXPECT_FLOAT_EQ(level.mover->timeSpeedFactor, 2);
    level.use(beads);
    EXPECT_FLOAT_EQ(pace(), 1);
    EXPECT_FLOAT_EQ(level.mover->timeSpeedFactor, 1);
    // Worn again, then used a second time, the amulet comes off; worn once more, it is dropped
    // while still on. Both ways have to restore the pace.
    level.use(amulet);
    EXPECT_FLOAT_EQ(pace(), 0.5f);
    level.use(amulet);
    EXPECT_FLOAT_EQ(pace(), 1);
    level.use(amulet);
    level.inventory->RemoveItemFromInventory(&amulet.node());
    EXPECT_FLOAT_EQ(pace(), 1);
    EXPECT_FLOAT_EQ(level.mover->timeSpeedFactor, 1);
}

// Walking into a plant gathers it once; walking in again while it grows back does nothing, and
// only the player's touch counts.
TEST(PickupOnTouchTest, WalkingIntoAPlantGathersItOnceUntilItGrowsBack) {
    ItemScene level;
    level.stats->maxCarryWeight = 40;
    Plant herb = plant(level, 1, 1, 5);
    // The touch component is given the name of the pickup method to run, as text.
    herb.ingredient->node().addComponent<game::PickupOnTouch>().operation = "PickupIngredient";
    level.step();
    Node& player = level.find("[Player]");
    Node& stranger = level.scene().createNode("Stranger");

    herb.ingredient->node().dispatchTriggerEnter(stranger);
    EXPECT_TRUE(level.inventory->items.empty());
    // Two touches with no frame between them: the first gathers the plant, the second finds it
    // bare, so the stack stays at 1.
    herb.ingredient->node().dispatchTriggerEnter(player);
    herb.ingredient->node().dispatchTriggerEnter(player);
    ASSERT_EQ(level.inventory->items.size(), 1u);
    EXPECT_EQ(must(level.inventory->items.front()).getComponent<Item>()->currentStackSize, 1);

    // 70 frames are about 1.17 s, longer than the growing time of one second, so the next touch
    // gathers again and the stack becomes 2.
    level.step(70);
    herb.ingredient->node().dispatchTriggerEnter(player);
    EXPECT_EQ(must(level.inventory->items.front()).getComponent<Item>()->currentStackSize, 2);
}

} // namespace
} // namespace itemtest
