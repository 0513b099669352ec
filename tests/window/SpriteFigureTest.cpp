#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "tests/window/PictureChecks.h"
#include "tests/window/WindowFixture.h"

#include <array>
#include <cstdint>

namespace windowtest {

namespace {

using engine::Color;
using engine::Picture;
using engine::Rect;

// A figure of two layers standing before the camera: a body sheet whose strips are each one
// colour, and over it a tunic sheet that covers the upper half of every cell.
constexpr const char* kScene = R"({"nodes": [
  {"name": "Settings", "components": [{"type": "RenderSettings", "ambientLight": [1, 1, 1]}]},
  {"name": "Camera", "position": [0, 0, -6], "components": [
     {"type": "Camera", "clearFlags": 1, "backgroundColor": [0, 0, 0]}]},
  {"name": "Npc", "position": [0, -1, 0], "components": [
     {"type": "Animator", "controller": "animations/body.json"},
     {"type": "SpriteFigure", "cellSize": [8, 8], "framesPerStrip": 2}],
   "children": [
     {"name": "Body", "components": [{"type": "SpriteRenderer", "sortingOrder": 0,
        "sprite": {"texture": "sprites/body.png", "pivot": [0.5, 0], "pixelsPerUnit": 4}}]},
     {"name": "Tunic", "components": [{"type": "SpriteRenderer", "sortingOrder": 1,
        "sprite": {"texture": "sprites/tunic.png", "pivot": [0.5, 0], "pixelsPerUnit": 4}}]}]}
]})";

constexpr const char* kBody = R"({
  "parameters": {"walk": {"type": "bool"}, "attack": {"type": "bool"}, "dead": {"type": "bool"}},
  "entry": "Idle", "states": {"Idle": {"length": 1, "loop": true}}})";

// Idle red, walk green, attack blue, gethit yellow, dead magenta.
constexpr std::array<std::array<std::uint8_t, 4>, 5> kStrips = {
    {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {255, 0, 255, 255}}};

class SpriteFigureWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        write("scenes/figure.json", kScene);
        write("animations/body.json", kBody);
        // Rows of a picture count from the bottom; the top strip is the first.
        Picture body{16, 40, {}};
        Picture tunic{16, 40, {}};
        for (int y = 0; y < 40; ++y) {
            const int strip = 4 - y / 8;
            const bool upper = y % 8 >= 4;
            for (int x = 0; x < 16; ++x) {
                const auto& c = kStrips[static_cast<std::size_t>(strip)];
                body.rgba.insert(body.rgba.end(), c.begin(), c.end());
                const std::array<std::uint8_t, 4> cloth =
                    upper ? std::array<std::uint8_t, 4>{0, 255, 255, 255}
                          : std::array<std::uint8_t, 4>{0, 0, 0, 0};
                tunic.rgba.insert(tunic.rgba.end(), cloth.begin(), cloth.end());
            }
        }
        std::string fault;
        ASSERT_TRUE(body.writePng(dir() / "content/sprites/body.png", fault)) << fault;
        ASSERT_TRUE(tunic.writePng(dir() / "content/sprites/tunic.png", fault)) << fault;
    }

    int count(const Picture& p, const Color& want) {
        return countIn(p, {0, 0, kWidth, kHeight}, [&](const Color& c) { return near(c, want); });
    }
};

TEST_F(SpriteFigureWindowTest, TheLayersShowTheCellOfTheBodysPoseOneOverTheOther) {
    open("scenes/figure.json");
    frames(2);
    Picture p = shot();
    const int red = count(p, {1, 0, 0, 1});
    const int cyan = count(p, {0, 1, 1, 1});
    // One cell (2 x 2 units) of each layer, not the whole sheet: the body's lower half shows
    // under the tunic.
    EXPECT_GT(red, 1000);
    EXPECT_GT(cyan, 1000);
    EXPECT_LT(red + cyan, kWidth * kHeight / 6);
    EXPECT_EQ(count(p, {0, 1, 0, 1}), 0);

    auto* animator = scene().find("Npc")->getComponent<engine::Animator>();
    struct Case {
        const char* flag;
        Color shows;
    };
    for (const Case& c :
         {Case{"walk", {0, 1, 0, 1}}, Case{"attack", {0, 0, 1, 1}}, Case{"dead", {1, 0, 1, 1}}}) {
        animator->setBool(c.flag, true);
        frames(1);
        p = shot();
        EXPECT_GT(count(p, c.shows), 1000) << c.flag;
        EXPECT_EQ(count(p, {1, 0, 0, 1}), 0) << c.flag;
        EXPECT_GT(count(p, {0, 1, 1, 1}), 1000) << c.flag;
    }
}

} // namespace
} // namespace windowtest
