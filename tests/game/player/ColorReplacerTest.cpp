/*
 * Runs the colour replacer on a tiny sheet inside a real engine and checks the texture it makes,
 * the sprite it hands to the renderer, its error and its frame animation. SheetRoom owns the
 * engine and the source sheet; make sets up a replacer and wakes it, and shown reads the resulting
 * pixels back through the engine's texture library. Each test has its own SheetRoom, so texture
 * counts and captured log lines hold nothing from other tests.
 */
#include "game/player/colorReplacer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TextureLibrary.h"
#include "game/app/GameEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace playertest {
namespace {

using namespace engine;
using game::colorReplacer;

// Each two of these colours differ by 160 in two channels, far beyond the largest tolerance used
// here, 5, so one is never taken for another by nearness.
constexpr Color32 kRed{200, 40, 40, 255};
constexpr Color32 kGreen{40, 200, 40, 255};
constexpr Color32 kBlue{40, 40, 200, 255};

// A sheet of four pixels made at run time: red, a red a shade off and half clear, green, and a
// red two shades off.
struct SheetRoom {
    std::unique_ptr<Engine> engine = game::makeGameEngine(
        {.engine = {.contentRoot = std::filesystem::path(NC_SOURCE_DIR) / "content",
                    .echoLog = false,
                    .captureLog = true}});
    // Initialised from the engine, so it must stay declared after it: members are initialised in
    // the order of their declaration.
    TextureLibrary& library = TextureLibrary::of(*engine);
    AssetPath sheet;

    SheetRoom() {
        Pixels pixels(4, 1);
        pixels.at(0, 0) = kRed;
        // One step up in red and green and one step down in blue, so a match has to accept
        // differences in both directions.
        pixels.at(1, 0) = {201, 41, 39, 128};
        pixels.at(2, 0) = kGreen;
        pixels.at(3, 0) = {202, 40, 40, 255};
        sheet = library.make(pixels, "test sheet");
    }

    // A node with a sprite renderer and the replacer set as content sets it, woken.
    colorReplacer& make(std::vector<Color32> from, std::vector<Color32> to, int tolerance) {
        Scene& scene = engine->scene();
        // The batch puts off waking until endBatch, so the replacer wakes with its sheet, lists
        // and tolerance already set. The tests read the result without stepping a frame, so the
        // recolouring has to be done by the time endBatch returns.
        scene.beginBatch();
        Node& n = scene.createNode("Banner");
        n.addComponent<SpriteRenderer>();
        auto& replacer = n.addComponent<colorReplacer>();
        replacer.originalSprite.texture = sheet;
        replacer.aryOldColors = std::move(from);
        replacer.aryNewColors = std::move(to);
        replacer.tolerance = tolerance;
        scene.endBatch({&n});
        return replacer;
    }
    const Pixels& shown(const colorReplacer& replacer) {
        const SpriteRenderer& renderer = *replacer.getComponent<SpriteRenderer>();
        const Pixels* pixels = library.pixels(renderer.sprite.texture);
        // The result is a reference and can't stand for "no texture", so the exception ends the
        // test before a null pointer is followed.
        if (!pixels) {
            throw std::runtime_error("the renderer shows no texture");
        }
        return *pixels;
    }
    // The default of 1/64 s is exact in binary floating point, so eight frames add up to exactly
    // 1/8 s and the animation test can count frames without rounding drift.
    void step(int frames = 1, float delta = 1.0f / 64) {
        for (int i = 0; i < frames; ++i) {
            engine->step(delta);
        }
    }
};

TEST(ColorReplacerTest, PixelsWithinTheToleranceTakeTheNewColourAndKeepTheirAlpha) {
    SheetRoom room;
    const colorReplacer& replacer = room.make({kRed}, {kBlue}, 2);
    const Pixels& shown = room.shown(replacer);
    EXPECT_EQ(shown.at(0, 0), kBlue);
    EXPECT_EQ(shown.at(1, 0), (Color32{40, 40, 200, 128}));
    EXPECT_EQ(shown.at(2, 0), kGreen);
    // Two off is not strictly within two.
    EXPECT_EQ(shown.at(3, 0), (Color32{202, 40, 40, 255}));
    // The source is left as it was.
    EXPECT_EQ(room.library.pixels(room.sheet)->at(0, 0), kRed);
}

// A difference has to be strictly below the tolerance. The exact colour differs by 0, and 0 < 0 is
// false, so both pairs leave the sheet as it was.
TEST(ColorReplacerTest, AToleranceOfZeroMatchesNothingNotEvenTheVeryColour) {
    SheetRoom room;
    const colorReplacer& replacer = room.make({kRed, kGreen}, {kBlue, kBlue}, 0);
    const Pixels& shown = room.shown(replacer);
    EXPECT_EQ(shown.pixels, room.library.pixels(room.sheet)->pixels);
}

// With a tolerance of 3 the three reds become blue in the first pass, and the second pass finds
// that blue and makes it green. If each pair were compared with the source pixels, they would stop
// at blue. The alpha of 128 comes through both passes.
TEST(ColorReplacerTest, PairsApplyInTurnToThePixelsTheEarlierPairsChanged) {
    SheetRoom room;
    const colorReplacer& replacer = room.make({kRed, kBlue}, {kBlue, kGreen}, 3);
    const Pixels& shown = room.shown(replacer);
    EXPECT_EQ(shown.at(0, 0), kGreen);
    EXPECT_EQ(shown.at(3, 0), kGreen);
    EXPECT_EQ(shown.at(1, 0), (Color32{40, 200, 40, 128}));
}

TEST(ColorReplacerTest, TheSpriteIsTheWholeSheetPivotedAtItsCentre) {
    SheetRoom room;
    const colorReplacer& replacer = room.make({kRed}, {kBlue}, 1);
    const Sprite& sprite = replacer.getComponent<SpriteRenderer>()->sprite;
    EXPECT_TRUE(TextureLibrary::isMade(sprite.texture));
    EXPECT_NE(sprite.texture, room.sheet);
    EXPECT_EQ(sprite.rect, Rect{});
    EXPECT_EQ(sprite.pivot, vec2(0.5f));

    // Unrecoloured, the sheet itself.
    Scene& scene = room.engine->scene();
    scene.beginBatch();
    Node& n = scene.createNode("Plain");
    n.addComponent<SpriteRenderer>();
    auto& plain = n.addComponent<colorReplacer>();
    plain.originalSprite.texture = room.sheet;
    // With recolouring off no texture is made, and the renderer gets the very path of the source
    // sheet.
    plain.recolored = false;
    scene.endBatch({&n});
    EXPECT_EQ(n.getComponent<SpriteRenderer>()->sprite.texture, room.sheet);

    // A replacer that goes lets its texture go.
    const std::size_t made = room.library.madeCount();
    replacer.node().destroy();
    room.step();
    EXPECT_EQ(room.library.madeCount(), made - 1);
}

TEST(ColorReplacerTest, ListsOfUnequalLengthAreRefusedWithTheErrorAndNoSprite) {
    SheetRoom room;
    const colorReplacer& replacer = room.make({kRed, kGreen}, {kBlue}, 5);
    EXPECT_TRUE(replacer.getComponent<SpriteRenderer>()->sprite.empty());
    bool said = false;
    // The error is looked for among the captured lines, which is why SheetRoom turns captureLog
    // on.
    for (const LogLine& line : room.engine->log().captured()) {
        said = said || (line.level == LogLevel::Error &&
                        line.text == "aryOldColors and aryNewColors should be of equal length");
    }
    EXPECT_TRUE(said);
}

TEST(ColorReplacerTest, FramesLoopAtTheirRateAcrossTheSheetsCells) {
    SheetRoom room;
    colorReplacer& replacer = room.make({kRed}, {kBlue}, 1);
    const SpriteRenderer& renderer = *replacer.getComponent<SpriteRenderer>();
    // Default sheet: 3 x 3 cells, 8 frames, 8 a second; a frame of 1/64 s is an eighth of one.
    room.step();
    EXPECT_EQ(renderer.textureTiling, vec2(1.0f / 3, 1.0f / 3));
    EXPECT_EQ(replacer.index(), 1);
    EXPECT_EQ(renderer.textureOffset, vec2(1.0f / 3, 0));
    // The first frame already moved to index 1; from there the index advances once every eight
    // frames, so 24 frames give 1 + 3 = 4. The offset follows from the three columns: index 4 is
    // column 4 % 3 = 1, row 4 / 3 = 1, and index 7 is column 1, row 2.
    room.step(8 * 3);
    EXPECT_EQ(replacer.index(), 4);
    EXPECT_EQ(renderer.textureOffset, vec2(1.0f / 3, 1.0f / 3));
    room.step(8 * 3);
    EXPECT_EQ(replacer.index(), 7);
    EXPECT_EQ(renderer.textureOffset, vec2(1.0f / 3, 2.0f / 3));
    // Eight frames on from index 7 wraps to 0, as there are 8 frames in 9 cells: the last cell is
    // skipped.
    room.step(8);
    EXPECT_EQ(replacer.index(), 0);
    EXPECT_EQ(renderer.textureOffset, vec2(0, 0));
    const Log& log = room.engine->log();
    // A line is logged when the index changes, not on each frame: index 1 lasted eight frames and
    // appears once. Index 0 appears only for the wrap, not for the start.
    EXPECT_EQ(log.countLines("Index: 1"), 1);
    EXPECT_EQ(log.countLines("Index: 7"), 1);
    EXPECT_EQ(log.countLines("Index: 0"), 1);
}

} // namespace
} // namespace playertest
