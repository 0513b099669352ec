#include "game/app/ContentRoot.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::ContentPlaces;

// An installed game (prefix/bin beside prefix/share/ninechapters), a folder it is run from and
// the source tree it was built from, each with or without its content.
struct ContentLayout {
    testsupport::ScratchDir scratch;
    fs::path installed = scratch.path() / "prefix/share/ninechapters";
    fs::path working = scratch.path() / "work/content";
    fs::path source = scratch.path() / "src/content";

    ContentPlaces places() const {
        return {.executable = scratch.path() / "prefix/bin/ninechapters",
                .installedFromBin = "../share/ninechapters",
                .workingDir = scratch.path() / "work",
                .sourceContent = source};
    }
    static void holdContent(const fs::path& folder) {
        fs::create_directories(folder);
        std::ofstream(folder / "build.json") << R"({"scenes": ["courtyard"]})";
    }
};

struct Case {
    const char* name;
    bool installed;
    bool working;
    bool source;
    // "installed", "working", "source" or "" for none.
    std::string found;
};

TEST(ContentRootTest, TheInstalledShareFolderComesFirstThenContentHereThenTheSourceTree) {
    const std::vector<Case> cases = {
        {"all three", true, true, true, "installed"},
        {"installed and the source tree", true, false, true, "installed"},
        {"run from a folder with content", false, true, true, "working"},
        {"a build run from elsewhere", false, false, true, "source"},
        {"nothing anywhere", false, false, false, ""},
    };
    for (const Case& c : cases) {
        ContentLayout layout;
        fs::create_directories(layout.scratch.path() / "prefix/bin");
        for (const auto& [has, folder] :
             {std::pair{c.installed, layout.installed}, std::pair{c.working, layout.working},
              std::pair{c.source, layout.source}}) {
            if (has) {
                ContentLayout::holdContent(folder);
            }
        }
        const fs::path expected = c.found == "installed" ? layout.installed
                                  : c.found == "working" ? layout.working
                                  : c.found == "source"  ? layout.source
                                                         : fs::path();
        EXPECT_EQ(game::findContentRoot(layout.places()).value_or(fs::path()), expected) << c.name;
    }
}

// A folder without a build list is no content folder: an installed game is not sent to a stray
// `content` folder where it runs, nor to a share folder that lost its content.
TEST(ContentRootTest, AFolderWithoutABuildListIsPassedOver) {
    ContentLayout layout;
    fs::create_directories(layout.installed / "scenes");
    fs::create_directories(layout.working / "scenes");
    ContentLayout::holdContent(layout.source);
    EXPECT_EQ(game::findContentRoot(layout.places()), layout.source);
}

TEST(ContentRootTest, ContentHereStaysRelativeAndTheFaultNamesEveryPlace) {
    ContentLayout layout;
    ContentPlaces places = layout.places();
    places.workingDir.clear();
    const std::vector<fs::path> candidates = game::contentCandidates(places);
    ASSERT_EQ(candidates.size(), 3u);
    // The share folder is named plainly, not as bin/../share/...
    EXPECT_EQ(candidates[0], layout.installed);
    EXPECT_EQ(candidates[1], fs::path("content"));
    EXPECT_EQ(game::noContentFault(places),
              "no content folder found (looked in " + layout.installed.string() + ", content, " +
                  layout.source.string() + "); name one with --content DIR");
}

// A program whose own path cannot be read (no /proc) still finds content here and the source
// tree's.
TEST(ContentRootTest, WithoutItsOwnPathTheProgramLooksOnlyHereAndInTheSourceTree) {
    ContentLayout layout;
    ContentLayout::holdContent(layout.installed);
    ContentLayout::holdContent(layout.source);
    ContentPlaces places = layout.places();
    places.executable.clear();
    EXPECT_EQ(game::contentCandidates(places),
              (std::vector<fs::path>{layout.working, layout.source}));
    EXPECT_EQ(game::findContentRoot(places), layout.source);
}

} // namespace
