/*
 * Checks what an item settles when it sets up: a number that clashes with no other item in play, a
 * stack size within limits, a resale price and the models it shows on the player. Fields that
 * set-up reads are written inside a scene batch, which holds the waking back until endBatch. The
 * number repair is compared with a plain model of the same rule, fed from a copy of the level's
 * random generator, so both the numbers and the log lines must match exactly.
 */
#include "tests/game/items/ItemScene.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace itemtest {
namespace {

TEST(ItemRecord, ClashingIdentifierIsRedrawnOnceByTheFirstToSetUp) {
    ItemScene level;
    engine::Scene& s = level.scene();
    // The batch keeps both items from setting up until each has its 5. Without it they would wake
    // as they are added, before the numbers are written.
    s.beginBatch();
    Node& first = s.createNode("first");
    Node& second = s.createNode("second");
    auto& a = first.addComponent<Item>();
    auto& b = second.addComponent<Item>();
    a.setItemId(5);
    b.setItemId(5);
    s.endBatch({&first, &second});

    EXPECT_NE(a.itemId(), 5);
    EXPECT_GE(a.itemId(), 0);
    EXPECT_LT(a.itemId(), 1000);
    EXPECT_EQ(b.itemId(), 5) << "the second walk meets the first's new number, not 5";
    EXPECT_TRUE(level.log().hasLine(
        "We are having two items using the same ID. Changin ID of item first to ID " +
        std::to_string(a.itemId())));
    // Looks for the line with the number the second item still has, so a needless redraw of it
    // would be noticed.
    EXPECT_EQ(level.log().countLines(
                  "We are having two items using the same ID. Changin ID of item second to ID " +
                  std::to_string(b.itemId())),
              0);
}

// The repair as the rules walk it, over a plain list: each item that sets up compares its
// number with every other item in play, in creation order; a clash draws a new number from the
// same generator and the walk goes on with it.
struct WalkedItem {
    std::string name;
    int id;
    bool inPlay;
};

// Changes the number of items[settingUp] in place, so later walks see the new one, and returns the
// expected log lines in order. Only the first `present` entries are compared. The generator comes
// by reference because each draw must carry on from the one before.
std::vector<std::string> ruleWalk(std::vector<WalkedItem>& items, std::size_t settingUp,
                                  std::size_t present, engine::Random& random) {
    std::vector<std::string> lines;
    WalkedItem& self = items[settingUp];
    for (std::size_t j = 0; j < present; ++j) {
        // The comparison uses the current number, even after a redraw earlier in the same walk.
        // For 5, 5, 5, 5 the first three each meet a later 5 and draw again, and the last finds
        // none and keeps its 5, as long as no draw lands on a number in use.
        if (j == settingUp || !items[j].inPlay || items[j].id != self.id) {
            continue;
        }
        self.id = random.range(0, 1000);
        lines.push_back("We are having two items using the same ID. Changin ID of item " +
                        self.name + " to ID " + std::to_string(self.id));
    }
    return lines;
}

TEST(ItemRecord, IdentifiersAndLinesAreThoseOfTheWalkOverTheItemsInPlay) {
    struct Case {
        const char* what;
        std::vector<int> ids;
        std::vector<bool> inPlay; // empty: every item is
        bool oneByOne = false;    // each item set up as it comes, not the batch together
    };
    std::vector<int> crowd;
    // Gives twenty items each of the numbers 0, 1 and 2.
    for (int i = 0; i < 60; ++i) {
        crowd.push_back(i % 3);
    }
    // In the off-stage case the first item clashes with the third and redraws, the third then
    // keeps its 4, and the inactive middle one neither redraws nor causes a redraw.
    const std::vector<Case> cases = {
        {"distinct", {1, 2, 3}, {}},
        {"all alike", {5, 5, 5, 5}, {}},
        {"pairs", {1, 2, 1, 2, 3, 3}, {}},
        {"an item off-stage clashes with none", {4, 4, 4}, {true, false, true}},
        {"a crowd of three numbers", crowd, {}},
        {"items set up one by one meet only those before them", {8, 8, 8, 9, 9}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemScene level;
        engine::Scene& s = level.scene();
        // A copy, taken before any item wakes: it yields the same draws as the level's own
        // generator without using them up.
        engine::Random reference = level.engine->random();
        std::vector<WalkedItem> walked;
        std::vector<Item*> made;
        std::vector<Node*> roots;
        std::vector<std::string> expected;
        // A batch wakes its items together, as a load does; one by one, each wakes as made.
        s.beginBatch();
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            const bool inPlay = c.inPlay.empty() || c.inPlay[i];
            walked.push_back({"item" + std::to_string(i), c.ids[i], inPlay});
            Node& n = s.createNode(walked.back().name);
            // Set before the batch ends, so that an inactive item does not set up with the others.
            n.setActive(inPlay);
            made.push_back(&n.addComponent<Item>());
            made.back()->setItemId(c.ids[i]);
            roots.push_back(&n);
            if (c.oneByOne) {
                // Wakes just this item and opens a new batch for the next. The model is walked at
                // the same moment with i + 1 items present, so items still to come can't clash
                // yet.
                s.endBatch({&n});
                s.beginBatch();
                if (inPlay) {
                    for (const std::string& line : ruleWalk(walked, i, i + 1, reference)) {
                        expected.push_back(line);
                    }
                }
            }
        }
        s.endBatch(roots);
        // For a joint batch the walks run only now, with all items present, in creation order. The
        // one-by-one case has already collected its lines and skips this loop.
        for (std::size_t i = 0; !c.oneByOne && i < walked.size(); ++i) {
            if (walked[i].inPlay) {
                for (const std::string& line : ruleWalk(walked, i, walked.size(), reference)) {
                    expected.push_back(line);
                }
            }
        }

        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i]->itemId(), walked[i].id) << walked[i].name;
        }
        std::vector<std::string> logged;
        // Other log output is left out; the remaining lines are compared as a list, so their order
        // counts as well as their text.
        for (const engine::LogLine& line : level.log().captured()) {
            if (line.text.starts_with("We are having two items")) {
                logged.push_back(line.text);
            }
        }
        EXPECT_EQ(logged, expected);
    }
}

// Later items meet the numbers as they are now: a number changed after set-up, an item gone at
// the end of its frame, and a copy that carries its original's number.
TEST(ItemRecord, ClashesFollowNumbersChangedAfterSetUpDestroyedItemsAndCopies) {
    ItemScene level;
    engine::Scene& s = level.scene();
    // Gives each item a batch of its own, so it has its number before it wakes and has been
    // compared with the items in play by the time it is returned.
    const auto place = [&](const std::string& name, int id) -> Item& {
        s.beginBatch();
        Node& n = s.createNode(name);
        auto& item = n.addComponent<Item>();
        item.setItemId(id);
        s.endBatch({&n});
        return item;
    };
    // The " to" after the name keeps "original" from also matching the line for "original(Clone)".
    const auto redrawn = [&](const std::string& name) {
        int lines = 0;
        for (const engine::LogLine& line : level.log().captured()) {
            lines += line.text.starts_with(
                "We are having two items using the same ID. Changin ID of item " + name + " to");
        }
        return lines;
    };

    Item& moved = place("moved", 701);
    // Set-up is over for this item, so the change itself causes no redraw. It frees 701 and takes
    // 702, which the next two items test from both sides.
    moved.setItemId(702);
    EXPECT_EQ(place("onFreedNumber", 701).itemId(), 701);
    EXPECT_EQ(redrawn("onFreedNumber"), 0);
    place("onTakenNumber", 702);
    EXPECT_EQ(redrawn("onTakenNumber"), 1);

    Item& gone = place("gone", 703);
    gone.node().destroy();
    EXPECT_EQ(place("sameFrame", 703).itemId(), 703) << "destroyed, out of play at once";
    // Lets the destroyed node go for good, so that "nextFrame" can only clash with "sameFrame",
    // which holds 703 by then.
    level.step();
    place("nextFrame", 703);
    EXPECT_EQ(redrawn("sameFrame") + redrawn("nextFrame"), 1) << "only the two live ones clash";

    Item& original = place("original", 704);
    // The copy arrives with 704 and is the one setting up, so it draws a new number and the
    // original keeps its own.
    Node& copy = s.instantiate(original.node());
    EXPECT_EQ(original.itemId(), 704);
    EXPECT_EQ(redrawn("original(Clone)"), 1);
    const Item* copied = copy.getComponent<Item>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->itemId(), 704);
}

TEST(ItemRecord, StackIsClampedAtSetUp) {
    struct Case {
        int count, max, expected;
    };
    // With a maximum of 0 the lower limit of 1 wins, so a stack is never set up empty. The last
    // case lies within the limits and stays as it is.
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
    // Prices are written after makeItem and still count, so the default is worked out during the
    // step. 7 + 1.4 is cut to 8 and 4 + 0.8 to 4; a merchantPrice already set stays.
    seven.vendorPrice = 7;
    four.vendorPrice = 4;
    set.vendorPrice = 7;
    set.merchantPrice = 3;
    level.step();
    EXPECT_EQ(seven.merchantPrice, 8);
    EXPECT_EQ(four.merchantPrice, 4);
    EXPECT_EQ(set.merchantPrice, 3);
}

// itemGO is the model under the player's camera and itemGO3 the one under TPRoot. The item type
// picks the holder and the model name picks the child in it.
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
    // Built by hand, because weaponsGO3 has to be in place before set-up looks for the model
    // there. weaponsGO is left out and found by set-up itself.
    s.beginBatch();
    Node& bowNode = s.createNode("bow");
    auto& bow = bowNode.addComponent<Item>();
    bow.type = ItemType::Weapon;
    bow.itemGOName = "BowWooden";
    bow.weaponsGO3 = &level.find("[Player]/TPRoot/Weapons3");
    s.endBatch({&bowNode});
    EXPECT_EQ(bow.weaponsGO.get(),
              &level.find("[Player]/FPCameraGO/FPCamera/EquipmentGO/WeaponsRangedGO"));
    EXPECT_EQ(bow.itemGO.get(),
              &level.find("[Player]/FPCameraGO/FPCamera/EquipmentGO/WeaponsRangedGO/BowWooden"));
    EXPECT_EQ(bow.itemGO3.get(), &level.find("[Player]/TPRoot/Weapons3/BowWooden"));

    Item& torch = level.makeItem({.node = "torch", .type = ItemType::Torch, .model = "TorchA"});
    EXPECT_EQ(torch.itemGO.get(),
              &level.find("[Player]/FPCameraGO/FPCamera/EquipmentGO/ShieldsGO/TorchA"));
    // A torch has a model only under the camera, and it shares the shields' holder there.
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
        // Both fields start with a real node, so the null checks show that set-up clears them and
        // not merely that they were never filled.
        item.itemGO = &level.find("[Player]");
        item.itemGO3 = &level.find("[Player]");
        s.endBatch({&n});
        EXPECT_EQ(item.itemGO.get(), nullptr) << static_cast<int>(type);
        EXPECT_EQ(item.itemGO3.get(), nullptr) << static_cast<int>(type);
    }
}

} // namespace
} // namespace itemtest
