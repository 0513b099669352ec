/*
 * Drives the on-screen touch controls with pointer ids and pixel positions and checks what the
 * game's input then reports. The fixture lays the kit out over its own input; a test presses,
 * moves or releases a pointer, calls step(), and only then reads the joystick, button or pad. The
 * return values of press, move and release tell whether the kit took the touch. The last test
 * needs no kit: it reads the on/off switch from a JSON file.
 */
#include "engine/render/TouchControls.h"
#include "tests/engine/input/InputFixture.h"
#include "tests/support/ScratchDir.h"

#include <algorithm>
#include <fstream>

namespace {

using engine::TouchControls;
using engine::vec2;

// The kit over the shipped bindings on a 1280 x 720 screen.
struct TouchControlsTest : inputtest::InputFixture, ::testing::Test {
    // The input comes from a base class, so it is already built when this member takes it.
    TouchControlsTest() : kit(input) {
        bindDesktop();
        kit.setEnabled(true);
        kit.layout({1280, 720});
    }
    // An unknown name fails the test but does not stop it: the first button is returned to keep
    // the reference valid, so at least one button must be laid out.
    const TouchControls::Button& button(const std::string& name) {
        for (const auto& b : kit.buttons()) {
            if (b.name == name) {
                return b;
            }
        }
        ADD_FAILURE() << "no on-screen button " << name;
        return kit.buttons().front();
    }
    TouchControls kit;
};

TEST_F(TouchControlsTest, TheBindingsOnScreenButtonsAreLaidOut) {
    std::vector<std::string> names;
    for (const auto& b : kit.buttons()) {
        names.push_back(b.name);
        EXPECT_GT(b.radius, 10);
        EXPECT_GE(b.centre.x, b.radius);
        EXPECT_LE(b.centre.x, 1280 - b.radius);
        EXPECT_GE(b.centre.y, b.radius);
        EXPECT_LE(b.centre.y, 720 - b.radius);
    }
    // Sorted so that the check does not depend on the order in which the kit lists its buttons.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"fireBtn", "jumpBtn", "pauseBtn", "pushBtn"}));
    EXPECT_EQ(kit.joystickName(), "Joystick");
    // With centres further apart than the two radii together, no point lies on two buttons.
    // Starting j at i + 1 compares each pair once: six pairs for four buttons.
    for (std::size_t i = 0; i < kit.buttons().size(); ++i) {
        for (std::size_t j = i + 1; j < kit.buttons().size(); ++j) {
            const auto& a = kit.buttons()[i];
            const auto& b = kit.buttons()[j];
            EXPECT_GT(glm::length(a.centre - b.centre), a.radius + b.radius)
                << a.name << " " << b.name;
        }
    }
}

TEST_F(TouchControlsTest, AFingerWorksTheJoystickUntilItLifts) {
    const vec2 c = kit.joystickCentre();
    const float r = kit.joystickRadius();
    ASSERT_TRUE(kit.press(1, c + vec2(r * 0.5f, 0)));
    step();
    EXPECT_TRUE(input.joystick("Joystick").isActive);
    EXPECT_NEAR(input.joystick("Joystick").horizontal, 0.5f, 1e-4f);
    // Dragged far up and away it reads full deflection, up positive.
    EXPECT_TRUE(kit.move(1, c + vec2(0, r * 3)));
    step();
    EXPECT_NEAR(input.joystick("Joystick").vertical, 1, 1e-4f);
    // The finger is 3r from the centre but the knob stops at the rim, r away.
    EXPECT_NEAR(glm::length(kit.knob() - c), r, 1e-3f);
    EXPECT_TRUE(kit.release(1));
    step();
    EXPECT_FALSE(input.joystick("Joystick").isActive);
    EXPECT_EQ(kit.knob(), c);
}

TEST_F(TouchControlsTest, ButtonsHoldWhileTouchedAndThePadDrags) {
    const auto& fire = button("fireBtn");
    ASSERT_TRUE(kit.press(TouchControls::kMouse, fire.centre));
    step();
    EXPECT_TRUE(input.getButton("fireBtn"));
    EXPECT_TRUE(input.getButtonDown("fireBtn"));
    // Sliding off the button keeps it held, as thumbs do.
    kit.move(TouchControls::kMouse, fire.centre + vec2(-fire.radius * 3, 0));
    step();
    EXPECT_TRUE(input.getButton("fireBtn"));
    kit.release(TouchControls::kMouse);
    step();
    EXPECT_FALSE(input.getButton("fireBtn"));

    // The right half of the screen away from the buttons is the touch pad.
    ASSERT_TRUE(kit.press(2, {800, 500}));
    // From (800, 500) to (830, 480) is +30 across and -20 down the y axis, which the pad reports
    // scaled by kPadPerPixel.
    kit.move(2, {830, 480});
    step();
    EXPECT_NEAR(input.touchpad("Touchpad").horizontal, 30 * TouchControls::kPadPerPixel, 1e-5f);
    EXPECT_NEAR(input.touchpad("Touchpad").vertical, -20 * TouchControls::kPadPerPixel, 1e-5f);
    kit.release(2);
}

TEST_F(TouchControlsTest, TouchesElsewhereOrWithTheKitHiddenAreThePointers) {
    EXPECT_FALSE(kit.press(1, {500, 650})); // the left half, away from the joystick
    // The press was not taken, so later moves and the release of the same id are refused too.
    EXPECT_FALSE(kit.move(1, {510, 650}));
    EXPECT_FALSE(kit.release(1));
    kit.setEnabled(false);
    EXPECT_FALSE(kit.press(1, kit.joystickCentre()));
    // Disabling the kit keeps its layout: the button is still found and has a centre, but no
    // longer takes the press.
    EXPECT_FALSE(kit.press(2, button("fireBtn").centre));
}

TEST(TouchControlsSwitch, ReadFromTheContentOrMissing) {
    testsupport::ScratchDir dir;
    std::string fault;
    // This tests the optional itself, so it asks for no value, not for a value of false. A missing
    // file gives that without a fault, unlike a malformed one.
    EXPECT_FALSE(TouchControls::readSwitch(dir.path() / "touch.json", fault));
    EXPECT_EQ(fault, "");
    const struct {
        const char* text;
        std::optional<bool> value;
        const char* fault;
    } cases[] = {
        {R"({"touchControls": true})", true, ""},
        {R"({"touchControls": false})", false, ""},
        {R"({})", false, ""},
        {R"({"touchControls": 1})", std::nullopt, "/touchControls: expected true or false"},
        {R"({"touch": true})", std::nullopt, "/touch: unknown key"},
        {R"([true])", std::nullopt, "not a JSON object"},
        {R"({"touchControls": tr)", std::nullopt, "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // readSwitch opens the file; opening it again replaces the previous case.
        std::ofstream(dir.path() / "touch.json") << c.text;
        fault.clear();
        EXPECT_EQ(TouchControls::readSwitch(dir.path() / "touch.json", fault), c.value);
        // An empty expected text is found in any string, so this only constrains the cases that
        // name a fault.
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        if (*c.fault) {
            EXPECT_NE(fault.find("touch.json"), std::string::npos) << "the fault names the file";
        }
    }
}

} // namespace
