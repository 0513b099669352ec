#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/TextMesh.h"
#include "tests/window/PictureChecks.h"
#include "tests/window/WindowFixture.h"

#include <algorithm>
#include <vector>

namespace windowtest {

namespace {

using engine::Color;
using engine::Picture;
using engine::Rect;

// A triangle facing the camera, as a modelling tool would write it (counter-clockwise seen
// from the front, the front towards the viewer at +z of the file's right-handed axes).
constexpr const char* kTriangle = R"(# a triangle
v -1 -1 0
v 1 -1 0
v 0 1 0
vn 0 0 1
f 1//1 2//1 3//1
)";

// Lit only by what the test turns on: a text in the world, a model, a panel in the world and
// a fountain of particles, each in a quarter of the screen.
constexpr const char* kScene = R"({"nodes": [
  {"name": "Settings", "components": [{"type": "RenderSettings", "ambientLight": [1, 1, 1]}]},
  {"name": "Camera", "position": [0, 0, -6], "components": [
     {"type": "Camera", "clearFlags": 1, "backgroundColor": [0, 0, 0]}]},
  {"name": "Words", "position": [-2, 1, 0], "components": [{"type": "TextMesh", "text": "MMM",
     "characterSize": 0.6, "anchor": 4, "color": [1, 1, 0]}]},
  {"name": "Model", "position": [2, 1, 0], "scale": [0.8, 0.8, 0.8], "components": [
     {"type": "MeshRenderer", "model": "models/triangle.obj", "color": [0, 1, 1]}]},
  {"name": "Panel", "position": [-2, -1.2, 0], "scale": [0.01, 0.01, 0.01], "components": [
     {"type": "Canvas", "renderMode": 2}, {"type": "RectTransform", "sizeDelta": [150, 60]}],
   "children": [{"name": "Back", "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     {"type": "Image", "color": [1, 0, 1, 1]}]}]},
  {"name": "Fountain", "position": [2, -1.5, 0], "rotation": [-90, 0, 0], "components": [
     {"type": "ParticleSystem", "emissionRate": 40, "lifetime": 1, "startSpeed": 1,
      "startSize": 0.3, "startColor": [1, 1, 1, 1]}]}
]})";

class WorldTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (!IsSkipped()) {
            write("models/triangle.obj", kTriangle);
            write("scenes/world.json", kScene);
        }
    }
    const Rect upperLeft{0, kHeight / 2.0f, kWidth / 2.0f, kHeight / 2.0f};
    const Rect upperRight{kWidth / 2.0f, kHeight / 2.0f, kWidth / 2.0f, kHeight / 2.0f};
    const Rect lowerLeft{0, 0, kWidth / 2.0f, kHeight / 2.0f};
    const Rect lowerRight{kWidth / 2.0f, 0, kWidth / 2.0f, kHeight / 2.0f};
};

TEST_F(WorldTest, TextModelsPanelsAndParticlesAreDrawnWhereTheyStand) {
    open("scenes/world.json");
    frames(30);
    const Picture p = shot();
    EXPECT_GT(countIn(p, upperLeft,
                      [](const Color& c) {
                          return near(c, {1, 1, 0, 1});
                      }),
              300)
        << "the text";
    EXPECT_GT(countIn(p, upperRight,
                      [](const Color& c) {
                          return near(c, {0, 1, 1, 1});
                      }),
              3000)
        << "the model, facing the camera";
    EXPECT_GT(countIn(p, lowerLeft,
                      [](const Color& c) {
                          return near(c, {1, 0, 1, 1});
                      }),
              2000)
        << "the panel";
    EXPECT_GT(countIn(p, lowerRight, [](const Color& c) { return c.x > 0.3f; }), 300)
        << "the particles";

    // The renderer draws as many particles as the game counts.
    const auto* ps = scene().find("Fountain")->getComponent<engine::ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_GE(ps->particleCount(), 15);
    EXPECT_EQ(window_->renderer().counts().particles,
              static_cast<std::size_t>(ps->particleCount()));
    auto* fountain = scene().find("Fountain")->getComponent<engine::ParticleSystem>();
    fountain->stop();
    fountain->clear();
    frames(1);
    EXPECT_EQ(window_->renderer().counts().particles, 0u);
}

// A line heavy on its left ("W....") seen from in front, from behind and from the side: its
// heavy end is on the left of the screen every time, so it is never read mirrored.
TEST_F(WorldTest, TextInTheWorldFacesTheCameraFromEverySide) {
    open("scenes/world.json");
    for (const char* other : {"Model", "Panel", "Fountain"}) {
        scene().find(other)->setActive(false);
    }
    engine::Node& words = *scene().find("Words");
    words.setPosition({0, 0, 0});
    auto* text = words.getComponent<engine::TextMesh>();
    ASSERT_TRUE(text);
    text->text = "W....";
    engine::Node& camera = *scene().find("Camera");
    const struct {
        const char* label;
        engine::vec3 at;
        float yaw;
    } views[] = {
        {"in front", {0, 0, -6}, 0}, {"behind", {0, 0, 6}, 180}, {"the side", {6, 0, 0}, -90}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.label);
        camera.setPosition(v.at);
        camera.setLocalEulerAngles({0, v.yaw, 0});
        frames(1);
        const Picture p = shot();
        const auto ink = [](const Color& c) { return near(c, {1, 1, 0, 1}); };
        const int left = countIn(p, {0, 0, kWidth / 2.0f, kHeight}, ink);
        const int right = countIn(p, {kWidth / 2.0f, 0, kWidth / 2.0f, kHeight}, ink);
        EXPECT_GT(left + right, 100) << "the text is drawn: " << left << " / " << right;
        EXPECT_GT(left, 2 * right) << "the heavy end on the left: " << left << " / " << right;
    }
}

// A banner's picture: its upper half solid red, its lower half clear (and black, as painting
// tools leave it), drawn large on a quad so that each texel covers many pixels. Its cut edge
// stays red, never darkening towards the clear black, and its clear edge shows no thin line of
// the far edge's red.
TEST_F(WorldTest, ACutOutPictureHasNeitherDarkFringesNorAnEdgeLine) {
    Picture banner;
    banner.width = 4;
    banner.height = 4;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t solid = y >= 2 ? 255 : 0;
            banner.rgba.insert(banner.rgba.end(), {solid, 0, 0, solid});
        }
    }
    std::string fault;
    ASSERT_TRUE(banner.writePng(dir() / "content" / "textures" / "banner.png", fault)) << fault;
    open("scenes/world.json");
    for (const char* other : {"Words", "Model", "Panel", "Fountain"}) {
        scene().find(other)->setActive(false);
    }
    scene().find("Camera")->getComponent<engine::Camera>()->backgroundColor = Color(0, 0, 1, 1);
    auto& quad = scene().createNode("Banner").addComponent<engine::MeshRenderer>();
    quad.primitive = engine::MeshRenderer::Primitive::Quad;
    quad.texture = {"textures/banner.png"};
    quad.node().setLocalScale({3, 3, 1});
    frames(2);
    const Picture p = shot();

    int dark = 0;
    std::vector<int> redRows;
    for (int y = 0; y < p.height; ++y) {
        bool red = false;
        for (int x = 0; x < p.width; ++x) {
            const Color c = p.at(x, y);
            red = red || (c.x > 0.1f && c.z < 0.5f);
            dark += c.x > 0.1f && c.x < 0.75f && c.z < 0.5f ? 1 : 0;
        }
        if (red) {
            redRows.push_back(y);
        }
    }
    ASSERT_GT(redRows.size(), 60u) << "the banner is drawn";
    EXPECT_LT(dark, 20) << "pixels of the cut edge darkened by the clear texels";
    EXPECT_EQ(redRows.back() - redRows.front() + 1, static_cast<int>(redRows.size()))
        << "the red is one band: no line along the clear edge";
}

TEST_F(WorldTest, AMissingPictureOrModelIsNamedOnceAndDrawsWhatItCan) {
    open("scenes/world.json");
    auto* model = scene().find("Model")->getComponent<engine::MeshRenderer>();
    ASSERT_TRUE(model);
    model->model = {"models/gone.obj"};
    auto& cube = scene().createNode("Cube").addComponent<engine::MeshRenderer>();
    cube.primitive = engine::MeshRenderer::Primitive::Cube;
    cube.texture = {"textures/gone.png"};
    cube.node().setPosition({2, 1, 0});
    frames(3);
    const Picture p = shot();
    EXPECT_GT(countIn(p, upperRight,
                      [](const Color& c) {
                          return near(c, {1, 1, 1, 1});
                      }),
              3000)
        << "the cube in plain white";
    int modelWarnings = 0;
    int pictureWarnings = 0;
    for (const auto& line : engine_->log().captured()) {
        modelWarnings += line.text.find("models/gone.obj") != std::string::npos;
        pictureWarnings += line.text.find("textures/gone.png") != std::string::npos;
    }
    EXPECT_EQ(modelWarnings, 1);
    EXPECT_EQ(pictureWarnings, 1);
}

TEST_F(WorldTest, OnlyTheEightLightsNearestTheCameraAreDrawn) {
    open("scenes/world.json");
    // A white wall lit by twelve red lights: the eight near ones light it, the four far ones,
    // behind the camera and out of range anyway, are left out.
    auto& wall = scene().createNode("Wall").addComponent<engine::MeshRenderer>();
    wall.primitive = engine::MeshRenderer::Primitive::Quad;
    wall.node().setLocalScale({20, 20, 1});
    wall.node().setPosition({0, 0, 2});
    for (int i = 0; i < 12; ++i) {
        auto& light = scene().createNode("Lamp").addComponent<engine::Light>();
        light.color = Color(1, 0, 0, 1);
        light.range = 6;
        light.node().setPosition({0, 0, i < 8 ? 1.0f : -30.0f - static_cast<float>(i)});
    }
    frames(1);
    EXPECT_EQ(window_->renderer().counts().lights, 8);
}

} // namespace

} // namespace windowtest
