#include "engine/core/Node.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/ScreenshotName.h"
#include "engine/render/TouchControls.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/window/PictureChecks.h"
#include "tests/window/WindowFixture.h"

#include <ctime>
#include <fstream>
#include <set>

namespace windowtest {

namespace {

using engine::Color;
using engine::Picture;
using engine::Rect;

// A dark room with an even light (ambient 1, no lamps) so that colours come out as they are
// made: a red sprite (a white picture tinted red) in the middle, a blue cube to the right, a green
// bar half full and a yellow word on the canvas.
constexpr const char* kScene = R"({"nodes": [
  {"name": "Settings", "components": [{"type": "RenderSettings", "ambientLight": [1, 1, 1]}]},
  {"name": "Camera", "position": [0, 0, -5],
   "components": [{"type": "Camera", "clearFlags": 1, "backgroundColor": [0.1, 0.1, 0.1]}]},
  {"name": "Sprite", "components": [{"type": "SpriteRenderer", "color": [1, 0, 0],
     "sprite": {"texture": "sprites/white.png", "pixelsPerUnit": 8}}]},
  {"name": "Cube", "position": [2.5, 0, 0], "components": [
     {"type": "MeshRenderer", "primitive": 1, "color": [0, 0, 1]}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [640, 360]}],
   "children": [
     {"name": "Bar", "position": [0, -120, 0], "components": [
        {"type": "RectTransform", "sizeDelta": [200, 40]},
        {"type": "Image", "color": [0, 1, 0, 1], "fillAmount": 0.5}]},
     {"name": "Label", "position": [0, 120, 0], "components": [
        {"type": "RectTransform", "sizeDelta": [300, 60]},
        {"type": "Text", "text": "WWWW", "fontSize": 40, "alignment": 4, "color": [1, 1, 0, 1]}]}
  ]}
]})";

bool red(const Color& c) {
    return c.x > 0.85f && c.y < 0.15f && c.z < 0.15f;
}
bool blue(const Color& c) {
    return c.z > 0.5f && c.x < 0.2f && c.y < 0.2f;
}
bool green(const Color& c) {
    return c.y > 0.85f && c.x < 0.15f && c.z < 0.15f;
}
bool yellow(const Color& c) {
    return c.x > 0.8f && c.y > 0.8f && c.z < 0.3f;
}

class RenderTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        writePicture("sprites/white.png", 8, 8, {255, 255, 255, 255});
        write("scenes/room.json", kScene);
    }
    Rect rectOf(const char* path) {
        const engine::Node* node = scene().find(path);
        return node ? node->getComponent<engine::RectTransform>()->screenRect() : Rect{};
    }
};

TEST_F(RenderTest, TheScreenshotShowsWhatThePlayerWouldSee) {
    engine::WindowOptions options;
    options.screenshot = dir() / "shots" / "room.png";
    options.screenshotFrame = 2;
    open("scenes/room.json", options);
    frames(2);
    EXPECT_EQ(window_->finish(), "");
    std::string fault;
    const std::optional<Picture> p = Picture::readPng(options.screenshot, fault);
    ASSERT_TRUE(p) << fault;
    ASSERT_EQ(p->width, kWidth);
    ASSERT_EQ(p->height, kHeight);

    EXPECT_GT(distinctColours(*p), 5u) << "the picture is blank";
    // The red sprite, one unit across, is in the middle of the screen.
    EXPECT_TRUE(red(p->at(kWidth / 2, kHeight / 2)));
    EXPECT_GT(shareIn(*p, {300, 160, 40, 40}, red), 0.9f);
    // The cube at +x is on the right, and nothing blue is on the left.
    EXPECT_GT(countIn(*p, {kWidth * 0.6f, 0, kWidth * 0.4f, kHeight}, blue), 1000);
    EXPECT_EQ(countIn(*p, {0, 0, kWidth * 0.5f, kHeight}, blue), 0);
    // The bar filled to half covers the left half of its rectangle.
    const Rect bar = rectOf("Canvas/Bar");
    EXPECT_NEAR(shareIn(*p, bar, green), 0.5f, 0.03f);
    EXPECT_GT(shareIn(*p, {bar.x, bar.y, bar.width / 2, bar.height}, green), 0.95f);
    EXPECT_LT(shareIn(*p, {bar.x + bar.width / 2 + 1, bar.y, bar.width / 2 - 1, bar.height}, green),
              0.02f);
    // The word is drawn in its colour inside its rectangle, and only there.
    const Rect label = rectOf("Canvas/Label");
    EXPECT_GT(countIn(*p, label, yellow), 200);
    EXPECT_EQ(countIn(*p, {0, 0, kWidth, label.y}, yellow), 0);
}

TEST_F(RenderTest, ChangesShowInTheNextFrameAndDestroyedNodesLeaveNothing) {
    open("scenes/room.json");
    frames(1);
    ASSERT_TRUE(scene().find("Sprite"));
    engine::Node& sprite = *scene().find("Sprite");
    ASSERT_TRUE(red(shot().at(kWidth / 2, kHeight / 2)));

    sprite.getComponent<engine::SpriteRenderer>()->color = Color(0, 1, 0, 1);
    EXPECT_TRUE(green(shot().at(kWidth / 2, kHeight / 2)));

    sprite.setActive(false);
    EXPECT_FALSE(green(shot().at(kWidth / 2, kHeight / 2)));
    sprite.setActive(true);
    EXPECT_TRUE(green(shot().at(kWidth / 2, kHeight / 2)));

    // Moved to the left half: the middle is clear again, the left has it.
    sprite.setPosition({-2.5f, 0, 0});
    Picture moved = shot();
    EXPECT_FALSE(green(moved.at(kWidth / 2, kHeight / 2)));
    EXPECT_GT(countIn(moved, {0, 0, kWidth * 0.4f, kHeight}, green), 1000);

    sprite.destroy();
    scene().find("Canvas/Bar")->destroy();
    frames(1); // the frame the destruction is asked in ends with it
    Picture after = shot();
    EXPECT_EQ(countIn(after, {0, 0, kWidth, kHeight}, green), 0);
}

TEST_F(RenderTest, LaterWidgetsDrawOverEarlierOnes) {
    open("scenes/room.json");
    engine::Node* canvas = scene().find("Canvas");
    ASSERT_TRUE(canvas);
    // Panels of five colours stacked on one rectangle, and one over the word: only the last of
    // each stack shows.
    const Color colours[] = {
        {1, 0, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 1, 1}, {0.5f, 0.5f, 0, 1}};
    std::vector<engine::Node*> stack;
    for (const Color& c : colours) {
        engine::Node& panel = scene().createNode("Panel", canvas);
        panel.setLocalPosition({-200, 0, 0});
        panel.addComponent<engine::RectTransform>().sizeDelta = {80, 80};
        panel.addComponent<engine::Image>().color = c;
        stack.push_back(&panel);
    }
    engine::Node& cover = scene().createNode("Cover", canvas);
    cover.setLocalPosition({0, 120, 0});
    cover.addComponent<engine::RectTransform>().sizeDelta = {320, 70};
    cover.addComponent<engine::Image>().color = Color(0.2f, 0.2f, 0.6f, 1);
    const Rect label = rectOf("Canvas/Label");
    const Rect panels{320 - 200 - 30, 180 - 30, 60, 60};
    for (std::size_t round = 0; round < std::size(colours); ++round) {
        SCOPED_TRACE(round);
        const Picture p = shot();
        EXPECT_EQ(countIn(p, label, yellow), 0);
        const Color top = colours[(round + std::size(colours) - 1) % std::size(colours)];
        EXPECT_GT(shareIn(p, panels, [&](const Color& c) { return near(c, top); }), 0.99f);
        // The lowest goes to the top.
        stack[round]->setSiblingIndex(static_cast<int>(canvas->childCount()) - 1);
    }
    // Moved before the word, the cover lies beneath it.
    cover.setSiblingIndex(0);
    EXPECT_GT(countIn(shot(), label, yellow), 200);

    // Buttons: each label over its own panel, panels and labels taking turns.
    std::vector<engine::Node*> buttons;
    for (int i = 0; i < 3; ++i) {
        engine::Node& button = scene().createNode("Button", canvas);
        button.setLocalPosition({180, 60.0f - 60.0f * static_cast<float>(i), 0});
        button.addComponent<engine::RectTransform>().sizeDelta = {200, 50};
        button.addComponent<engine::Image>().color = Color(0.1f, 0.1f, 0.3f, 1);
        engine::Node& text = scene().createNode("Text", &button);
        text.addComponent<engine::RectTransform>().sizeDelta = {200, 50};
        auto& t = text.addComponent<engine::Text>();
        t.text = "WWW";
        t.fontSize = 30;
        t.alignment = engine::TextAnchor::MiddleCenter;
        t.color = Color(1, 1, 0, 1);
        buttons.push_back(&button);
    }
    const Picture p = shot();
    for (engine::Node* b : buttons) {
        EXPECT_GT(countIn(p, b->getComponent<engine::RectTransform>()->screenRect(), yellow), 100);
    }
}

TEST_F(RenderTest, AScrollViewShowsItsContentOnlyInsideItsViewport) {
    open("scenes/room.json");
    scene().find("Sprite")->setActive(false);
    engine::Node& canvas = *scene().find("Canvas");
    // A view 200 x 80 in the middle (x 220..420, y 140..220), its row of six cyan tiles along
    // the bottom and a yellow word along the top that runs out past its right edge.
    engine::Node& viewNode = scene().createNode("View", &canvas);
    viewNode.addComponent<engine::RectTransform>().sizeDelta = {200, 80};
    auto& view = viewNode.addComponent<engine::ScrollRect>();
    view.vertical = false;
    engine::Node& row = scene().createNode("Row", &viewNode);
    auto& rowRect = row.addComponent<engine::RectTransform>();
    rowRect.sizeDelta = {200, 80};
    view.content = &rowRect;
    const auto place = [&](const char* name, engine::vec2 pivot, engine::vec2 size,
                           engine::vec2 at) -> engine::Node& {
        engine::Node& n = scene().createNode(name, &row);
        auto& rt = n.addComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = pivot;
        rt.sizeDelta = size;
        rt.setAnchoredPosition(at);
        return n;
    };
    for (int i = 0; i < 6; ++i) {
        place("Tile", {0, 0}, {60, 30}, {10.0f + 80.0f * static_cast<float>(i), 5})
            .addComponent<engine::Image>()
            .color = Color(0, 1, 1, 1);
    }
    auto& word = place("Word", {0, 1}, {300, 35}, {150, -2}).addComponent<engine::Text>();
    word.text = "WWWWWWWWWW";
    word.fontSize = 30;
    word.alignment = engine::TextAnchor::MiddleLeft;
    word.color = Color(1, 1, 0, 1);
    const auto cyan = [](const Color& c) { return c.x < 0.15f && c.y > 0.85f && c.z > 0.85f; };
    const Rect inside{220, 140, 200, 80};
    const Rect rightOf{422, 130, 218, 100};
    const Rect leftOf{0, 130, 218, 100};

    Picture p = shot();
    EXPECT_GT(countIn(p, inside, cyan), 3000);
    EXPECT_GT(countIn(p, {370, 180, 50, 40}, yellow), 50) << "the word's start shows";
    EXPECT_EQ(countIn(p, rightOf, cyan), 0);
    EXPECT_EQ(countIn(p, rightOf, yellow), 0);
    EXPECT_GT(countIn(p, rectOf("Canvas/Label"), yellow), 200) << "the rest is not cut";

    // Slid to its end the row's last tile meets the view's right edge; the first ones, now
    // left of the view, are not drawn there.
    view.setOffset({1000, 0});
    EXPECT_FLOAT_EQ(view.offset().x, 270);
    p = shot();
    EXPECT_GT(shareIn(p, {362, 147, 56, 26}, cyan), 0.99f);
    EXPECT_EQ(countIn(p, leftOf, cyan), 0);
    EXPECT_EQ(countIn(p, rightOf, cyan), 0);
}

TEST_F(RenderTest, TheTouchControlsCanvasShowsOnlyWithTheTouchControls) {
    open("scenes/room.json");
    engine::Node& touch = scene().createNode("Touch");
    auto& canvas = touch.addComponent<engine::Canvas>();
    canvas.referenceResolution = {kWidth, kHeight};
    canvas.touchControlsOnly = true;
    engine::Node& button = scene().createNode("fireBtn", &touch);
    // Clear of the joystick the touch controls draw at the lower left.
    button.setLocalPosition({-200, 60, 0});
    button.addComponent<engine::RectTransform>().sizeDelta = {80, 80};
    button.addComponent<engine::Image>().color = Color(1, 0, 1, 1);
    const Rect at{320 - 200 - 30, 180 + 60 - 30, 60, 60};
    auto magenta = [](const Color& c) { return c.x > 0.85f && c.y < 0.15f && c.z > 0.85f; };

    EXPECT_EQ(countIn(shot(), at, magenta), 0);
    EXPECT_TRUE(button.activeInHierarchy()) << "hidden by the renderer, not by its state";
    window_->renderer().touchControls().setEnabled(true);
    EXPECT_GT(shareIn(shot(), at, magenta), 0.99f);
    window_->renderer().touchControls().setEnabled(false);
    EXPECT_EQ(countIn(shot(), at, magenta), 0);
}

// F12 pressed on the frame the command line asked a screenshot of: both files get the picture.
TEST_F(RenderTest, TwoScreenshotsOfOneFrameAreBothWritten) {
    open("scenes/room.json");
    const auto first = dir() / "asked.png";
    const auto second = dir() / "f12.png";
    window_->renderer().requestScreenshot(first);
    window_->renderer().requestScreenshot(second);
    frames(1);
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_EQ(window_->renderer().screenshotFault(first), "");
    EXPECT_FALSE(window_->renderer().screenshotPending(first));
}

// F12 pressed quickly, several times a frame and within one second: each press is a file of
// its own, a file already there is kept, and the log names exactly the files written.
TEST_F(RenderTest, QuickScreenshotsEachGetAFileOfTheirOwn) {
    open("scenes/room.json");
    const auto folder = dir() / "shots";
    const std::time_t when = 1700000000;
    const std::filesystem::path earlier = engine::ScreenshotName::next(folder, when);
    std::filesystem::create_directories(folder);
    std::ofstream(earlier) << "an earlier screenshot";
    for (const int presses : {3, 2}) {
        for (int i = 0; i < presses; ++i) {
            window_->renderer().requestNewScreenshot(folder, when);
        }
        frames(1);
    }
    std::set<std::filesystem::path> written;
    for (const auto& line : engine_->log().captured()) {
        const std::string prefix = "Screenshot written to ";
        if (line.text.starts_with(prefix)) {
            EXPECT_TRUE(written.insert(line.text.substr(prefix.size())).second) << line.text;
        }
    }
    std::set<std::filesystem::path> onDisk;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (item.path() != earlier) {
            onDisk.insert(item.path());
        }
    }
    EXPECT_EQ(written.size(), 5u);
    EXPECT_EQ(onDisk, written);
    std::string fault;
    for (const auto& file : onDisk) {
        EXPECT_TRUE(engine::Picture::readPng(file, fault)) << fault;
    }
    std::string kept;
    std::getline(std::ifstream(earlier), kept);
    EXPECT_EQ(kept, "an earlier screenshot");
}

} // namespace

} // namespace windowtest
