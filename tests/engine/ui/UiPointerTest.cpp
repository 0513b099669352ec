#include "tests/engine/ui/UiFixture.h"

#include "engine/core/Log.h"

namespace uitest {
namespace {

using Button_ = PointerEvent::Button;

// Two overlapping images on one canvas, the later sibling over the earlier one, each noting
// its clicks; a third image inside the lower one, over its parent but under the later sibling.
struct Overlap : UiFixture {
    Overlap() {
        Canvas& c = canvas();
        lower = &image("lower", c.node(), {500, 500}, {200, 200});
        inner = &image("inner", lower->node(), {50, 50}, {60, 60});
        upper = &image("upper", c.node(), {600, 500}, {200, 200});
        for (Image* i : {lower, inner, upper}) {
            logs.push_back(&i->node().addComponent<ClickLog>());
        }
    }
    // Where each image's clicks went, as counts: lower, inner, upper.
    std::vector<std::size_t> counts() const {
        return {logs[0]->clicks.size(), logs[1]->clicks.size(), logs[2]->clicks.size()};
    }
    using Counts = std::vector<std::size_t>;

    Image* lower = nullptr;
    Image* inner = nullptr;
    Image* upper = nullptr;
    std::vector<ClickLog*> logs;
};

TEST_F(Overlap, AClickGoesToTheTopmostTargetWithItsButton) {
    ui->click({420, 500}); // lower only
    EXPECT_EQ(counts(), (Counts{1, 0, 0}));
    ui->click({550, 500}, Button_::Right); // lower and upper overlap: upper is later
    EXPECT_EQ(counts(), (Counts{1, 0, 1}));
    EXPECT_EQ(logs[2]->clicks.back().button, Button_::Right);
    EXPECT_EQ(logs[2]->clicks.back().position, vec2(550, 500));
    ui->click({445, 445}, Button_::Middle); // the child is over its parent
    EXPECT_EQ(counts(), (Counts{1, 1, 1}));
    EXPECT_EQ(logs[1]->clicks.back().button, Button_::Middle);

    // Every enabled component of the node hears it; a disabled one does not.
    auto& second = upper->node().addComponent<ClickLog>();
    auto& off = upper->node().addComponent<ClickLog>();
    off.setEnabled(false);
    ui->click({650, 500});
    EXPECT_EQ(second.clicks.size(), 1u);
    EXPECT_EQ(off.clicks.size(), 0u);
    EXPECT_EQ(logs[2]->clicks.size(), 2u);
}

TEST_F(Overlap, WhatDoesNotTakeThePointerLetsItThrough) {
    const vec2 overlap{550, 500};
    ui->click({100, 100}); // nothing there
    EXPECT_EQ(ui->raycast({100, 100}), nullptr);
    EXPECT_EQ(counts(), (Counts{0, 0, 0}));

    upper->raycastTarget = false;
    ui->click(overlap);
    EXPECT_EQ(counts(), (Counts{1, 0, 0}));
    upper->raycastTarget = true;

    upper->setEnabled(false);
    ui->click(overlap);
    EXPECT_EQ(counts(), (Counts{2, 0, 0}));
    upper->setEnabled(true);

    upper->node().setActive(false);
    ui->click(overlap);
    EXPECT_EQ(counts(), (Counts{3, 0, 0}));
    upper->node().setActive(true);

    // A node with no graphic is not a target even if it has a rectangle there.
    scene().createNode("bare", &upper->node()).addComponent<RectTransform>();
    ui->click(overlap);
    EXPECT_EQ(counts(), (Counts{3, 0, 1}));

    // A panel in the world is not on the screen's plane: the pointer does not reach it.
    must(scene().findComponent<Canvas>()).renderMode = Canvas::RenderMode::WorldSpace;
    ui->click(overlap);
    EXPECT_EQ(counts(), (Counts{3, 0, 1}));
}

TEST_F(Overlap, AHigherCanvasTakesThePointerFirst) {
    Canvas& top = canvas("Popup");
    top.sortingOrder = 1;
    ClickLog& popup = image("window", top.node(), {500, 500}).node().addComponent<ClickLog>();
    // First in the scene, but of a higher order.
    top.node().setSiblingIndex(0);
    ui->click({460, 500});
    EXPECT_EQ(popup.clicks.size(), 1u);
    EXPECT_EQ(counts(), (Counts{0, 0, 0}));
    // Of equal orders the later canvas in the scene is on top.
    top.sortingOrder = 0;
    ui->click({460, 500});
    EXPECT_EQ(counts(), (Counts{1, 0, 0}));
    top.node().setSiblingIndex(1);
    ui->click({460, 500});
    EXPECT_EQ(popup.clicks.size(), 2u);
    // A disabled canvas shows nothing and takes nothing.
    top.setEnabled(false);
    ui->click({460, 500});
    EXPECT_EQ(counts(), (Counts{2, 0, 0}));
}

TEST_F(Overlap, ATouchControlsCanvasTakesThePointerOnlyWhileTheTouchControlsShow) {
    Canvas& touch = canvas("Touch");
    touch.sortingOrder = 1;
    touch.touchControlsOnly = true;
    ClickLog& pad = image("pad", touch.node(), {500, 500}).node().addComponent<ClickLog>();
    ui->click({460, 500});
    EXPECT_FALSE(touch.isShown());
    EXPECT_EQ(pad.clicks.size(), 0u);
    EXPECT_EQ(counts(), (Counts{1, 0, 0}));

    screen->setTouchControls(true);
    ui->click({460, 500});
    EXPECT_TRUE(touch.isShown());
    EXPECT_EQ(pad.clicks.size(), 1u);
    EXPECT_EQ(counts(), (Counts{1, 0, 0}));
    // Switched on, an inactive canvas still shows nothing.
    touch.node().setActive(false);
    EXPECT_FALSE(touch.isShown());
    ui->click({460, 500});
    EXPECT_EQ(counts(), (Counts{2, 0, 0}));
}

TEST_F(Overlap, AClickIsAPressAndAReleaseOnTheSameNode) {
    ui->pointerDown({420, 500});
    ui->pointerUp({650, 500}); // released over another image
    EXPECT_EQ(counts(), (Counts{0, 0, 0}));
    ui->pointerUp({420, 500}); // a release without a press
    EXPECT_EQ(counts(), (Counts{0, 0, 0}));

    ui->pointerDown({420, 500}, Button_::Right);
    ui->pointerUp({420, 500}, Button_::Left); // another button goes up
    EXPECT_EQ(counts(), (Counts{0, 0, 0}));
    ui->pointerUp({430, 510}, Button_::Right);
    EXPECT_EQ(counts(), (Counts{1, 0, 0}));
    ui->click({420, 500}, Button_::Right);
    EXPECT_EQ(logs[0]->clicks.back().clickCount, 2);
}

TEST_F(Overlap, AClickHandlerThatThrowsIsLoggedAndTheOthersStillHearIt) {
    struct Thrower : Component {
        void onPointerClick(const PointerEvent&) override { throw std::runtime_error("boom"); }
    };
    Node& n = upper->node();
    n.addComponent<Thrower>();
    auto& after = n.addComponent<ClickLog>();
    ui->click({650, 500});
    EXPECT_EQ(after.clicks.size(), 1u);
    ASSERT_FALSE(log().captured().empty());
    EXPECT_NE(log().captured().back().text.find("onPointerClick"), std::string::npos);
    EXPECT_NE(log().captured().back().text.find("boom"), std::string::npos);
}

struct ButtonPanel : UiFixture {
    ButtonPanel() {
        Canvas& c = canvas();
        Node& target = scene().createNode("target");
        receiver = &target.addComponent<Receiver>();
        button = &image("button", c.node(), {300, 300}, {200, 80}).node().addComponent<Button>();
        button->onClick.push_back(BoundOperation::to(*receiver, "Pressed"));
        // The label covers the button and takes the pointer, as labels do.
        label = &widget("label", button->node(), {100, 40}, {180, 60}).node().addComponent<Text>();
        label->text = "Continue";
    }
    Button* button = nullptr;
    Text* label = nullptr;
};

TEST_F(ButtonPanel, AClickOnTheLabelPressesTheButton) {
    EXPECT_EQ(ui->raycast({300, 300}), &label->node());
    ui->click({300, 300});
    EXPECT_EQ(receiver->presses, 1);
    // Only the primary button presses it.
    ui->click({300, 300}, Button_::Right);
    EXPECT_EQ(receiver->presses, 1);
    button->interactable = false;
    ui->click({300, 300});
    EXPECT_EQ(receiver->presses, 1);
}

TEST_F(ButtonPanel, ADestroyedTargetIsSkippedWithAWarning) {
    receiver->node().destroy();
    step();
    ui->click({300, 300});
    EXPECT_TRUE(log().hasLine("Button Canvas/button onClick: the target of Pressed no longer "
                              "exists; skipped"));
}

TEST_F(ButtonPanel, KeysGoToTheSelectedWidgetOrMoveTheSelection) {
    Canvas& c = *scene().findComponent<Canvas>();
    auto& right = image("right", c.node(), {700, 300}).node().addComponent<Button>();
    auto& above = image("above", c.node(), {320, 700}).node().addComponent<Button>();
    auto& far = image("far", c.node(), {1500, 900}).node().addComponent<Button>();
    right.onClick.push_back(BoundOperation::to(*receiver, "Pressed"));

    ui->setSelected(&button->node());
    ui->keyPressed(UiKey::Submit);
    EXPECT_EQ(receiver->presses, 1);

    ui->keyPressed(UiKey::Right);
    EXPECT_EQ(ui->selected(), &right.node());
    ui->keyPressed(UiKey::Submit);
    EXPECT_EQ(receiver->presses, 2);
    ui->keyPressed(UiKey::Right); // "far" is up and away; still the only one to the right
    EXPECT_EQ(ui->selected(), &far.node());
    ui->keyPressed(UiKey::Right); // nothing further: the selection stays
    EXPECT_EQ(ui->selected(), &far.node());
    // Nor is there anything on a canvas that is not shown (touch controls that are off).
    Canvas& touch = canvas("Touch");
    touch.touchControlsOnly = true;
    image("hidden", touch.node(), {1700, 900}).node().addComponent<Button>();
    ui->keyPressed(UiKey::Right);
    EXPECT_EQ(ui->selected(), &far.node());

    ui->setSelected(&button->node());
    ui->keyPressed(UiKey::Up);
    EXPECT_EQ(ui->selected(), &above.node());
    // A widget that cannot be worked is passed over for one further off.
    button->interactable = false;
    ui->keyPressed(UiKey::Down);
    EXPECT_EQ(ui->selected(), &right.node());

    // Pressing on nothing selects nothing; a direction then starts at the top left.
    ui->pointerDown({1800, 50});
    EXPECT_EQ(ui->selected(), nullptr);
    ui->keyPressed(UiKey::Right);
    EXPECT_EQ(ui->selected(), &above.node());
}

} // namespace
} // namespace uitest
