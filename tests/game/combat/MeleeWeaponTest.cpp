#include "tests/game/combat/CombatFixture.h"

namespace combattest {
namespace {

using MeleeWeaponTest = CombatFixture;

// Held for the 0.5 s delay and the 1 s charge, a 20-damage sword is charged to 30 and the mana
// bar shows the 10 of 10 extra points.
TEST_F(MeleeWeaponTest, AFullChargeAddsHalfTheWeaponsDamage) {
    arm(20);
    holdKey(Key::E, 1.6f);
    EXPECT_TRUE(weapon->powerAttack);
    EXPECT_EQ(weapon->calculatedDamage, 30);
    EXPECT_EQ(stats->currentMana, 10);
    EXPECT_EQ(stats->maxMana, 10);
    EXPECT_TRUE(logged("HOLD routine started"));
    EXPECT_TRUE(logged("Stamina Regen Delay EXECUTED"));
    EXPECT_EQ(timesLogged("Attack Charged!"), 1);
    EXPECT_TRUE(animatorOf("_UICanvasGame/Attributes/Attack").getBool("PowerAttack"));
}

// How long the attack is held against what the charge comes to, by weapon damage: a charge
// released before it is full is lost, and a weapon of 0 or 1 is full at once.
TEST_F(MeleeWeaponTest, TheChargeByDamageAndHoldingTime) {
    struct Case {
        int damage;
        float held;
        bool power;
        int charged;
    };
    const Case cases[] = {
        {20, 0.3f, false, 20}, // still in the hold delay
        {20, 1.0f, false, 25}, // half charged
        {20, 1.6f, true, 30},  {9, 1.6f, true, 13}, {1, 0.6f, true, 1}, {0, 0.6f, true, 0},
    };
    arm(0);
    for (const Case& c : cases) {
        sword->powerScore = c.damage;
        step(); // the equipment's damage follows
        holdKey(Key::E, c.held);
        EXPECT_EQ(weapon->powerAttack, c.power) << c.damage << " held " << c.held;
        EXPECT_NEAR(weapon->calculatedDamage, c.charged, 1) << c.damage << " held " << c.held;
        releaseKey(Key::E);
        run(2); // the strike plays out and the charge is reset
        EXPECT_FALSE(weapon->powerAttack);
    }
}

TEST_F(MeleeWeaponTest, APartialChargeIsLostAtTheRelease) {
    arm(20);
    holdKey(Key::E, 1.0f);
    ASSERT_GT(weapon->calculatedDamage, 20);
    releaseKey(Key::E);
    step();
    EXPECT_EQ(weapon->calculatedDamage, 20);
    EXPECT_EQ(stats->currentMana, 0);
}

// The strike's events open the damage window, deliver the charge and lock the input for 1 s;
// the window then closes and unlocks the input 0.5 s after.
TEST_F(MeleeWeaponTest, TheStrikeOpensAndClosesTheDamageWindow) {
    arm(20);
    holdKey(Key::E, 1.6f);
    input.releaseKey(Key::E);
    bool opened = false;
    for (int i = 0; i < 20 && !opened; ++i) {
        step();
        opened = weapon->canInflictDamage;
    }
    ASSERT_TRUE(opened);
    EXPECT_TRUE(logged("30 damage on DealTheDamageToNpc check!"));
    EXPECT_TRUE(logged("POWER Attack!"));
    EXPECT_TRUE(weapon->buttonOff);
    run(0.4f);
    EXPECT_FALSE(weapon->canInflictDamage);
    EXPECT_TRUE(logged("DAMAGE falsed"));
    EXPECT_TRUE(logged("HOLD falsed"));
    EXPECT_FALSE(weapon->powerAttack);
    run(1.2f);
    EXPECT_FALSE(weapon->buttonOff);
}

// A full charge released without a blow landing is spent 0.5 s later.
TEST_F(MeleeWeaponTest, AFullChargeLastsHalfASecondAfterTheRelease) {
    arm(20);
    holdKey(Key::E, 1.6f);
    input.releaseKey(Key::E);
    run(0.3f);
    EXPECT_TRUE(weapon->powerAttack || weapon->canInflictDamage);
    run(0.4f);
    EXPECT_FALSE(weapon->powerAttack);
    EXPECT_TRUE(logged("damage boolean RESETTED from enumenator"));
}

// Blocking needs a shield and lasts only while the block input is held.
TEST_F(MeleeWeaponTest, BlockingNeedsAShieldAndTheInputHeld) {
    arm(20, false);
    holdKey(Key::Q, 0.1f);
    EXPECT_FALSE(weapon->blocking);
    releaseKey(Key::Q);

    shield = &makeItem("Wood Shield", ItemType::Shield, 5, "Shield");
    equipment->wear(GearKind::Shield, shield->node());
    holdKey(Key::Q, 0.1f);
    EXPECT_TRUE(weapon->blocking);
    EXPECT_TRUE(animatorOf("[Player]/FPCameraGO/FPCamera/EquipmentGO/ShieldsGO").getBool("block"));
    releaseKey(Key::Q);
    EXPECT_FALSE(weapon->blocking);
}

// Both on-screen buttons together block with a shield and never start an attack; without a
// shield they do nothing.
TEST_F(MeleeWeaponTest, BothOnScreenButtonsBlock) {
    arm(20);
    input.touchButton("fireBtn", true);
    input.touchButton("jumpBtn", true);
    run(1.0f);
    EXPECT_TRUE(weapon->blocking);
    EXPECT_FALSE(weapon->attackInProgress);
    EXPECT_FALSE(weapon->holdBool);
    EXPECT_TRUE(logged("BOTH BUTTONS PRESSED"));

    equipment->takeOff(GearKind::Shield);
    step(2);
    EXPECT_FALSE(weapon->blocking);
    EXPECT_FALSE(weapon->attackInProgress);
}

// While a swing recovers the on-screen attack button counts as a release; the key still
// attacks.
TEST_F(MeleeWeaponTest, TheCoolDownIgnoresOnlyTheOnScreenButton) {
    arm(20);
    stats->coolDown = true;
    input.touchButton("fireBtn", true);
    run(0.2f);
    EXPECT_FALSE(weapon->attackInProgress);
    input.touchButton("fireBtn", false);
    holdKey(Key::E, 0.2f);
    EXPECT_TRUE(weapon->attackInProgress);
}

TEST_F(MeleeWeaponTest, NoInputIsReadWithABowOrWhileDazed) {
    arm(20);
    // Stamina above 25 would wake the player at once.
    stats->currentStamina = 10;
    stats->lastStaminaDrain = now() + 1000;
    weapon->dazed = true;
    holdKey(Key::E, 0.8f);
    EXPECT_FALSE(weapon->holdBool);
    EXPECT_FALSE(weapon->attackInProgress);
    releaseKey(Key::E);
    weapon->dazed = false;

    Item& bow = makeItem("Wooden Bow", ItemType::Weapon, 12, "BowWooden");
    equipment->wear(GearKind::Weapon, bow.node());
    holdKey(Key::E, 0.8f);
    EXPECT_FALSE(weapon->attackInProgress);
    EXPECT_FALSE(
        animatorOf("[Player]/FPCameraGO/FPCamera/EquipmentGO/WeaponsMeleeGO").getBool("equipeed"));
}

// Idling comes back one second after the attack input was last held.
TEST_F(MeleeWeaponTest, IdlingReturnsASecondAfterTheLastHold) {
    arm(20);
    holdKey(Key::E, 0.1f);
    EXPECT_FALSE(weapon->idlingState);
    releaseKey(Key::E);
    run(0.8f);
    EXPECT_FALSE(weapon->idlingState);
    run(0.4f);
    EXPECT_TRUE(weapon->idlingState);
}

} // namespace
} // namespace combattest
