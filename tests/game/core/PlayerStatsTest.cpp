/*
 * Checks what the player's statistics do each frame: derive maxima from the body, take over
 * carried health, handle death, regenerate stamina and health, and show the results on the HUD.
 * Tests write the public fields directly, step the engine, and read back the fields, nodes and
 * bars that the frame changed. Settings that matter at the start, such as carried health or the
 * crest, are written before build(). Tests that loop over cases unload the previous level first,
 * so that one player and one canvas exist at a time.
 */
#include "tests/game/core/CoreFixture.h"

namespace coretest {
namespace {

using PlayerStatsTest = CoreFixture;

// Maximum health is twice the body, so 240 gives 480, and current health and stamina start at
// their maxima. Stamina is not proportional to the body: 50 and 100 both give 68.
TEST_F(PlayerStatsTest, BodySetsTheMaximaOnTheFirstFrame) {
    struct Case {
        int body, health, stamina, carry;
    };
    const Case cases[] = {
        {100, 200, 68, 272},
        {50, 100, 68, 136},
        {240, 480, 70, 672},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        scene().unloadAllButKept();
        build(c.body);
        step();
        EXPECT_EQ(stats->maxHealth, c.health);
        EXPECT_EQ(stats->currentHealth, c.health);
        EXPECT_EQ(stats->maxStamina, c.stamina);
        EXPECT_EQ(stats->currentStamina, c.stamina);
        EXPECT_EQ(stats->maxCarryWeight, c.carry);
    }
}

TEST_F(PlayerStatsTest, WeightIsShownInWholeUnitsUpToTheLimit) {
    build(100);
    // The fraction is cut off, not rounded: 41.9 shows as 41. The later 300.5 exceeds the limit of
    // 272 that a body of 100 gives, so the limit is shown instead.
    stats->currentWeightF = 41.9f;
    step();
    EXPECT_EQ(stats->currentWeight, 41);
    stats->currentWeightF = 300.5f;
    step();
    EXPECT_EQ(stats->currentWeight, 272);
}

TEST_F(PlayerStatsTest, CarriedHealthIsAppliedOnceAndTheKeyCleared) {
    struct Case {
        int body, percent, health;
    };
    const Case cases[] = {
        {125, 40, 80}, // 250 in whole hundreds: 2 × 40
        {100, 37, 74}, //
        {20, 50, 20},  // a maximum of 40 takes its exact share
        {30, 1, 1},    // 1 % of 60 still leaves the player alive
        {100, 0, 200}, // nothing carried: full health
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.body << " body, " << c.percent << " %");
        scene().unloadAllButKept();
        // Restarting the capture drops the lines of the previous case, so the count below covers
        // this level alone.
        log().stopCapture();
        log().startCapture();
        settings().setInt("HealthLevel", c.percent);
        build(c.body);
        // Three frames rather than one, so that carried health applied a second time would show in
        // the health or in the number of log lines.
        step(3);
        EXPECT_EQ(stats->currentHealth, c.health);
        EXPECT_EQ(settings().getInt("HealthLevel"), 0);
        EXPECT_FALSE(stats->deathWindowActive);
        EXPECT_EQ(log().countLines("Player's current health carried from the previos level and "
                                   "the variable resetted!"),
                  c.percent != 0 ? 1 : 0);
    }
}

TEST_F(PlayerStatsTest, ZeroHealthOpensTheDeathWindowOnce) {
    settings().setInt("ResurrectWatch", 2);
    build();
    step();
    // Health below zero is brought back to 0 in the same frame that opens the window.
    stats->currentHealth = -15;
    step();
    EXPECT_EQ(stats->currentHealth, 0);
    EXPECT_TRUE(stats->deathWindowActive);
    EXPECT_TRUE(deathWindow->activeSelf());
    EXPECT_TRUE(manager->playerPreDeath);

    // However long the player hesitates, the window is not opened again.
    deathWindow->setActive(false);
    manager->playerPreDeath = false;
    run(2);
    EXPECT_FALSE(deathWindow->activeSelf());
    EXPECT_FALSE(manager->playerPreDeath);
    EXPECT_TRUE(player->activeSelf());
}

// The counter decides between the two endings: at 2, zero health still offers the death window,
// while at 3 the player and the canvas are switched off and the death screen is created.
TEST_F(PlayerStatsTest, ZeroHealthAfterTheThirdResurrectionEndsTheGame) {
    settings().setInt("ResurrectWatch", 3);
    build();
    step();
    stats->currentHealth = 0;
    step();

    EXPECT_FALSE(stats->deathWindowActive);
    EXPECT_FALSE(deathWindow->activeSelf());
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(canvas->activeSelf());
    // The death camera has to leave the player, because a child of a node that is switched off
    // would go dark with it.
    EXPECT_EQ(deathCam->parent(), nullptr);
    EXPECT_EQ(deathCam->childCount(), 0u);
    const Camera* camera = deathCam->getComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->clearFlags, Camera::ClearFlags::Skybox);
    const RigidBody* rig = deathCam->getComponent<RigidBody>();
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(rig->useGravity) << "the rig falls";
    Node* screen = scene().find("_UICanvasGameOnDeath(Clone)");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->position(), scene().find("[Player]/FPCameraGO/FPCamera")->position());
}

TEST_F(PlayerStatsTest, StaminaReturnsOnlyMoreThanASecondAfterADrain) {
    build();
    step();
    stats->currentStamina = 30;
    // The drain is dated now, so after run(1.0f), which is 50 frames, exactly one second has
    // passed. That is not yet more than a second, and the value must not have moved.
    stats->lastStaminaDrain = time().time();
    run(1.0f);
    EXPECT_EQ(stats->currentStamina, 30);

    // Idling, each tick of a little over 0.1 s gives StaminaReg (3).
    run(0.5f);
    EXPECT_GT(stats->currentStamina, 30);
    EXPECT_EQ((stats->currentStamina - 30) % 3, 0);

    // Swinging, a tick gives 1: about 10 a second.
    weapon->idlingState = false;
    const int before = stats->currentStamina;
    run(1.0f);
    // A range, because ticks can only fall on whole frames of 0.02 s and the second may begin in
    // the middle of one.
    EXPECT_GE(stats->currentStamina - before, 8);
    EXPECT_LE(stats->currentStamina - before, 10);

    // Far longer than the remaining gap needs even at 1 a tick, so an exact match shows that
    // regeneration stops at the maximum.
    run(10);
    EXPECT_EQ(stats->currentStamina, stats->maxStamina);
}

TEST_F(PlayerStatsTest, BlockingOrHoldingAnAttackStopsRegeneration) {
    build();
    step();
    // Each flag is tried alone and then cleared. The rise within half a second afterwards shows
    // that the flag was what held stamina back.
    for (bool* flag : {&weapon->blocking, &weapon->holdBool}) {
        stats->currentStamina = 20;
        *flag = true;
        run(2);
        EXPECT_EQ(stats->currentStamina, 20);
        *flag = false;
        run(0.5f);
        EXPECT_GT(stats->currentStamina, 20);
    }
}

TEST_F(PlayerStatsTest, ExhaustionComesAtOneAndGoesAtTwentyFive) {
    build();
    step();
    // Stamina is pinned for the whole test, since regeneration would otherwise carry it across the
    // thresholds. Between 1 and 25 the state depends on the direction: 24 on the way up still
    // counts as exhausted.
    holdStamina(1);
    step();
    EXPECT_TRUE(breath->isPlaying());
    EXPECT_TRUE(markersShown());
    EXPECT_TRUE(stats->blurInProgress);

    // The blur rises by 2 a second to its top; the breathing is not started again.
    run(0.1f);
    const float breathAt = breath->time();
    EXPECT_GT(breathAt, 0.0f);
    // The step above and these five frames make 6 × 0.02 = 0.12 s, which at 2 a second gives 0.24.
    EXPECT_NEAR(stats->blurEffectCurrent, 0.24f, 0.05f);
    run(0.3f);
    EXPECT_GE(stats->blurEffectCurrent, 0.55f);
    EXPECT_FLOAT_EQ(blurFp->blurAmount, stats->blurEffectCurrent);
    EXPECT_FLOAT_EQ(blurTp->blurAmount, stats->blurEffectCurrent);
    // A restart would have set the position back. The fixture's sound lasts 2 s (2000 frames at
    // 1000 a second), so it cannot have wrapped round by now either.
    EXPECT_GT(breath->time(), breathAt);
    EXPECT_TRUE(log().hasLine("Blurring"));

    // Recovering but not rested: the bar dims, the effects stay.
    holdStamina(24);
    step();
    EXPECT_FLOAT_EQ(staminaBar->color.w, 125.0f / 255.0f);
    EXPECT_TRUE(breath->isPlaying());
    EXPECT_TRUE(markersShown());
    EXPECT_TRUE(stats->blurInProgress);

    weapon->dazed = true;
    holdStamina(25);
    step();
    EXPECT_FALSE(breath->isPlaying());
    EXPECT_TRUE(markersHidden());
    EXPECT_FALSE(stats->blurInProgress);
    EXPECT_FLOAT_EQ(staminaBar->color.w, 1.0f);
    EXPECT_TRUE(weapon->dazed); // shaken off only from 26
    holdStamina(26);
    step();
    EXPECT_FALSE(weapon->dazed);

    // The blur falls by 0.5 a second and snaps to nothing below 0.05.
    const float top = stats->blurEffectCurrent;
    run(0.4f);
    // 0.4 s at 0.5 a second takes off 0.2. The following 1.2 s could take off another 0.6, enough
    // to reach the snap to zero.
    EXPECT_NEAR(stats->blurEffectCurrent, top - 0.2f, 0.02f);
    run(1.2f);
    EXPECT_FLOAT_EQ(stats->blurEffectCurrent, 0.0f);
    EXPECT_FLOAT_EQ(blurFp->blurAmount, 0.0f);
    EXPECT_FLOAT_EQ(blurTp->blurAmount, 0.0f);
}

TEST_F(PlayerStatsTest, TheHudShowsTheBarsAndTheMoney) {
    build(100);
    step();
    stats->currentHealth = 50;
    holdStamina(17);
    stats->maxMana = 10;
    stats->currentMana = 4;
    stats->playerMoney = 132;
    step();
    // With a body of 100 the maxima are 200 and 68, so 50 / 200 and 17 / 68 both fill a quarter.
    // Mana is 4 / 10.
    EXPECT_FLOAT_EQ(healthBar->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(staminaBar->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(manaBar->fillAmount(), 0.4f);
    EXPECT_EQ(money->text, "132");

    // No attack held: the charge bar's maximum is 0 and the bar is empty.
    stats->maxMana = 0;
    // A charge above a maximum of 0 must give an empty bar, not the result of dividing by zero.
    stats->currentMana = 3;
    step();
    EXPECT_FLOAT_EQ(manaBar->fillAmount(), 0.0f);
}

TEST_F(PlayerStatsTest, TheCrestHealsOnePercentASecond) {
    struct Case {
        int body, from, afterThreeTicks;
    };
    const Case cases[] = {
        {150, 100, 109}, // 3 a second, the first at once
        {30, 40, 43},    // a maximum of 60 still heals 1 a second
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        scene().unloadAllButKept();
        settings().setInt("Crest_disabled", 0);
        build(c.body);
        step();
        stats->currentHealth = c.from;
        // 2.5 s holds the ticks at about 0, 1 and 2 s. A body of 150 has a maximum of 300, so each
        // gives 3 and 100 becomes 109; for a body of 30, 1 % of 60 is below one and is raised to
        // 1.
        run(2.5f);
        EXPECT_EQ(stats->currentHealth, c.afterThreeTicks);
        run(100);
        EXPECT_EQ(stats->currentHealth, stats->maxHealth);
    }
}

TEST_F(PlayerStatsTest, ASwitchedOffCrestDoesNotHeal) {
    build(100);
    step();
    stats->currentHealth = 100;
    // The fixture's constructor disables the crest. Switched on, it would heal 1 % of 200, which
    // is 2 a second, and the change would be visible here.
    run(3);
    EXPECT_EQ(stats->currentHealth, 100);
}

} // namespace
} // namespace coretest
