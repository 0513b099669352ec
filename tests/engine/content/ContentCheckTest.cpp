/*
 * Calls the content checker directly: each test writes files into a scratch content folder, checks
 * them one at a time and compares the full list of error texts. An extra, missing or reordered
 * error therefore fails, and an empty list means the file passed. Checks within a test share one
 * engine, so some tests also count what is left in its scene afterwards.
 */
#include "tests/engine/content/ContentFixture.h"

#include "engine/check/ContentCheck.h"

namespace contenttest {
namespace {

struct ContentCheckTest : ContentFixture {
    // The path is joined to the content root as it stands, so one that begins with ".." reaches a
    // file beside the content folder. Texts keep the order in which the checker reports them.
    std::vector<std::string> check(const std::string& relative) {
        std::vector<std::string> texts;
        for (const ContentError& e : checkContentFile(*engine, content.root() / relative)) {
            texts.push_back(e.text());
        }
        return texts;
    }
};

using Lines = std::vector<std::string>;

TEST_F(ContentCheckTest, GoodFilesPassAndLeaveTheScratchSceneEmpty) {
    write("prefabs/door.json", R"({"root": {"name": "Door", "components": [{"type": "Target"}]}})");
    // The prefab is used twice, once as a placed node and once as a field value, so the empty
    // scene below covers both uses.
    write("scenes/boot.json", R"({"nodes": [{"prefab": "prefabs/door.json"},
        {"name": "m", "components": [{"type": "Probe", "node": {"prefab": "prefabs/door.json"}}]}]})");
    write("build.json", R"({"scenes": ["boot"]})");
    // Other data under content/ has its own reader; being valid JSON is all that is asked here.
    write("data/items.json", "[1, 2, 3]");

    for (const char* file :
         {"prefabs/door.json", "scenes/boot.json", "build.json", "data/items.json"}) {
        EXPECT_EQ(check(file), Lines{}) << file;
    }
    EXPECT_EQ(scene().nodeCount(), 0u);
    EXPECT_EQ(scene().componentCount(), 0u);
}

TEST_F(ContentCheckTest, KindsOfFileAreTold) {
    write("scenes/boot.json", R"({"nodes": []})");
    // Names are turned into paths before they are checked: "../boot" becomes
    // "scenes/../boot.json", which is the path the error quotes. The unknown key comes first in
    // the list although it stands last in the text.
    write("build.json", R"({"scenes": ["boot", "credits", "boot", "../boot", ""], "x": 1})");
    // This file and the next hold the other kind's layout, so it is the folder that makes them
    // wrong.
    write("scenes/door.json", R"({"root": {"name": "Door"}})");
    write("prefabs/level.json", R"({"nodes": []})");
    // The lone brace fills column 1, so the input ends at column 2.
    write("data/broken.json", "{");

    const std::string build = fileName("build.json");
    EXPECT_EQ(check("build.json"),
              (Lines{build + ": /x: unknown key \"x\"; a build list has scenes",
                     build + ": /scenes/1: missing scene \"scenes/credits.json\"",
                     build + ": /scenes/2: scene \"boot\" is listed twice (first at /scenes/0)",
                     build + ": /scenes/3: scene path \"scenes/../boot.json\" has a \"..\" "
                             "segment; paths stay inside the content folder",
                     build + ": /scenes/4: expected a scene name, got an empty one"}));
    EXPECT_EQ(check("scenes/door.json"),
              Lines{fileName("scenes/door.json") +
                    ": a file under scenes/ must be a scene {\"nodes\": [...]}"});
    EXPECT_EQ(check("prefabs/level.json"),
              Lines{fileName("prefabs/level.json") +
                    ": a file under prefabs/ must be a prefab {\"root\": {...}}"});
    EXPECT_EQ(check("data/broken.json"),
              Lines{fileName("data/broken.json") +
                    ": syntax error at line 1, column 2: unexpected end of input; expected "
                    "string literal"});
}

TEST_F(ContentCheckTest, APrefabIsCheckedOnItsOwn) {
    // Checked alone, a prefab's cycle is reported from where the loop closes.
    write("prefabs/a.json",
          R"({"root": {"name": "a", "children": [{"prefab": "prefabs/b.json"}]}})");
    write("prefabs/b.json",
          R"({"root": {"name": "b", "children": [{"prefab": "prefabs/a.json"}]}})");
    EXPECT_EQ(check("prefabs/a.json"),
              Lines{fileName("prefabs/b.json") +
                    ": /root/children/0/prefab: prefab cycle: prefabs/a.json -> prefabs/b.json "
                    "-> prefabs/a.json"});
    EXPECT_EQ(scene().componentCount(), 0u);
}

TEST_F(ContentCheckTest, ALooseFileMustBeOfAKindThatIsChecked) {
    struct Case {
        const char* file;
        const char* text;
        const char* got;
    };
    // None of these lies in a folder that settles its kind, so the top-level value has to. A plain
    // list passes under data/ but is refused here.
    const Case cases[] = {
        {"loose.json", R"("just text")", "a string"},
        {"loose.json", R"({"foo": 1})", "an object with none of those keys"},
        {"../outside.json", "[1, 2]", "a list"},
    };
    for (const Case& c : cases) {
        write(c.file, c.text);
        EXPECT_EQ(check(c.file),
                  Lines{fileName(c.file) +
                        ": expected a scene {\"nodes\": [...]}, a prefab {\"root\": {...}} or a "
                        "build list {\"scenes\": [...]}, got " +
                        c.got})
            << c.text;
    }
}

} // namespace
} // namespace contenttest
