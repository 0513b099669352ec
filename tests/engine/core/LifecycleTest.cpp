/*
 * Pins down which component hooks run, in what order and in which frame, on a real engine whose
 * clock is stepped by hand. Recorders append their hooks to one journal in the fixture; a test
 * changes nodes or components, steps the engine and drains the journal with take(), so an
 * expectation sees just what happened since the previous drain. A step of 0.001 is too short to
 * owe physics while 0.02 owes a step, and the expected lines depend on that choice. Meddler makes
 * changes from inside the update pass. The handler test at the end calls the dispatch functions
 * directly, and its listeners keep their own lists.
 */
#include "Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Writes every hook it receives into a shared journal, tagged with its own name.
struct Recorder : Component {
    Recorder(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
    std::vector<std::string>* journal;
    std::string label;
    void note(const char* hook) { journal->push_back(label + "." + hook); }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDestroy() override { note("onDestroy"); }
};

struct LifecycleTest : enginetest::EngineFixture, ::testing::Test {
    std::vector<std::string> journal;

    Recorder& add(Node& node, std::string label) {
        return node.addComponent<Recorder>(&journal, std::move(label));
    }
    // Hands over the lines noted so far and leaves the journal empty; without a call after set-up,
    // the set-up's own hooks would show up in the next comparison.
    std::vector<std::string> take() { return std::exchange(journal, {}); }
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    Node& n = scene().createNode("n");
    add(n, "a");
    add(n, "b");
    // No step has run yet: on an active node both hooks fire inside addComponent, so a is fully
    // enabled before b exists.
    EXPECT_EQ(take(), (Lines{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));

    // A short frame with no physics step due: set-up, updates, late updates.
    step(1, 0.001f);
    EXPECT_EQ(take(), (Lines{"a.start", "b.start", "a.update", "b.update", "a.lateUpdate",
                             "b.lateUpdate"}));
    // A frame that owes one physics step runs it first; start never runs twice.
    step(1, 0.02f);
    EXPECT_EQ(take(), (Lines{"a.fixedUpdate", "b.fixedUpdate", "a.update", "b.update",
                             "a.lateUpdate", "b.lateUpdate"}));
}

// Runs an action from its update: it comes first in creation order, so what it does to a later
// component takes effect within the same pass.
struct Meddler : Component {
    std::function<void()> action;
    void update() override {
        if (action) {
            // The action is emptied before it is called, so it runs in one frame and later updates
            // of the same Meddler do nothing.
            std::exchange(action, {})();
        }
    }
};

// The target gets an ordinary frame first, then an optional change with a frame of its own, and
// finally the change under test from inside the update pass. The Meddler's node is created before
// the target's, so the pass has not reached the target when the action runs.
TEST_F(LifecycleTest, ChangesMadeDuringTheUpdatePassReachLaterComponentsAtOnce) {
    struct Case {
        const char* what;
        std::function<void(Recorder&, Node&)> before; // between the first frame and the test
        std::function<void(Recorder&, Node&)> during;
        // Whether the target's update is expected in the same pass as the change.
        bool updates;
    };
    const std::vector<Case> cases = {
        {"disabled", {}, [](Recorder& r, Node&) { r.setEnabled(false); }, false},
        {"node deactivated", {}, [](Recorder&, Node& n) { n.setActive(false); }, false},
        {"destroyed", {}, [](Recorder& r, Node&) { r.scene().destroy(r); }, false},
        {"node destroyed", {}, [](Recorder&, Node& n) { n.destroy(); }, false},
        {"enabled again", [](Recorder& r, Node&) { r.setEnabled(false); },
         [](Recorder& r, Node&) { r.setEnabled(true); }, true},
        {"node active again", [](Recorder&, Node& n) { n.setActive(false); },
         [](Recorder&, Node& n) { n.setActive(true); }, true},
        {"moved under an inactive node",
         {},
         [](Recorder& r, Node& n) {
             Node& hidden = r.scene().createNode("hidden");
             // The new parent is switched off before the move, so the node goes inactive through
             // its parent while its own active flag stays untouched.
             hidden.setActive(false);
             n.setParent(&hidden);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the onDisable and onDestroy lines that the clean-up step of the previous case left
        // behind.
        LifecycleTest::take();
        Node& first = scene().createNode("first");
        auto& meddler = first.addComponent<Meddler>();
        Node& later = scene().createNode("later");
        Recorder& target = add(later, "t");
        // Lets the target start now; a component still waiting for its start would skip the update
        // for that reason and hide the effect being tested.
        step();
        if (c.before) {
            c.before(target, later);
            step();
        }
        take();
        // The captured references are to locals of this loop pass, which is fine because the
        // action runs and is emptied within the next step.
        meddler.action = [&] { c.during(target, later); };
        step(1, 0.001f);
        const Lines hooks = take();
        // Counts one hook instead of comparing the whole journal, since the rows differ in the
        // onEnable, onDisable and onDestroy lines around it.
        EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "t.update"), c.updates ? 1 : 0);
        // A destroyed target is gone already; clear what is left for the next case.
        for (const auto& root : scene().roots()) {
            root->destroy();
        }
        step();
    }
}

TEST_F(LifecycleTest, ComponentsMadeOrFirstEnabledDuringThePassWaitForTheirStart) {
    Node& first = scene().createNode("first");
    auto& meddler = first.addComponent<Meddler>();
    Node& later = scene().createNode("later");
    Recorder& asleep = add(later, "asleep");
    // Switched off before its first frame, so it has woken but has not started.
    asleep.setEnabled(false);
    step();
    take();
    // The action runs in the update pass, after the starts of that frame are done, so both
    // components have to wait for the next frame's starts.
    meddler.action = [&] {
        asleep.setEnabled(true);
        add(later, "made");
    };
    step(1, 0.001f);
    EXPECT_EQ(take(), (Lines{"asleep.onEnable", "made.awake", "made.onEnable"}))
        << "neither has started, so neither updates nor late-updates";
    step(1, 0.001f);
    // By now both are ready, and every start comes before the first update; asleep leads because
    // it was created first.
    EXPECT_EQ(take(), (Lines{"asleep.start", "made.start", "asleep.update", "made.update",
                             "asleep.lateUpdate", "made.lateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsRunBeforeStartsOnTheFirstFrame) {
    // The fixed steps of a frame come before the set-up of components that became active, so a
    // component's first fixedUpdate waits for the frame after its start.
    Node& n = scene().createNode("n");
    add(n, "a");
    take();
    step(1, 0.02f);
    EXPECT_EQ(take(), (Lines{"a.start", "a.update", "a.lateUpdate"}));
    step(1, 0.02f);
    EXPECT_EQ(take(), (Lines{"a.fixedUpdate", "a.update", "a.lateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeitherEnablesNorStarts) {
    Node& n = scene().createNode("n");
    // Adding to an inactive node holds awake back, which leaves time to disable the component
    // before it would wake.
    n.setActive(false);
    Recorder& r = add(n, "a");
    r.setEnabled(false);
    n.setActive(true);
    // Two whole frames pass to show that a disabled component does not start late either.
    step(2);
    EXPECT_EQ(take(), (Lines{"a.awake"}));
    r.setEnabled(true);
    // onEnable comes from inside setEnabled, without a frame; start waits for the step below.
    EXPECT_EQ(take(), (Lines{"a.onEnable"}));
    step(1, 0.001f);
    EXPECT_EQ(take(), (Lines{"a.start", "a.update", "a.lateUpdate"}));
}

TEST_F(LifecycleTest, InactiveNodeDefersAwakeUntilFirstActivation) {
    Node& parent = scene().createNode("parent");
    Node& child = scene().createNode("child", &parent);
    // The child's own flag stays on; it is inactive because its parent is.
    parent.setActive(false);
    add(child, "c");
    step(1);
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.setActive(true);
    EXPECT_EQ(take(), (Lines{"c.awake", "c.onEnable"}));
    parent.setActive(false);
    parent.setActive(true);
    // A second activation enables again but does not wake again.
    EXPECT_EQ(take(), (Lines{"c.onDisable", "c.onEnable"}));
    step(1, 0.001f);
    EXPECT_EQ(take(), (Lines{"c.start", "c.update", "c.lateUpdate"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
    Node& root = scene().createNode("root");
    Node& child = scene().createNode("child", &root);
    add(root, "r");
    add(child, "c");
    step(1, 0.001f);
    take();

    // Refs do not keep their targets alive: they still read as set after destroy() and turn empty
    // once the step has removed the nodes.
    Ref<Node> rootRef = root;
    Ref<Recorder> childRecorder = child.getComponent<Recorder>();
    root.destroy();
    // Still there for the rest of the frame, but no longer found.
    EXPECT_TRUE(rootRef);
    EXPECT_TRUE(childRecorder);
    EXPECT_EQ(scene().find("root"), nullptr);

    step(1, 0.001f);
    // The parent's component is finished before the child's, and neither gets an update in its
    // last frame.
    EXPECT_EQ(take(), (Lines{"r.onDisable", "r.onDestroy", "c.onDisable", "c.onDestroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(rootRef.get(), nullptr);
    EXPECT_EQ(scene().nodeCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheNode) {
    Node& n = scene().createNode("n");
    Recorder& a = add(n, "a");
    add(n, "b");
    step(1, 0.001f);
    take();
    scene().destroy(a);
    step(1, 0.001f);
    // The destroyed component misses this frame's updates, and its closing hooks come after the
    // late updates of the one that stays.
    EXPECT_EQ(take(), (Lines{"b.update", "b.lateUpdate", "a.onDisable", "a.onDestroy"}));
    EXPECT_EQ(n.components().size(), 1u);
}

// The node stays inactive, so the component never woke, and neither onDisable nor onDestroy is
// sent to it.
TEST_F(LifecycleTest, NeverAwokenComponentGetsNoDestroyHook) {
    Node& n = scene().createNode("n");
    n.setActive(false);
    add(n, "a");
    n.destroy();
    step(1);
    EXPECT_TRUE(take().empty());
}

struct Thrower : Component {
    int updates = 0;
    void update() override {
        // Counted before the throw, so the total shows that the engine keeps calling a component
        // that failed in an earlier frame.
        ++updates;
        throw std::runtime_error("broken rule");
    }
};

TEST_F(LifecycleTest, FaultInOneComponentIsLoggedAndTheFrameGoesOn) {
    Node& n = scene().createNode("n");
    auto& thrower = n.addComponent<Thrower>();
    add(n, "after");
    take();
    step(2, 0.001f);
    EXPECT_EQ(thrower.updates, 2);
    EXPECT_EQ(take().size(), 5u); // start, then update and lateUpdate twice
    ASSERT_FALSE(log().captured().empty());
    // The exception's own text must reach the log; the fixture has been capturing the log since it
    // was built.
    EXPECT_NE(log().captured().back().text.find("broken rule"), std::string::npos);
}

} // namespace

namespace {

// Keeps what it hears in its own list, so three of them on one node can be compared separately.
struct Listener : engine::Component {
    std::vector<std::string> heard;
    void onTriggerEnter(engine::Node& other) override { heard.push_back("enter " + other.name()); }
    void onTriggerExit(engine::Node& other) override { heard.push_back("exit " + other.name()); }
    void onCollisionEnter(const engine::Collision& c) override {
        heard.push_back("hit " + c.other->name());
    }
    void onPointerClick(const engine::PointerEvent& e) override {
        heard.push_back(e.button == engine::PointerEvent::Button::Right ? "right click" : "click");
    }
};

TEST(HandlerDispatchTest, PhysicsReachesDisabledComponentsClicksDoNot) {
    enginetest::EngineFixture f;
    engine::Node& door = f.scene().createNode("door");
    engine::Node& player = f.scene().createNode("player");
    auto& on = door.addComponent<Listener>();
    auto& off = door.addComponent<Listener>();
    off.setEnabled(false);
    auto& gone = door.addComponent<Listener>();
    // Destroyed, but no step follows, so the object is still there to be read at the end, and its
    // list must have stayed empty.
    f.scene().destroy(gone);

    door.dispatchTriggerEnter(player);
    door.dispatchCollisionEnter({.other = &player});
    door.dispatchPointerClick({.button = engine::PointerEvent::Button::Right});
    door.dispatchTriggerExit(player);

    const std::vector<std::string> all{"enter player", "hit player", "right click", "exit player"};
    EXPECT_EQ(on.heard, all);
    // The same list as for the enabled listener, less the click.
    EXPECT_EQ(off.heard, (std::vector<std::string>{"enter player", "hit player", "exit player"}));
    EXPECT_TRUE(gone.heard.empty());
}

} // namespace
