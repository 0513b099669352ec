#include "tests/engine/ui/UiFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/UiInputBridge.h"

namespace uitest {
namespace {

// The widgets hear the devices through the input service, as in the game.
struct UiInputBridgeTest : ::testing::Test {
    UiInputBridgeTest() {
        // Input samples first, then the bridge hands the frame's pointer to the widgets.
        auto input = std::make_unique<Input>(*world.engine);
        inputService = input.get();
        world.engine->addService(Phase::Input, std::move(input));
        world.engine->addService(Phase::Ui, std::make_unique<UiInputBridge>(*world.engine));
    }
    UiWorld world;
    Input* inputService = nullptr;
};

TEST_F(UiInputBridgeTest, AMouseClickReachesTheWidgetUnderThePointer) {
    Canvas& canvas = world.canvas();
    world.image("Slot", canvas.node(), {960, 540});
    auto& log = must(world.scene().find("Slot")).addComponent<ClickLog>();

    // Screen and canvas are both 1920 x 1080 here: canvas units are pixels.
    inputService->movePointer({960, 540});
    inputService->pointerButton(MouseButton::Right, true);
    world.step();
    inputService->pointerButton(MouseButton::Right, false);
    world.step();
    ASSERT_EQ(log.clicks.size(), 1u);
    EXPECT_EQ(log.clicks[0].button, PointerEvent::Button::Right);

    inputService->movePointer({10, 10});
    inputService->pointerButton(MouseButton::Left, true);
    world.step();
    inputService->pointerButton(MouseButton::Left, false);
    world.step();
    EXPECT_EQ(log.clicks.size(), 1u) << "a click on nothing reaches no widget";
}

} // namespace
} // namespace uitest
