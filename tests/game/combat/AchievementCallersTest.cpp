#include "engine/platform/LocalGameServices.h"
#include "game/core/StoredKeys.h"
#include "game/quests/QuestAreaTrigger.h"
#include "game/services/AchievementsGoogle.h"
#include "tests/game/combat/CombatFixture.h"

namespace combattest {
namespace {

using D = NPCDifficultyLevel;

// The combat level with the achievements reporter, signed in, and the level's exit; an NPC in
// reach with the player as its target.
struct AchievementCallersTest : CombatFixture {
    LocalGameServices& platform = static_cast<LocalGameServices&>(*engine->service<GameServices>());
    AchievementsGoogle* reporter = nullptr;
    QuestAreaTrigger* exit = nullptr;
    Npc npc;

    void SetUp() override {
        engine->settings().setInt(keys::kRingDisabled, 1);
        reporter = &scene().createNode("Achievements").addComponent<AchievementsGoogle>();
        Node& portal = scene().createNode("Staircase_Portal");
        exit = &scene().createNode("Floor_Teleport", &portal).addComponent<QuestAreaTrigger>();
        arm(20);
        ASSERT_TRUE(reporter->isConnectedToGooglePlayServices);
        weapon->AchievementsObject = reporter;
        npc = makeNpc("Bandit", {0, 0, 2}, D::Medium, 100);
        npc.ai->target = player;
        stats->currentHealth = stats->maxHealth = 200;
        step();
    }
    int stored(std::string_view key) { return engine->settings().getInt(key); }
    void blow() {
        npc.sender->CanInflictDamage();
        step();
    }
    void block() {
        input.pressKey(Key::Q);
        step(2);
        ASSERT_TRUE(weapon->blocking);
        blow();
        input.releaseKey(Key::Q);
        step();
    }
    void parry() {
        weapon->canInflictDamage = true;
        blow();
        weapon->canInflictDamage = false;
        // Back on guard: the parry dazed the player and took the stamina.
        weapon->dazed = false;
        stats->currentStamina = stats->maxStamina;
        step();
    }
    void backstab() {
        weapon->backstab = true;
        weapon->canInflictDamage = true;
        strike(npc);
        weapon->backstab = false;
        step();
    }
    void kill() {
        npc.record->npcHealth = 0;
        step(2);
    }
};

// Each thing play earns reaches the platform, and the answer counts it in the store.
TEST_F(AchievementCallersTest, WhatPlayEarnsIsCounted) {
    struct Case {
        const char* label;
        void (AchievementCallersTest::*act)();
        std::string_view key;
        const char* id;
    };
    const Case cases[] = {
        {"a backstab", &AchievementCallersTest::backstab, keys::kAchievement02,
         "achievement_stealth_expert"},
        {"a parry", &AchievementCallersTest::parry, keys::kAchievement03,
         "achievement_swordplay_champion"},
        {"a block", &AchievementCallersTest::block, keys::kAchievement04,
         "achievement_blocking_like_a_pro"},
        {"an NPC's death", &AchievementCallersTest::kill, keys::kAchievement05,
         "achievement_slayer_of_evil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        (this->*c.act)();
        step();
        EXPECT_EQ(stored(c.key), 1);
        EXPECT_EQ(platform.steps(c.id), 1);
    }
}

// The exit learns of a block and of a wound; a parry is neither.
TEST_F(AchievementCallersTest, BlocksAndWoundsMarkTheExit) {
    parry();
    EXPECT_FALSE(exit->hasBlocked || exit->hasWounded);
    block();
    EXPECT_TRUE(exit->hasBlocked);
    EXPECT_FALSE(exit->hasWounded);
    blow();
    EXPECT_LT(stats->currentHealth, 200);
    EXPECT_TRUE(exit->hasWounded);
}

// A full counter, or a player not signed in, calls nothing and changes no stored key.
TEST_F(AchievementCallersTest, AFullCounterOrNoSignInCallsNothing) {
    engine->settings().setInt(keys::kAchievement02, 50);
    engine->settings().setInt(keys::kAchievement04, 250);
    backstab();
    block();
    EXPECT_EQ(platform.pendingAnswers(), 0u);
    EXPECT_EQ(stored(keys::kAchievement02), 50);
    EXPECT_EQ(stored(keys::kAchievement04), 250);

    engine->settings().setInt(keys::kAchievement04, 0);
    reporter->isConnectedToGooglePlayServices = false;
    block();
    parry();
    kill();
    EXPECT_EQ(platform.pendingAnswers(), 0u);
    for (const std::string_view key :
         {keys::kAchievement03, keys::kAchievement04, keys::kAchievement05}) {
        EXPECT_EQ(stored(key), 0) << key;
    }
}

} // namespace
} // namespace combattest
