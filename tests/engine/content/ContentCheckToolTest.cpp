/*
 * Runs the built content-check program against a scratch content folder and compares its exit code
 * and printed lines. SetUp writes three valid files; each test then adds its own and chooses the
 * arguments and the working directory, which together decide where the tool looks and how it
 * prints paths. Content without errors is expected to exit with 0 and faulty content with 1. A
 * summary of files and errors comes after the error lines.
 */
#include "tests/engine/content/ContentFixture.h"

#include "tests/support/RunTool.h"

namespace contenttest {
namespace {

// Holds the output already split into lines, where the support struct of the same name splits it
// through lines(). The exit code starts at -1 so that an unfilled result does not look like
// success.
struct ToolRun {
    int exitCode = -1;
    std::vector<std::string> lines;
};

// Runs the built checker as a user would, in `folder`, and collects what it prints.
class ContentCheckToolTest : public ::testing::Test {
protected:
    ScratchContent content;
    const std::filesystem::path tool = std::filesystem::path(NC_BIN_DIR) / "content-check";

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so a missing program is reported
        // as such and not as a wrong exit code.
        ASSERT_TRUE(std::filesystem::exists(tool)) << tool << " is not built";
        content.write("prefabs/door.json", R"({"root": {"name": "Door", "tag": "Door"}})");
        // The override under the empty key applies to the root of the placed prefab.
        content.write("scenes/good.json", R"({"fixedRate": 50, "nodes": [
            {"name": "Hall", "position": [0, 0, 0], "children": [
                {"prefab": "prefabs/door.json", "name": "Front", "rotation": [0, 90, 0],
                 "overrides": {"": {"layer": 4}}}]}]})");
        content.write("build.json", R"({"scenes": ["good"]})");
    }

    ToolRun run(const std::vector<std::string>& given, const std::filesystem::path& folder) {
        testsupport::ToolRun r = testsupport::runTool(tool, given, folder);
        return {r.exitCode, r.lines()};
    }
};

using Lines = std::vector<std::string>;

TEST_F(ContentCheckToolTest, GoodContentPasses) {
    // With no paths the whole content folder of the current directory is checked.
    const ToolRun all = run({}, content.outside());
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_EQ(all.lines, Lines{"3 files checked, 0 errors"});

    // From "/" nothing is found by chance: --content and the absolute path have to lead to the
    // files. The count is 1 although the scene brings in a prefab, since just the named file is
    // counted.
    const ToolRun one =
        run({"--content", content.root().string(), (content.root() / "scenes/good.json").string()},
            "/");
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_EQ(one.lines, Lines{"1 files checked, 0 errors"});
}

// Run from anywhere, the checker finds assets and prefabs in the content folder of the files it
// is given (the nearest folder above them with a build list), unless --content names one.
TEST_F(ContentCheckToolTest, AssetsAreFoundBesideTheCheckedFilesWhereverItRuns) {
    content.write("sprites/flag.png", "not read: only its presence counts");
    content.write("prefabs/banner.json", R"({"root": {"name": "Banner", "components": [
        {"type": "SpriteRenderer", "sprite": {"texture": "sprites/flag.png"}}]}})");
    const std::string scene = (content.root() / "scenes/good.json").string();
    // The three starting points are the content folder itself, a file inside it and one of its
    // subfolders. The build.json from SetUp marks the content folder for each of them.
    for (const std::vector<std::string>& given : {std::vector<std::string>{content.root().string()},
                                                  {scene},
                                                  {(content.root() / "prefabs").string()}}) {
        const ToolRun result = run(given, "/");
        EXPECT_EQ(result.exitCode, 0)
            << given.front() << ": " << testing::PrintToString(result.lines);
    }
    // --content still decides: here it names a folder without the prefab.
    const ToolRun elsewhere = run({"--content", "/", scene}, "/");
    EXPECT_EQ(elsewhere.exitCode, 1);
}

TEST_F(ContentCheckToolTest, BrokenContentIsListedAndFails) {
    content.write("scenes/broken.json", R"({"nodes": [
        {"name": "Hall", "layer": 99, "components": [{"type": "NoSuchComponent"}]},
        {"prefab": "prefabs/gone.json"}]})");
    // Paths are printed as they were given, so relative arguments keep the random scratch name out
    // of the expected text. The scenes folder gives two files, good.json and broken.json. The
    // missing path adds an error but no file: 3 + 1 = 4.
    const ToolRun result = run({"content/scenes", "content/missing.json"}, content.outside());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.lines,
              (Lines{"content/scenes/broken.json: /nodes/0/layer: expected a layer from 0 to 31, "
                     "got 99",
                     "content/scenes/broken.json: /nodes/0/components/0/type: unknown component "
                     "type \"NoSuchComponent\"",
                     "content/scenes/broken.json: /nodes/1/prefab: missing prefab file "
                     "\"prefabs/gone.json\"",
                     "content/missing.json: no such file or folder", "2 files checked, 4 errors"}));
}

TEST_F(ContentCheckToolTest, ScenesLackingWhatTheGameLooksUpFail) {
    // The first-person look turns a camera below the player's node; this player has none.
    content.write("scenes/lost.json", R"({"nodes": [{"name": "[Player]", "children": [
        {"name": "FPCameraGO"}], "components": [{"type": "FirstPersonCameraLook"}]}]})");
    // The scene parses and its component type is known; what fails is the lookup of a child path.
    // The error therefore names the node and component in place of a JSON pointer.
    const ToolRun result = run({"content/scenes/lost.json"}, content.outside());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.lines, (Lines{"content/scenes/lost.json: [Player] (FirstPersonCameraLook): "
                                   "no child \"FPCameraGO/FPCamera\"",
                                   "1 files checked, 1 errors"}));
}

TEST_F(ContentCheckToolTest, AnItemKindMustBeOneTheGameKnows) {
    // The three items give the kind by name, by known number and by unknown number, so just the
    // node at index 2 may be reported.
    content.write("scenes/items.json", R"({"nodes": [
        {"name": "Sword", "components": [{"type": "Item", "itemType": "Weapon"}]},
        {"name": "Potion", "components": [{"type": "Item", "itemType": 6}]},
        {"name": "Odd", "components": [{"type": "Item", "itemType": 99}]}]})");
    const ToolRun result = run({"content/scenes/items.json"}, content.outside());
    EXPECT_EQ(result.exitCode, 1);
    // Fatal, because both lines are indexed next. The first is compared by its beginning, so that
    // further item kinds at the end of the list do not break the test.
    ASSERT_EQ(result.lines.size(), 2u) << testing::PrintToString(result.lines);
    EXPECT_TRUE(result.lines[0].starts_with("content/scenes/items.json: "
                                            "/nodes/2/components/0/itemType: unknown value 99; "
                                            "expected Weapon (0), Shield (1), "))
        << result.lines[0];
    EXPECT_EQ(result.lines[1], "1 files checked, 1 errors");
}

} // namespace
} // namespace contenttest
