/*
 * Checks how keys, mouse, controller and touch reach the on-screen joystick, touchpad and buttons.
 * The fixture's constructor binds the desktop controls, tests then inject raw input, step a frame
 * and read the state of a control by its name. The step between the two matters: the expected
 * values are those of the frame that took the input in.
 */
#include "InputFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// The touch-controls kit as the desktop bindings drive it.
struct TouchKitTest : inputtest::InputFixture, ::testing::Test {
    TouchKitTest() { bindDesktop(); }
    JoystickState stick() const { return input.joystick("Joystick"); }
    TouchpadState pad() const { return input.touchpad("Touchpad"); }
};

TEST_F(TouchKitTest, TheBindingsCoverEveryNameTheGameReads) {
    for (const char* name : {"fireBtn", "jumpBtn", "pushBtn", "pauseBtn", "Sprint", "Attack",
                             "Block", "Use", "Back/Close"}) {
        EXPECT_TRUE(input.hasButton(name)) << name;
    }
    step();
    input.joystick("Joystick");
    input.touchpad("Touchpad");
    for (const LogLine& line : log().captured()) {
        // Captured lines may only be at Info level; any other fails the test and prints its own
        // text.
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    }
}

TEST_F(TouchKitTest, KeysDriveTheJoystickWhileHeld) {
    input.pressKey(Key::W);
    step();
    EXPECT_EQ(stick().vertical, 1);
    EXPECT_EQ(stick().horizontal, 0);
    EXPECT_TRUE(stick().isActive);
    input.pressKey(Key::A);
    input.pressKey(Key::S); // W and S cancel out; the stick is still held
    step();
    EXPECT_EQ(stick().horizontal, -1);
    EXPECT_EQ(stick().vertical, 0);
    EXPECT_TRUE(stick().isActive);
    // All three keys go up before the step, since W and S still count as held while they cancel
    // out. Only then may isActive drop.
    input.releaseKey(Key::W);
    input.releaseKey(Key::A);
    input.releaseKey(Key::S);
    step();
    EXPECT_EQ(stick().horizontal, 0);
    EXPECT_EQ(stick().vertical, 0);
    EXPECT_FALSE(stick().isActive);
}

TEST_F(TouchKitTest, AFingerAndTheLeftStickDriveTheJoystickWithinFullTravel) {
    input.touchJoystick("Joystick", {0, 0});
    step();
    EXPECT_TRUE(stick().isActive) << "a finger at the centre holds it";
    input.touchJoystick("Joystick", {0.25f, 0.5f});
    step();
    EXPECT_FLOAT_EQ(stick().horizontal, 0.25f);
    EXPECT_FLOAT_EQ(stick().vertical, 0.5f);
    // The finger still rests at 0.25 and D asks for a full 1, so an unlimited sum would be 1.25.
    input.pressKey(Key::D);
    step();
    EXPECT_EQ(stick().horizontal, 1) << "finger and key together stay within travel";
    // Finger and key are let go first, so that the axis alone accounts for the -1 and for
    // isActive.
    input.releaseKey(Key::D);
    input.releaseJoystick("Joystick");
    input.controllerAxis(ControllerAxis::LeftY, -1);
    step();
    EXPECT_EQ(stick().vertical, -1);
    EXPECT_TRUE(stick().isActive);
    input.controllerAxis(ControllerAxis::LeftY, -0.1f); // inside the dead zone
    step();
    EXPECT_EQ(stick().vertical, 0);
    EXPECT_FALSE(stick().isActive);
}

TEST_F(TouchKitTest, MouseMotionIsATouchpadDeltaForOneFrameOnly) {
    // Moves made before one step add up: 50 + 10 = 60 reads as 0.6 and -20 as -0.2, or 0.01 a
    // count.
    input.moveMouse({50, -20});
    input.moveMouse({10, 0});
    step();
    EXPECT_FLOAT_EQ(pad().horizontal, 0.6f);
    EXPECT_FLOAT_EQ(pad().vertical, -0.2f);
    step();
    EXPECT_EQ(pad().horizontal, 0);
    EXPECT_EQ(pad().vertical, 0);
    // An absolute pointer move is a motion too; a finger drag adds its own delta.
    input.movePointer({100, 100});
    // The first position gets a step of its own, so that the next move, from 100 to 110, is worth
    // exactly 10 counts, or 0.1. Its y does not change, which leaves the vertical 0.25 to the drag
    // alone.
    step();
    input.movePointer({110, 100});
    input.dragTouchpad("Touchpad", {0, 0.25f});
    step();
    EXPECT_FLOAT_EQ(pad().horizontal, 0.1f);
    EXPECT_FLOAT_EQ(pad().vertical, 0.25f);
    step();
    EXPECT_EQ(pad().vertical, 0);
}

TEST_F(TouchKitTest, TheRightStickTurnsAtARatePerSecond) {
    input.controllerAxis(ControllerAxis::RightX, 1);
    // Full deflection turns at 10 a second: 0.1 s gives 1.0 and 0.05 s gives 0.5. The axis is set
    // once and keeps its value over both frames.
    step(1, 0.1f);
    EXPECT_NEAR(pad().horizontal, 1.0f, 1e-5f);
    step(1, 0.05f);
    EXPECT_NEAR(pad().horizontal, 0.5f, 1e-5f) << "half the frame, half the turn";
}

TEST_F(TouchKitTest, DesktopControlsPressTheOnScreenButtons) {
    struct Case {
        const char* button;
        std::function<void(Input&, bool)> set;
    };
    const std::vector<Case> cases = {
        {"fireBtn", [](Input& in, bool d) { in.pointerButton(MouseButton::Left, d); }},
        {"fireBtn",
         [](Input& in, bool d) {
             // Neither value is a full pull or a full release: 0.6 must count as pressed and 0.4
             // as let go, so the threshold lies between them.
             in.controllerAxis(ControllerAxis::RightTrigger, d ? 0.6f : 0.4f);
         }},
        {"jumpBtn", [](Input& in, bool d) { in.pointerButton(MouseButton::Right, d); }},
        {"pushBtn",
         [](Input& in, bool d) { d ? in.pressKey(Key::Space) : in.releaseKey(Key::Space); }},
        {"pushBtn", [](Input& in, bool d) { in.controllerButton(0, d); }},
        {"pauseBtn",
         [](Input& in, bool d) { d ? in.pressKey(Key::Escape) : in.releaseKey(Key::Escape); }},
        {"pauseBtn", [](Input& in, bool d) { in.controllerButton(7, d); }},
        {"Sprint", [](Input& in,
                      bool d) { d ? in.pressKey(Key::LeftShift) : in.releaseKey(Key::LeftShift); }},
        {"pauseBtn", [](Input& in, bool d) { in.touchButton("pauseBtn", d); }},
    };
    // The cases share one Input, so each must end released, or the next one for the same button
    // would get no fresh press. Names repeat in the table, hence the index in the trace.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].button) + ", case " + std::to_string(i));
        cases[i].set(input, true);
        step();
        EXPECT_TRUE(input.getButton(cases[i].button));
        EXPECT_TRUE(input.getButtonDown(cases[i].button));
        cases[i].set(input, false);
        step();
        EXPECT_FALSE(input.getButton(cases[i].button));
        EXPECT_TRUE(input.getButtonUp(cases[i].button));
    }
}

} // namespace
