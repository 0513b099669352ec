/*
 * Loads shipped item prefabs by name, checks that they carry the data the item rules depend on,
 * then puts some of them to use. fromCatalogue turns a template into a live copy in the level's
 * scene. The tests read the copy's Item fields directly, or add it to the inventory and watch the
 * stats, keys and stack sizes that follow.
 */
#include "tests/game/items/ItemScene.h"

#include "engine/content/ContentLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace itemtest {
namespace {

// A copy of a catalogue prefab, in play in the level as the starting gear makes one.
Item& fromCatalogue(ItemScene& level, const std::string& name) {
    std::vector<engine::ContentError> errors;
    Node* prefab = engine::ContentLoader(*level.engine)
                       .loadTemplate("prefabs/items/" + name + ".json", errors);
    // Any reported error counts as a refusal, even if a prefab was made, so a partly valid file
    // fails the test by its name.
    if (!prefab || !errors.empty()) {
        throw std::runtime_error("prefabs/items/" + name + ".json is refused");
    }
    Node& copy = level.scene().instantiate(*prefab);
    if (auto* item = copy.getComponent<Item>()) {
        return *item;
    }
    throw std::runtime_error(name + " has no Item");
}

TEST(Catalogue, EveryStartingGearTemplateIsAnItemOfItsKind) {
    struct Entry {
        const char* name;
        ItemType type;
    };
    const Entry entries[] = {
        {"SwordIron", ItemType::Weapon},
        {"SwordSteel", ItemType::Weapon},
        {"SwordSilver", ItemType::Weapon},
        {"SwordElven", ItemType::Weapon},
        {"AxeImperial", ItemType::Weapon},
        {"MaceIron", ItemType::Weapon},
        {"SwordNorgarnian", ItemType::Weapon},
        {"SwordArden", ItemType::Weapon},
        {"ShieldSilver", ItemType::Shield},
        {"ShieldWooden", ItemType::Shield},
        {"ShieldSteel", ItemType::Shield},
        {"ShieldImperial", ItemType::Shield},
        {"ShieldElven", ItemType::Shield},
        {"ShieldDarksteel", ItemType::Shield},
        {"ShieldArden", ItemType::Shield},
        {"PotionRegenerateHealth100", ItemType::Potion},
        {"PotionRegenerateHealth50", ItemType::Potion},
        {"Arrows", ItemType::Missile},
        {"KeyRed", ItemType::Key},
        {"KeyYellow", ItemType::Key},
        {"KeyBlue", ItemType::Key},
        {"FoodApple", ItemType::Food},
    };
    ItemScene level;
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        Item& item = fromCatalogue(level, e.name);
        EXPECT_EQ(item.type, e.type);
        EXPECT_EQ(item.node().name(), std::string(e.name) + "(Clone)");
        EXPECT_TRUE(item.node().compareTag("Item"));
        EXPECT_FALSE(item.itemName.empty());
        EXPECT_GT(item.itemWeight, 0);
        if (e.type == ItemType::Weapon || e.type == ItemType::Shield) {
            EXPECT_GT(item.powerScore, 0);
            EXPECT_EQ(item.itemGOName, e.name) << "the worn model is named after the template";
            EXPECT_EQ(item.itemGOName.find("Bow"), std::string::npos);
        }
    }
}

// The two potions follow different rules: the 50 heals a fixed 50 (20 to 70) and counts in
// regularPotionsTemp while carried, whereas the 100 adds the whole maxHealth of 200, giving 270,
// and leaves that counter at 0. Coins is read only at the end and has dropped by one over both
// uses.
TEST(Catalogue, PotionNamesSelectTheirRules) {
    ItemScene level;
    level.stats->maxHealth = 200;
    level.stats->currentHealth = 20;
    level.stats->potionTransferCompleted = true;
    level.engine->settings().setFloat("Coins", 2);

    Item& regular = fromCatalogue(level, "PotionRegenerateHealth50");
    level.inventory->AddItemToInventory(&regular.node());
    EXPECT_EQ(level.stats->regularPotionsTemp, 1) << "counted as a regular potion";
    level.use(regular);
    EXPECT_EQ(level.stats->currentHealth, 20 + 50);
    EXPECT_EQ(level.stats->regularPotionsTemp, 0);

    Item& large = fromCatalogue(level, "PotionRegenerateHealth100");
    level.inventory->AddItemToInventory(&large.node());
    EXPECT_EQ(level.stats->regularPotionsTemp, 0);
    level.use(large);
    EXPECT_EQ(level.stats->currentHealth, 70 + 200);
    EXPECT_FLOAT_EQ(level.engine->settings().getFloat("Coins"), 1);
}

// Nothing here calls use for the keys and the apple: adding them and stepping five frames is
// enough for them to take effect and leave the inventory. The apple's tenth is of maxHealth, so 50
// + 10 = 60; a tenth of the current health would give 55.
TEST(Catalogue, KeysFoodAndArrowsAreUsedAsTheirNamesSay) {
    ItemScene level;
    level.stats->maxHealth = 100;
    level.stats->currentHealth = 50;
    for (const char* name : {"KeyRed", "KeyYellow", "KeyBlue", "FoodApple"}) {
        level.inventory->AddItemToInventory(&fromCatalogue(level, name).node());
    }
    level.step(5);
    EXPECT_TRUE(level.interact->KeyRed);
    EXPECT_TRUE(level.interact->KeyYellow);
    EXPECT_TRUE(level.interact->KeyBlue);
    EXPECT_EQ(level.stats->currentHealth, 60) << "the apple heals a tenth";
    EXPECT_TRUE(level.inventory->items.empty());

    Item& arrows = fromCatalogue(level, "Arrows");
    level.inventory->AddItemToInventory(&arrows.node());
    // Borrowing the name of the first arrows makes the two stacks match; the template brings 10,
    // so 10 + 5 gives the 15 below.
    level.carry({.node = "more",
                 .type = ItemType::Missile,
                 .itemName = arrows.itemName,
                 .maxStack = 50,
                 .count = 5});
    EXPECT_EQ(arrows.currentStackSize, 15) << "arrows of one name stack";
}

} // namespace
} // namespace itemtest
