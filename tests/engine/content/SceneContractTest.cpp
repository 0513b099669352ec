/*
 * Tests that a component type can declare the nodes, tags and animator parameters it looks up, and
 * that a scene lacking one gets an error naming the component's node. Most cases start from JSON
 * fragments that together meet every need, swap one, write the controllers, prefab and scene, and
 * run the content check. Errors are compared as whole texts in order. Component types must be
 * registered before content is checked, so the fixture does it in its set-up. The last test runs
 * the contract directly on the roots of a loaded scene.
 */
#include "tests/engine/content/ContentFixture.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/check/ContentCheck.h"
#include "engine/check/SceneContract.h"
#include "engine/content/ContentLoader.h"

namespace contenttest {
namespace {

// Looks up one thing of every kind a component can need.
struct Watcher : Component {
    // A single name such as "Boss" is found at any depth, here below Yard, while "Hud/Bar" is a
    // path from a root. Child needs start at the component's own node, so "Eye/Lens" means
    // Yard/Guard/Eye/Lens.
    static void describe(Schema<Watcher>& s) {
        s.needsNode("Hud/Bar")
            .needsNode("Boss")
            .needsChild("Eye/Lens")
            .needsTag("Manager")
            .needsChildParameter("Eye", "open", ParameterKind::Bool)
            .needsNodeParameter("Hud/Bar", "fill", ParameterKind::Float,
                                AnimatorPresence::Optional);
    }
};

// Content that meets every need of Watcher, with one text replaced to break one of them.
struct Parts {
    // The node fragments hold members without their braces, which writeContent adds, so a
    // replacement must keep that shape. The guard is inactive by default, yet its needs are still
    // checked.
    std::string watcherNode = R"("name": "Guard", "active": false)";
    std::string lens = R"({"name": "Lens"})";
    std::string eyeAnimator = R"({"type": "Animator", "controller": "animations/eye.json"})";
    std::string barComponents = R"([{"type": "Animator", "controller": "animations/bar.json"}])";
    std::string managerNode = R"("name": "Manager", "tag": "Manager")";
    std::string bossName = "Boss";
    std::string eyeParameters = R"({"open": {"type": "bool"}})";
};

struct SceneContractTest : ContentFixture {
    void SetUp() override {
        registerAnimationComponents(engine->registry());
        engine->registry().add<Watcher>();
    }
    // Both controllers are written whatever the parts say, so a case can point either animator at
    // either file. The fragments are pasted in as text, and a replacement has to leave the whole
    // valid JSON.
    void writeContent(const Parts& p) {
        write("animations/eye.json",
              R"({"parameters": )" + p.eyeParameters +
                  R"(, "entry": "Idle", "states": {"Idle": {"length": 1}}})");
        write("animations/bar.json", R"({"parameters": {"fill": {"type": "float"}},
            "entry": "Idle", "states": {"Idle": {"length": 1}}})");
        // The watcher comes in a prefab, below a node of the scene.
        write("prefabs/guard.json", R"({"root": {)" + p.watcherNode + R"(,
            "components": [{"type": "Watcher"}],
            "children": [{"name": "Eye", "components": [)" +
                                        p.eyeAnimator + R"(], "children": [)" + p.lens +
                                        R"(]}]}})");
        write("scenes/keep.json", R"({"nodes": [
            {"name": "Hud", "children": [{"name": "Bar", "components": )" +
                                      p.barComponents + R"(}]},
            {"name": "Yard", "children": [{"name": ")" +
                                      p.bossName + R"("},
                                          {"prefab": "prefabs/guard.json"}]},
            {)" + p.managerNode + R"(}]})");
    }

    // Keeps the order in which the check reports, which the comparisons with several lines depend
    // on.
    std::vector<std::string> check() {
        std::vector<std::string> texts;
        for (const ContentError& e :
             checkContentFile(*engine, content.root() / "scenes/keep.json")) {
            texts.push_back(e.text());
        }
        return texts;
    }
    // The path uses the name of the prefab's root node, Guard, not the prefab's file name.
    std::string line(const std::string& fault) const {
        return fileName("scenes/keep.json") + ": Yard/Guard (Watcher): " + fault;
    }
};

using Lines = std::vector<std::string>;

TEST_F(SceneContractTest, SceneWithEverythingPassesAndIsLeftEmpty) {
    writeContent({});
    EXPECT_EQ(check(), Lines{});
    // Checking a file must not leave its nodes behind in the engine's scene.
    EXPECT_EQ(scene().nodeCount(), 0u);

    // A parameter wanted only where there is an animator: none is fine.
    Parts noBarAnimator;
    noBarAnimator.barComponents = "[]";
    writeContent(noBarAnimator);
    EXPECT_EQ(check(), Lines{});
}

TEST_F(SceneContractTest, EachUnmetNeedIsOneLine) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each edits the
        // Parts it is handed.
        void (*change)(Parts&);
        std::string fault;
    };
    const std::vector<Case> cases = {
        {"name anywhere", [](Parts& p) { p.bossName = "Bos"; }, R"(no node "Boss")"},
        {"child path", [](Parts& p) { p.lens = R"({"name": "Lens2"})"; }, R"(no child "Eye/Lens")"},
        {"tag", [](Parts& p) { p.managerNode = R"("name": "Manager")"; },
         R"(no active node tagged "Manager")"},
        // Tag look-ups see only active nodes.
        {"tag inactive",
         [](Parts& p) {
             p.managerNode = R"("name": "Manager", "tag": "Manager", "active": false)";
         },
         R"(no active node tagged "Manager")"},
        {"no animator", [](Parts& p) { p.eyeAnimator = R"({"type": "Probe"})"; },
         R"(no Animator on "Eye")"},
        {"no controller", [](Parts& p) { p.eyeAnimator = R"({"type": "Animator"})"; },
         R"(the Animator on "Eye" has no controller, so no bool parameter "open")"},
        {"no parameter", [](Parts& p) { p.eyeParameters = R"({"shut": {"type": "bool"}})"; },
         R"(the Animator on "Eye" (animations/eye.json) has no bool parameter "open")"},
        {"wrong kind", [](Parts& p) { p.eyeParameters = R"({"open": {"type": "trigger"}})"; },
         R"(the Animator on "Eye" (animations/eye.json) has "open" as a trigger parameter, )"
         R"(not a bool)"},
        {"optional but wrong",
         [](Parts& p) {
             // Optional presence excuses a missing animator, not a wrong one: this animator
             // exists, but its controller has "open" and no "fill", so the need is still unmet.
             p.barComponents = R"([{"type": "Animator", "controller": "animations/eye.json"}])";
         },
         R"(the Animator on "Hud/Bar" (animations/eye.json) has no float parameter "fill")"},
    };
    for (const Case& c : cases) {
        // Starting from the defaults each time means that one need is broken per case, and so
        // exactly one line is expected.
        Parts parts;
        c.change(parts);
        writeContent(parts);
        EXPECT_EQ(check(), c.fault.empty() ? Lines{} : Lines{line(c.fault)}) << c.what;
    }

    // A missing root path, and a required parameter whose node is missing, both told.
    Parts noEye;
    noEye.barComponents = "[]";
    writeContent(noEye);
    // Replaces the scene just written with one that has no Hud and a Guard without children. The
    // lines follow the order of declaration in describe. "Eye/Lens" and the parameter on "Eye" are
    // separate needs, so each is told, while the optional parameter on the missing "Hud/Bar" adds
    // no line of its own.
    write("scenes/keep.json", R"({"nodes": [{"name": "Yard", "children": [{"name": "Boss"},
        {"name": "Guard", "tag": "Manager", "components": [{"type": "Watcher"}]}]}]})");
    EXPECT_EQ(check(), (Lines{line(R"(no node "Hud/Bar")"), line(R"(no child "Eye/Lens")"),
                              line(R"(no child "Eye")")}));
}

TEST_F(SceneContractTest, OnlyTypesInTheSceneAreHeldToTheirNeeds) {
    // Watcher is registered, but no node here carries it, so the absence of Hud, Boss and the rest
    // is no error.
    write("scenes/keep.json",
          R"({"nodes": [{"name": "Empty", "components": [{"type": "Target"}]}]})");
    EXPECT_EQ(check(), Lines{});
}

TEST_F(SceneContractTest, ChecksALoadedSceneToo) {
    Parts parts;
    parts.lens = R"({"name": "Lens2"})";
    writeContent(parts);
    // Loading succeeds although the lens has the wrong name: unmet needs are not load errors, and
    // they appear when the contract is run on the loaded roots.
    const SceneLoadResult loaded = ContentLoader(*engine).loadScene("scenes/keep.json");
    ASSERT_TRUE(loaded.ok()) << joined(loaded.errors);
    const std::vector<ContentError> unmet =
        SceneContract(content.root()).check("scenes/keep.json", loaded.roots);
    ASSERT_EQ(unmet.size(), 1u);
    // The file name appears just as it was passed to the contract, so the text is spelled out here
    // instead of being built with line().
    EXPECT_EQ(unmet[0].text(), R"(scenes/keep.json: Yard/Guard (Watcher): no child "Eye/Lens")");
}

} // namespace
} // namespace contenttest
