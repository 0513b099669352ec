#include "tests/game/player/ViewYard.h"

#include <array>
#include <string_view>

namespace viewtest {
namespace {

constexpr std::array<const char*, 6> kMoves = {"walking", "running", "swimming",
                                               "inAir",   "dazed",   "horseRunning"};

// The rig alone: the movement is switched off so that each case sets the state it shows.
struct FirstPersonAnimateTest : ViewYard {
    void SetUp() override {
        load();
        mover->setEnabled(false);
        step();
    }
    void moveAs(MovingSpeedState state, vec2 stick = {0, 0}) {
        mover->movingState = state;
        input.touchJoystick("Joystick", stick);
        step();
    }
    // The one movement boolean that is set, or "" when the rig rests.
    std::string shown() const {
        std::string set;
        for (const char* name : kMoves) {
            if (rig->getBool(name)) {
                set += set.empty() ? name : std::string("+") + name;
            }
        }
        return set;
    }
};

TEST_F(FirstPersonAnimateTest, EachMovementShowsItsOwnState) {
    struct Case {
        MovingSpeedState state;
        const char* shown;
        const char* playing;
    };
    const Case cases[] = {
        {MovingSpeedState::Walking, "walking", "Walk"},
        {MovingSpeedState::Running, "running", "Run"},
        {MovingSpeedState::Swimming, "swimming", "Swim"},
        {MovingSpeedState::Jumping, "inAir", "InAir"},
        {MovingSpeedState::Dazed, "dazed", "FPCDazed"},
        {MovingSpeedState::OnHorse, "horseRunning", "HorseRun"},
        {MovingSpeedState::Standing, "", "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        moveAs(c.state, {0, 1});
        EXPECT_EQ(shown(), c.shown);
        run(0.5f); // past the cross-fade
        EXPECT_EQ(rig->currentStateName(), c.playing);
    }
}

// The blend joins this frame's push with the last push seen on the other axis, capped at 1.
TEST_F(FirstPersonAnimateTest, TheWalkingBlendRemembersTheOtherAxis) {
    moveAs(MovingSpeedState::Walking, {0, 0.5f});
    EXPECT_FLOAT_EQ(rig->getFloat("walkingSpeed"), 0.5f);
    moveAs(MovingSpeedState::Walking, {0, 1});
    EXPECT_FLOAT_EQ(rig->getFloat("walkingSpeed"), 1);

    moveAs(MovingSpeedState::Walking, {-1, 0});
    moveAs(MovingSpeedState::Walking, {0, 0.5f}); // 0.5 + the full push sideways
    EXPECT_FLOAT_EQ(rig->getFloat("walkingSpeed"), 1);
    moveAs(MovingSpeedState::Walking, {0.2f, 0}); // 0.2 + the half push forward
    EXPECT_NEAR(rig->getFloat("walkingSpeed"), 0.7f, 1e-5f);
    // A released stick leaves the blend where it was.
    moveAs(MovingSpeedState::Walking, {0, 0});
    EXPECT_NEAR(rig->getFloat("walkingSpeed"), 0.7f, 1e-5f);
    EXPECT_NEAR(animate->calculatedSpeed, 0.5f, 1e-5f);
    EXPECT_NEAR(animate->calculatedSpeedH, 0.2f, 1e-5f);

    // Riding takes the sideways push first, the forward one without it.
    moveAs(MovingSpeedState::OnHorse, {0, -0.4f});
    EXPECT_NEAR(rig->getFloat("walkingSpeed"), 0.4f, 1e-5f);
    moveAs(MovingSpeedState::OnHorse, {0.3f, -0.9f});
    EXPECT_NEAR(rig->getFloat("walkingSpeed"), 0.3f, 1e-5f);
}

TEST_F(FirstPersonAnimateTest, TheRigRestsWhileHeldInTheDeathWindowAndInAction) {
    GameManager& manager = *node("[GameManager]").getComponent<GameManager>();
    struct Case {
        const char* label;
        std::function<void(bool)> hold;
    };
    const Case cases[] = {
        {"a cinematic", [this](bool on) { animate->stopAnimation = on; }},
        {"the death window", [&manager](bool on) { manager.playerPreDeath = on; }},
        {"a raised shield", [this](bool on) { body->setBool("block", on); }},
        {"a blow", [this](bool on) { body->setBool("attack", on); }},
        {"a hit", [this](bool on) { body->setBool("gethit", on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.hold(true);
        moveAs(MovingSpeedState::Running, {0, 1});
        EXPECT_EQ(shown(), "");
        c.hold(false);
        moveAs(MovingSpeedState::Running, {0, 1});
        EXPECT_EQ(shown(), "running");
    }
}

// The rig's animations set the field of view: wider while sprinting, back when it stops.
TEST_F(FirstPersonAnimateTest, SprintingWidensTheView) {
    EXPECT_FLOAT_EQ(fpCamera().fieldOfView, animate->normalFov);
    moveAs(MovingSpeedState::Running, {0, 1});
    run(0.3f);
    EXPECT_FLOAT_EQ(fpCamera().fieldOfView, animate->sprintingFov);
    EXPECT_GT(animate->sprintingFov, animate->normalFov);
    moveAs(MovingSpeedState::Walking, {0, 1});
    run(1);
    EXPECT_FLOAT_EQ(fpCamera().fieldOfView, animate->normalFov);

    animate->SetFoV(50);
    EXPECT_FLOAT_EQ(fpCamera().fieldOfView, 50);
}

// Walking bobs the head and sways the arms; resting brings both back.
TEST_F(FirstPersonAnimateTest, WalkingBobsTheHeadAndRestingSettlesIt) {
    Node& head = node("[Player]/FPCameraGO");
    Node& arms = node("[Player]/FPCameraGO/FPCamera/EquipmentGO");
    float lowest = 0;
    float widest = 0;
    moveAs(MovingSpeedState::Walking, {0, 1});
    for (int i = 0; i < 60; ++i) {
        step();
        lowest = std::min(lowest, head.localPosition().y);
        widest = std::max(widest, std::abs(arms.localPosition().x));
    }
    EXPECT_LT(lowest, -0.03f);
    EXPECT_GT(widest, 0.01f);
    moveAs(MovingSpeedState::Standing);
    run(1);
    EXPECT_NEAR(head.localPosition().y, 0, 0.01f);
    EXPECT_NEAR(arms.localPosition().x, 0, 0.001f);
}

} // namespace
} // namespace viewtest
