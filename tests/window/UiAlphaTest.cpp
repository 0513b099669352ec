#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "tests/window/PictureChecks.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {

namespace {

using engine::Color;

// A grey screen under a canvas with two full-screen red splashes, as the HUD's wound splash is
// made: "Still" faded by its own colour, "Flash" by its animator, which flashes it in when
// "gethit" goes up and fades it out over 0.4 s.
constexpr const char* kScene = R"({"nodes": [
  {"name": "Camera", "components": [{"type": "Camera", "clearFlags": 1,
     "backgroundColor": [0.5, 0.5, 0.5]}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [640, 360]}],
   "children": [
     {"name": "Still", "active": false, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": [1, 0, 0, 0.5], "raycastTarget": false}]},
     {"name": "Flash", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": [1, 0, 0, 1], "raycastTarget": false},
        {"type": "Animator", "controller": "animations/splash.json"}]}
  ]}
]})";

constexpr const char* kSplash = R"({
  "parameters": {"gethit": {"type": "bool"}},
  "entry": "Clear",
  "states": {
    "Clear": {"length": 1, "loop": true,
      "tracks": [{"target": "", "property": "alpha", "keys": [{"time": 0, "value": 0}]}],
      "transitions": [{"to": "Splash", "conditions": [{"parameter": "gethit", "is": true}]}]},
    "Splash": {"length": 0.4, "loop": false,
      "tracks": [{"target": "", "property": "alpha",
                  "keys": [{"time": 0, "value": 1}, {"time": 0.4, "value": 0}]}],
      "transitions": [{"to": "Clear", "conditions": [{"parameter": "gethit", "is": false}]}]}
  }
})";

class UiAlphaTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        write("scenes/splash.json", kScene);
        write("animations/splash.json", kSplash);
        open("scenes/splash.json");
    }
    engine::Animator& flash() {
        return *scene().find("Canvas/Flash")->getComponent<engine::Animator>();
    }
};

TEST_F(UiAlphaTest, AnImageIsDrawnAsSeeThroughAsItsColourAndItsAnimationMakeIt) {
    frames(2);
    // At rest the animated splash is clear: the grey shows through untouched.
    const Color rest = shot().at(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(near(rest, Color(0.5f, 0.5f, 0.5f, 1), 0.03f)) << rest.x << " " << rest.y;

    // Hit: it flashes in full and fades out over its 0.4 s, a little less each frame.
    flash().setBool("gethit", true);
    std::vector<float> red;
    for (int frame = 0; frame < 30; ++frame) {
        const Color c = shot().at(kWidth / 2, kHeight / 2);
        // Over the grey, red goes up and green down by half the alpha each: their gap is it.
        red.push_back(c.x - c.y);
    }
    EXPECT_GT(red.front(), 0.9f) << "the flash starts nearly opaque";
    for (std::size_t i = 1; i < 24; ++i) {
        EXPECT_LE(red[i], red[i - 1] + 0.01f) << "frame " << i;
    }
    // Half way through (12 frames of 24 at 60 frames a second) it is about half see-through.
    EXPECT_NEAR(red[11], 0.5f, 0.05f);
    EXPECT_LT(red[26], 0.02f) << "gone once its clip has played";

    // Its own colour's alpha fades an image too: half red over grey.
    flash().setBool("gethit", false);
    scene().find("Canvas/Still")->setActive(true);
    frames(2);
    const Color half = shot().at(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(near(half, Color(0.75f, 0.25f, 0.25f, 1), 0.04f))
        << half.x << " " << half.y << " " << half.z;
}

} // namespace

} // namespace windowtest
