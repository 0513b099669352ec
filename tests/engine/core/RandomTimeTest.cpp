/*
 * Checks the random generator's bounds, its repeatability and its keyed streams, then the clock's
 * scaled time, longest frame and fixed steps. Seeds and frame lengths are constants, so each run
 * sees the same input.
 */
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

TEST(RandomTest, WholeNumberDrawsNeverReachTheUpperBound) {
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 100000; ++i) {
        const int v = r.range(0, 100);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 100);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 100u);
    // An empty or reversed range gives its first argument back, and a range one wide has a single
    // possible answer.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
    EXPECT_EQ(r.range(-3, -2), -3);
}

TEST(RandomTest, RealDrawsStayWithinBothEnds) {
    Random r(7);
    // Each starts at the opposite end, so the first draw replaces them with real values.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = r.range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // About 20 of 200000 even draws fall within 0.0001 of each end.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
    for (int i = 0; i < 10000; ++i) {
        ASSERT_LE(glm::length(r.insideUnitSphere()), 1.0f);
    }
}

TEST(RandomTest, SameSeedSameDraws) {
    Random a(123), b(123);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
        ASSERT_EQ(a.range(-1.0f, 1.0f), b.range(-1.0f, 1.0f));
    }
}

TEST(RandomTest, AStreamFollowsOnlyTheSeedAndItsKey) {
    Random run(9);
    Random a = run.stream("Arena/Bandit");
    // This draw moves the parent on between two requests for the same key; the stream must come
    // out the same.
    run.range(0, 1000);
    Random again = run.stream("Arena/Bandit");
    Random other = run.stream("Arena/Bandit#1");
    Random otherSeed = Random(10).stream("Arena/Bandit");
    int sameAsOther = 0, sameAsOtherSeed = 0;
    for (int i = 0; i < 100; ++i) {
        const int v = a.range(0, 1000);
        ASSERT_EQ(v, again.range(0, 1000));
        sameAsOther += v == other.range(0, 1000) ? 1 : 0;
        sameAsOtherSeed += v == otherSeed.range(0, 1000) ? 1 : 0;
    }
    // Unrelated streams agree on about one draw in 1000, so 100 draws should give hardly any
    // matches.
    EXPECT_LT(sameAsOther, 5);
    EXPECT_LT(sameAsOtherSeed, 5);
}

TEST(TimeTest, ScaledAndUnscaledClocks) {
    Time t;
    t.beginFrame(0.1f);
    EXPECT_EQ(t.frameCount(), 1);
    t.setTimeScale(0.0001f);
    t.beginFrame(0.1f);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.00001f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(t.time(), 0.10001f, 1e-6f);
    EXPECT_NEAR(t.unscaledTime(), 0.2f, 1e-6f);
    // A stall advances game time by the maximum delta only.
    t.setTimeScale(1);
    t.beginFrame(5.0f);
    EXPECT_NEAR(t.deltaTime(), 1.0f / 3, 1e-6f);
}

TEST(TimeTest, FixedStepsFollowTheRate) {
    Time t; // 50 Hz
    int steps = 0;
    for (int i = 0; i < 600; ++i) { // 10 s at 60 frames a second
        t.beginFrame(1.0f / 60);
        steps += t.takeFixedSteps();
    }
    // Ten seconds at 50 steps a second make 500, with one step of leeway for rounding.
    EXPECT_NEAR(steps, 500, 1);
    t.setFixedDeltaTime(0.01f);
    t.beginFrame(0.05f);
    EXPECT_EQ(t.takeFixedSteps(), 5);
    t.setTimeScale(0.0001f);
    t.beginFrame(0.05f);
    // 0.05 s scaled by 0.0001 is 0.000005 s, far short of one 0.01 s step.
    EXPECT_EQ(t.takeFixedSteps(), 0);
}
