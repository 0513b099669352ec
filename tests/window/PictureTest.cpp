#include "engine/render/Picture.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

engine::Picture checkerboard() {
    engine::Picture p;
    p.width = 2;
    p.height = 2;
    p.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    return p;
}

// A screenshot is a PNG whatever its name ends in, and reads back pixel for pixel.
TEST(Picture, IsWrittenAsAPngWhateverTheName) {
    testsupport::ScratchDir dir;
    for (const char* name : {"shot.png", "shot", "shot.jpg"}) {
        SCOPED_TRACE(name);
        std::string fault;
        ASSERT_TRUE(checkerboard().writePng(dir.path() / name, fault)) << fault;
        const auto back = engine::Picture::readPng(dir.path() / name, fault);
        ASSERT_TRUE(back) << fault;
        EXPECT_EQ(back->rgba, checkerboard().rgba);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / (std::string(name) + ".part")));
    }
}

// A write that cannot be made says why and leaves nothing under the name.
TEST(Picture, AFailedWriteLeavesNoFile) {
    testsupport::ScratchDir dir;
    std::ofstream(dir.path() / "taken") << "a file where a folder should be";
    std::string fault;
    EXPECT_FALSE(checkerboard().writePng(dir.path() / "taken" / "shot.png", fault));
    EXPECT_NE(fault.find("taken"), std::string::npos) << fault;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "taken" / "shot.png.part"));
}

} // namespace
