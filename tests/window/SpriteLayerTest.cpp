#include "engine/render/SpriteLayer.h"
#include "engine/render/ScreenshotName.h"
#include "tests/engine/core/Fixture.h"
#include "tests/support/ScratchDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using engine::SpriteLayer;
using engine::vec2;
using engine::vec4;

// Where the quad's corner (u, v) samples the texture.
vec2 sampled(const vec4& t, vec2 uv) {
    return uv * vec2(t.x, t.y) + vec2(t.z, t.w);
}

TEST(SpriteLayer, SheetsRegionsAndFlipsPickTheirPartOfTheTexture) {
    enginetest::EngineFixture f;
    auto& sr = f.scene().createNode("figure").addComponent<engine::SpriteRenderer>();
    const vec2 size{256, 128};

    // The whole texture.
    vec4 t = SpriteLayer::uvTransform(sr, size, std::nullopt);
    EXPECT_EQ(sampled(t, {0, 0}), vec2(0, 0));
    EXPECT_EQ(sampled(t, {1, 1}), vec2(1, 1));

    // A region of the texture in pixels from its lower left.
    sr.sprite.rect = {64, 32, 128, 64};
    t = SpriteLayer::uvTransform(sr, size, std::nullopt);
    EXPECT_EQ(sampled(t, {0, 0}), vec2(0.25f, 0.25f));
    EXPECT_EQ(sampled(t, {1, 1}), vec2(0.75f, 0.75f));

    // Flipped, the left edge shows the region's right.
    sr.flipX = true;
    t = SpriteLayer::uvTransform(sr, size, std::nullopt);
    EXPECT_EQ(sampled(t, {0, 0}), vec2(0.75f, 0.25f));
    EXPECT_EQ(sampled(t, {1, 0}), vec2(0.25f, 0.25f));
    sr.flipX = false;

    // A sheet of 4 x 2 cells by tiling and offset, and the same cell picked by frame number:
    // frames run along a row from the lower left, then up.
    sr.sprite.rect = {};
    sr.textureTiling = {0.25f, 0.5f};
    sr.textureOffset = {0.5f, 0.5f};
    const vec4 byOffset = SpriteLayer::uvTransform(sr, size, std::nullopt);
    sr.textureOffset = {0, 0};
    const vec4 byFrame = SpriteLayer::uvTransform(sr, size, 6);
    EXPECT_EQ(byOffset, byFrame);
    EXPECT_EQ(sampled(byFrame, {0, 0}), vec2(0.5f, 0.5f));
    EXPECT_EQ(sampled(byFrame, {1, 1}), vec2(0.75f, 1));
    // Frames past the last cell start over.
    EXPECT_EQ(SpriteLayer::uvTransform(sr, size, 9), SpriteLayer::uvTransform(sr, size, 1));
}

TEST(ScreenshotName, StampedAndNeverOverwriting) {
    testsupport::ScratchDir dir;
    const std::time_t when = 1700000000;
    const auto first = engine::ScreenshotName::next(dir.path(), when);
    EXPECT_EQ(first.parent_path(), dir.path());
    const std::string name = first.filename().string();
    EXPECT_EQ(name.rfind("screenshot-20", 0), 0u) << name;
    EXPECT_EQ(first.extension(), ".png");
    std::ofstream(first) << "taken";
    const auto second = engine::ScreenshotName::next(dir.path(), when);
    EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
}

} // namespace
