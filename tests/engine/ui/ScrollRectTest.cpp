#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/ScrollRect.h"

#include <cmath>

namespace uitest {
namespace {

using Button_ = PointerEvent::Button;

// A row of ten buttons, 80 wide and 100 apart, in a horizontal scroll view 400 wide whose
// viewport is its own rectangle (x 300..700, y 450..550 on the screen, which is the canvas
// here). At rest the row's first button starts at the view's left edge, so four and a bit
// show; the row is 980 long, 580 more than the view.
struct Row : UiFixture {
    Row() {
        Canvas& c = canvas();
        Image& panel = image("view", c.node(), {500, 500}, {400, 100});
        view = &panel.node().addComponent<ScrollRect>();
        view->vertical = false;
        content = &widget("row", panel.node(), {200, 50}, {400, 100});
        view->content = content;
        for (int i = 0; i < 10; ++i) {
            Image& slot = image("slot" + std::to_string(i), content->node(),
                                {40.0f + 100.0f * static_cast<float>(i), 50}, {80, 80});
            slots.push_back(&slot.node().addComponent<Button>());
            logs.push_back(&slot.node().addComponent<ClickLog>());
        }
        step();
    }
    // Where a button's middle is on the screen now.
    vec2 middleOf(int i) const {
        return slots[static_cast<std::size_t>(i)]
            ->getComponent<RectTransform>()
            ->screenRect()
            .center();
    }
    Node& slot(int i) const { return slots[static_cast<std::size_t>(i)]->node(); }
    std::size_t clicks() const {
        std::size_t n = 0;
        for (const ClickLog* log : logs) {
            n += log->clicks.size();
        }
        return n;
    }

    ScrollRect* view = nullptr;
    RectTransform* content = nullptr;
    std::vector<Button*> slots;
    std::vector<ClickLog*> logs;
};

TEST_F(Row, TheOffsetStaysBetweenTheStartAndTheEndOfTheContent) {
    EXPECT_EQ(view->offset(), vec2(0));
    EXPECT_FLOAT_EQ(view->maxOffset().x, 580);
    EXPECT_FLOAT_EQ(view->maxOffset().y, 0) << "the view does not scroll along y";
    const float y = content->anchoredPosition().y;
    struct Case {
        float wanted;
        float offset;
    };
    const Case cases[] = {{250, 250}, {-50, 0}, {580, 580}, {10000, 580}, {NAN, 580}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wanted " << c.wanted);
        view->setOffset({c.wanted, 75});
        EXPECT_NEAR(view->offset().x, c.offset, 1e-3f);
        EXPECT_NEAR(content->anchoredPosition().x, 200 - c.offset, 1e-3f);
        EXPECT_EQ(content->anchoredPosition().y, y) << "nor is the content moved along y";
    }

    // Content that shrinks while scrolled to its end is brought back within the end.
    view->setOffset({580, 0});
    for (int i = 5; i < 10; ++i) {
        slot(i).destroy();
    }
    step();
    EXPECT_NEAR(view->offset().x, 80, 1e-3f);
    // Content smaller than the view sits at its start, however it was placed.
    slot(4).destroy();
    slot(3).destroy();
    content->setAnchoredPosition({260, 50});
    step();
    EXPECT_EQ(view->maxOffset(), vec2(0));
    EXPECT_NEAR(content->anchoredPosition().x, 200, 1e-3f);
}

TEST_F(Row, TheWheelAndADragSlideItAndADragIsNoClick) {
    ui->scroll({500, 500}, {0, -2}); // turned down: towards the end
    EXPECT_NEAR(view->offset().x, 80, 1e-3f);
    ui->scroll({500, 500}, {1, 0}); // a sideways wheel goes its own way
    EXPECT_NEAR(view->offset().x, 120, 1e-3f);
    ui->scroll({500, 500}, {0, 5});
    EXPECT_EQ(view->offset().x, 0);
    ui->scroll({100, 100}, {0, -2}); // not over the view
    EXPECT_EQ(view->offset().x, 0);

    // The content follows the pointer once the press has moved more than a tremble.
    const vec2 from = middleOf(2);
    ui->pointerDown(from);
    ui->pointerMove(from + vec2(-5, 0));
    EXPECT_EQ(view->offset().x, 0);
    ui->pointerMove(from + vec2(-150, 30));
    EXPECT_NEAR(view->offset().x, 150, 1e-3f);
    ui->pointerMove(from + vec2(-900, 0)); // past the end
    EXPECT_NEAR(view->offset().x, 580, 1e-3f);
    ui->pointerMove(from + vec2(-850, 0)); // and back from wherever the pointer went
    EXPECT_NEAR(view->offset().x, 530, 1e-3f);
    ui->pointerUp(from + vec2(-850, 0));
    EXPECT_EQ(clicks(), 0u);

    // A press that stays put is still a click, and a drag on the view's own panel slides it.
    ui->click(middleOf(7));
    EXPECT_EQ(logs[7]->clicks.size(), 1u);
    ui->pointerDown({650, 540});
    ui->pointerMove({750, 540});
    ui->pointerUp({750, 540});
    EXPECT_NEAR(view->offset().x, 430, 1e-3f);
}

TEST_F(Row, MovingTheSelectionBringsItIntoViewOnce) {
    // With nothing selected, a direction starts at the first button that shows, not at one
    // slid out of the view.
    view->setOffset({100, 0});
    ui->keyPressed(UiKey::Right);
    EXPECT_EQ(ui->selected(), &slot(1));
    view->setOffset({0, 0});

    ui->setSelected(&slot(3));
    step();
    EXPECT_EQ(view->offset().x, 0) << "already in view";
    for (int i = 3; i < 9; ++i) {
        ui->keyPressed(UiKey::Right);
    }
    ASSERT_EQ(ui->selected(), &slot(9)) << "hidden buttons are still there to move to";
    step();
    EXPECT_NEAR(view->offset().x, 580, 1e-3f) << "its right edge on the view's";
    for (int i = 9; i > 5; --i) {
        ui->keyPressed(UiKey::Left);
    }
    step();
    EXPECT_NEAR(view->offset().x, 500, 1e-3f) << "its left edge on the view's";

    // The wheel may slide the selection away again: it is followed when it moves, not held.
    ui->scroll({500, 500}, {0, 20});
    step();
    EXPECT_EQ(view->offset().x, 0);

    // A node outside the content is nothing to scroll to.
    view->scrollIntoView(view->node());
    EXPECT_EQ(view->offset().x, 0);
    EXPECT_EQ(ScrollRect::around(slot(4)), view);
    EXPECT_EQ(ScrollRect::around(view->node()), nullptr);
}

TEST_F(Row, WhatLiesOutsideTheViewportTakesNoPointer) {
    view->setOffset({30, 0});
    // Button 4 spans 670..750: inside the view up to its edge at 700.
    EXPECT_EQ(ui->raycast({690, 500}), &slot(4));
    EXPECT_EQ(ui->raycast({720, 500}), nullptr);
    EXPECT_EQ(ui->raycast(middleOf(8)), nullptr);
    ui->click(middleOf(8));
    EXPECT_EQ(clicks(), 0u);
    // The view's own panel is not cut by its viewport; a disabled view cuts nothing.
    EXPECT_EQ(ui->raycast({310, 545}), &view->node());
    view->setEnabled(false);
    EXPECT_EQ(ui->raycast(middleOf(8)), &slot(8));
}

} // namespace
} // namespace uitest
