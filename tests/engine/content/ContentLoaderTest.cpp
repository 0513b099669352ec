/*
 * Exercises ContentLoader on files written to a scratch folder, from refused ones to a complete
 * scene. A table of broken files drives one test that wants each fault placed at its file and JSON
 * pointer and nothing left in the scene; others cover several faults at once, the size and depth
 * limits, and a scene with nested prefabs, overrides and references. Together they pin down the
 * order of work: nodes are built first, fields and references are set once the nodes exist, and
 * components awake last.
 */
#include "tests/engine/content/ContentFixture.h"

#include "engine/content/ContentLoader.h"
#include "engine/reflect/FieldJson.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace contenttest {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// One file set with one expected fault. The test loads scenes/s.json in each case, so that is the
// name a case's scene must have; the fault itself may be expected in another file, such as a
// prefab the scene places.
struct BrokenCase {
    const char* label;
    Files files;
    // Where the fault must be reported: the file (relative to content/), pointer and a part of
    // the fault text.
    std::string file;
    // Compared exactly. It is empty when the fault concerns the whole file, and a key that is
    // empty adds an empty segment: the "name" inside the override for "" is at
    // "/nodes/0/overrides//name".
    std::string pointer;
    std::string fault;
    // Runs after the files are written, for what text files cannot express, such as symbolic
    // links. Left empty, it is skipped.
    std::function<void(const ScratchContent&)> setup = {};
};

// A scene with one node carrying one Probe whose fields are `fields` (JSON members).
std::string probeScene(const std::string& fields, const std::string& moreNodes = "") {
    // Both arguments are pasted in as raw JSON. `fields` must not be empty, since a comma already
    // stands before it, and `moreNodes` has to bring its own leading comma. The Probe is the first
    // component of the first node, so a fault in its field "speed" is at
    // /nodes/0/components/0/speed.
    return R"({"nodes": [{"name": "a", "components": [{"type": "Probe", )" + fields + "}]}" +
           moreNodes + "]}";
}

std::string spriteScene(const std::string& sprite) {
    return probeScene(R"("sprite": )" + sprite);
}

// Makes two ways out of the content folder: a link to one file and a link to the whole outer
// folder. Neither path contains "..", so the text looks proper and just following the link shows
// where it leads. The target really exists, so a missing-asset error cannot take the place of the
// expected one.
void linkOutside(const ScratchContent& content) {
    std::ofstream(content.outside() / "secret.png") << "x";
    // The link's parent folder has to exist before the link can be created in it.
    std::filesystem::create_directories(content.root() / "sprites");
    std::filesystem::create_symlink(content.outside() / "secret.png",
                                    content.root() / "sprites/link.png");
    std::filesystem::create_directory_symlink(content.outside(), content.root() / "linked");
}

// The table is built on the first call and shared after that. It runs from text that does not
// parse, through keys, values, references and asset paths, to prefabs. A fault inside a prefab is
// expected under the prefab's own file name, while a fault in what the scene says about the
// prefab, such as an override of a node it lacks, is expected under the scene's.
const std::vector<BrokenCase>& brokenCases() {
    static const std::vector<BrokenCase> cases = {
        {"syntax error, placed by line",
         {{"scenes/s.json", "{\n  \"nodes\": [\n    {\"name\": \"a\",}\n  ]\n}"}},
         "scenes/s.json",
         "/nodes/0/name",
         "syntax error at line 3, column"},
        {"invalid UTF-8",
         {{"scenes/s.json", "{\"nodes\": [{\"name\": \"\xff\"}]}"}},
         "scenes/s.json",
         "/nodes/0/name",
         "ill-formed UTF-8"},
        {"duplicate key",
         {{"scenes/s.json", R"({"nodes": [{"name": "a", "name": "b"}]})"}},
         "scenes/s.json",
         "/nodes/0/name",
         "duplicate key \"name\""},
        {"not a scene", {{"scenes/s.json", "[1]"}}, "scenes/s.json", "", "expected a scene"},
        {"unknown scene key",
         {{"scenes/s.json", R"({"nodes": [], "gravity": 9.8})"}},
         "scenes/s.json",
         "/gravity",
         "unknown key \"gravity\""},
        {"non-positive fixed rate",
         {{"scenes/s.json", R"({"nodes": [], "fixedRate": 0})"}},
         "scenes/s.json",
         "/fixedRate",
         "positive number"},
        {"unknown node key",
         {{"scenes/s.json", R"({"nodes": [{"name": "a", "colour": 1}]})"}},
         "scenes/s.json",
         "/nodes/0/colour",
         "unknown node key \"colour\""},
        {"node without a name",
         {{"scenes/s.json", R"({"nodes": [{"tag": "x"}]})"}},
         "scenes/s.json",
         "/nodes/0",
         "needs a \"name\""},
        {"name with a slash",
         {{"scenes/s.json", R"({"nodes": [{"name": "a/b"}]})"}},
         "scenes/s.json",
         "/nodes/0/name",
         "cannot contain /"},
        {"layer out of range",
         {{"scenes/s.json", R"({"nodes": [{"name": "a", "layer": 32}]})"}},
         "scenes/s.json",
         "/nodes/0/layer",
         "0 to 31, got 32"},
        {"short position",
         {{"scenes/s.json", R"({"nodes": [{"name": "a", "position": [1, 2]}]})"}},
         "scenes/s.json",
         "/nodes/0/position",
         "expected a list of 3 numbers"},
        {"unknown component type",
         {{"scenes/s.json", R"({"nodes": [{"name": "a", "components": [{"type": "Nope"}]}]})"}},
         "scenes/s.json",
         "/nodes/0/components/0/type",
         "unknown component type \"Nope\""},
        {"unknown field",
         {{"scenes/s.json", probeScene(R"("sped": 1)")}},
         "scenes/s.json",
         "/nodes/0/components/0/sped",
         "unknown field \"sped\" of Probe"},
        {"wrong value type",
         {{"scenes/s.json", probeScene(R"("speed": "fast")")}},
         "scenes/s.json",
         "/nodes/0/components/0/speed",
         "expected a number, got a string"},
        {"unknown enumeration name",
         {{"scenes/s.json", probeScene(R"("mood": "Furious")")}},
         "scenes/s.json",
         "/nodes/0/components/0/mood",
         "unknown value \"Furious\"; expected Calm (0), Wary (1) or Angry (2)"},
        {"unknown enumeration number",
         {{"scenes/s.json", probeScene(R"("mood": 7)")}},
         "scenes/s.json",
         "/nodes/0/components/0/mood",
         "unknown value 7; expected Calm (0), Wary (1) or Angry (2)"},
        {"enumeration of the wrong kind",
         {{"scenes/s.json", probeScene(R"("mood": 1.5)")}},
         "scenes/s.json",
         "/nodes/0/components/0/mood",
         "expected a name or an integer, got a number"},
        {"wrong element of a list",
         {{"scenes/s.json", probeScene(R"("nodes": ["a", 3])")}},
         "scenes/s.json",
         "/nodes/0/components/0/nodes/1",
         "expected a node path or {\"prefab\": path}, got an integer"},
        {"reference to no root",
         {{"scenes/s.json", probeScene(R"("node": "Ghost/Arm")")}},
         "scenes/s.json",
         "/nodes/0/components/0/node",
         "unresolved reference \"Ghost/Arm\": no node named \"Ghost\" at the top of the scene"},
        {"reference to no child",
         {{"scenes/s.json", probeScene(R"("node": "a/arm")")}},
         "scenes/s.json",
         "/nodes/0/components/0/node",
         "unresolved reference \"a/arm\": no node named \"arm\" under a"},
        {"ambiguous reference",
         {{"scenes/s.json",
           probeScene(R"("node": "p/c")",
                      R"(, {"name": "p", "children": [{"name": "c"}, {"name": "c"}]})")}},
         "scenes/s.json",
         "/nodes/0/components/0/node",
         "ambiguous path \"p/c\": two nodes named \"c\" under p"},
        {"ambiguous root",
         {{"scenes/s.json", probeScene(R"("node": "a")", R"(, {"name": "a"})")}},
         "scenes/s.json",
         "/nodes/0/components/0/node",
         "ambiguous path \"a\": two nodes named \"a\" at the top of the scene"},
        {"prefab-relative path in a scene",
         {{"scenes/s.json", probeScene(R"("node": "./x")")}},
         "scenes/s.json",
         "/nodes/0/components/0/node",
         "starts at a prefab's root"},
        {"component reference to a node without it",
         {{"scenes/s.json", probeScene(R"("target": "a")")}},
         "scenes/s.json",
         "/nodes/0/components/0/target",
         "node a has no Target"},
        {"empty asset path",
         {{"scenes/s.json", spriteScene(R"("")")}},
         "scenes/s.json",
         "/nodes/0/components/0/sprite",
         "empty asset path"},
        {"absolute asset path",
         {{"scenes/s.json", spriteScene(R"("/etc/passwd")")}},
         "scenes/s.json",
         "/nodes/0/components/0/sprite",
         "is absolute"},
        {"asset path through ..",
         {{"scenes/s.json", spriteScene(R"("sprites/../../secret.png")")}},
         "scenes/s.json",
         "/nodes/0/components/0/sprite",
         "has a \"..\" segment"},
        {"asset path with a backslash",
         {{"scenes/s.json", spriteScene(R"("sprites\\a.png")")}},
         "scenes/s.json",
         "/nodes/0/components/0/sprite",
         "contains a backslash"},
        {"asset path with a NUL byte",
         {{"scenes/s.json", spriteScene(R"("sprites/a.png\u0000.txt")")}},
         "scenes/s.json",
         "/nodes/0/components/0/sprite",
         "contains a NUL byte"},
        {"missing asset",
         {{"scenes/s.json", spriteScene(R"("sprites/none.png")")}},
         "scenes/s.json",
         "/nodes/0/components/0/sprite",
         "missing asset \"sprites/none.png\""},
        {"asset path naming a folder",
         {{"scenes/s.json", spriteScene(R"("sprites")")}, {"sprites/a.png", "x"}},
         "scenes/s.json",
         "/nodes/0/components/0/sprite",
         "names a folder"},
        {"asset symlinked out of content",
         {{"scenes/s.json", spriteScene(R"("sprites/link.png")")}},
         "scenes/s.json",
         "/nodes/0/components/0/sprite",
         "leads outside the content folder",
         linkOutside},
        {"asset in a folder symlinked out of content",
         {{"scenes/s.json", spriteScene(R"("linked/secret.png")")}},
         "scenes/s.json",
         "/nodes/0/components/0/sprite",
         "leads outside the content folder",
         linkOutside},
        {"missing prefab file",
         {{"scenes/s.json", R"({"nodes": [{"prefab": "prefabs/none.json"}]})"}},
         "scenes/s.json",
         "/nodes/0/prefab",
         "missing prefab file \"prefabs/none.json\""},
        {"prefab out of content",
         {{"scenes/s.json", R"({"nodes": [{"prefab": "../secret.json"}]})"}},
         "scenes/s.json",
         "/nodes/0/prefab",
         "has a \"..\" segment"},
        {"prefab cycle",
         {{"scenes/s.json", R"({"nodes": [{"prefab": "prefabs/a.json"}]})"},
          {"prefabs/a.json",
           R"({"root": {"name": "a", "children": [{"prefab": "prefabs/b.json"}]}})"},
          {"prefabs/b.json",
           R"({"root": {"name": "b", "children": [{"prefab": "prefabs/a.json"}]}})"}},
         "prefabs/b.json",
         "/root/children/0/prefab",
         "prefab cycle: prefabs/a.json -> prefabs/b.json -> prefabs/a.json"},
        {"prefab including itself",
         {{"scenes/s.json", R"({"nodes": [{"prefab": "prefabs/a.json"}]})"},
          {"prefabs/a.json", R"({"root": {"prefab": "prefabs/a.json"}})"}},
         "prefabs/a.json",
         "/root/prefab",
         "prefab cycle: prefabs/a.json -> prefabs/a.json"},
        {"fault inside a prefab",
         {{"scenes/s.json", R"({"nodes": [{"prefab": "prefabs/p.json"}]})"},
          {"prefabs/p.json",
           R"({"root": {"name": "p", "components": [{"type": "Probe", "count": 1.5}]}})"}},
         "prefabs/p.json",
         "/root/components/0/count",
         "expected an integer, got a number"},
        {"syntax error inside a prefab",
         {{"scenes/s.json", R"({"nodes": [{"prefab": "prefabs/p.json"}]})"},
          {"prefabs/p.json", R"({"root": {"name": "p")"}},
         "prefabs/p.json",
         "/root/name",
         "syntax error at line 1"},
        {"prefab without a root",
         {{"scenes/s.json", R"({"nodes": [{"prefab": "prefabs/p.json"}]})"},
          {"prefabs/p.json", R"({"nodes": []})"}},
         "prefabs/p.json",
         "/nodes",
         "unknown key \"nodes\"; a prefab has root"},
        {"override of a missing node",
         {{"scenes/s.json",
           R"({"nodes": [{"prefab": "prefabs/p.json", "overrides": {"Arm": {"active": false}}}]})"},
          {"prefabs/p.json", R"({"root": {"name": "p"}})"}},
         "scenes/s.json",
         "/nodes/0/overrides/Arm",
         "no node named \"Arm\" under p"},
        {"override of a missing component",
         {{"scenes/s.json", R"({"nodes": [{"prefab": "prefabs/p.json",
               "overrides": {"": {"components": {"Target": {"hits": 1}}}}}]})"},
          {"prefabs/p.json", R"({"root": {"name": "p"}})"}},
         "scenes/s.json",
         "/nodes/0/overrides//components/Target",
         "node p has no Target to override"},
        {"unknown override key",
         {{"scenes/s.json",
           R"({"nodes": [{"prefab": "prefabs/p.json", "overrides": {"": {"name": "q"}}}]})"},
          {"prefabs/p.json", R"({"root": {"name": "p"}})"}},
         "scenes/s.json",
         "/nodes/0/overrides//name",
         "unknown override key \"name\""},
        {"overrides without a prefab",
         {{"scenes/s.json", R"({"nodes": [{"name": "a", "overrides": {}}]})"}},
         "scenes/s.json",
         "/nodes/0/overrides",
         "beside a \"prefab\""},
        {"reference to a missing prefab",
         {{"scenes/s.json", probeScene(R"("node": {"prefab": "prefabs/none.json"})")}},
         "scenes/s.json",
         "/nodes/0/components/0/node",
         "missing prefab file"},
        {"fault in a prefab named by a reference",
         {{"scenes/s.json", probeScene(R"("node": {"prefab": "prefabs/p.json"})")},
          {"prefabs/p.json",
           R"({"root": {"name": "p", "components": [{"type": "Probe", "node": "./none"}]}})"}},
         "prefabs/p.json",
         "/root/components/0/node",
         "unresolved reference \"./none\": no node named \"none\" under p"},
        {"missing scene file", {}, "scenes/s.json", "", "cannot be read: no such file"},
    };
    return cases;
}

TEST(ContentLoaderBrokenFiles, AreRefusedWholeWithThePlaceOfEachFault) {
    for (const BrokenCase& c : brokenCases()) {
        SCOPED_TRACE(c.label);
        // Each case gets its own folder and engine, because several cases write different text to
        // the same name, such as prefabs/p.json, and a file left from one could hide the fault of
        // the next.
        ContentWorld world;
        for (const auto& [file, text] : c.files) {
            world.write(file, text);
        }
        if (c.setup) {
            c.setup(world.content);
        }
        Scene& scene = world.engine->scene();
        // Puts one node with one component into the scene before the load. The counts of 1 at the
        // end then show two things: the refused file left nothing behind, and what was there
        // before is still there.
        Node& keeper = scene.createNode("Keeper");
        keeper.addComponent<Target>();
        keeper.keepAcrossLoads();

        ContentLoader loader(*world.engine);
        const SceneLoadResult result = loader.loadScene("scenes/s.json");

        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.roots.empty());
        const std::string expectedFile = world.fileName(c.file);
        // One matching error is enough, so a case may cause others as well. File and pointer must
        // be equal, while the fault needs just to contain the wanted text, which lets the table
        // leave out long endings.
        const bool found = std::any_of(result.errors.begin(), result.errors.end(), [&](auto& e) {
            return e.file == expectedFile && e.pointer == c.pointer &&
                   e.fault.find(c.fault) != std::string::npos;
        });
        EXPECT_TRUE(found) << "wanted " << c.pointer << ": " << c.fault << "\ngot:\n"
                           << joined(result.errors);
        // Nothing of the file stays: no node, and no component (templates included).
        EXPECT_EQ(scene.roots().size(), 1u);
        EXPECT_EQ(scene.nodeCount(), 1u);
        EXPECT_EQ(scene.componentCount(), 1u);
    }
}

TEST(ContentLoaderEnumerations, TakeANameOrANumberAndAreWrittenAsTheNumber) {
    // The first half of each pair is raw JSON: quoted for a name, bare for a number.
    const std::pair<const char*, Mood> cases[] = {
        {R"("Wary")", Mood::Wary}, {"2", Mood::Angry}, {R"("Calm")", Mood::Calm}};
    for (const auto& [text, mood] : cases) {
        SCOPED_TRACE(text);
        ContentWorld world;
        world.write("scenes/s.json", probeScene(std::string(R"("mood": )") + text));
        // The loader is a temporary, but the nodes in the result live in the scene and stay usable
        // after it is gone.
        const SceneLoadResult result = ContentLoader(*world.engine).loadScene("scenes/s.json");
        ASSERT_TRUE(result.ok()) << joined(result.errors);
        const Probe& probe = *result.roots.at(0)->getComponent<Probe>();
        EXPECT_EQ(probe.mood, mood);
        // However the value was read, it is written back as its number: "Wary" comes out as 1.
        EXPECT_EQ(fieldJson(*probe.type().field("mood"), probe), static_cast<int>(mood));
    }
}

TEST_F(ContentFixture, EveryFaultOfAFileIsListed) {
    write("prefabs/p.json", R"({"root": {"name": "p", "bogus": 1}})");
    // Faults of both stages are mixed here. The layer, the prefab's bad key and the unknown type
    // are found while nodes are built; the reference "b" and the speed "x" are found afterwards.
    // So the first node's layer leads the list, while its two field faults come after the fourth
    // node's. Among those two, "node" is reported before "speed" although it is written later.
    write("scenes/s.json", R"({"nodes": [
        {"name": "a", "layer": -1, "components": [{"type": "Probe", "speed": "x", "node": "b"}]},
        {"prefab": "prefabs/p.json"},
        {"prefab": "prefabs/p.json"},
        {"name": "c", "components": [{"type": "Nope"}]}]})");
    const SceneLoadResult result = ContentLoader(*engine).loadScene("scenes/s.json");
    const std::string s = fileName("scenes/s.json");
    const std::string p = fileName("prefabs/p.json");
    // The prefab placed twice reports its fault once.
    // In the order found: the nodes as they are built, then the fields once all nodes exist.
    const std::vector<std::string> expected = {
        s + ": /nodes/0/layer: expected a layer from 0 to 31, got -1",
        p + ": /root/bogus: unknown node key \"bogus\"; a node has name, tag, layer, active, "
            "position, rotation, scale, components, children, prefab, overrides",
        s + ": /nodes/3/components/0/type: unknown component type \"Nope\"",
        s + ": /nodes/0/components/0/node: unresolved reference \"b\": no node named \"b\" at "
            "the top of the scene",
        s + ": /nodes/0/components/0/speed: expected a number, got a string",
    };
    std::vector<std::string> got;
    for (const ContentError& e : result.errors) {
        got.push_back(e.text());
    }
    // The whole list is compared, so order and count matter here, unlike in the table test.
    EXPECT_EQ(got, expected);
    // The nodes "a" and "c" are not kept either: one fault anywhere refuses the whole file.
    EXPECT_EQ(scene().nodeCount(), 0u);
}

TEST_F(ContentFixture, HostileFilesAreRefusedWithoutHarm) {
    // As deep as the parser will go: refused while it is read, before any tree exists.
    write("scenes/deep.json", std::string(100000, '[') + std::string(100000, ']'));
    // Exactly one error is wanted from 100000 open lists, so reading has to stop at the first
    // level that is too deep and not report the ones below it.
    SceneLoadResult result = ContentLoader(*engine).loadScene("scenes/deep.json");
    ASSERT_EQ(result.errors.size(), 1u) << joined(result.errors);
    std::string pointer;
    // The outermost list has the empty pointer and each list inside it adds one "/0". The first
    // one beyond the limit is the 65th, so its pointer has 64 of them.
    for (int i = 0; i < 64; ++i) {
        pointer += "/0";
    }
    EXPECT_EQ(result.errors[0].pointer, pointer);
    EXPECT_EQ(result.errors[0].fault, "nesting deeper than 64 levels of lists and objects");

    // These objects are never closed. The depth fault must therefore be raised on the way down,
    // before the reader reaches the end of the input and finds the closing braces absent.
    std::string objects;
    for (int i = 0; i < 100000; ++i) {
        objects += R"({"a":)";
    }
    write("scenes/objects.json", objects);
    result = ContentLoader(*engine).loadScene("scenes/objects.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].fault, "nesting deeper than 64 levels of lists and objects");

    // Too big to be read at all (a sparse file: the size is all that is looked at).
    const std::filesystem::path big = write("scenes/big.json", "{}");
    // One byte above the limit: 64 << 20 is 67108864, and the added byte gives the 67108865 quoted
    // in the fault. The added bytes are zeros, which would not parse, so the single error about
    // size also shows that the text was not read.
    std::filesystem::resize_file(big, (std::uintmax_t{64} << 20) + 1);
    result = ContentLoader(*engine).loadScene("scenes/big.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].fault, "file is 67108865 bytes, above the 64 MiB limit");
    EXPECT_EQ(scene().nodeCount(), 0u);
}

TEST_F(ContentFixture, AFileAsDeepAsTheLimitIsRead) {
    // 64 levels of lists and objects: the scene, its node list, 31 nodes each with its list of
    // children (the first under the scene's list) and the last node's position.
    std::string nodes = R"({"name": "n", "position": [0, 0, 0]})";
    // The innermost node and its position list take 2 levels, each of the 30 rounds wraps them in
    // a node and a list of children for 2 more, and the scene with its node list adds the last 2:
    // 2 + 60 + 2 = 64. One more round would make 66 and be refused.
    for (int i = 0; i < 30; ++i) {
        nodes = R"({"name": "n", "children": [)" + nodes + "]}";
    }
    write("scenes/s.json", R"({"nodes": [)" + nodes + "]}");
    const SceneLoadResult result = ContentLoader(*engine).loadScene("scenes/s.json");
    EXPECT_TRUE(result.ok()) << joined(result.errors);
    // The innermost node and its 30 wrappers.
    EXPECT_EQ(scene().nodeCount(), 31u);
}

// Writes one scene that nests a prefab inside a prefab, and makes a node that stands in the scene
// before the load. The tests that use it load the scene, stage it, or load the player prefab on
// its own.
struct GoodScene : ContentFixture {
    void SetUp() override {
        write("sprites/hero.png", "png");
        // "." is the root of the prefab this text belongs to. The gun is later placed inside the
        // player prefab, and its Probe must still point at the gun and not at the player.
        write("prefabs/gun.json", R"({"root": {"name": "Gun",
            "components": [{"type": "Target", "hits": 1}, {"type": "Probe", "node": "."}]}})");
        // The target path runs into the nested gun prefab, so that prefab's nodes must be in place
        // before the player's fields are set. It names a node; the field's type then selects the
        // Target component on it.
        write("prefabs/player.json", R"({"root": {
            "name": "[Player]", "tag": "Player",
            "components": [{"type": "Probe", "speed": 5, "node": "./FPCameraGO/FPCamera",
                            "target": "./FPCameraGO/FPCamera/Gun"}],
            "children": [{"name": "FPCameraGO", "position": [0, 1.6, 0], "children": [
                {"name": "FPCamera", "children": [{"prefab": "prefabs/gun.json"}]}]}]}})");
        // Manager stands before the nodes it refers to, so its paths can be resolved just when the
        // whole tree exists. The player prefab's root is renamed to "Player One" here, and the
        // references use that new name. Override keys are paths from the instance's root and reach
        // into the nested gun as well. "[Kept]" is in none of the files; it is found in the scene.
        write("scenes/level.json", R"({"fixedRate": 60, "nodes": [
            {"name": "Manager", "components": [{"type": "Probe", "count": 3, "flag": true,
                "label": "hi", "offset": [1, 2, 3], "tint": [1, 0, 0], "mood": 2,
                "sprite": "sprites/hero.png", "node": "Spawn/Point",
                "target": "Player One/FPCameraGO/FPCamera/Gun",
                "nodes": ["Spawn", "Player One", {"prefab": "prefabs/player.json"}, "[Kept]"]}]},
            {"prefab": "prefabs/player.json", "name": "Player One", "position": [1, 0, 0],
             "scale": 2, "components": [{"type": "Target", "enabled": false}],
             "children": [{"name": "Hat", "components": [{"type": "Probe", "node": "."}]}],
             "overrides": {
                "": {"tag": "Hero"},
                "FPCameraGO": {"rotation": [0, 90, 0]},
                "FPCameraGO/FPCamera/Gun": {"active": false,
                                            "components": {"Target": {"hits": 7}}}}},
            {"name": "Spawn", "layer": 3, "active": false, "children": [{"name": "Point"}]}]})");
        // Must be made before a test loads the level, since the file refers to it by name, and
        // must outlast the load for that reference to stay valid.
        kept = &scene().createNode("[Kept]");
        kept->keepAcrossLoads();
    }
    // Owned by the scene; the fixture just remembers it so that a test can compare against it.
    Node* kept = nullptr;
};

TEST_F(GoodScene, BuildsTheTreeWithFieldsAndReferencesSet) {
    const SceneLoadResult result = ContentLoader(*engine).loadScene("scenes/level.json");
    ASSERT_TRUE(result.ok()) << joined(result.errors);
    EXPECT_EQ(result.fixedRate, 60.0f);
    // Just the nodes listed in the file count as roots of the result. The kept node and the
    // template are reached in other ways. The check is fatal because the three are indexed next.
    ASSERT_EQ(result.roots.size(), 3u);
    Node& manager = *result.roots[0];
    Node& player = *result.roots[1];
    Node& spawn = *result.roots[2];
    EXPECT_EQ(scene().find("Player One"), &player);

    // Plain values, and references that point forward in the file.
    auto* probe = manager.getComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 3);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->label, "hi");
    EXPECT_EQ(probe->offset, vec3(1, 2, 3));
    // The file gives three numbers for the tint, and the alpha is filled in as 1.
    EXPECT_EQ(probe->tint, Color(1, 0, 0, 1));
    EXPECT_EQ(probe->mood, Mood::Angry);
    EXPECT_EQ(probe->sprite.path, "sprites/hero.png");
    // Spawn is inactive, yet its child can still be the target of a reference.
    EXPECT_EQ(probe->node.get(), spawn.findChild("Point"));
    Node* gun = player.findChild("FPCameraGO/FPCamera/Gun");
    ASSERT_NE(gun, nullptr);
    // The file gives the path of the gun's node, but the field holds a component, so the Target
    // found on that node is expected.
    EXPECT_EQ(probe->target.get(), gun->getComponent<Target>());
    ASSERT_EQ(probe->nodes.size(), 4u);
    EXPECT_EQ(probe->nodes[0].get(), &spawn);
    EXPECT_EQ(probe->nodes[1].get(), &player);
    // A reference may also name a node that was in the scene before the load.
    EXPECT_EQ(probe->nodes[3].get(), kept);

    // A reference to a prefab is a template of it, built once for the load.
    Node* playerTemplate = probe->nodes[2].get();
    ASSERT_NE(playerTemplate, nullptr);
    EXPECT_TRUE(playerTemplate->isTemplate());
    EXPECT_EQ(playerTemplate->name(), "[Player]");
    // The list holds the one prefab named by a reference. The gun inside it is part of its tree
    // and is not listed as a template of its own.
    EXPECT_EQ(result.templates, std::vector<Node*>{playerTemplate});
    // The template's references stay within the template. Manager's scene also holds an instance
    // of the same prefab with the same paths, and the two must not be mixed up.
    EXPECT_EQ(playerTemplate->getComponent<Probe>()->node.get(),
              playerTemplate->findChild("FPCameraGO/FPCamera"));

    // The instance: the prefab's tree, the values given beside it, then the overrides.
    EXPECT_EQ(player.tag(), "Hero");
    EXPECT_EQ(player.localPosition(), vec3(1, 0, 0));
    EXPECT_EQ(player.localScale(), vec3(2));
    // The Probe comes from the prefab and the Target is given beside it in the scene: components
    // listed there are added to the prefab's own and do not replace them.
    ASSERT_EQ(player.components().size(), 2u);
    auto* playerProbe = player.getComponent<Probe>();
    // Not mentioned in the scene, so the prefab's value stands.
    EXPECT_EQ(playerProbe->speed, 5.0f);
    EXPECT_FALSE(player.getComponent<Target>()->enabled());
    Node* camera = player.findChild("FPCameraGO/FPCamera");
    EXPECT_EQ(playerProbe->node.get(), camera);
    // The reference is written in player.json and leads to a component from gun.json; in the
    // instance it must be the instance's own gun, the one whose hits the override changes.
    EXPECT_EQ(playerProbe->target.get(), gun->getComponent<Target>());
    Node* cameraGO = player.findChild("FPCameraGO");
    // The override sets just the rotation, so the prefab's position has to survive it.
    EXPECT_EQ(cameraGO->localPosition(), vec3(0, 1.6f, 0));
    EXPECT_NEAR(cameraGO->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(gun->activeSelf());
    // The prefab says 1 and the override says 7; the override is applied later and wins.
    EXPECT_EQ(gun->getComponent<Target>()->hits, 7);
    EXPECT_EQ(gun->getComponent<Probe>()->node.get(), gun);
    // Inside an instance "./" is the instance root, for what the scene adds there too.
    Node* hat = player.findChild("Hat");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->getComponent<Probe>()->node.get(), &player);

    EXPECT_EQ(spawn.layer(), 3);
    EXPECT_FALSE(spawn.activeSelf());

    // Woken together after every field was set; nothing inactive or held as a template awoke.
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_TRUE(probe->nodeSetOnAwake);
    EXPECT_TRUE(playerProbe->nodeSetOnAwake);
    // This gun is inactive through the override. Its fields are set, as checked above, but it does
    // not awake.
    EXPECT_EQ(gun->getComponent<Probe>()->awakes, 0);
    EXPECT_EQ(playerTemplate->getComponent<Probe>()->awakes, 0);
}

TEST_F(GoodScene, StagingLeavesTheRootsOutOfPlayUntilCommitted) {
    const SceneLoadResult result = ContentLoader(*engine).stageScene("scenes/level.json");
    ASSERT_TRUE(result.ok()) << joined(result.errors);
    // Staged nodes cannot be found by name in the scene, so they are reached through the result.
    Probe* probe = result.roots[0]->getComponent<Probe>();
    EXPECT_EQ(scene().find("Manager"), nullptr);
    EXPECT_EQ(probe->awakes, 0);
    // The commit does both things that staging held back: it makes the roots findable and wakes
    // their components. The same node is handed over, not a new copy of it.
    scene().commitStaged(result.roots);
    EXPECT_EQ(scene().find("Manager"), result.roots[0]);
    EXPECT_EQ(probe->awakes, 1);
}

TEST_F(GoodScene, ACopyOfALoadedTemplatePointsIntoItself) {
    ContentLoader loader(*engine);
    std::vector<ContentError> errors;
    Node* prefab = loader.loadTemplate("prefabs/player.json", errors);
    ASSERT_NE(prefab, nullptr) << joined(errors);
    EXPECT_TRUE(prefab->isTemplate());
    // Asked again for the same path, the loader hands back the template it has already built, so
    // references to one prefab share one template.
    EXPECT_EQ(loader.loadTemplate("prefabs/player.json", errors), prefab);

    Node& copy = scene().instantiate(*prefab);
    auto* probe = copy.getComponent<Probe>();
    Node* gun = copy.findChild("FPCameraGO/FPCamera/Gun");
    ASSERT_NE(gun, nullptr);
    // References that point inside the prefab must be moved to the matching nodes of the copy. If
    // their values were copied as they are, they would still lead into the template. The gun's own
    // "." is checked below because it lies in a nested prefab.
    EXPECT_EQ(probe->node.get(), copy.findChild("FPCameraGO/FPCamera"));
    EXPECT_EQ(probe->target.get(), gun->getComponent<Target>());
    EXPECT_EQ(gun->getComponent<Probe>()->node.get(), gun);
    // The copy is in play and awakes once, while the template it came from stays asleep however
    // often it is copied.
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(prefab->getComponent<Probe>()->awakes, 0);
}

TEST_F(ContentFixture, ABrokenTemplateIsRefused) {
    write("prefabs/p.json", R"({"root": {"name": "p", "components": [{"type": "Nope"}]}})");
    std::vector<ContentError> errors;
    // Failure shows as a null result, and the reason is appended to the caller's list.
    EXPECT_EQ(ContentLoader(*engine).loadTemplate("prefabs/p.json", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text(), fileName("prefabs/p.json") +
                                    ": /root/components/0/type: unknown component type \"Nope\"");
    // Templates count here too, so zero means that the half-built prefab was removed again.
    EXPECT_EQ(scene().componentCount(), 0u);
}

} // namespace
} // namespace contenttest
