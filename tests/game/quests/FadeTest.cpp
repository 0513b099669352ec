#include "tests/game/quests/ExitLevel.h"

#include "game/ui/BlackscreenAnimator.h"

#include <gtest/gtest.h>

#include <string>

namespace exittest {
namespace {

// Every level opens black and fades in to the picture; the end of the fade switches the overlay
// off.
TEST(Fades, TheLevelOpensWithTheOverlayFadingOut) {
    ExitLevel level;
    level.step();
    engine::Animator& fade = level.fadeAnimator();
    EXPECT_EQ(fade.currentStateName(), "FadingOut");
    EXPECT_FALSE(fade.getBool("fadeOut")) << "a pulse of one frame";
    EXPECT_GT(fade.alpha().value_or(0), 0.9f);
    level.run(0.5f);
    EXPECT_NEAR(fade.alpha().value_or(0), 0.5f, 0.05f);
    level.run(0.6f);
    EXPECT_FALSE(level.find("_UICanvasGame/fade").activeSelf());
    gametest::expectOnlyInformation(level.log());
}

// The level events' fades on the overlay, switched on again after the level faded in, as a
// level event does first.
game::BlackscreenAnimator& overlayOn(ExitLevel& level) {
    level.run(1.5f);
    engine::Node& overlay = level.find("_UICanvasGame/fade");
    overlay.setActive(true);
    level.step();
    return *overlay.getComponent<game::BlackscreenAnimator>();
}

struct PulseCase {
    void (game::BlackscreenAnimator::*fade)();
    const char* state;
    float blackAfter; // seconds after which the overlay is at its darkest
};

class BlackscreenPulse : public ::testing::TestWithParam<PulseCase> {};

// A level event's fade is a pulse: its bool is set for one frame, so one frame later all three
// are clear again and the overlay plays the fade asked for.
TEST_P(BlackscreenPulse, LeavesEveryBoolClearAFrameLater) {
    const PulseCase& c = GetParam();
    ExitLevel level;
    game::BlackscreenAnimator& blackscreen = overlayOn(level);
    (blackscreen.*c.fade)();
    level.step();
    engine::Animator& fade = level.fadeAnimator();
    for (const char* parameter : {"fadeIn", "fadeOut", "fadeInOut"}) {
        EXPECT_FALSE(fade.getBool(parameter)) << parameter;
    }
    EXPECT_EQ(fade.currentStateName(), c.state);
    level.run(c.blackAfter);
    EXPECT_GT(fade.alpha().value_or(0), 0.9f);
}

INSTANTIATE_TEST_SUITE_P(
    Fades, BlackscreenPulse,
    ::testing::Values(PulseCase{&game::BlackscreenAnimator::BSFadeIn, "FadingIn", 0.98f},
                      PulseCase{&game::BlackscreenAnimator::BSFadeInOut, "FadingInOut", 0.98f},
                      PulseCase{&game::BlackscreenAnimator::BSFadeOut, "FadingOut", 0}));

// Two fades asked for in one frame: the last one wins.
TEST(Fades, TheLastPulseOfAFrameWins) {
    ExitLevel level;
    game::BlackscreenAnimator& blackscreen = overlayOn(level);
    blackscreen.BSFadeInOut();
    blackscreen.BSFadeIn();
    level.step();
    EXPECT_EQ(level.fadeAnimator().currentStateName(), "FadingIn");
}

} // namespace
} // namespace exittest
