/*
 * Checks how worn gear turns into armour rating, weapon and missile damage, movement speeds, icons
 * and the state of the torch model. Each test builds an ItemScene, wears items through the
 * inventory or straight on the equipment, and reads the results back. Ratings and damage are
 * worked out in a step, and the speed class lags one frame further because it uses the values left
 * by the frame before. The last test reads the same worn state by field name through reflection.
 */
#include "tests/game/items/ItemScene.h"

#include "engine/reflect/FieldJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace itemtest {
namespace {

using game::GearKind;

// A worn item reduced to what the rating depends on; with no kind given it counts as neither light
// nor heavy.
struct Piece {
    int power;
    ArmorType armor = ArmorType::None;
};

// The table mixes worn pieces with armour skills at a fixed block bonus of 2. A full set of one
// kind brings its skill into the rating; with a piece absent the rating is just the bonus plus the
// powers, so a light chest and helmet at skill 90 give 2 + 10 + 5 = 17.
TEST(Equipment, ArmourRatingByWornPiecesAndSkill) {
    using L = ArmorType;
    struct Case {
        const char* label;
        std::optional<Piece> chest, helmet, shield;
        int lightArmor, heavyArmor;
        int expected; // 99: the rating is kept as it was
    };
    const Piece lightChest{10, L::LightArmor}, lightHelmet{5, L::LightArmor};
    const Piece heavyChest{10, L::HeavyArmor}, heavyHelmet{5, L::HeavyArmor};
    const Piece plainChest{10}, plainHelmet{5}, shield{8};
    // The sums put the block bonus first. For the light set, skill 24 gives 50 and skill 25 gives
    // 53, so a threshold lies between them. With nothing worn the result is 0, not 2, as the bonus
    // alone gives no rating.
    const Case cases[] = {
        {"light set, skill 40", lightChest, lightHelmet, shield, 40, 0, 2 + 50 + 4},
        {"light set, skill 90", lightChest, lightHelmet, shield, 90, 0, 2 + 56 + 22},
        {"light set, skill 24", lightChest, lightHelmet, shield, 24, 0, 2 + 48},
        {"light set, skill 25", lightChest, lightHelmet, shield, 25, 0, 2 + 48 + 3},
        {"mixed set", lightChest, heavyHelmet, shield, 40, 40, 2 + 34},
        {"heavy set, skill 40", heavyChest, heavyHelmet, shield, 0, 40, 2 + 50 + 7},
        {"heavy set, skill 10", heavyChest, heavyHelmet, shield, 0, 10, 2 + 47},
        {"heavy set, skill 80", heavyChest, heavyHelmet, shield, 0, 80, 99},
        {"set of no kind", plainChest, plainHelmet, shield, 50, 50, 99},
        {"chest and shield", plainChest, std::nullopt, shield, 0, 0, 2 + 10 + 8},
        {"chest", plainChest, std::nullopt, std::nullopt, 0, 0, 12},
        {"chest and helmet", lightChest, lightHelmet, std::nullopt, 90, 0, 2 + 15},
        {"helmet and shield", std::nullopt, plainHelmet, shield, 0, 0, 2 + 13},
        {"helmet", std::nullopt, plainHelmet, std::nullopt, 0, 0, 2 + 5},
        {"shield", std::nullopt, std::nullopt, shield, 0, 0, 2 + 8},
        {"nothing", std::nullopt, std::nullopt, std::nullopt, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ItemScene level;
        // A shield worn with an empty hand loses its rating to the melee weapon's own frame;
        // frozen, the weapon leaves the rating to the equipment alone.
        level.melee->stopAnimation = true;
        level.skills->blockMOD = 2;
        level.skills->lightArmor = c.lightArmor;
        level.skills->heavyArmor = c.heavyArmor;
        // Leaves the slot empty when the case has no such piece; otherwise the item is carried
        // first, since it is equipped out of the inventory.
        auto wear = [&](const std::optional<Piece>& piece, ItemType type) {
            if (piece) {
                Item& item = level.carry({.node = "p",
                                          .type = type,
                                          .itemName = "p",
                                          .power = piece->power,
                                          .armor = piece->armor});
                level.inventory->EquipItemFromInventory(item);
            }
        };
        wear(c.chest, ItemType::Chest);
        wear(c.helmet, ItemType::Helmet);
        wear(c.shield, ItemType::Shield);
        // Set last, after the pieces are worn, so only the step below can replace it. The largest
        // computed rating in the table is 80, so 99 cannot be mistaken for one.
        level.equipment->armorScore = 99;
        level.step();
        EXPECT_EQ(level.equipment->armorScore, c.expected);
        EXPECT_EQ(level.equipment->shieldScore, c.shield ? 8 : 0);
    }
}

// Damage is the weapon's power plus meleeMOD, 12 + 3 = 15. Taking the sword off gives 0 rather
// than 3, so the bonus does not count for an empty hand.
TEST(Equipment, WeaponDamageFollowsTheWornWeaponFromTheNextFrame) {
    ItemScene level;
    level.skills->meleeMOD = 3;
    Item& sword = level.carry({.node = "s",
                               .type = ItemType::Weapon,
                               .itemName = "Iron Sword",
                               .power = 12,
                               .model = "SwordA"});
    level.use(sword);
    level.step();
    EXPECT_EQ(level.equipment->weaponDamage, 15);
    EXPECT_TRUE(level.equipment->weaponDrawn);
    level.use(sword);
    level.step();
    EXPECT_EQ(level.equipment->weaponDamage, 0);
    EXPECT_FALSE(level.equipment->weaponDrawn);
}

// The 21 is the bow's weaponDamage of 13, which already holds the bonus of 3, plus the arrows' 5
// and the bonus once more.
TEST(Equipment, ArrowDamageAddsTheBowTheArrowsAndTheAttackBonus) {
    ItemScene level;
    level.skills->meleeMOD = 3;
    Item& bow = level.carry({.node = "b",
                             .type = ItemType::Weapon,
                             .itemName = "Wooden Bow",
                             .power = 10,
                             .model = "BowWooden"});
    Item& arrows = level.carry({.node = "a",
                                .type = ItemType::Missile,
                                .itemName = "Arrows",
                                .power = 5,
                                .maxStack = 30,
                                .count = 10});
    // Arrows go on before the bow and come off after it, so the test meets arrows alone twice:
    // once with missileDamage still 0 and once with the 21 kept. It returns to 0 when the arrows
    // come off.
    level.use(arrows);
    level.step();
    EXPECT_EQ(level.equipment->missileDamage, 0) << "no bow held: the value stays";
    level.use(bow);
    level.step();
    EXPECT_EQ(level.equipment->weaponDamage, 13);
    EXPECT_EQ(level.equipment->missileDamage, 21);
    level.use(bow);
    level.step();
    EXPECT_EQ(level.equipment->missileDamage, 21) << "arrows without a bow keep the value";
    level.use(arrows);
    level.step();
    EXPECT_EQ(level.equipment->missileDamage, 0);
}

// The class follows the rating and damage of the frame before, so each case runs two frames.
TEST(Equipment, MovementSpeedClassesAndTheirIcons) {
    struct Case {
        const char* label;
        bool armed, armoured, thirdPerson;
        float fast, slowed;
        bool speed1, speed2;
        bool game::EquipmentManager::*mark;
    };
    using E = game::EquipmentManager;
    // In each row slowed is 2 below fast. Third person takes 2 off both speeds for the armed and
    // unarmed classes, 8 / 6 to 6 / 4 and 9 / 7 to 7 / 5, but only 1 when armoured too, 6 / 4 to 5
    // / 3.
    const Case cases[] = {
        {"armed", true, false, false, 8, 6, true, false, &E::weaponSpeedChanged1},
        {"armed, third person", true, false, true, 6, 4, true, false, &E::weaponSpeedChanged1},
        {"unarmed", false, false, false, 9, 7, false, true, &E::weaponSpeedChanged2},
        {"unarmed, third person", false, false, true, 7, 5, false, true, &E::weaponSpeedChanged2},
        {"armed and armoured", true, true, false, 6, 4, false, false, &E::weaponSpeedChanged3},
        {"armed and armoured, third person", true, true, true, 5, 3, false, false,
         &E::weaponSpeedChanged3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ItemScene level(false); // the view is chosen before the first class is applied
        level.engine->settings().setInt("TpModeActive", c.thirdPerson ? 1 : 0);
        if (c.armed) {
            level.use(level.carry({.node = "s",
                                   .type = ItemType::Weapon,
                                   .itemName = "s",
                                   .power = 12,
                                   .model = "SwordA"}));
        }
        if (c.armoured) {
            level.use(
                level.carry({.node = "c", .type = ItemType::Chest, .itemName = "c", .power = 10}));
        }
        level.step(2);
        EXPECT_FLOAT_EQ(level.mover->walkingSpeed, c.fast);
        EXPECT_FLOAT_EQ(level.mover->runningSpeed, c.fast);
        EXPECT_FLOAT_EQ(level.mover->jumpingSpeed, c.fast);
        EXPECT_FLOAT_EQ(level.mover->slowedSpeed, c.slowed);
        EXPECT_EQ(level.shown("_UICanvasGame/Attributes/Speed_1"), c.speed1);
        EXPECT_EQ(level.shown("_UICanvasGame/Attributes/Speed_2"), c.speed2);
        const E& eq = *level.equipment;
        // Adding the bools counts the raised flags, so exactly one class may be marked; the next
        // line checks that it is the right one.
        EXPECT_EQ(eq.weaponSpeedChanged1 + eq.weaponSpeedChanged2 + eq.weaponSpeedChanged3, 1);
        EXPECT_TRUE(eq.*c.mark);
    }
}

// The helmet changes the icon but applies no new speeds. The 4 written by hand is the probe:
// applying a class again would overwrite it.
TEST(Equipment, ArmourWithoutAWeaponShowsTheFirstIconAndKeepsTheSpeeds) {
    ItemScene level;
    level.step();
    ASSERT_FLOAT_EQ(level.mover->walkingSpeed, 9);
    level.use(level.carry({.node = "h", .type = ItemType::Helmet, .itemName = "h", .power = 5}));
    level.mover->walkingSpeed = 4;
    level.step(2);
    EXPECT_TRUE(level.shown("_UICanvasGame/Attributes/Speed_1"));
    EXPECT_FALSE(level.shown("_UICanvasGame/Attributes/Speed_2"));
    EXPECT_FLOAT_EQ(level.mover->walkingSpeed, 4) << "a class is applied once per change";
}

// Going from armed and armoured to armed only takes two frames: the first works out the new
// rating, the second chooses the class from it and raises the speeds from 6 / 4 to 8 / 6.
TEST(Equipment, TakingOffTheArmourKeepingTheSwordGivesTheArmedSpeeds) {
    ItemScene level;
    level.use(level.carry(
        {.node = "s", .type = ItemType::Weapon, .itemName = "s", .power = 12, .model = "SwordA"}));
    Item& chest = level.carry({.node = "c", .type = ItemType::Chest, .itemName = "c", .power = 10});
    level.use(chest);
    level.step(2);
    ASSERT_FLOAT_EQ(level.mover->walkingSpeed, 6);
    level.use(chest);
    level.step(); // recomputes the rating as 0
    EXPECT_FLOAT_EQ(level.mover->walkingSpeed, 6);
    level.step(); // starts with the rating of 0
    EXPECT_FLOAT_EQ(level.mover->walkingSpeed, 8);
    EXPECT_FLOAT_EQ(level.mover->slowedSpeed, 6);
    EXPECT_TRUE(level.shown("_UICanvasGame/Attributes/Speed_1"));
}

TEST(Equipment, ChangingTheViewReappliesTheClassPair) {
    ItemScene level;
    level.use(level.carry(
        {.node = "s", .type = ItemType::Weapon, .itemName = "s", .power = 12, .model = "SwordA"}));
    level.step(2);
    // These calls write the speeds at once, with no step between: 8 / 6 becomes 6 / 4 and then
    // goes back, the same pairs as the armed rows of the class table.
    level.equipment->CameraChangeSpeedCheckTp();
    EXPECT_FLOAT_EQ(level.mover->walkingSpeed, 6);
    EXPECT_FLOAT_EQ(level.mover->slowedSpeed, 4);
    EXPECT_TRUE(level.log().hasLine("TP Mode - speeds to LOW"));
    level.equipment->CameraChangeSpeedCheckFp();
    EXPECT_FLOAT_EQ(level.mover->walkingSpeed, 8);
    EXPECT_FLOAT_EQ(level.mover->slowedSpeed, 6);
    EXPECT_TRUE(level.log().hasLine("FP Mode - speeds to HI"));
}

// Without a weapon the torch's model is left alone rather than hidden, so an empty hand finds it
// off before the sword is first drawn and on after it is put away.
TEST(Equipment, TheTorchShowsOnlyWhileAWeaponIsHeld) {
    ItemScene level;
    Item& torch = level.carry(
        {.node = "t", .type = ItemType::Torch, .itemName = "Pine Torch", .model = "TorchA"});
    Item& sword = level.carry(
        {.node = "s", .type = ItemType::Weapon, .itemName = "s", .power = 12, .model = "SwordA"});
    level.use(torch);
    level.step();
    EXPECT_FALSE(active(torch.itemGO));
    level.use(sword);
    level.step();
    EXPECT_TRUE(active(torch.itemGO));
    level.use(sword);
    level.step();
    EXPECT_TRUE(active(torch.itemGO)) << "without a weapon the model keeps its state";

    // A torch in play in the world has its light switched with the model.
    level.use(sword);
    Item& lit = level.makeItem(
        {.node = "w", .type = ItemType::Torch, .itemName = "Wall Torch", .model = "TorchB"});
    auto* light = lit.itemGO->getComponentInChildren<engine::Light>(true);
    // Turned off first, so that the light found on after the step must have been switched by it.
    light->setEnabled(false);
    level.equipment->wear(GearKind::Torch, lit.node());
    level.step();
    EXPECT_TRUE(active(lit.itemGO));
    EXPECT_TRUE(light->enabled());
    // The sword is still held here, so clearing the worn torch is what puts out the model and its
    // light.
    level.equipment->setWears<GearKind::Torch>(false);
    level.step();
    EXPECT_FALSE(active(lit.itemGO));
    EXPECT_FALSE(light->enabled());
}

// Probes and the content check know the worn gear by the names the game has always used, and
// all of it is the game's own doing: no file may set it.
TEST(Equipment, TheWornGearReadsUnderItsFieldNamesAsRuntimeState) {
    ItemScene level;
    Item& sword = level.carry(
        {.node = "s", .type = ItemType::Weapon, .itemName = "s", .power = 12, .model = "SwordA"});
    level.use(sword);
    const engine::ComponentType& type = level.equipment->type();
    // A lambda that returns a value cannot use ASSERT_NE, so an unknown name is reported and then
    // yields a placeholder text, which avoids reading through a null field.
    auto read = [&](const std::string& name) {
        const engine::FieldInfo* field = type.field(name);
        EXPECT_NE(field, nullptr) << name;
        return field ? engine::fieldJson(*field, *level.equipment) : engine::Json("missing");
    };
    EXPECT_EQ(read("weapon"), engine::Json(true));
    // weaponSlot holds the worn item and weaponSlott the slot it sits in; the names differ by one
    // letter. A kind that is not worn reads as false with a null item.
    EXPECT_EQ(read("weaponSlot"), engine::Json(sword.node().path()));
    EXPECT_EQ(read("weaponSlott"), engine::Json(level.slotOf(sword).node().path()));
    EXPECT_EQ(read("shield"), engine::Json(false));
    EXPECT_EQ(read("shieldSlot"), engine::Json(nullptr));

    std::vector<std::string> names = {
        "weaponDrawn",         "torchDrawn",         "weaponDamage", "shieldScore",
        "armorScore",          "missileDamage",      "missileCount", "weaponSpeedChanged1",
        "weaponSpeedChanged2", "weaponSpeedChanged3"};
    // Seven kinds by three suffixes give 21 names, such as head, headSlot and headSlott, which
    // makes 31 with the ten above.
    for (const char* kind : {"weapon", "shield", "torch", "head", "chest", "necklace", "missile"}) {
        for (const char* suffix : {"", "Slot", "Slott"}) {
            names.push_back(std::string(kind) + suffix);
        }
    }
    for (const std::string& name : names) {
        const engine::FieldInfo* field = type.field(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_TRUE(field->runtime()) << name;
    }
}

} // namespace
} // namespace itemtest
