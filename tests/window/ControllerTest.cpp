#include "engine/input/Controller.h"
#include "engine/render/VirtualController.h"
#include "tests/window/WindowFixture.h"

#include <algorithm>

namespace windowtest {
namespace {

using engine::ControllerAxis;

// A game controller plugged in while the game runs. A virtual controller stands in for a real
// one, so the whole path from the device's events to the named controls is used.
class ControllerTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        write("scenes/empty.json", R"({"nodes": []})");
        open("scenes/empty.json");
        EXPECT_TRUE(input()
                        .loadBindings(std::string(NC_SOURCE_DIR) + "/content/input/bindings.json")
                        .empty());
    }

    bool logged(const std::string& text) const {
        const auto& lines = engine_->log().captured();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const engine::LogLine& l) { return l.text.find(text) == 0; });
    }
    engine::Input& input() { return *engine_->service<engine::Input>(); }
};

TEST_F(ControllerTest, ButtonsAndSticksReachTheGameAndLetGoWhenUnplugged) {
    std::string fault;
    auto pad = engine::VirtualController::plugIn(fault);
    if (!pad) {
        GTEST_SKIP() << fault;
    }
    frames(2);
    EXPECT_TRUE(logged("Game controller connected"));

    pad->setButton(0, true); // A: the jump
    pad->setAxis(ControllerAxis::LeftY, 1);
    pad->setAxis(ControllerAxis::RightTrigger, 1);
    frames(2);
    EXPECT_TRUE(input().getJoystickButton(0));
    EXPECT_TRUE(input().getButton("pushBtn"));
    EXPECT_TRUE(input().getButton("fireBtn"));
    EXPECT_GT(input().joystick("Joystick").vertical, 0.9f);

    pad.reset();
    frames(2);
    EXPECT_TRUE(logged("Game controller disconnected"));
    EXPECT_FALSE(input().getJoystickButton(0));
    EXPECT_FALSE(input().getButton("fireBtn"));
    EXPECT_EQ(input().joystick("Joystick").vertical, 0);
}

} // namespace
} // namespace windowtest
