#include "tests/game/quests/ExitLevel.h"

#include "game/items/EquipmentManager.h"
#include "game/items/GearKind.h"

#include <gtest/gtest.h>

#include <string>

namespace exittest {
namespace {

// A level of the given row, started with the stored settings as the test leaves them.
ExitLevel startLevel(int levelindex, const std::function<void(ExitLevel&)>& more = {}) {
    return ExitLevel([levelindex, more](ExitLevel& l) {
        l.gear->levelindex = levelindex;
        if (more) {
            more(l);
        }
    });
}

std::string worn(ExitLevel& level, game::GearKind kind) {
    auto* equipment = level.find("[Player]/Equipment").getComponent<game::EquipmentManager>();
    const engine::Node* node = equipment->wornNode(kind);
    return node ? node->name() : "";
}

struct GearCase {
    int levelindex;
    const char* weapon; // worn, "" for none
    const char* shield;
};

class LevelGear : public ::testing::TestWithParam<GearCase> {};

TEST_P(LevelGear, IsCarriedAndWorn) {
    const GearCase& c = GetParam();
    ExitLevel level = startLevel(c.levelindex);
    level.step();
    EXPECT_EQ(worn(level, game::GearKind::Weapon), c.weapon);
    EXPECT_EQ(worn(level, game::GearKind::Shield), c.shield);
    EXPECT_EQ(level.inventory->items.size(), (*c.weapon ? 1u : 0u) + (*c.shield ? 1u : 0u));
    gametest::expectOnlyInformation(level.log());
}

// The first level has no shield; the sixth gives the imperial shield of the fifth again; any
// row outside the table gives nothing.
INSTANTIATE_TEST_SUITE_P(Rows, LevelGear,
                         ::testing::Values(GearCase{1, "SwordIron(Clone)", ""},
                                           GearCase{3, "SwordSteel(Clone)", "ShieldWooden(Clone)"},
                                           GearCase{6, "AxeImperial(Clone)",
                                                    "ShieldImperial(Clone)"},
                                           GearCase{0, "", ""}, GearCase{10, "", ""}));

TEST(StartingGear, AMissingTemplateGivesNothingAndADoubledOneTwoCopies) {
    // Row 7 is the iron mace, which the fixture's catalogue lacks, and the elven shield.
    ExitLevel level = startLevel(
        7, [](ExitLevel& l) { l.manager->allGameItems.push_back(l.manager->allGameItems[6]); });
    level.step();
    EXPECT_EQ(worn(level, game::GearKind::Weapon), "");
    EXPECT_EQ(level.carried("ShieldElven").size(), 2u);
    gametest::expectOnlyInformation(level.log());
}

struct CoinsCase {
    float coins;
    int stack; // of large potions; 0 for none given
};

class LargePotions : public ::testing::TestWithParam<CoinsCase> {};

// A stack of as many large potions as whole coins; under one coin, none at all.
TEST_P(LargePotions, AreTheWholeCoins) {
    const CoinsCase& c = GetParam();
    ExitLevel level;
    level.settings().setFloat("Coins", c.coins);
    level.load();
    level.step();
    const auto potions = level.carried("PotionRegenerateHealth100");
    ASSERT_EQ(potions.size(), c.stack > 0 ? 1u : 0u);
    if (c.stack > 0) {
        EXPECT_EQ(potions.front()->currentStackSize, c.stack);
    }
    EXPECT_FLOAT_EQ(level.settings().getFloat("Coins"), c.coins) << "nothing is spent";
}

INSTANTIATE_TEST_SUITE_P(Balances, LargePotions,
                         ::testing::Values(CoinsCase{2.7f, 2}, CoinsCase{1, 1}, CoinsCase{0.5f, 0},
                                           CoinsCase{0, 0}));

// The regular potions carried over go in once, are counted as this level's, and are not given
// again by a second start without an exit between.
TEST(StartingGear, CarriedPotionsAreGivenOnce) {
    ExitLevel level;
    level.settings().setInt("Potion0", 3);
    level.load();
    level.step();
    const auto potions = level.carried("PotionRegenerateHealth50");
    ASSERT_EQ(potions.size(), 1u);
    EXPECT_EQ(potions.front()->currentStackSize, 3);
    EXPECT_EQ(level.stats->regularPotionsTemp, 3);
    EXPECT_TRUE(level.stats->potionTransferCompleted);
    EXPECT_EQ(level.settings().getInt("Potion0"), 0);
    EXPECT_TRUE(level.logged("Carried in regular potions were added, saved to variable for temp "
                             "potions, prefs resetted"));

    // One more picked up in the level counts; the carried stack does not count again.
    level.carry("PotionRegenerateHealth50");
    EXPECT_EQ(level.stats->regularPotionsTemp, 4);

    level.load();
    level.step();
    EXPECT_TRUE(level.carried("PotionRegenerateHealth50").empty());
    EXPECT_EQ(level.stats->regularPotionsTemp, 0);
    EXPECT_TRUE(level.stats->potionTransferCompleted);
    EXPECT_TRUE(level.logged("No potions were added, transfer considered as completed"));
}

// Each level gives three resurrections again, and shows the crest and the ring unless the
// player switched them off.
TEST(StartingGear, ResetsTheResurrectionsAndShowsTheCrestAndRing) {
    struct Case {
        int crestOff;
        int ringOff;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}}) {
        SCOPED_TRACE(std::to_string(c.crestOff) + std::to_string(c.ringOff));
        ExitLevel level;
        level.settings().setInt("ResurrectWatch", 3);
        level.settings().setInt("Crest_disabled", c.crestOff);
        level.settings().setInt("Ring_disabled", c.ringOff);
        level.load();
        level.step();
        EXPECT_EQ(level.settings().getInt("ResurrectWatch"), 0);
        EXPECT_EQ(level.find("_UICanvasGame/Crest_enabled").activeSelf(), c.crestOff == 0);
        EXPECT_EQ(level.find("_UICanvasGame/Ring_enabled").activeSelf(), c.ringOff == 0);
    }
}

} // namespace
} // namespace exittest
