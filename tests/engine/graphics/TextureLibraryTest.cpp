/*
 * Checks that a texture library reads PNG files from the content folder, keeps what it has read,
 * and holds textures made in code under paths of their own. The helper bundles a scratch folder, a
 * captured log and a library using both, so tests can write a file, ask for its pixels and then
 * look at the warnings.
 */
#include "tests/engine/content/ContentFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/graphics/TextureLibrary.h"

#include <gtest/gtest.h>
#include <png.h>

namespace graphicstest {
namespace {

using namespace engine;
using contenttest::ScratchContent;

constexpr Color32 kRed{255, 0, 0, 255};
// Half-transparent at full green, so a reader that multiplied colour by alpha would give a
// different value.
constexpr Color32 kGreen{0, 255, 0, 128};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kClear{10, 20, 30, 0};

// A PNG of 3 x 2 pixels whose top row is red, green, blue and whose bottom row is clear, written
// as files are: the top row first.
void writeSheet(const std::filesystem::path& file) {
    const Color32 rows[6] = {kRed, kGreen, kBlue, kClear, kClear, kClear};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    // The zeros ask for no conversion to 8 bits and for rows packed without gaps, so the colours
    // must lie in memory as four bytes each, in RGBA order.
    ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, rows, 0, nullptr));
}

struct Library {
    ScratchContent content;
    Log log;
    // Declared last because its initializer uses the log and the folder above.
    TextureLibrary library{log, content.root()};
    Library() {
        log.setEchoToStderr(false);
        log.startCapture();
    }
};

TEST(TextureLibraryTest, ReadsAContentPictureFromTheBottomRowUpWithItsAlphaAsStored) {
    Library l;
    std::filesystem::create_directories(l.content.root() / "sprites");
    writeSheet(l.content.root() / "sprites/sheet.png");
    const Pixels* sheet = l.library.pixels({"sprites/sheet.png"});
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->width, 3);
    EXPECT_EQ(sheet->height, 2);
    // The file's top row is y = 1 here, since row 0 is the bottom one.
    EXPECT_EQ(sheet->at(0, 1), kRed);
    EXPECT_EQ(sheet->at(1, 1), kGreen);
    EXPECT_EQ(sheet->at(2, 1), kBlue);
    EXPECT_EQ(sheet->at(0, 0).a, 0);
    // Read once: the same pixels again.
    EXPECT_EQ(l.library.pixels({"sprites/sheet.png"}), sheet);
}

TEST(TextureLibraryTest, APictureThatCannotBeReadIsOneWarningNamingItAndReadsAsNone) {
    Library l;
    l.content.write("sprites/broken.png", "not a png");
    EXPECT_EQ(l.library.pixels({"sprites/broken.png"}), nullptr);
    EXPECT_EQ(l.library.pixels({"sprites/broken.png"}), nullptr);
    EXPECT_EQ(l.library.pixels({"sprites/missing.png"}), nullptr);
    // Three requests give two warnings: the second request for the broken file adds none.
    ASSERT_EQ(l.log.captured().size(), 2u);
    EXPECT_EQ(l.log.captured()[0].level, LogLevel::Warning);
    EXPECT_NE(l.log.captured()[0].text.find("broken.png"), std::string::npos);
    EXPECT_NE(l.log.captured()[1].text.find("missing.png"), std::string::npos);
}

TEST(TextureLibraryTest, AMadeTextureIsNamedByItsOwnPathUntilReleased) {
    Library l;
    Pixels pixels(2, 1);
    pixels.at(1, 0) = kBlue;
    const AssetPath first = l.library.make(pixels, "Sheet");
    // The same pixels and name still give a second texture with its own path, so releasing one
    // leaves the other readable.
    const AssetPath second = l.library.make(pixels, "Sheet");
    EXPECT_NE(first, second);
    EXPECT_TRUE(TextureLibrary::isMade(first));
    EXPECT_FALSE(TextureLibrary::isMade({"sprites/sheet.png"}));
    ASSERT_NE(l.library.pixels(first), nullptr);
    EXPECT_EQ(l.library.pixels(first)->at(1, 0), kBlue);
    l.library.release(first);
    EXPECT_EQ(l.library.pixels(first), nullptr);
    EXPECT_NE(l.library.pixels(second), nullptr);
    EXPECT_EQ(l.library.madeCount(), 1u);
    // Asking for a released texture gives null without a warning, unlike a file that cannot be
    // read.
    EXPECT_TRUE(l.log.captured().empty());
}

TEST(TextureLibraryTest, TheEngineMakesItsLibraryOnce) {
    Engine engine(EngineOptions{.echoLog = false});
    TextureLibrary& made = TextureLibrary::of(engine);
    // The first call adds the library to the engine as a service, and later calls find that one.
    EXPECT_EQ(&TextureLibrary::of(engine), &made);
    EXPECT_EQ(engine.service<TextureLibrary>(), &made);
}

} // namespace
} // namespace graphicstest
