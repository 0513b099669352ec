#include "tests/engine/ui/UiFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiInputBridge.h"

#include <algorithm>
#include <stdexcept>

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

// Enter and the pad's A confirm the selected widget as a click with the primary button, which
// every enabled component of its node hears: the button presses, its neighbour sees the click.
// A widget that cannot be worked takes none.
TEST_F(UiInputBridgeTest, EnterAndThePadsAClickTheSelectedWidget) {
    Canvas& canvas = world.canvas();
    Node& widget = world.image("Slot", canvas.node(), {960, 540}).node();
    auto& button = widget.addComponent<Button>();
    auto& receiver = world.scene().createNode("Receiver").addComponent<Receiver>();
    button.onClick.push_back(BoundOperation::to(receiver, "Pressed"));
    auto& log = widget.addComponent<ClickLog>();
    world.ui->setSelected(&widget);

    inputService->pressKey(Key::Enter);
    world.step();
    inputService->releaseKey(Key::Enter);
    world.step();
    inputService->controllerButton(0, true);
    world.step();
    inputService->controllerButton(0, false);
    world.step();
    EXPECT_EQ(receiver.presses, 2);
    ASSERT_EQ(log.clicks.size(), 2u);
    EXPECT_EQ(log.clicks[0].button, PointerEvent::Button::Left);
    EXPECT_EQ(log.clicks[0].position, vec2(960, 540));

    button.interactable = false;
    inputService->pressKey(Key::Enter);
    world.step();
    EXPECT_EQ(receiver.presses, 2);
    EXPECT_EQ(log.clicks.size(), 2u);
}

// A source of the bindings by its name in a bindings file.
InputSource source(const char* name) {
    std::string fault;
    const auto s = InputSource::parse(name, fault);
    if (!s) {
        throw std::runtime_error(fault);
    }
    return *s;
}

TEST_F(UiInputBridgeTest, ThePadMovesTheSelectionThroughTheBindingsAndRepeatsWhileHeld) {
    InputBindings bindings;
    AxisBinding across;
    across.negative = {source("pad:DpadLeft")};
    across.positive = {source("pad:DpadRight")};
    across.analog = {{source("pad:leftX")}};
    bindings.axes.push_back({std::string(UiInputBridge::kNavigateHorizontal), across});
    inputService->setBindings(bindings);
    Canvas& canvas = world.canvas();
    std::vector<Node*> buttons;
    for (int i = 0; i < 6; ++i) {
        Node& n = world
                      .image("b" + std::to_string(i), canvas.node(),
                             {100.0f + 150.0f * static_cast<float>(i), 500})
                      .node();
        n.addComponent<Button>();
        buttons.push_back(&n);
    }
    world.ui->setSelected(buttons[0]);
    const auto at = [&] {
        const auto found = std::find(buttons.begin(), buttons.end(), world.ui->selected());
        return found - buttons.begin();
    };

    inputService->controllerAxis(ControllerAxis::LeftX, 0.9f);
    world.step();
    EXPECT_EQ(at(), 1) << "one step as the stick goes over";
    world.step(20); // a third of a second held
    EXPECT_EQ(at(), 1);
    world.step(6); // 0.43 s: the first repeat
    EXPECT_EQ(at(), 2);
    world.step(8); // 0.56 s: and the next, 0.12 s on
    EXPECT_EQ(at(), 3);
    inputService->controllerAxis(ControllerAxis::LeftX, 0.3f); // inside the press threshold
    world.step(40);
    EXPECT_EQ(at(), 3);

    inputService->controllerButton(13, true); // the d-pad's left
    world.step();
    EXPECT_EQ(at(), 2);
    inputService->controllerButton(13, false);
    world.step();
    inputService->controllerAxis(ControllerAxis::LeftX, -1);
    world.step();
    EXPECT_EQ(at(), 1);
    EXPECT_TRUE(world.log().captured().empty()) << "no vertical axis is bound, and none is asked";
}

TEST_F(UiInputBridgeTest, TheWheelSlidesTheScrollViewUnderThePointer) {
    Canvas& canvas = world.canvas();
    Image& panel = world.image("view", canvas.node(), {500, 500}, {200, 100});
    auto& view = panel.node().addComponent<ScrollRect>();
    view.content = &world.widget("row", panel.node(), {300, 50}, {600, 100});
    inputService->movePointer({500, 500});
    inputService->scroll({0, -1});
    world.step();
    EXPECT_NEAR(view.offset().x, view.scrollSensitivity, 1e-3f);
    EXPECT_EQ(view.offset().y, 0) << "the content is no higher than the view";
}

} // namespace
} // namespace uitest
