#include "engine/core/Log.h"
#include "engine/graphics/TextureLibrary.h"
#include "engine/render/RenderAssets.h"

#include <gtest/gtest.h>

#include <vector>

namespace windowtest {
namespace {

using namespace engine;

// A texture made while the game runs is drawn from the library's pixels like a picture read
// from content: premultiplied, its rows from the bottom up, and gone once the library let it go.
TEST(MadeTextureTest, TheWindowDrawsALibrarysTextureUntilItIsReleased) {
    Log log;
    log.setEchoToStderr(false);
    TextureLibrary library(log, "/nonexistent");
    RenderAssets assets(log, "/nonexistent", &library);
    Pixels pixels(2, 1);
    pixels.at(0, 0) = {255, 0, 0, 255};
    pixels.at(1, 0) = {0, 0, 255, 128};
    const AssetPath made = library.make(pixels, "banner");

    osg::Image* image = assets.image(made);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->s(), 2);
    EXPECT_EQ(image->t(), 1);
    EXPECT_EQ(image->getOrigin(), osg::Image::BOTTOM_LEFT);
    const unsigned char* data = image->data();
    ASSERT_NE(data, nullptr);
    const std::vector<int> texels(data, data + 8);
    // Blue times half its alpha.
    EXPECT_EQ(texels, (std::vector<int>{255, 0, 0, 255, 0, 0, 128, 128}));
    EXPECT_NE(assets.texture(made, false), assets.white());

    library.release(made);
    EXPECT_EQ(assets.image(made), nullptr);
    EXPECT_EQ(assets.texture(made, false), assets.white());
}

} // namespace
} // namespace windowtest
