/*
 * Checks what happens when the item in an inventory slot is used: gear is put on, taken off or
 * swapped, potions and food are consumed, and keys unlock their colour. A test carries items,
 * which gives them slots at once, and uses them through the level's helpers. It then compares the
 * slot, the item, the shared EquipmentManager, the statistics and the screen nodes, which must
 * agree with one another. Many checks come before any further frame on purpose, because a step
 * recomputes the equipment's values and lets keys and some food use themselves.
 */
#include "tests/game/items/ItemScene.h"

#include <gtest/gtest.h>

#include <string>

namespace itemtest {
namespace {

using game::GearKind;

// One name serves as node name, item name and model name, so it has to match a weapon model in the
// level's holders for the model checks to work.
ItemSpec weapon(const std::string& model) {
    return {.node = model,
            .type = ItemType::Weapon,
            .itemName = model,
            .power = 12,
            .weight = 3,
            .model = model};
}

ItemSpec offHand(ItemType type, const std::string& model) {
    return {
        .node = model, .type = type, .itemName = model, .power = 8, .weight = 4, .model = model};
}

// Wearing is recorded twice, on the slot and on the item, and both must say so. An item without a
// slot counts as not worn.
bool worn(const ItemScene& level, const Item& item) {
    const game::Slot* slot = level.findSlot(item);
    return slot && slot->wearingThisItem && item.equiped;
}

TEST(SlotUse, WeaponIsWornTakenOffAndSwapped) {
    ItemScene level;
    Item& a = level.carry(weapon("SwordA"));
    Item& b = level.carry(weapon("SwordB"));

    // The first use of an item puts it on, and using the worn item again takes it off; using
    // another of its kind swaps the two.
    level.use(a);
    EXPECT_TRUE(level.equipment->isWorn(GearKind::Weapon));
    EXPECT_EQ(level.equipment->wornNode(GearKind::Weapon), &a.node());
    // The slot is looked up anew for each check instead of being kept, because the row of slots
    // can be rebuilt and an old pointer would then be stale.
    EXPECT_EQ(level.equipment->wornSlot(GearKind::Weapon), &level.slotOf(a));
    EXPECT_TRUE(worn(level, a));
    EXPECT_TRUE(active(a.itemGO) && active(a.itemGO3));
    // The attack button has two looks, and one of them is shown at a time: "fireBtn" with a weapon
    // in hand, "fireBtnFalse" without.
    EXPECT_TRUE(level.shown("fireBtn"));
    EXPECT_FALSE(level.shown("fireBtnFalse"));
    EXPECT_EQ(level.uiSound->clip.path, "sounds/weapon.wav");
    EXPECT_TRUE(level.log().hasLine("NO Weapon part"));

    // Given a value by hand so that the reset can be seen; with no step in between, the 0 below
    // comes from the swap itself.
    level.equipment->weaponDamage = 15;
    level.use(b);
    EXPECT_TRUE(level.log().hasLine("SWAP TRY!"));
    EXPECT_EQ(level.equipment->weaponDamage, 0) << "until the next frame recomputes it";
    EXPECT_EQ(level.equipment->wornNode(GearKind::Weapon), &b.node());
    // The sword that was swapped out must be released on all sides: its flags, the look of its
    // slot and both of its models.
    EXPECT_FALSE(worn(level, a));
    EXPECT_EQ(baseImage(level.slotOf(a)), "sprites/slot.png");
    EXPECT_FALSE(active(a.itemGO) || active(a.itemGO3));
    EXPECT_TRUE(worn(level, b));
    EXPECT_TRUE(active(b.itemGO));

    // Taking the weapon off must clear the damage worked out by the melee component too, not just
    // the equipment's record.
    level.melee->calculatedDamage = 9;
    level.use(b);
    EXPECT_FALSE(level.equipment->isWorn(GearKind::Weapon));
    EXPECT_FALSE(level.equipment->wornNode(GearKind::Weapon));
    EXPECT_FALSE(level.equipment->wornSlot(GearKind::Weapon));
    EXPECT_FALSE(worn(level, b));
    EXPECT_FALSE(active(b.itemGO));
    EXPECT_EQ(level.melee->calculatedDamage, 0);
    EXPECT_TRUE(level.shown("fireBtnFalse"));
    EXPECT_FALSE(level.shown("fireBtn"));
    EXPECT_TRUE(level.log().hasLine("HAVE a Weapon part"));
}

TEST(SlotUse, ShieldAndTorchShareTheOffHand) {
    ItemScene level;
    Item& shield = level.carry(offHand(ItemType::Shield, "ShieldA"));
    Item& other = level.carry(offHand(ItemType::Shield, "ShieldB"));
    Item& torch = level.carry(offHand(ItemType::Torch, "TorchA"));

    // With a shield on, the block button shows its active look, "jumpBtn"; without one it shows
    // "jumpBtnFalse".
    level.use(shield);
    EXPECT_TRUE(level.equipment->isWorn(GearKind::Shield));
    EXPECT_TRUE(active(shield.itemGO));
    EXPECT_TRUE(level.shown("jumpBtn"));
    EXPECT_FALSE(level.shown("jumpBtnFalse"));
    EXPECT_EQ(level.uiSound->clip.path, "sounds/armour.wav");

    // One shield for another is a plain swap: the first is let go and its model hidden.
    level.use(other);
    EXPECT_EQ(level.equipment->wornNode(GearKind::Shield), &other.node());
    EXPECT_FALSE(active(shield.itemGO));
    EXPECT_FALSE(worn(level, shield));
    EXPECT_TRUE(worn(level, other));

    // The torch replaces the shield...
    level.use(torch);
    EXPECT_FALSE(level.equipment->isWorn(GearKind::Shield));
    EXPECT_FALSE(level.equipment->wornNode(GearKind::Shield));
    EXPECT_FALSE(active(other.itemGO));
    EXPECT_FALSE(worn(level, other));
    EXPECT_TRUE(level.equipment->isWorn(GearKind::Torch));
    // The torch is tracked by a flag of its own besides the worn record, and the two must change
    // together here and when it is put away below.
    EXPECT_TRUE(level.equipment->torchDrawn);
    EXPECT_EQ(level.equipment->wornNode(GearKind::Torch), &torch.node());
    EXPECT_TRUE(active(torch.itemGO));
    EXPECT_EQ(level.uiSound->clip.path, "sounds/torch.wav");

    // ...and no shield goes on while it is held.
    level.use(shield);
    EXPECT_FALSE(level.equipment->isWorn(GearKind::Shield));
    EXPECT_FALSE(worn(level, shield));

    // The refused shield left the torch in place, so this use takes the torch off and frees the
    // hand.
    level.use(torch);
    EXPECT_FALSE(level.equipment->isWorn(GearKind::Torch));
    EXPECT_FALSE(level.equipment->torchDrawn);
    EXPECT_FALSE(active(torch.itemGO));

    // With the hand free the shield goes on, and the second use takes it off. The score of 8 is
    // set in between to show that taking it off clears it.
    level.use(shield);
    level.equipment->armorScore = 8;
    level.use(shield);
    EXPECT_FALSE(level.equipment->isWorn(GearKind::Shield));
    EXPECT_EQ(level.equipment->armorScore, 0) << "at once, before the next frame recomputes it";
    EXPECT_FALSE(active(shield.itemGO));
    EXPECT_TRUE(level.shown("jumpBtnFalse"));
    EXPECT_FALSE(level.shown("jumpBtn"));
}

TEST(SlotUse, ANewTorchHidesTheWornTorchesContent) {
    ItemScene level;
    Item& first = level.carry(offHand(ItemType::Torch, "TorchA"));
    Item& second = level.carry(offHand(ItemType::Torch, "TorchB"));
    level.use(first);
    // The glow is tied to the first torch's slot after that torch is already on. Putting on the
    // second must switch it off along with the first torch's worn state.
    Node& firstsGlow = level.scene().createNode("glow");
    level.slotOf(first).itemsGo = &firstsGlow;
    level.use(second);
    EXPECT_FALSE(firstsGlow.activeSelf());
    EXPECT_FALSE(worn(level, first));
    EXPECT_TRUE(worn(level, second));
    EXPECT_TRUE(active(second.itemGO));
    EXPECT_TRUE(level.equipment->torchDrawn);
}

TEST(SlotUse, ArmourNecklacesAndArrowsAreWornTakenOffAndSwapped) {
    struct Kind {
        ItemType type;
        GearKind worn;
        const char* sound;
    };
    using E = game::EquipmentManager;
    // These four kinds share one pattern: on, swapped, off. Arrows differ in playing the weapon
    // sound instead of the armour sound.
    for (const Kind& kind : {Kind{ItemType::Chest, GearKind::Chest, "sounds/armour.wav"},
                             Kind{ItemType::Helmet, GearKind::Head, "sounds/armour.wav"},
                             Kind{ItemType::Necklace, GearKind::Necklace, "sounds/armour.wav"},
                             Kind{ItemType::Missile, GearKind::Missile, "sounds/weapon.wav"}}) {
        SCOPED_TRACE(static_cast<int>(kind.type));
        ItemScene level;
        Item& a = level.carry({.node = "a", .type = kind.type, .itemName = "a", .power = 4});
        Item& b = level.carry({.node = "b", .type = kind.type, .itemName = "b", .power = 6});
        // Stays valid through the three uses because the equipment belongs to the level built for
        // this round.
        E& eq = *level.equipment;

        level.use(a);
        EXPECT_TRUE(eq.isWorn(kind.worn));
        EXPECT_EQ(eq.wornNode(kind.worn), &a.node());
        EXPECT_TRUE(worn(level, a));
        EXPECT_EQ(level.uiSound->clip.path, kind.sound);

        level.use(b);
        EXPECT_TRUE(eq.isWorn(kind.worn));
        EXPECT_EQ(eq.wornNode(kind.worn), &b.node());
        EXPECT_FALSE(worn(level, a));
        EXPECT_TRUE(worn(level, b));

        level.use(b);
        EXPECT_FALSE(eq.isWorn(kind.worn));
        // An empty worn slot must also give up its node, so that nothing still points at the item
        // that was taken off.
        EXPECT_FALSE(eq.wornNode(kind.worn));
        EXPECT_FALSE(worn(level, b));
    }
}

// One drink from a fresh stack of two, with maximum health 130 and health 50.
TEST(SlotUse, PotionsActByTheWordsOfTheirName) {
    struct Case {
        const char* name;
        int power;
        // Values expected after the drink, not changes. The starting point is health 50 of 130, no
        // modifiers, 5 regular potions and 3 coins.
        int health, maxHealth, meleeMOD, blockMOD, regular, coins;
        const char* indicator; // "" when none is raised
        const char* text;
        // False for names with no effect, such as the mana potion: the sound still plays, but the
        // stack keeps both units.
        bool spent;
    };
    // Healing takes a percentage of the maximum: 25% of 130 is 32.5, cut to 32, and 10% is 13. The
    // full 130 on top of 50 gives 180, so the drink itself does not stop at the maximum. "Health
    // 50" lowers the count of regular potions, "Health 100" costs a coin, and "Health 40" heals
    // without raising an indicator. Permanent Health lifts the maximum by 15 and leaves the
    // current health alone.
    const Case cases[] = {
        {"Regenerate Health 50", 25, 50 + 32, 130, 0, 0, 4, 3, "HealthMOD", "+25%", true},
        {"Small Regenerate Health", 10, 50 + 13, 130, 0, 0, 5, 3, "HealthMOD", "+10%", true},
        {"Regenerate Health 100", 100, 50 + 130, 130, 0, 0, 5, 2, "HealthMOD", "+100%", true},
        {"Regenerate Health 40", 40, 50 + 52, 130, 0, 0, 5, 3, "", "", true},
        {"Regenerate Stamina", 5, 50, 130, 5, 0, 5, 3, "AttackMOD", "+5", true},
        {"Regenerate Mana", 5, 50, 130, 0, 0, 5, 3, "", "", false},
        {"Permanent Health", 15, 50, 145, 0, 0, 5, 3, "HealthMOD", "+Max 15", true},
        {"Permanent Stamina", 4, 50, 130, 0, 4, 5, 3, "ArmorMOD", "+4", true},
        {"Murky Water", 4, 50, 130, 0, 0, 5, 3, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemScene level;
        // "Coins" is the settings key that the slot template names in saveCoinsAs, so this is the
        // balance the slot reads and writes.
        level.engine->settings().setFloat("Coins", 3);
        level.stats->maxHealth = 130;
        level.stats->currentHealth = 50;
        level.stats->regularPotionsTemp = 5;
        // The type is left at its default, Potion.
        Item& potion = level.carry({.node = "p",
                                    .itemName = c.name,
                                    .power = c.power,
                                    .weight = 0.5f,
                                    .maxStack = 10,
                                    .count = 2});
        level.use(potion);

        EXPECT_EQ(level.uiSound->clip.path, "sounds/drink.wav");
        EXPECT_EQ(level.stats->currentHealth, c.health);
        EXPECT_EQ(level.stats->maxHealth, c.maxHealth);
        EXPECT_EQ(level.skills->meleeMOD, c.meleeMOD);
        EXPECT_EQ(level.skills->blockMOD, c.blockMOD);
        EXPECT_EQ(level.stats->regularPotionsTemp, c.regular);
        EXPECT_FLOAT_EQ(level.engine->settings().getFloat("Coins"), static_cast<float>(c.coins));
        EXPECT_EQ(potion.currentStackSize, c.spent ? 1 : 2);
        // Two units of 0.5 weigh 1.0; a spent one leaves 0.5.
        EXPECT_FLOAT_EQ(level.stats->currentWeightF, c.spent ? 0.5f : 1.0f);
        // All three indicators are checked for each potion, so one raised by mistake is noticed as
        // well as one that is missing.
        for (const std::string indicator : {"HealthMOD", "AttackMOD", "ArmorMOD"}) {
            EXPECT_EQ(level.shown("_UICanvasGame/Attributes/" + indicator),
                      indicator == c.indicator)
                << indicator;
        }
        if (*c.indicator) {
            const std::string which = c.indicator;
            const auto& label = which == "HealthMOD"   ? level.attributes->healthMOD
                                : which == "AttackMOD" ? level.attributes->meleeMOD
                                                       : level.attributes->blockMOD;
            EXPECT_EQ(label->text, c.text);
        }
    }
}

// A regular potion picked up before the carried ones were handed over was never counted;
// drinking it leaves the count of undrunk potions at none, not below.
TEST(SlotUse, TheCountOfRegularPotionsNeverGoesBelowNone) {
    ItemScene level;
    level.stats->regularPotionsTemp = 0;
    // The "Health 50" name is the one that lowers the count: from 0 it has to stay at 0 and not
    // reach -1.
    Item& potion = level.carry({.node = "p", .itemName = "Regenerate Health 50", .power = 25});
    level.use(potion);
    EXPECT_EQ(level.stats->regularPotionsTemp, 0);
}

TEST(SlotUse, HealingIsAPercentageOfMaximumHealthTruncated) {
    ItemScene level;
    level.stats->maxHealth = 130;
    level.stats->currentHealth = 10;
    level.use(level.carry({.node = "p", .itemName = "Regenerate Health 50", .power = 25}));
    // 25% of 130 is 32.5; the fraction is dropped, so 10 + 32 = 42, and the log line names the
    // same whole number.
    EXPECT_EQ(level.stats->currentHealth, 42);
    EXPECT_TRUE(level.log().hasLine("+ 32 HP"));
}

TEST(SlotUse, AStackLosesOneUnitPerDrinkAndTheLastUnitLeavesTheBag) {
    // With 3, two drinks leave 2 and then 1, and the third empties the stack. With 0 the loop is
    // skipped and the single use must still remove the item instead of counting down to -1.
    for (int count : {3, 0}) {
        SCOPED_TRACE(count);
        ItemScene level;
        Item& potion = level.carry(
            {.node = "p", .itemName = "Regenerate Health 100", .power = 100, .maxStack = 10});
        // A stack sized after set-up, as the starting gear does from the coin balance.
        potion.currentStackSize = count;
        engine::Ref<Node> node = &potion.node();
        for (int drink = 1; drink < count; ++drink) {
            level.use(potion);
            EXPECT_EQ(potion.currentStackSize, count - drink);
            EXPECT_EQ(level.inventory->items.size(), 1u);
        }
        level.use(potion);
        // The potion leaves the bag at once, but its node and its slot go only with the next step.
        // After that step `potion` must not be used, which is why a Ref is asked instead.
        EXPECT_TRUE(level.inventory->items.empty());
        level.step();
        EXPECT_FALSE(node) << "the used-up potion is destroyed";
        EXPECT_TRUE(level.inventory->itemSlots.empty());
    }
}

TEST(SlotUse, AKeyIsUsedAsSoonAsItsSlotIsActiveAndGivesItsColour) {
    struct Case {
        const char* name;
        const char* icon;
        // A pointer to a member lets one loop check a different flag of Interact for each colour.
        bool game::Interact::*flag;
        const char* line;
    };
    for (const Case& c :
         {Case{"Red Key", "Key_red", &game::Interact::KeyRed, "RED Key!"},
          Case{"Yellow Key", "Key_yellow", &game::Interact::KeyYellow, "YELLOW Key!"},
          Case{"Blue Key", "Key_blue", &game::Interact::KeyBlue, "BLUE Key!"}}) {
        SCOPED_TRACE(c.name);
        ItemScene level;
        level.carry({.node = "k", .type = ItemType::Key, .itemName = c.name, .weight = 0.2f});
        // Picking the key up does not use it; its slot does that in the next frame, without a
        // click.
        EXPECT_FALSE(level.interact->*c.flag);
        level.step();
        EXPECT_TRUE(level.interact->*c.flag);
        EXPECT_TRUE(level.shown(std::string("_UICanvasGame/") + c.icon));
        EXPECT_TRUE(level.inventory->items.empty());
        EXPECT_FLOAT_EQ(level.stats->currentWeightF, 0.2f) << "a key's weight is not taken off";
        EXPECT_EQ(level.log().countLines(c.line), 1);
    }
}

TEST(SlotUse, AKeyNamingTwoColoursIsUsedUpOnceForTheFirst) {
    ItemScene level;
    level.carry({.node = "k", .type = ItemType::Key, .itemName = "Red and Blue Key"});
    // Three frames give a key that was not properly used up the chance to act again for its second
    // colour. Red is tested first, so blue stays locked.
    level.step(3);
    EXPECT_TRUE(level.interact->KeyRed);
    EXPECT_FALSE(level.interact->KeyBlue);
    EXPECT_EQ(level.log().countLines("RED Key!"), 1);
    EXPECT_EQ(level.log().countLines("BLUE Key!"), 0);
    EXPECT_TRUE(level.inventory->items.empty());
}

TEST(SlotUse, AKeyWithoutTheWordKeyIsNeverUsed) {
    ItemScene level;
    // The type is Key, but the use goes by the name: without the word "Key" in it the item stays
    // in the bag, even though it names a colour.
    level.carry({.node = "k", .type = ItemType::Key, .itemName = "Red Crystal"});
    level.step(3);
    EXPECT_FALSE(level.interact->KeyRed);
    EXPECT_EQ(level.inventory->items.size(), 1u);
}

TEST(SlotUse, FoodWithHealthIsEatenOneUnitPerFrame) {
    ItemScene level;
    level.stats->maxHealth = 100;
    level.stats->currentHealth = 40;
    // The word "Health" in the name makes the bread eat itself, one unit in each frame: 3, 2, 1,
    // gone. Its weight falls from 1.5 to 0 in steps of 0.5, compared with a small tolerance for
    // rounding.
    Item& bread = level.carry({.node = "bread",
                               .type = ItemType::Food,
                               .itemName = "Health Bread",
                               .power = 10,
                               .weight = 0.5f,
                               .maxStack = 5,
                               .count = 3});
    EXPECT_EQ(bread.currentStackSize, 3);
    level.step(); // each frame's row eats one unit and is rebuilt
    EXPECT_EQ(bread.currentStackSize, 2);
    EXPECT_EQ(level.uiSound->clip.path, "sounds/eat.wav");
    level.step();
    EXPECT_EQ(bread.currentStackSize, 1);
    level.step();
    EXPECT_TRUE(level.inventory->items.empty());
    EXPECT_EQ(level.stats->currentHealth, 40) << "no health without Regenerate or Permanent";
    EXPECT_NEAR(level.stats->currentWeightF, 0, 1e-5f);
}

TEST(SlotUse, RegeneratingFoodSpendsTwoUnitsPerUseButASingleUnitOnce) {
    struct Case {
        int count;
        int stackAfter; // 0: used up
        float weightAfter;
    };
    // Two units go per use, but a single one is enough: 1 and 2 both end at nothing, and 3 leaves
    // 1 with a weight of 0.5.
    for (const Case& c : {Case{1, 0, 0.0f}, Case{2, 0, 0.0f}, Case{3, 1, 0.5f}}) {
        SCOPED_TRACE(c.count);
        ItemScene level;
        level.stats->maxHealth = 100;
        level.stats->currentHealth = 40;
        Item& apple = level.carry({.node = "apple",
                                   .type = ItemType::Food,
                                   .itemName = "Regenerate Health Apple",
                                   .power = 10,
                                   .weight = 0.5f,
                                   .maxStack = 5,
                                   .count = c.count});
        // Used directly with no step before or after, since a frame would let this food eat itself
        // as well and spoil the counts.
        level.slotOf(apple).UseItem();
        // 10% of 100 is added once, 40 to 50, although two units may have been spent.
        EXPECT_EQ(level.stats->currentHealth, 50) << "one heal per use";
        EXPECT_NEAR(level.stats->currentWeightF, c.weightAfter, 1e-5f);
        if (c.stackAfter == 0) {
            EXPECT_TRUE(level.inventory->items.empty());
        } else {
            EXPECT_EQ(apple.currentStackSize, c.stackAfter);
        }
    }
}

TEST(SlotUse, PowerTextWeighsInTheMatchingSkill) {
    struct Case {
        ItemType type;
        ArmorType armor;
        int power;
        float health;
        const char* healthText;
        const char* powerText;
    };
    // Skills: melee 45, block 37, light armour 52, heavy armour 28, marksman 61.
    for (const Case& c : {Case{ItemType::Shield, ArmorType::None, 20, 50, "50", "7"},
                          Case{ItemType::Weapon, ArmorType::None, 10, 33.3f, "33", "6"},
                          Case{ItemType::Chest, ArmorType::LightArmor, 10, 0, "0", "6"},
                          Case{ItemType::Helmet, ArmorType::HeavyArmor, 10, 0, "0", "3"},
                          Case{ItemType::Missile, ArmorType::None, 20, 10, "", "9"}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ItemScene level;
        // Five different values, set before the item is carried, so that the texts depend on which
        // skill is picked.
        level.skills->melee = 45;
        level.skills->block = 37;
        level.skills->lightArmor = 52;
        level.skills->heavyArmor = 28;
        level.skills->marksman = 61;
        Item& item = level.carry({.node = "i",
                                  .type = c.type,
                                  .itemName = "i",
                                  .power = c.power,
                                  .armor = c.armor,
                                  .health = c.health});
        game::Slot& slot = level.slotOf(item);
        // Refreshes the texts right away, so no frame is needed between setting the skills and
        // reading the slot.
        slot.UpdateThisSlot();
        EXPECT_EQ(textOf(slot.healthText), c.healthText);
        EXPECT_EQ(textOf(slot.powerText), c.powerText);
    }
}

TEST(SlotUse, ResettingTheEquipmentLetsGoOfWeaponsShieldsNecklacesAndTorches) {
    ItemScene level;
    Item& sword = level.carry(weapon("SwordA"));
    Item& helmet = level.carry({.node = "h", .type = ItemType::Helmet, .itemName = "h"});
    level.use(sword);
    level.use(helmet);
    // Each item is reset through its own slot, and the type of the item in that slot decides: the
    // sword is released, while the same call on the helmet leaves it worn.
    level.slotOf(sword).ResetEquipmentManager();
    level.slotOf(helmet).ResetEquipmentManager();
    EXPECT_FALSE(level.equipment->isWorn(GearKind::Weapon));
    EXPECT_FALSE(level.equipment->wornNode(GearKind::Weapon));
    EXPECT_TRUE(level.equipment->isWorn(GearKind::Head)) << "helmets are not reset";
}

} // namespace
} // namespace itemtest
