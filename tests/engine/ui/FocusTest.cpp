#include "tests/engine/ui/UiFixture.h"

#include "engine/input/Input.h"
#include "engine/reflect/ComponentType.h"
#include "engine/reflect/FieldJson.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInputBridge.h"

namespace uitest {
namespace {

// A menu as a keyboard or a controller player meets it, the devices going through the input
// service with the shipped bindings: a button, a volume slider below it, a toggle below that
// and a name field at the bottom.
struct FocusTest : ::testing::Test {
    FocusTest() {
        auto made = std::make_unique<Input>(*world.engine);
        input = made.get();
        world.engine->addService(Phase::Input, std::move(made));
        world.engine->addService(Phase::Ui, std::make_unique<UiInputBridge>(*world.engine));
        const std::vector<ContentError> errors =
            input->loadBindings(std::string(NC_SOURCE_DIR) + "/content/input/bindings.json");
        EXPECT_TRUE(errors.empty());

        Canvas& canvas = world.canvas();
        button = &world.image("Play", canvas.node(), {960, 800}, {300, 60}).node();
        button->addComponent<Button>();
        Node& track = world.image("Volume", canvas.node(), {960, 650}, {400, 20}).node();
        slider = &track.addComponent<Slider>();
        slider->minValue = 20;
        slider->maxValue = 400;
        slider->wholeNumbers = true;
        slider->keyStep = 10;
        slider->setValueWithoutNotify(120);
        Node& box = world.image("Invert", canvas.node(), {960, 500}, {40, 40}).node();
        toggle = &box.addComponent<Toggle>();
        Node& mark = world.image("Check", box, {20, 20}, {30, 30}).node();
        toggle->graphic = mark.getComponent<Image>();
        Node& name = world.image("Name", canvas.node(), {960, 350}, {300, 60}).node();
        field = &name.addComponent<InputField>();
        world.step();
    }

    void tap(Key key) {
        input->pressKey(key);
        world.step();
        input->releaseKey(key);
        world.step();
    }
    void tapPad(int padButton) {
        input->controllerButton(padButton, true);
        world.step();
        input->controllerButton(padButton, false);
        world.step();
    }
    Node* selected() const { return world.ui->selected(); }
    // The focus as a probe reads it.
    static bool highlighted(const Component& widget) {
        const FieldInfo* field = widget.type().field("highlighted");
        return field && fieldJson(*field, widget) == Json(true);
    }

    UiWorld world;
    Input* input = nullptr;
    Node* button = nullptr;
    Slider* slider = nullptr;
    Toggle* toggle = nullptr;
    InputField* field = nullptr;
};

TEST_F(FocusTest, TheArrowKeysMoveOntoTheSliderAndTheToggleAndChangeThemThere) {
    tap(Key::Down); // nothing selected: the top-left-most widget
    EXPECT_EQ(selected(), button);
    EXPECT_TRUE(highlighted(*button->getComponent<Button>()));

    tap(Key::Down);
    EXPECT_EQ(selected(), &slider->node());
    EXPECT_TRUE(highlighted(*slider));
    EXPECT_FALSE(highlighted(*button->getComponent<Button>()));
    tap(Key::Right);
    tap(Key::Right);
    tap(Key::Left);
    EXPECT_EQ(slider->value(), 130) << "left and right change the value by its step";
    EXPECT_EQ(selected(), &slider->node()) << "and keep the focus on it";

    tap(Key::Down);
    EXPECT_EQ(selected(), &toggle->node());
    tap(Key::Enter);
    EXPECT_TRUE(toggle->isOn());
    const Graphic* mark = toggle->graphic.get();
    EXPECT_TRUE(mark && mark->enabled()) << "the check mark shows";
    tap(Key::Enter);
    EXPECT_FALSE(toggle->isOn());
    tap(Key::Down);
    EXPECT_TRUE(field->isFocused());
    tap(Key::Up);
    EXPECT_EQ(selected(), &toggle->node()) << "the arrows still leave a field being edited";

    toggle->interactable = false;
    EXPECT_FALSE(highlighted(*toggle)) << "a widget that cannot be worked shows no focus";
    tap(Key::Up);
    EXPECT_EQ(selected(), &slider->node());
}

TEST_F(FocusTest, TheDpadAndAWorkTheSameMenu) {
    constexpr int kA = 0, kDpadDown = 12, kDpadLeft = 13;
    tapPad(kDpadDown);
    tapPad(kDpadDown);
    EXPECT_EQ(selected(), &slider->node());
    tapPad(kDpadLeft);
    EXPECT_EQ(slider->value(), 110);
    tapPad(kDpadDown);
    tapPad(kA);
    EXPECT_TRUE(toggle->isOn());
}

// "Back" (Escape, the pad's B) belongs first to a widget that takes every key: the field being
// edited ends its editing with it, and whatever closes screens sees that it was taken.
TEST_F(FocusTest, BackIsTakenByAFieldBeingEditedOrAKeyBeingCaptured) {
    constexpr int kB = 1;
    world.ui->setSelected(&field->node());
    EXPECT_TRUE(world.ui->backTaken());
    input->pressKey(Key::Escape);
    world.step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(world.ui->backTaken()) << "in the frame the field ended its editing";
    input->releaseKey(Key::Escape);
    world.step();
    EXPECT_FALSE(world.ui->backTaken());
    tapPad(kB);
    EXPECT_FALSE(world.ui->backTaken()) << "nothing takes it now: it is the screen's";

    // While a key is captured for a rebind, the keys work no widget.
    world.ui->setSelected(button);
    input->beginCapture(BindingDevice::KeyboardMouse);
    world.step();
    EXPECT_TRUE(world.ui->backTaken());
    input->pressKey(Key::Down);
    world.step();
    EXPECT_EQ(selected(), button);
    EXPECT_EQ(input->captured()->name(), "key:Down");
}

} // namespace
} // namespace uitest
