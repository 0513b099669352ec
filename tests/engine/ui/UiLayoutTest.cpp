/*
 * Checks where widgets land on the screen and which points they take. The first two tests run
 * tables of inputs against values worked out by hand, and the others build small trees of widgets
 * on UiFixture. A widget's place comes from its anchors in the parent's rectangle, its pivot,
 * size, turn and scale, and last the canvas scale. On a 1920 x 1080 screen that scale is 1 and
 * canvas units are pixels; other sizes show the conversion. Coordinates start at the lower-left
 * corner with y upwards.
 */
#include "tests/engine/ui/UiFixture.h"

#include <cmath>

namespace uitest {
namespace {

// Compares with a small tolerance, because turns and scales leave rounding errors. A failure names
// the side that differs but not the case, so calls from a table need a SCOPED_TRACE around them.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST(CanvasScale, FollowsTheScreenByTheMatchFactor) {
    struct Case {
        vec2 screen;
        Canvas::ScaleMode mode;
        float match;
        float constant;
        float scale;
    };
    const auto ws = Canvas::ScaleMode::ScaleWithScreenSize;
    // The constant factor counts only in the last row, whose mode ignores the screen. In the
    // others the match is an exponent: the width ratio to the power 1 - match, times the height
    // ratio to the power match. For 3840 x 540 at 0.5 that is sqrt(2 * 0.5) = 1, where a plain
    // average would give 1.25.
    const Case cases[] = {
        {{1920, 1080}, ws, 0.5f, 1, 1.0f},
        {{1280, 720}, ws, 0.0f, 1, 2.0f / 3.0f},
        {{1280, 720}, ws, 1.0f, 1, 2.0f / 3.0f},
        // A wide phone: by width, by height, and the geometric blend between.
        {{2340, 1080}, ws, 0.0f, 1, 2340.0f / 1920.0f},
        {{2340, 1080}, ws, 1.0f, 1, 1.0f},
        {{2340, 1080}, ws, 0.5f, 1, std::sqrt(2340.0f / 1920.0f)},
        // Twice as wide and half as high as the reference: the blend is 1.
        {{3840, 540}, ws, 0.5f, 1, 1.0f},
        // A match outside 0..1 is held to it.
        {{2340, 1080}, ws, 7.0f, 1, 1.0f},
        {{1280, 720}, Canvas::ScaleMode::ConstantPixelSize, 0.5f, 2, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        // The canvas has no node or engine; the scale comes from its own fields and the size
        // passed in.
        Canvas canvas;
        canvas.scaleMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        canvas.scaleFactor = c.constant;
        EXPECT_NEAR(canvas.effectiveScaleFor(c.screen), c.scale, 1e-5f);
    }
}

// Position and sizeDelta are in canvas units and the turn is about z, while the expected rectangle
// is in screen pixels, given as its lower-left corner, width and height.
struct Placement {
    const char* label;
    vec2 screen;
    vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    float turnDegrees;
    vec3 scale;
    Rect screenRect;
};

TEST(RectTransformPlacement, ScreenRectangleFromAnchorsPivotAndCanvasScale) {
    const vec2 full{1920, 1080};
    // A size is the parent's span between the anchors plus sizeDelta: stretched with -20 it is
    // 1920 - 20 = 1900, starting at 10. On 1280 x 720 the scale is 2/3, so an offset of 30 becomes
    // 20 and 90 x 60 becomes 60 x 40, centred at (660, 360). The quarter turn about the corner
    // (100, 100) is anticlockwise: the width of 100 points up and the height of 50 to the left,
    // giving x 50..100 and y 100..200.
    const Placement cases[] = {
        {"centred",
         full,
         vec2(0.5f),
         vec2(0.5f),
         vec2(0.5f),
         {0, 0},
         {100, 50},
         0,
         vec3(1),
         {910, 515, 100, 50}},
        {"from the lower-left corner",
         full,
         vec2(0),
         vec2(0),
         vec2(0),
         {10, 20},
         {100, 50},
         0,
         vec3(1),
         {10, 20, 100, 50}},
        {"from the upper-right corner",
         full,
         vec2(1),
         vec2(1),
         vec2(1),
         {-10, -20},
         {100, 50},
         0,
         vec3(1),
         {1810, 1010, 100, 50}},
        {"pivot at the top, anchored centre",
         full,
         vec2(0.5f),
         vec2(0.5f),
         {0.5f, 1},
         {0, 0},
         {100, 50},
         0,
         vec3(1),
         {910, 490, 100, 50}},
        {"stretched with a margin",
         full,
         vec2(0),
         vec2(1),
         vec2(0.5f),
         {0, 0},
         {-20, -20},
         0,
         vec3(1),
         {10, 10, 1900, 1060}},
        {"a bar along the top",
         full,
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 80},
         0,
         vec3(1),
         {0, 1000, 1920, 80}},
        {"on a smaller screen",
         {1280, 720},
         vec2(0.5f),
         vec2(0.5f),
         vec2(0.5f),
         {30, 0},
         {90, 60},
         0,
         vec3(1),
         {640 + 20 - 30, 360 - 20, 60, 40}},
        {"stretched on a smaller screen",
         {1280, 720},
         vec2(0),
         vec2(1),
         vec2(0.5f),
         {0, 0},
         {-30, -30},
         0,
         vec3(1),
         {10, 10, 1260, 700}},
        {"turned a quarter",
         full,
         vec2(0.5f),
         vec2(0.5f),
         vec2(0.5f),
         {0, 0},
         {100, 50},
         90,
         vec3(1),
         {935, 490, 50, 100}},
        {"turned about a corner pivot",
         full,
         vec2(0),
         vec2(0),
         vec2(0),
         {100, 100},
         {100, 50},
         90,
         vec3(1),
         {50, 100, 50, 100}},
        {"scaled about its pivot",
         full,
         vec2(0.5f),
         vec2(0.5f),
         vec2(0),
         {0, 0},
         {100, 50},
         0,
         {2, 3, 1},
         {960, 540, 200, 150}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.label);
        // A world for each case, so no screen size or node carries over from the one before.
        UiWorld world;
        world.screen->setSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Canvas& canvas = world.canvas();
        Node& n = world.scene().createNode("w", &canvas.node());
        auto& rt = n.addComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        rt.setAnchoredPosition(c.position);
        n.setLocalEulerAngles({0, 0, c.turnDegrees});
        n.setLocalScale(c.scale);
        expectRect(rt.screenRect(), c.screenRect);
    }
}

TEST_F(UiFixture, ChildrenArePlacedInTheirParentsRectangle) {
    Canvas& c = canvas();
    RectTransform& panel = widget("panel", c.node(), {300, 200}, {400, 200});
    // Stretched over the panel's right half, less 10 on every side.
    Node& half = scene().createNode("half", &panel.node());
    auto& rt = half.addComponent<RectTransform>();
    rt.anchorMin = {0.5f, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {-20, -20};
    // The panel covers x 100..500 and y 100..300, so its right half starts at x 300; taking 10 off
    // each side leaves 310..490 by 110..290.
    expectRect(rt.screenRect(), {310, 110, 180, 180});
    // This rectangle is measured from the widget's own pivot, which is left at its default in the
    // middle, so it starts at minus half the size.
    expectRect(rt.rect(), {-90, -90, 180, 180});

    // Half the screen: the canvas shrinks everything by the same scale.
    screen->setSize(960, 540);
    expectRect(rt.screenRect(), {155, 55, 90, 90});

    // A node placed by its local position, as rows of slots are, moves from its anchors.
    screen->setSize(1920, 1080);
    RectTransform& slot = widget("slot", panel.node(), {0, 0}, {60, 60});
    // Two steps of 68 from the anchors at the panel's lower-left corner (100, 100) put the pivot
    // at (236, 100). The slot is 60 wide and centred there, so it starts at (206, 70).
    slot.node().setLocalPosition({2 * 68, 0, 0});
    EXPECT_EQ(slot.anchoredPosition(), vec2(136, 0));
    expectRect(slot.screenRect(), {100 + 136 - 30, 100 - 30, 60, 60});
}

TEST_F(UiFixture, ScreenPositionAndHitTestingFollowTurnsAndScales) {
    Canvas& c = canvas();
    // The canvas scale is 2/3 here, so the screen position has to be carried back through a scale,
    // the panel's turn and the panel's own scale.
    screen->setSize(1280, 720);
    RectTransform& panel = widget("panel", c.node(), {600, 400}, {300, 300});
    panel.node().setLocalEulerAngles({0, 0, 30});
    panel.node().setLocalScale({1.5f, 1.5f, 1});
    RectTransform& marker = widget("marker", panel.node(), {0, 0}, {40, 10});

    // Placing a marker over a point of the screen (a target seen by a camera) puts its pivot
    // there, whatever lies between it and the canvas.
    marker.setScreenPosition({200, 500});
    EXPECT_NEAR(marker.screenPosition().x, 200, 1e-3f);
    EXPECT_NEAR(marker.screenPosition().y, 500, 1e-3f);

    // A turned widget takes only the points on it, not all of its bounding rectangle.
    marker.node().setLocalEulerAngles({0, 0, 45});
    const auto corners = marker.screenCorners();
    // Corners 0 and 2 are opposite each other, so their midpoint is the middle of the marker at
    // any turn.
    const vec2 centre = (corners[0] + corners[2]) * 0.5f;
    EXPECT_TRUE(marker.containsScreenPoint(centre));
    // The turns add up to 75 degrees and the scales cancel (1.5 * 2/3 = 1), so the 40 x 10 marker
    // has bounds of about 20 x 41. Half a pixel in from their lower-left corner is inside the
    // bounds but about 2 pixels beyond the marker's end.
    const Rect bounds = marker.screenRect();
    EXPECT_TRUE(bounds.contains(bounds.min() + vec2(0.5f)));
    EXPECT_FALSE(marker.containsScreenPoint(bounds.min() + vec2(0.5f)));

    // Scaled to nothing it has no points at all.
    marker.node().setLocalScale(vec3(0));
    // The same point was a hit a moment ago. A scale of zero cannot be undone to bring a screen
    // point into the widget's own space, so this case must give a plain no.
    EXPECT_FALSE(marker.containsScreenPoint(centre));
}

TEST_F(UiFixture, AWidgetOutsideAnyCanvasHasNoPlaceOnTheScreen) {
    Node& loose = scene().createNode("loose");
    auto& rt = loose.addComponent<RectTransform>();
    rt.sizeDelta = {80, 40};
    // The local rectangle needs no canvas: it is sizeDelta placed around the default middle pivot.
    expectRect(rt.rect(), {-40, -20, 80, 40});
    expectRect(rt.screenRect(), {0, 0, 0, 0});
    // The origin is where the empty screen rectangle lies, so this is the point most likely to be
    // taken as a hit by mistake.
    EXPECT_FALSE(rt.containsScreenPoint({0, 0}));
    EXPECT_EQ(rt.rootCanvas(), nullptr);
}

} // namespace
} // namespace uitest
