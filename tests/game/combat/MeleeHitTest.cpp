#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Text.h"
#include "tests/game/combat/CombatFixture.h"

#include <set>

namespace combattest {
namespace {

using MeleeHitTest = CombatFixture;
using D = NPCDifficultyLevel;

// The health an NPC is left with after blows of a swing, over many swings: the spread makes the
// outcomes a small set.
struct HitCase {
    const char* label;
    int weaponDamage;
    int npcHealth;
    bool behind;
    bool engaged;
    std::set<int> healthAfter;
};

TEST_F(MeleeHitTest, DamageWithSpreadAndBackstab) {
    const HitCase cases[] = {
        // 20 damage: the spread is 1 (2 only when the real drawn is exactly 10).
        {"ordinary", 20, 100, false, false, {78, 79, 81, 82}},
        {"weapon below 10: no spread", 9, 100, false, false, {91}},
        {"backstab: half the health whatever the weapon", 9, 100, true, false, {50}},
        {"backstab with spread", 20, 100, true, false, {48, 49, 51, 52}},
        {"backstab on an NPC already fighting: ordinary", 9, 100, true, true, {91}},
        // Half of 1 is 0, and a spread of -1 would heal: a backstab deals at least 1.
        {"backstab on a worn-down NPC", 20, 1, true, false, {-1, 0}},
    };
    arm(0);
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.label);
        sword->powerScore = c.weaponDamage;
        step();
        std::set<int> seen;
        for (int trial = 0; trial < 40; ++trial) {
            Npc npc = makeNpc("Bandit", {0, 0, 1}, D::Medium, c.npcHealth);
            npc.ai->engagedInCombat = c.engaged;
            weapon->backstab = c.behind;
            weapon->canInflictDamage = true;
            strike(npc);
            seen.insert(npc.record->npcHealth);
            EXPECT_FALSE(weapon->canInflictDamage) << "one blow, one NPC";
            npc.root->destroy();
            step();
        }
        for (const int health : seen) {
            EXPECT_TRUE(c.healthAfter.count(health)) << "left with " << health;
        }
    }
}

// A full charge strikes for one and a half times the weapon's damage, and is spent by the blow.
TEST_F(MeleeHitTest, APowerAttackStrikesWithTheCharge) {
    arm(20);
    Npc npc = makeNpc("Bandit", {0, 0, 1}, D::Medium, 100);
    holdKey(Key::E, 1.6f);
    ASSERT_TRUE(weapon->powerAttack);
    input.releaseKey(Key::E);
    for (int i = 0; i < 20 && !weapon->canInflictDamage; ++i) {
        step();
    }
    ASSERT_TRUE(weapon->canInflictDamage);
    strike(npc);
    EXPECT_GE(npc.record->npcHealth, 100 - 32);
    EXPECT_LE(npc.record->npcHealth, 100 - 28);
    EXPECT_FALSE(weapon->powerAttack);
    EXPECT_TRUE(logged("30 damage on weapon collision check!"));
    EXPECT_TRUE(npc.body->getBool("gethit"));
    const std::string shown = itemText("HealthText");
    EXPECT_EQ(shown, "-" + std::to_string(100 - npc.record->npcHealth));
    EXPECT_TRUE(find("_UICanvasGame/HealthStaminaMana/Health_NPC_01/HealthText").activeSelf());
    EXPECT_FALSE(npc.ai->engagedInCombat) << "kept as it stands: a blow does not engage";
    run(0.6f);
    EXPECT_FALSE(find("_UICanvasGame/HealthStaminaMana/Health_NPC_01/HealthText").activeSelf())
        << "the strike's end hides the number";
}

// A backstab's number shows in its own text.
TEST_F(MeleeHitTest, ABackstabShowsItsOwnNumber) {
    arm(9);
    Npc npc = makeNpc("Bandit", {0, 0, 1}, D::Medium, 100);
    weapon->backstab = true;
    weapon->canInflictDamage = true;
    strike(npc);
    EXPECT_EQ(npc.record->npcHealth, 50);
    EXPECT_EQ(itemText("HealthTextBack"), "-50");
    EXPECT_TRUE(find("_UICanvasGame/HealthStaminaMana/Health_NPC_01/HealthTextBack").activeSelf());
    EXPECT_TRUE(logged("9 damage dealt")) << "the log names the ordinary damage";
}

// Nothing is struck outside the window, by a bash, or twice in one swing; and a body that is
// neither an NPC nor a skeleton does not count.
TEST_F(MeleeHitTest, OnlyTheFirstNpcInAnOpenWindowIsStruck) {
    arm(20);
    Npc first = makeNpc("Bandit", {0, 0, 1}, D::Medium, 100);
    Npc second = makeNpc("Skeleton", {0.3f, 0, 1}, D::Medium, 100, "Skeleton");
    strike(first);
    EXPECT_EQ(first.record->npcHealth, 100) << "the window is closed";

    weapon->canInflictDamage = true;
    weapon->bashing = true;
    strike(first);
    EXPECT_EQ(first.record->npcHealth, 100) << "a bash is the shield's";

    weapon->bashing = false;
    Node& crate = scene().createNode("Crate");
    weapon->node().dispatchTriggerEnter(crate);
    EXPECT_TRUE(weapon->canInflictDamage);
    strike(second);
    strike(first);
    EXPECT_LT(second.record->npcHealth, 100);
    EXPECT_EQ(first.record->npcHealth, 100);
}

// A struck NPC waits before its next blow by its difficulty; a deadly one does not flinch.
TEST_F(MeleeHitTest, TheFlinchByDifficulty) {
    struct Case {
        D difficulty;
        float min, max;
    };
    const Case cases[] = {{D::SuperEasy, 1, 1.5f},  {D::VeryEasy, 0.9f, 1.25f}, {D::Easy, 0.75f, 1},
                          {D::Medium, 0.5f, 0.75f}, {D::Hard, 0.25f, 0.5f},     {D::Deadly, 7, 7}};
    arm(20);
    for (const Case& c : cases) {
        Npc npc = makeNpc("Bandit", {0, 0, 1}, c.difficulty, 100);
        npc.ai->attackCooldown = 7;
        npc.ai->attackingTimer = 7;
        npc.ai->castSphere = true;
        weapon->canInflictDamage = true;
        strike(npc);
        EXPECT_GE(npc.ai->attackCooldown, c.min);
        EXPECT_LE(npc.ai->attackCooldown, c.max);
        EXPECT_EQ(npc.ai->attackingTimer, npc.ai->attackCooldown);
        EXPECT_EQ(npc.ai->castSphere, c.difficulty == D::Deadly);
        npc.root->destroy();
        step();
    }
}

// A blow that kills leaves no flinch on the body; blood for flesh, dust for bone.
TEST_F(MeleeHitTest, TheKillingBlowAndItsEffects) {
    arm(20);
    Node& blood = scene().createNode("Blood");
    Node& dust = scene().createNode("Dust");
    weapon->bloodFx = {&blood};
    weapon->dirtFx = &dust;
    Npc npc = makeNpc("Bandit", {0, 0, 1}, D::Medium, 5);
    Npc bones = makeNpc("Bones", {0, 0, 1}, D::Medium, 100, "Skeleton");
    weapon->canInflictDamage = true;
    strike(npc);
    EXPECT_LE(npc.record->npcHealth, 0);
    EXPECT_FALSE(npc.body->getBool("gethit"));
    weapon->canInflictDamage = true;
    strike(bones);
    int bloodCopies = 0;
    int dustCopies = 0;
    for (const auto& root : scene().roots()) {
        bloodCopies += root.get() != &blood && root->name().find("Blood") == 0 ? 1 : 0;
        dustCopies += root.get() != &dust && root->name().find("Dust") == 0 ? 1 : 0;
    }
    EXPECT_EQ(bloodCopies, 1);
    EXPECT_EQ(dustCopies, 1);
}

// A swing as the player makes it: the press and release play the strike, whose thrust carries
// the weapon's volume into the NPC standing in front while the window is open.
TEST_F(MeleeHitTest, ASwingReachesTheNpcInFront) {
    arm(20);
    Npc npc = makeNpc("Bandit", {0, 0, 2.2f}, D::Medium, 100);
    auto& body = npc.root->addComponent<CapsuleCollider>();
    body.center = {0, 1, 0};
    body.height = 2;
    body.radius = 0.4f;
    step();
    holdKey(Key::E, 0.2f);
    releaseKey(Key::E);
    run(0.8f);
    EXPECT_TRUE(logged("20 damage on weapon collision check!"));
    EXPECT_GE(npc.record->npcHealth, 78);
    EXPECT_LE(npc.record->npcHealth, 82);
    EXPECT_NE(npc.record->npcHealth, 100);
}

} // namespace
} // namespace combattest
