/*
 * Renders a small scene and judges the cameras by the colours of the pixels that come out. SetUp
 * writes the scene file, and each test opens it, changes camera fields in place and takes another
 * shot(), so a change has to show in the next picture without a reload. The colour predicates say
 * what is counted, and the two rectangles say in which half of the window.
 */
#include "engine/graphics/Camera.h"
#include "engine/core/Node.h"
#include "engine/graphics/PostProcessBlur.h"
#include "engine/graphics/Screen.h"
#include "tests/window/PictureChecks.h"
#include "tests/window/WindowFixture.h"

#include <stdexcept>

namespace windowtest {

namespace {

using engine::Color;
using engine::Picture;

// Two cameras over a white wall: the main one clears to blue, the second, drawn after it
// (depth 1) into the right half, clears to green. A red cube on layer 8 is seen by the
// main camera only where its mask lets it.
constexpr const char* kScene = R"({"nodes": [
  {"name": "Settings", "components": [{"type": "RenderSettings", "ambientLight": [1, 1, 1]}]},
  {"name": "Main", "position": [0, 0, -5], "components": [
     {"type": "Camera", "clearFlags": 1, "backgroundColor": [0, 0, 1]}]},
  {"name": "Side", "position": [0, 0, -5], "components": [
     {"type": "Camera", "clearFlags": 1, "backgroundColor": [0, 1, 0], "depth": 1,
      "viewport": [0.5, 0, 0.5, 1], "cullingMask": 0}]},
  {"name": "Wall", "position": [-1.2, 0, 0], "components": [
     {"type": "MeshRenderer", "primitive": 6, "color": [1, 1, 1]}]},
  {"name": "Cube", "layer": 8, "position": [-1.2, 1.2, 0], "scale": [0.5, 0.5, 0.5],
   "components": [{"type": "MeshRenderer", "primitive": 1, "color": [1, 0, 0]}]}
]})";

// The scene has full white ambient light and no lamp, so the wall and the cube are expected in
// their plain colours, and these predicates can compare with pure ones.
bool isBlue(const Color& c) {
    return near(c, {0, 0, 1, 1});
}
bool isGreen(const Color& c) {
    return near(c, {0, 1, 0, 1});
}
bool isWhite(const Color& c) {
    return near(c, {1, 1, 1, 1});
}
bool isRed(const Color& c) {
    return near(c, {1, 0, 0, 1});
}

class CameraTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A skip inside the base SetUp only returns from that function, so it has to be asked
        // about before the scene is written.
        if (!IsSkipped()) {
            write("scenes/cameras.json", kScene);
        }
    }
    // Throws both when the node is missing and when it carries no camera, so callers can change
    // the result at once.
    engine::Camera& camera(const char* name) {
        engine::Node* n = scene().find(name);
        engine::Camera* c = n ? n->getComponent<engine::Camera>() : nullptr;
        if (!c) {
            throw std::logic_error(std::string("the scene has no camera ") + name);
        }
        return *c;
    }
    // The halves leave out a pixel on each side of the middle, so the seam between the viewports
    // is not counted. At a width of 800, the left one would end at 399 and the right one start at
    // 401.
    const engine::Rect left{0, 0, kWidth / 2.0f - 1, kHeight};
    const engine::Rect right{kWidth / 2.0f + 1, 0, kWidth / 2.0f - 1, kHeight};
};

TEST_F(CameraTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    open("scenes/cameras.json");
    Picture p = shot();
    EXPECT_GT(shareIn(p, right, isGreen), 0.99f) << "the side camera covers the right half";
    EXPECT_GT(countIn(p, left, isWhite), 2000) << "the main camera shows the wall on the left";
    EXPECT_GT(countIn(p, left, isBlue), 2000);

    // With a lower depth the side camera is drawn first, and the main one over all of it.
    camera("Side").depth = -1;
    p = shot();
    // The main camera has no viewport of its own in the scene and clears the whole window, which
    // wipes out the green drawn before it.
    EXPECT_EQ(countIn(p, right, isGreen), 0);

    // A disabled camera draws nothing.
    camera("Side").depth = 1;
    // The depth is back at 1 by now, so only the disabling can explain the missing green.
    camera("Side").setEnabled(false);
    p = shot();
    EXPECT_EQ(countIn(p, right, isGreen), 0);
}

TEST_F(CameraTest, TheCullingMaskHidesLayers) {
    open("scenes/cameras.json");
    EXPECT_GT(countIn(shot(), left, isRed), 500);
    // The mask has one bit for each layer: this one lets through all but layer 8, the cube's,
    // while 1 << 8 below lets through the cube alone.
    camera("Main").cullingMask = ~(1 << 8);
    EXPECT_EQ(countIn(shot(), left, isRed), 0);
    camera("Main").cullingMask = 1 << 8;
    const Picture p = shot();
    EXPECT_GT(countIn(p, left, isRed), 500);
    EXPECT_EQ(countIn(p, left, isWhite), 0) << "the wall is on layer 0";
}

TEST_F(CameraTest, TheSkyIsAGradientAndABlurSoftensEdges) {
    open("scenes/cameras.json");
    // Without the side camera the right half shows the main camera's sky, where the two samples
    // are taken, clear of the wall. Heights count from the bottom, so kHeight - 5 is near the top
    // edge.
    camera("Side").setEnabled(false);
    engine::Camera& main = camera("Main");
    main.clearFlags = engine::Camera::ClearFlags::Skybox;
    Picture p = shot();
    const Color top = p.at(kWidth - 10, kHeight - 5);
    const Color lower = p.at(kWidth - 10, kHeight / 2 + 20);
    EXPECT_GT(top.z, top.x + 0.1f) << "the zenith is blue";
    EXPECT_GT(lower.x, top.x + 0.1f) << "towards the horizon the sky grows paler";

    // Across the wall's right edge the sharp picture jumps from white to sky in a pixel or two;
    // blurred, the change spreads over many.
    auto spread = [&](const Picture& pic) {
        // The background is sampled at the left border. A pixel of the middle row that is neither
        // white nor close to this colour belongs to a soft edge, so the count is the width of the
        // change from wall to background.
        const Color background = pic.at(2, kHeight / 2);
        int soft = 0;
        for (int x = 0; x < kWidth / 2; ++x) {
            const Color c = pic.at(x, kHeight / 2);
            soft += (!isWhite(c) && !near(c, background, 0.04f)) ? 1 : 0;
        }
        return soft;
    };
    // A plain black background replaces the sky, so that no shade of the gradient is taken for a
    // softened edge.
    main.clearFlags = engine::Camera::ClearFlags::SolidColor;
    main.backgroundColor = Color(0, 0, 0, 1);
    const int sharp = spread(shot());
    auto& blur = main.node().addComponent<engine::PostProcessBlur>();
    blur.blurAmount = 0.55f;
    const int blurred = spread(shot());
    EXPECT_LE(sharp, 4);
    EXPECT_GE(blurred, 10);
    // The component stays attached, so an amount of 0 must by itself leave the picture sharp.
    blur.blurAmount = 0;
    EXPECT_LE(spread(shot()), 4) << "back to sharp";
}

TEST_F(CameraTest, TheScreenFollowsTheWindow) {
    open("scenes/cameras.json");
    frames(1);
    const engine::Screen* screen = engine_->service<engine::Screen>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->width(), kWidth);
    EXPECT_EQ(screen->height(), kHeight);
    // No frame runs after this call: the screen fetched earlier must give the new size at once,
    // and the side camera's rectangle must follow it, starting at 0.5 * 800 = 400.
    window_->renderer().resized(800, 400);
    EXPECT_EQ(screen->width(), 800);
    EXPECT_EQ(camera("Side").pixelRect().x, 400);
}

} // namespace

} // namespace windowtest
