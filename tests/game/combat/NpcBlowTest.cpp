#include "tests/game/combat/CombatFixture.h"

namespace combattest {
namespace {

using D = NPCDifficultyLevel;

// A player of body 100 with a sword and a wooden shield whose rating is the armour asked for;
// the ring is off unless a test puts it on. An NPC 2 m in front has the player as its target.
struct NpcBlowTest : CombatFixture {
    Npc npc;

    void SetUp() override {
        engine->settings().setInt("Ring_disabled", 1);
        skills->blockMOD = 0;
        arm(20);
        armour(0);
        npc = makeNpc("Bandit", {0, 0, 2}, D::Medium, 100);
        npc.ai->target = player;
        stats->currentHealth = 200;
        step();
    }
    void armour(int rating) {
        shield->powerScore = rating;
        step();
    }
    void keepStamina(int value) {
        stats->currentStamina = value;
        stats->lastStaminaDrain = now() + 1000;
    }
    // The body's event of the blow landing; the next frame resolves it.
    void blow() {
        npc.sender->CanInflictDamage();
        step();
    }
    void block() {
        input.pressKey(Key::Q);
        step(2);
    }
};

TEST_F(NpcBlowTest, AWoundByDifficultyAndArmour) {
    struct Case {
        D difficulty;
        int armour;
        int lost;
    };
    const Case cases[] = {
        {D::SuperEasy, 0, 30}, {D::VeryEasy, 0, 50}, {D::Easy, 0, 65},    {D::Medium, 0, 90},
        {D::Hard, 0, 120},     {D::Deadly, 0, 180},  {D::Medium, 50, 72},
    };
    for (const Case& c : cases) {
        npc.record->npcDifficulity = c.difficulty;
        armour(c.armour);
        stats->currentHealth = 200;
        stats->maxHealth = 200;
        blow();
        EXPECT_EQ(stats->currentHealth, 200 - c.lost) << static_cast<int>(c.difficulty);
        EXPECT_FALSE(npc.sender->inflictDamage);
        EXPECT_EQ(manager->currentOpponentFighting.get(), npc.root);
    }
    EXPECT_TRUE(logged("GetHit bool set"));
    EXPECT_TRUE(logged("Too far or dead already"));
}

// Kept as it stands: armour above 250 turns the blow into healing, up to the maximum.
TEST_F(NpcBlowTest, ArmourAbove250Heals) {
    armour(300);
    stats->maxHealth = 200;
    stats->currentHealth = 50;
    blow();
    EXPECT_EQ(stats->currentHealth, 68);
}

TEST_F(NpcBlowTest, HeavyArmourHurtsTheAttacker) {
    skills->heavyArmor = 80;
    armour(50);
    blow();
    EXPECT_EQ(npc.record->npcHealth, 100 - 79);
    EXPECT_EQ(stats->currentHealth, 200 - 72);
}

// Blocking costs stamina by difficulty; at 18 or less the player is dazed and left with none.
TEST_F(NpcBlowTest, BlockingCostsStaminaByDifficulty) {
    struct Case {
        D difficulty;
        int stamina;
        int left;
        bool dazed;
    };
    const Case cases[] = {
        {D::SuperEasy, 30, 21, false}, {D::VeryEasy, 30, 18, false}, {D::Easy, 30, 15, false},
        {D::Medium, 30, 14, false},    {D::Hard, 30, 13, false},     {D::Hard, 18, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        weapon->dazed = false;
        npc.record->npcDifficulity = c.difficulty;
        block();
        ASSERT_TRUE(weapon->blocking);
        keepStamina(c.stamina);
        blow();
        step(); // stamina below 0 is raised to 0
        EXPECT_EQ(stats->currentStamina, c.left);
        EXPECT_EQ(weapon->dazed, c.dazed);
        EXPECT_EQ(stats->currentHealth, 200);
        input.releaseKey(Key::Q);
        step();
    }
    EXPECT_TRUE(logged("DAZED HIT!"));
    EXPECT_EQ(timesLogged("GetHit bool set"), 6) << "a blocked blow still jolts the camera";
}

TEST_F(NpcBlowTest, ADeadlyBlowBlockedCosts17Or18) {
    npc.record->npcDifficulity = D::Deadly;
    block();
    for (int i = 0; i < 10; ++i) {
        keepStamina(40);
        blow();
        EXPECT_TRUE(stats->currentStamina == 23 || stats->currentStamina == 22)
            << stats->currentStamina;
    }
}

// The blow after the NPC's difficulty timer: drawn from its range, and the sphere cast ends.
TEST_F(NpcBlowTest, TheAttackTimerAfterABlowByDifficulty) {
    struct Case {
        D difficulty;
        float min, max;
    };
    const Case cases[] = {{D::SuperEasy, 2.6f, 3.2f}, {D::VeryEasy, 2.1f, 3},
                          {D::Easy, 1.2f, 2.75f},     {D::Medium, 0.9f, 2.5f},
                          {D::Hard, 0.75f, 2.25f},    {D::Deadly, 0.5f, 1.2f}};
    for (const Case& c : cases) {
        npc.record->npcDifficulity = c.difficulty;
        npc.ai->castSphere = true;
        stats->currentHealth = 1000;
        blow();
        EXPECT_GE(npc.ai->attackCooldown, c.min);
        EXPECT_LE(npc.ai->attackCooldown, c.max);
        EXPECT_EQ(npc.ai->attackingTimer, npc.ai->attackCooldown);
        EXPECT_FALSE(npc.ai->castSphere);
    }
}

// The blow meets the player's own strike: no health lost, the player dazed and out of stamina;
// while only winding up, the blow wounds.
TEST_F(NpcBlowTest, AParryDuringTheStrikeAndAWoundDuringTheWindUp) {
    holdKey(Key::E, 0.3f);
    blow();
    EXPECT_EQ(stats->currentHealth, 110);
    releaseKey(Key::E);
    run(1);

    stats->currentHealth = 200;
    keepStamina(50);
    weapon->canInflictDamage = true;
    blow();
    EXPECT_EQ(stats->currentHealth, 200);
    EXPECT_TRUE(weapon->dazed);
    EXPECT_EQ(stats->currentStamina, 0);
    EXPECT_TRUE(logged("PARRY DAZED HIT!"));
    step();
    EXPECT_TRUE(animatorOf("_UICanvasGame/splash_black").getBool("getparry"));
}

// With the ring worn a block costs nothing and a parry does not daze.
TEST_F(NpcBlowTest, TheRing) {
    engine->settings().setInt("Ring_disabled", 0);
    block();
    keepStamina(30);
    blow();
    EXPECT_EQ(stats->currentStamina, 30);
    input.releaseKey(Key::Q);
    step();
    weapon->canInflictDamage = true;
    blow();
    EXPECT_FALSE(weapon->dazed);
    EXPECT_EQ(stats->currentStamina, 30);
    EXPECT_EQ(stats->currentHealth, 200);
}

TEST_F(NpcBlowTest, OutOfReachOnlySwings) {
    npc.root->setPosition({0, 0, 3.2f});
    blow();
    EXPECT_EQ(stats->currentHealth, 200);
    EXPECT_FALSE(npc.sender->inflictDamage);
    EXPECT_FALSE(logged("GetHit bool set"));
    EXPECT_TRUE(npc.ai->canChase);
}

TEST_F(NpcBlowTest, WhileImmortalABlowOnlyJoltsAndResetsTheTimer) {
    manager->playerImmortal = true;
    npc.ai->castSphere = true;
    blow();
    EXPECT_EQ(stats->currentHealth, 200);
    EXPECT_FALSE(npc.ai->castSphere);
    EXPECT_TRUE(logged("GetHit bool set"));
    EXPECT_FALSE(animatorOf("_UICanvasGame/splash_red").getBool("gethit"));
}

// During the death window the blow waits; it lands once the window has closed.
TEST_F(NpcBlowTest, TheDeathWindowHoldsTheBlow) {
    manager->playerPreDeath = true;
    blow();
    EXPECT_TRUE(npc.sender->inflictDamage);
    manager->playerPreDeath = false;
    step();
    EXPECT_FALSE(npc.sender->inflictDamage);
    EXPECT_EQ(stats->currentHealth, 110);
}

// Two NPCs of factions at war: each blow takes the damage once and turns the target on its
// attacker.
TEST_F(NpcBlowTest, ABlowOnAnotherNpc) {
    Npc guard = makeNpc("Guard", {1, 0, 2}, D::Easy, 300);
    npc.ai->target = guard.root;
    blow();
    EXPECT_EQ(guard.record->npcHealth, 300 - 90);
    EXPECT_EQ(guard.ai->target.get(), npc.root);
    EXPECT_EQ(stats->currentHealth, 200);
    step(3);
    EXPECT_EQ(guard.record->npcHealth, 300 - 90) << "once";
}

// A bashed NPC is dazed for one or two seconds, then chases again.
TEST_F(NpcBlowTest, TheDazeWearsOff) {
    npc.ai->canChase = false;
    npc.sender->dazed = true;
    step();
    EXPECT_TRUE(npc.ai->dazed);
    blow();
    EXPECT_EQ(stats->currentHealth, 200) << "a dazed NPC's blow does nothing";
    run(0.9f);
    EXPECT_TRUE(npc.sender->dazed);
    run(1.2f);
    EXPECT_FALSE(npc.sender->dazed);
    step();
    EXPECT_FALSE(npc.ai->dazed);
    EXPECT_TRUE(npc.ai->canChase);
}

} // namespace
} // namespace combattest
