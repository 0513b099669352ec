/*
 * Checks the attribute figures on screen and the indicators that appear when an item is used. Each
 * test sets stats or uses items in a fresh ItemScene, steps frames, and reads back the texts or
 * whether the indicator nodes are shown.
 */
#include "tests/game/items/ItemScene.h"

#include <gtest/gtest.h>

namespace itemtest {
namespace {

constexpr float kFrame = 0.1f;

void drink(ItemScene& level) {
    level.use(level.carry({.node = "p", .itemName = "Regenerate Health 50", .power = 25}));
}

TEST(AttributesDisplay, ShowsHealthTheBlowAndTheArmourRatingEveryFrame) {
    ItemScene level;
    level.stats->currentHealth = 45;
    level.stats->maxHealth = 120;
    level.melee->calculatedDamage = 17;
    Item& shield = level.carry(
        {.node = "s", .type = ItemType::Shield, .itemName = "s", .power = 8, .model = "ShieldA"});
    level.use(shield);
    level.step(2);
    EXPECT_EQ(textOf(level.attributes->health), "45/120");
    EXPECT_EQ(textOf(level.attributes->melee), "17");
    EXPECT_EQ(textOf(level.attributes->block), "8");
    // Using a worn shield again takes it off, so the rating falls from 8 to 0.
    level.use(shield);
    level.step();
    EXPECT_EQ(textOf(level.attributes->block), "0");
}

TEST(AttributesDisplay, AnIndicatorHidesThreeSecondsAfterItsRequest) {
    ItemScene level;
    drink(level);
    EXPECT_TRUE(level.shown("_UICanvasGame/Attributes/HealthMOD"));
    level.step(29, kFrame);
    EXPECT_TRUE(level.shown("_UICanvasGame/Attributes/HealthMOD"));
    level.step(2, kFrame);
    EXPECT_FALSE(level.shown("_UICanvasGame/Attributes/HealthMOD"));
    EXPECT_FALSE(level.attributes->healthShow);
}

TEST(AttributesDisplay, AnOlderTimerHidesTheIndicatorOfANewerRequest) {
    ItemScene level;
    drink(level);
    level.step(20, kFrame);
    drink(level);
    level.step(9, kFrame);
    EXPECT_TRUE(level.shown("_UICanvasGame/Attributes/HealthMOD"));
    level.step(2, kFrame); // 3 s after the first drink, 1 s after the second
    EXPECT_FALSE(level.shown("_UICanvasGame/Attributes/HealthMOD"));
    // After these steps the second drink is 3.6 s old (9 + 2 + 25 steps), so its own timer has run
    // out as well and the indicator is still hidden.
    level.step(25, kFrame);
    EXPECT_FALSE(level.shown("_UICanvasGame/Attributes/HealthMOD"));
}

// The indicators are set active by hand and no item is used, so their hiding by 3.1 s comes from
// the timers that call starts by name.
TEST(AttributesDisplay, BoundOperationsStartTheTimersAtOnce) {
    ItemScene level;
    for (const char* name : {"AttackMOD", "ArmorMOD", "HealthMOD"}) {
        level.find(std::string("_UICanvasGame/Attributes/") + name).setActive(true);
        EXPECT_TRUE(level.attributes->call(name));
    }
    level.step(31, kFrame);
    for (const char* name : {"AttackMOD", "ArmorMOD", "HealthMOD"}) {
        EXPECT_FALSE(level.shown(std::string("_UICanvasGame/Attributes/") + name)) << name;
    }
}

} // namespace
} // namespace itemtest
