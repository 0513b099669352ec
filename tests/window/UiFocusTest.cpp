#include "engine/core/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "tests/window/PictureChecks.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {

namespace {

using engine::Color;

// Two white buttons side by side on a grey screen; the second gets a blue focus tint of its own.
constexpr const char* kScene = R"({"nodes": [
  {"name": "Camera", "components": [{"type": "Camera", "clearFlags": 1,
     "backgroundColor": [0.5, 0.5, 0.5]}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [640, 360]}],
   "children": [
     {"name": "Play", "position": [-120, 0, 0], "components": [
        {"type": "RectTransform", "sizeDelta": [160, 80]},
        {"type": "Image", "color": [1, 1, 1, 1]}, {"type": "Button"}]},
     {"name": "Quit", "position": [120, 0, 0], "components": [
        {"type": "RectTransform", "sizeDelta": [160, 80]},
        {"type": "Image", "color": [1, 1, 1, 1]},
        {"type": "Button", "selectedColor": [0.2, 0.4, 1, 1]}]}
  ]}
]})";

class UiFocusTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        write("scenes/focus.json", kScene);
        open("scenes/focus.json");
    }
    void select(const char* path) {
        engine_->service<engine::UiSystem>()->setSelected(scene().find(path));
    }
};

// The selected widget is drawn in its selected colour and framed in it (a dark widget shows its
// focus by the frame), so a player without a pointer sees where the keys and the pad are; the
// others stay as they are.
TEST_F(UiFocusTest, TheSelectedWidgetIsTintedAndFramedInItsColour) {
    constexpr int kPlayX = kWidth / 2 - 120;
    constexpr int kQuitX = kWidth / 2 + 120;
    select("Canvas/Play");
    engine::Picture picture = shot();
    const Color play = picture.at(kPlayX, kHeight / 2);
    EXPECT_TRUE(near(play, Color(1, 0.78f, 0.3f, 1), 0.03f))
        << "the default focus tint: " << play.x << " " << play.y << " " << play.z;
    EXPECT_TRUE(near(picture.at(kQuitX, kHeight / 2), Color(1), 0.03f));
    // Just outside the left edges: the frame around Play, the grey beside Quit.
    const Color frame = picture.at(kPlayX - 82, kHeight / 2);
    EXPECT_TRUE(near(frame, Color(1, 0.78f, 0.3f, 1), 0.03f))
        << frame.x << " " << frame.y << " " << frame.z;
    EXPECT_TRUE(near(picture.at(kQuitX - 82, kHeight / 2), Color(0.5f, 0.5f, 0.5f, 1), 0.03f));
    EXPECT_TRUE(near(picture.at(kPlayX - 86, kHeight / 2), Color(0.5f, 0.5f, 0.5f, 1), 0.03f))
        << "the frame is a few pixels wide";

    select("Canvas/Quit");
    picture = shot();
    EXPECT_TRUE(near(picture.at(kPlayX, kHeight / 2), Color(1), 0.03f));
    const Color quit = picture.at(kQuitX, kHeight / 2);
    EXPECT_TRUE(near(quit, Color(0.2f, 0.4f, 1, 1), 0.03f))
        << quit.x << " " << quit.y << " " << quit.z;
}

} // namespace
} // namespace windowtest
