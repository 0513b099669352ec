#include "tests/game/quests/BossCinematicYard.h"

#include "engine/physics/BoxCollider.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace bosscinetest {
namespace {

using game::CINEMPlayerInteraction;

// What the player's view, walk and hands are left with.
struct Control {
    bool lookOn;
    float lookPace;
    bool walkOn;
    float walkPace;
    bool stopped; // all three hands' stopAnimation
};

Control controlOf(const BossCinematicYard& yard) {
    const bool stopped = yard.bob().stopAnimation;
    EXPECT_EQ(yard.melee().stopAnimation, stopped);
    EXPECT_EQ(yard.ranged().stopAnimation, stopped);
    return {yard.look().enabled(), yard.look().timeSpeedFactor, yard.walk().enabled(),
            yard.walk().timeSpeedFactor, stopped};
}

void expectControl(const Control& got, const Control& want, const char* when) {
    EXPECT_EQ(got.lookOn, want.lookOn) << when;
    EXPECT_EQ(got.lookPace, want.lookPace) << when;
    EXPECT_EQ(got.walkOn, want.walkOn) << when;
    EXPECT_EQ(got.walkPace, want.walkPace) << when;
    EXPECT_EQ(got.stopped, want.stopped) << when;
}

struct TakenCase {
    const char* name;
    CINEMPlayerInteraction interaction;
    Control during;
};

void PrintTo(const TakenCase& c, std::ostream* out) {
    *out << c.name;
}

class WhatIsTaken : public ::testing::TestWithParam<TakenCase> {};

constexpr Control kFree{true, 1, true, 1, false};

// Each setting takes its part of the player's control at the start and gives it back at the
// end; a camera cinematic leaves the walk on but at a pace of 0.
TEST_P(WhatIsTaken, FromTheStartToTheEnd) {
    const TakenCase& c = GetParam();
    BossCinematicYard yard(
        [&c](BossCinematicYard& y) { y.cinematic->playerInteraction = c.interaction; });
    expectControl(controlOf(yard), kFree, "before");
    yard.cinematic->CinematicPlay();
    yard.step();
    expectControl(controlOf(yard), c.during, "during");
    yard.cinematic->CinematicEnd();
    yard.step();
    expectControl(controlOf(yard), kFree, "after");
    EXPECT_EQ(yard.onStart->calls, 1);
    EXPECT_EQ(yard.onEnd->calls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, WhatIsTaken,
    ::testing::Values(
        TakenCase{
            "everything", CINEMPlayerInteraction::DisableEverything, {false, 0, false, 0, true}},
        TakenCase{"movement", CINEMPlayerInteraction::DisableMovement, {true, 1, false, 1, true}},
        TakenCase{"camera", CINEMPlayerInteraction::DisableCamera, {false, 0, true, 0, false}},
        TakenCase{"none", CINEMPlayerInteraction::None, kFree}),
    [](const auto& test) { return std::string(test.param.name); });

// A cinematic that takes nothing leaves the player as it found them, however that was, and
// still runs its end list.
TEST(Cinematic, OneThatTakesNothingTouchesNoPlayerComponentButRunsItsEndList) {
    BossCinematicYard yard([](BossCinematicYard& y) {
        y.cinematic->playerInteraction = CINEMPlayerInteraction::None;
    });
    yard.walk().setEnabled(false);
    yard.look().timeSpeedFactor = 0.5f;
    yard.bob().stopAnimation = true;
    yard.melee().stopAnimation = true;
    yard.ranged().stopAnimation = true;
    const Control before = controlOf(yard);
    yard.cinematic->CinematicPlay();
    yard.cinematic->CinematicEnd();
    expectControl(controlOf(yard), before, "after");
    EXPECT_EQ(yard.onEnd->calls, 1);
    EXPECT_FALSE(yard.cinematic->playing());
}

// Played once: a second entry while it plays asks for the state again and runs the start
// list again; after the end nothing more happens. Without it, it plays at every entry.
TEST(Cinematic, PlayedOnceRestartsOnlyWhilePlayingAndNeverAfterTheEnd) {
    BossCinematicYard yard([](BossCinematicYard& y) { y.cinematic->playOnce = true; });
    engine::Animator& scene = BossCinematicYard::part<engine::Animator>(yard.find("Cinematic"));
    yard.cinematic->CinematicPlay();
    yard.run(1);
    const float oneSecondIn = scene.normalizedTime();
    yard.cinematic->CinematicPlay();
    EXPECT_EQ(yard.onStart->calls, 2);
    EXPECT_EQ(scene.currentStateName(), "LookoutSpotsPlayer");
    EXPECT_GE(scene.normalizedTime(), oneSecondIn) << "the state playing goes on";
    yard.cinematic->CinematicEnd();
    EXPECT_TRUE(yard.cinematic->done());

    yard.cinematic->CinematicPlay();
    EXPECT_EQ(yard.onStart->calls, 2);
    EXPECT_FALSE(yard.cinematic->playing());
    expectControl(controlOf(yard), kFree, "after the end");

    BossCinematicYard again;
    again.cinematic->CinematicPlay();
    again.cinematic->CinematicEnd();
    again.cinematic->CinematicPlay();
    EXPECT_EQ(again.onStart->calls, 2);
    EXPECT_TRUE(again.cinematic->playing());
    EXPECT_FALSE(again.cinematic->done());
}

struct UnplayableCase {
    const char* name;
    bool withAnimator;
    const char* state;
};

void PrintTo(const UnplayableCase& c, std::ostream* out) {
    *out << c.name;
}

class Unplayable : public ::testing::TestWithParam<UnplayableCase> {};

// Without an animator or a state there is nothing to play: a warning, control taken all the
// same, and neither the start list nor the playing mark.
TEST_P(Unplayable, WarnsAndKeepsControlTaken) {
    const UnplayableCase& c = GetParam();
    BossCinematicYard yard([&c](BossCinematicYard& y) {
        if (!c.withAnimator) {
            y.cinematic->cinemaAnimator.reset();
        }
        y.cinematic->animationToPlay = c.state;
    });
    yard.cinematic->CinematicPlay();
    EXPECT_TRUE(yard.log().hasLine("No cinematic will be player on Cinematic because Animator or "
                                   "Animation Name has not been set up."));
    EXPECT_FALSE(yard.look().enabled());
    EXPECT_FALSE(yard.walk().enabled());
    EXPECT_EQ(yard.onStart->calls, 0);
    EXPECT_FALSE(yard.cinematic->playing());
    EXPECT_FALSE(BossCinematicYard::part<game::NPC>(yard.npc("Lookout")).enabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, Unplayable,
                         ::testing::Values(UnplayableCase{"noAnimator", false,
                                                          "LookoutSpotsPlayer"},
                                           UnplayableCase{"noState", true, ""}),
                         [](const auto& test) { return std::string(test.param.name); });

// The shipped lookout's scene: the NPC's own behaviour is off while the animation's events
// pose its body, it is posted where the cinematic stands, and the last event ends it all.
TEST(Cinematic, TheLookoutIsPosedByTheAnimationAndGetsItsBehaviourBackAtTheEnd) {
    BossCinematicYard yard([](BossCinematicYard& y) { y.cinematic->playOnce = true; });
    game::NPC& record = BossCinematicYard::part<game::NPC>(yard.npc("Lookout"));
    game::NPCAiNavmesh& brain = yard.brain("Lookout");
    const auto& poses = BossCinematicYard::part<game::CinematicNpcAnimate>(yard.find("Cinematic"));
    EXPECT_EQ(poses.baseAnimator.get(), &yard.lookoutBody());

    yard.cinematic->CinematicPlay();
    EXPECT_FALSE(record.enabled());
    EXPECT_FALSE(brain.enabled());
    EXPECT_EQ(brain.initialPosition, yard.find("Cinematic").position());

    struct Pose {
        float at;
        bool walk;
        bool attack;
    };
    float now = 0;
    for (const Pose pose :
         {Pose{1.5f, true, false}, Pose{3.6f, false, true}, Pose{4.4f, false, false},
          Pose{5.0f, false, true}, Pose{6.0f, false, false}}) {
        yard.run(pose.at - now);
        now = pose.at;
        EXPECT_EQ(yard.lookoutBody().getBool("walk"), pose.walk) << pose.at;
        EXPECT_EQ(yard.lookoutBody().getBool("attack"), pose.attack) << pose.at;
        EXPECT_TRUE(yard.cinematic->playing()) << pose.at;
    }
    expectControl(controlOf(yard), {false, 0, false, 0, true}, "during");

    yard.run(1.5f);
    EXPECT_FALSE(yard.cinematic->playing());
    EXPECT_TRUE(yard.cinematic->done());
    EXPECT_EQ(yard.onEnd->calls, 1);
    EXPECT_TRUE(record.enabled());
    EXPECT_TRUE(brain.enabled());
    expectControl(controlOf(yard), kFree, "after");
}

// The volume is a trigger whatever the content said, started by the player alone; the UI is
// marked for the cinematic and stays marked.
TEST(Cinematic, TheTriggerVolumeStartsItForThePlayerAlone) {
    BossCinematicYard yard([](BossCinematicYard& y) { y.cinematic->disableUi = true; });
    EXPECT_TRUE(BossCinematicYard::part<engine::BoxCollider>(yard.find("Cinematic")).isTrigger);
    const auto& ui = BossCinematicYard::part<game::UIManager>(yard.find("_UICanvasGame"));

    yard.find("Cinematic").dispatchTriggerEnter(yard.npc("Chief"));
    EXPECT_FALSE(yard.cinematic->playing());
    EXPECT_FALSE(ui.disableUiCinematic);

    yard.find("Cinematic").dispatchTriggerEnter(*yard.player);
    EXPECT_TRUE(yard.cinematic->playing());
    EXPECT_TRUE(ui.disableUiCinematic);
    yard.cinematic->CinematicEnd();
    EXPECT_TRUE(ui.disableUiCinematic);
}

} // namespace
} // namespace bosscinetest
