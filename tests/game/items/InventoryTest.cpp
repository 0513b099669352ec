/*
 * Drives the inventory through pickup, merging, dropping, wearing and slot clicks, and checks that
 * its parts stay in agreement. Each test carries items built from a spec into its own level, acts
 * on them through the inventory or a slot, and then compares the entry list, item count, carried
 * weight, worn gear and slot row. Destroyed nodes and slots are checked only after a step, so
 * tests that expect something to be gone must step first.
 */
#include "tests/game/items/ItemScene.h"

#include <gtest/gtest.h>

namespace itemtest {
namespace {

using game::GearKind;

// One arrow weighs 0.1, so the expected weights below are the count times 0.1: 15 arrows give 1.5.
// The maximum of 30 is what decides whether a stack still accepts a merge.
ItemSpec arrows(int count) {
    return {.node = "Arrows",
            .type = ItemType::Missile,
            .itemName = "Iron Arrows",
            .power = 5,
            .weight = 0.1f,
            .maxStack = 30,
            .count = count};
}

// Two calls with the same model give equal items. The health of 40.7 has a fraction on purpose of
// the slot text, which shows it as 40.
ItemSpec sword(const std::string& model = "SwordA") {
    return {.node = "Sword" + model,
            .type = ItemType::Weapon,
            .itemName = "Sword " + model,
            .power = 12,
            .weight = 3,
            .model = model,
            .health = 40.7f};
}

TEST(Inventory, PickupTakesTheItemUnderTheHolderHiddenAndAddsItsWeight) {
    ItemScene level;
    Item& stack = level.carry(arrows(15));
    EXPECT_FALSE(stack.node().activeSelf());
    EXPECT_EQ(stack.node().parent(), &level.find("[GameManager]/InventoryHolder"));
    EXPECT_LT(glm::distance(stack.node().position(), engine::vec3(0, -100, 0)), 1e-4f);
    EXPECT_FLOAT_EQ(level.stats->currentWeightF, 1.5f);
    EXPECT_EQ(level.inventory->itemsCount, 1);
}

// The carried stack grows and the picked node goes away, so references to the carried item stay
// usable after a merge while those to the picked one do not.
TEST(Inventory, EqualStackTakesThePickupAndTheMergeIsNotCapped) {
    ItemScene level;
    Item& carried = level.carry(arrows(15));
    Item& picked = level.makeItem(arrows(10));
    // Called directly, without carry, so that the picked node is at hand for the check that it is
    // destroyed.
    level.inventory->AddItemToInventory(&picked.node());
    EXPECT_EQ(carried.currentStackSize, 25);
    EXPECT_EQ(level.inventory->items.size(), 1u);
    EXPECT_NEAR(level.stats->currentWeightF, 2.5f, 1e-5f);
    // The Ref is taken while the node still exists and reads false once it is destroyed; a plain
    // pointer could not show that.
    engine::Ref<Node> gone = &picked.node();
    level.step();
    EXPECT_FALSE(gone) << "the merged pickup is destroyed";

    // Only the size before the merge counts: 25 is below 30, so the stack takes all 10, with no
    // split and no second entry.
    level.carry(arrows(10));
    EXPECT_EQ(carried.currentStackSize, 35) << "25 + 10 goes past the maximum of 30";
}

TEST(Inventory, TheStackAddedLaterReceivesTheMerge) {
    ItemScene level;
    Item& older = level.carry(arrows(30));
    Item& newer = level.carry(arrows(7)); // the full stack takes nothing
    ASSERT_EQ(level.inventory->items.size(), 2u);
    // Written straight into the field, because carrying can't produce this state: a second entry
    // for equal arrows only came about while the first stack was full. With 5 and 7 both open, the
    // 3 arrows go to the newer one, 7 + 3 = 10.
    older.currentStackSize = 5; // now both are not full
    level.carry(arrows(3));
    EXPECT_EQ(older.currentStackSize, 5);
    EXPECT_EQ(newer.currentStackSize, 10);
}

TEST(Inventory, SingleUnitItemsNeverMerge) {
    ItemScene level;
    level.carry(sword());
    level.carry(sword());
    EXPECT_EQ(level.inventory->items.size(), 2u);
    EXPECT_EQ(level.inventory->itemsCount, 2);
}

// A stack of more than one splits on a drop: the carried node stays hidden with 2 units and a
// weight of 0.2, and a new node holds the single unit.
TEST(Inventory, DroppingFromAStackLeavesTheRestAndPutsOneUnitAtTheDropPoint) {
    ItemScene level;
    Item& stack = level.carry(arrows(3));
    // Gravity is off on the carried stack, so finding it on in the copy shows that the drop
    // switches it on instead of just copying the setting.
    stack.node().addComponent<engine::RigidBody>().useGravity = false; // as picked up
    level.inventory->RemoveItemFromInventory(&stack.node());
    EXPECT_EQ(stack.currentStackSize, 2);
    EXPECT_FALSE(stack.node().activeSelf());
    EXPECT_NEAR(level.stats->currentWeightF, 0.2f, 1e-5f);
    ASSERT_EQ(level.uiSound->clip.path, "sounds/drop.wav");

    Node* dropped = nullptr;
    // The dropped unit stands at the top level of the scene. It shares its name with the stack, so
    // the address is compared as well to tell the two apart.
    for (const auto& root : level.scene().roots()) {
        if (root->name() == "Arrows" && root.get() != &stack.node()) {
            dropped = root.get();
        }
    }
    ASSERT_NE(dropped, nullptr) << "the copy keeps the carried node's name";
    EXPECT_TRUE(dropped->activeSelf());
    EXPECT_EQ(dropped->position(), engine::vec3(3, 0, 4));
    const auto* droppedItem = dropped->getComponent<Item>();
    ASSERT_NE(droppedItem, nullptr);
    EXPECT_EQ(droppedItem->currentStackSize, 1);
    const auto* body = dropped->getComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->useGravity) << "the dropped unit falls";
}

// With a single unit there is nothing to split, so the carried node itself goes back into the
// scene: without a parent, active and at the drop point. The worn state has to be cleared along
// with it, or the slot would still refer to an item no longer carried.
TEST(Inventory, DroppingTheWornSwordHidesItAndEmptiesTheWeaponSlot) {
    ItemScene level;
    Item& worn = level.carry(sword());
    level.use(worn);
    // Checks that the sword is really worn; without this the later checks for a hidden model could
    // pass for a sword that was never put on.
    ASSERT_TRUE(active(worn.itemGO));
    level.inventory->RemoveItemFromInventory(&worn.node());
    EXPECT_FALSE(active(worn.itemGO));
    EXPECT_FALSE(active(worn.itemGO3));
    EXPECT_FALSE(level.equipment->isWorn(GearKind::Weapon));
    EXPECT_FALSE(level.equipment->wornNode(GearKind::Weapon));
    EXPECT_EQ(worn.node().parent(), nullptr);
    EXPECT_TRUE(worn.node().activeSelf());
    EXPECT_EQ(worn.node().position(), engine::vec3(3, 0, 4));
    EXPECT_EQ(level.inventory->itemsCount, 0);
    EXPECT_TRUE(level.inventory->items.empty());
    EXPECT_FLOAT_EQ(level.stats->currentWeightF, 0);
}

// Wearing a shield also switches the jump buttons: jumpBtn shows while it is worn, and the drop
// must bring jumpBtnFalse back, not only hide the shield models.
TEST(Inventory, DroppingTheWornShieldTakesItOffTheArm) {
    ItemScene level;
    Item& shield = level.carry({.node = "Shield",
                                .type = ItemType::Shield,
                                .itemName = "Silver Shield",
                                .power = 8,
                                .model = "ShieldA"});
    level.use(shield);
    ASSERT_TRUE(level.shown("jumpBtn"));
    level.inventory->RemoveItemFromInventory(&shield.node());
    EXPECT_FALSE(level.equipment->isWorn(GearKind::Shield));
    EXPECT_FALSE(active(shield.itemGO));
    EXPECT_FALSE(active(shield.itemGO3));
    EXPECT_FALSE(level.shown("jumpBtn"));
    EXPECT_TRUE(level.shown("jumpBtnFalse"));
}

TEST(Inventory, RegularPotionsAreCountedInOnceHandedOverAndOutWhenDropped) {
    ItemScene level;
    const ItemSpec potion{.node = "PotionRegenerateHealth50",
                          .itemName = "Regenerate Health 50",
                          .power = 25,
                          .weight = 0.5f,
                          .maxStack = 99,
                          .count = 1};
    Item& stack = level.carry(potion);
    EXPECT_EQ(level.stats->regularPotionsTemp, 0) << "carried-in potions are not yet handed over";
    // Counting starts with this flag. The first potion came before it and stays uncounted, so
    // three carried potions give a count of 2.
    level.stats->potionTransferCompleted = true;
    level.carry(potion);
    level.carry(potion);
    EXPECT_EQ(level.stats->regularPotionsTemp, 2);
    EXPECT_TRUE(level.log().hasLine("Regular potion collection recorded to variable"));

    // Drop and pick up again: the count into the next level stays what is carried.
    for (int i = 0; i < 3; ++i) {
        level.inventory->RemoveItemFromInventory(&stack.node());
        level.carry(potion);
    }
    EXPECT_EQ(level.stats->regularPotionsTemp, 2);
    // Set to 0 while potions are still carried, so that the next drop would take the count to -1
    // without a lower limit.
    level.stats->regularPotionsTemp = 0;
    level.inventory->RemoveItemFromInventory(&stack.node());
    EXPECT_EQ(level.stats->regularPotionsTemp, 0) << "never below 0";
}

TEST(Inventory, TheRowIsRebuiltAfterEachChangeOneSlotPerEntry68Apart) {
    ItemScene level;
    Item& a = level.carry(sword());
    Item& potion = level.carry({.node = "Potion",
                                .itemName = "Regenerate Health 50",
                                .power = 25,
                                .weight = 0.5f,
                                .maxStack = 10,
                                .count = 3,
                                .health = 12.9f});
    level.carry(arrows(1));
    // Held from before the helmet is added, to see that a change replaces the slots already there
    // instead of appending to them.
    engine::Ref<game::Slot> firstRow = &level.slotOf(a);
    Item& d = level.carry({.node = "Helmet",
                           .type = ItemType::Helmet,
                           .itemName = "Iron Helmet",
                           .power = 5,
                           .weight = 2.5f});
    // The old slots are gone only after this step; without it the child count below could still
    // include them.
    level.step();
    EXPECT_FALSE(firstRow) << "the old row is destroyed";

    const Node& row = level.find("_UICanvasGame/InventoryScreen/InventoryScrollRect/Slots");
    ASSERT_EQ(row.childCount(), 4u);
    ASSERT_EQ(level.inventory->itemSlots.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const game::Slot& slot = must(level.inventory->itemSlots[i]);
        // Slots sit at x = 0, 68, 136 and 204, in the order of the list.
        EXPECT_EQ(slot.node().localPosition(), engine::vec3(68.0f * static_cast<float>(i), 0, 0));
        EXPECT_EQ(slot.inventory.get(), level.inventory);
    }
    EXPECT_EQ(level.inventory->itemsInstantiated, 4);

    const game::Slot& swordSlot = level.slotOf(a);
    EXPECT_EQ(textOf(swordSlot.nameText), "Sword SwordA");
    // A single unit shows no count at all, while the potion stack shows its 3.
    EXPECT_EQ(textOf(swordSlot.stackText), "");
    // Health is cut to a whole number, not rounded: 40.7 gives 40 and the potion's 12.9 gives 12.
    // Weight keeps its fraction, as in 0.5 and 2.5.
    EXPECT_EQ(textOf(swordSlot.healthText), "40");
    EXPECT_EQ(textOf(swordSlot.powerText), "12");
    EXPECT_EQ(textOf(swordSlot.weightText), "3");
    const game::Slot& potionSlot = level.slotOf(potion);
    EXPECT_EQ(textOf(potionSlot.stackText), "3");
    EXPECT_EQ(textOf(potionSlot.powerText), "-") << "a potion keeps the template's power text";
    EXPECT_EQ(textOf(potionSlot.healthText), "12");
    EXPECT_EQ(textOf(potionSlot.weightText), "0.5");
    EXPECT_EQ(textOf(level.slotOf(d).weightText), "2.5");
}

TEST(Inventory, StartingGearEquipsWithoutSoundAndMarksTheWornSlot) {
    ItemScene level;
    Item& weapon = level.carry(sword());
    // Cleared after the pickup, so that a clip found at the end could only come from equipping.
    level.uiSound->clip = {};
    level.inventory->EquipItemFromInventory(weapon);
    EXPECT_TRUE(level.equipment->isWorn(GearKind::Weapon));
    EXPECT_EQ(level.equipment->wornNode(GearKind::Weapon), &weapon.node());
    EXPECT_TRUE(active(weapon.itemGO));
    EXPECT_TRUE(active(weapon.itemGO3));
    EXPECT_TRUE(weapon.equiped);
    EXPECT_TRUE(level.uiSound->clip.empty());
    // Looked up after equipping, so the checks apply to the slot that is in the row at that point,
    // which is also the one the equipment must refer to.
    game::Slot* slot = level.findSlot(weapon);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->wearingThisItem);
    EXPECT_EQ(baseImage(*slot), "sprites/slot_worn.png");
    EXPECT_EQ(level.equipment->wornSlot(GearKind::Weapon), slot);
}

TEST(Inventory, ClickingASlotUsesOrDropsByTheButtonHeld) {
    ItemScene level;
    Item& weapon = level.carry(sword());
    level.click(weapon, engine::Key::Enter); // "Use"
    EXPECT_TRUE(level.equipment->isWorn(GearKind::Weapon));
    // The sword is still worn when this click comes, so the drop has to take it off too.
    level.click(weapon, engine::Key::Backspace); // "Back/Close"
    EXPECT_TRUE(level.inventory->items.empty());
    EXPECT_FALSE(level.equipment->isWorn(GearKind::Weapon));
}

// A mouse click ends frames after its button went down: the click's own button, as bound to
// "Use" (left) or "Back/Close" (right), decides.
TEST(Inventory, ALeftClickUsesAndARightClickDrops) {
    ItemScene level;
    Item& weapon = level.carry(sword());
    // Sent straight to the slot with no key pressed by the test, so only the button in the event
    // can choose between using and dropping.
    level.slotOf(weapon).node().dispatchPointerClick({engine::PointerEvent::Button::Left});
    EXPECT_TRUE(level.equipment->isWorn(GearKind::Weapon));
    level.step();
    // The slot is looked up anew instead of being kept from before, since rows are rebuilt and an
    // old reference could point to a destroyed slot.
    level.slotOf(weapon).node().dispatchPointerClick({engine::PointerEvent::Button::Right});
    EXPECT_TRUE(level.inventory->items.empty());
    EXPECT_FALSE(level.equipment->isWorn(GearKind::Weapon));
}

} // namespace
} // namespace itemtest
