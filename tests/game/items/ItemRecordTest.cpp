#include "tests/game/items/ItemScene.h"

#include <gtest/gtest.h>

namespace itemtest {
namespace {

TEST(ItemRecord, ClashingIdentifierIsRedrawnOnceByTheFirstToSetUp) {
    ItemScene level;
    engine::Scene& s = level.scene();
    s.beginBatch();
    Node& first = s.createNode("first");
    Node& second = s.createNode("second");
    auto& a = first.addComponent<Item>();
    auto& b = second.addComponent<Item>();
    a.itemId = 5;
    b.itemId = 5;
    s.endBatch({&first, &second});

    EXPECT_NE(a.itemId, 5);
    EXPECT_GE(a.itemId, 0);
    EXPECT_LT(a.itemId, 1000);
    EXPECT_EQ(b.itemId, 5) << "the second walk meets the first's new number, not 5";
    EXPECT_TRUE(level.log().hasLine(
        "We are having two items using the same ID. Changin ID of item first to ID " +
        std::to_string(a.itemId)));
    EXPECT_EQ(level.log().countLines(
                  "We are having two items using the same ID. Changin ID of item second to ID " +
                  std::to_string(b.itemId)),
              0);
}

TEST(ItemRecord, StackIsClampedAtSetUp) {
    struct Case {
        int count, max, expected;
    };
    for (const Case c : {Case{0, 10, 1}, Case{12, 10, 10}, Case{3, 0, 1}, Case{4, 10, 4}}) {
        ItemScene level;
        Item& item = level.makeItem({.node = "x", .maxStack = c.max, .count = c.count});
        EXPECT_EQ(item.currentStackSize, c.expected) << c.count << " of at most " << c.max;
    }
}

TEST(ItemRecord, ResalePriceDefaultsToVendorPriceAndAFifthTruncated) {
    ItemScene level;
    Item& seven = level.makeItem({.node = "seven"});
    Item& four = level.makeItem({.node = "four"});
    Item& set = level.makeItem({.node = "set"});
    seven.vendorPrice = 7;
    four.vendorPrice = 4;
    set.vendorPrice = 7;
    set.merchantPrice = 3;
    level.step();
    EXPECT_EQ(seven.merchantPrice, 8);
    EXPECT_EQ(four.merchantPrice, 4);
    EXPECT_EQ(set.merchantPrice, 3);
}

TEST(ItemRecord, ModelsAreFoundUnderThePlayersHolders) {
    ItemScene level;
    Item& sword = level.makeItem({.node = "sword", .type = ItemType::Weapon, .model = "SwordA"});
    EXPECT_EQ(sword.itemGO.get(),
              &level.find("[Player]/FPCameraGO/FPCamera/EquipmentGO/AttackCollider/SwordA"));
    EXPECT_EQ(sword.itemGO3.get(), &level.find("[Player]/TPRoot/Weapons3/SwordA"));

    Item& shield = level.makeItem({.node = "shield", .type = ItemType::Shield, .model = "ShieldA"});
    EXPECT_EQ(shield.itemGO.get(),
              &level.find("[Player]/FPCameraGO/FPCamera/EquipmentGO/ShieldsGO/ShieldA"));
    EXPECT_EQ(shield.itemGO3.get(), &level.find("[Player]/TPRoot/Shields3/ShieldA"));

    // A bow's third-person holder is the one its content gives.
    engine::Scene& s = level.scene();
    s.beginBatch();
    Node& bowNode = s.createNode("bow");
    auto& bow = bowNode.addComponent<Item>();
    bow.type = ItemType::Weapon;
    bow.itemGOName = "LongBow";
    bow.weaponsGO3 = &level.find("[Player]/TPRoot/Weapons3");
    s.endBatch({&bowNode});
    EXPECT_EQ(bow.weaponsGO.get(),
              &level.find("[Player]/FPCameraGO/FPCamera/EquipmentGO/WeaponsRangedGO"));
    EXPECT_EQ(bow.itemGO.get(),
              &level.find("[Player]/FPCameraGO/FPCamera/EquipmentGO/WeaponsRangedGO/LongBow"));
    EXPECT_EQ(bow.itemGO3.get(), &level.find("[Player]/TPRoot/Weapons3/LongBow"));

    Item& torch = level.makeItem({.node = "torch", .type = ItemType::Torch, .model = "TorchA"});
    EXPECT_EQ(torch.itemGO.get(),
              &level.find("[Player]/FPCameraGO/FPCamera/EquipmentGO/ShieldsGO/TorchA"));
    EXPECT_EQ(torch.itemGO3.get(), nullptr);
}

TEST(ItemRecord, NoModelNameLeavesBothModelsEmpty) {
    for (ItemType type : {ItemType::Weapon, ItemType::Shield, ItemType::Torch, ItemType::Chest}) {
        ItemScene level;
        engine::Scene& s = level.scene();
        s.beginBatch();
        Node& n = s.createNode("plain");
        auto& item = n.addComponent<Item>();
        item.type = type;
        item.itemGO = &level.find("[Player]");
        item.itemGO3 = &level.find("[Player]");
        s.endBatch({&n});
        EXPECT_EQ(item.itemGO.get(), nullptr) << static_cast<int>(type);
        EXPECT_EQ(item.itemGO3.get(), nullptr) << static_cast<int>(type);
    }
}

} // namespace
} // namespace itemtest
