/*
 * Drives scene loading through a real engine whose content is a small set of JSON files written to
 * a scratch folder. Scenes are loaded at once, at the end of a frame, or in the background, where
 * a load is staged over several frames, waits at 0.9 until activation is allowed and then swaps
 * in. The tests follow what each swap keeps and drops, and check that a scene with a fault leaves
 * the current one in place. Background loads are paced either by time or by a fixed number of
 * pieces a frame, and the latter makes frame counts repeatable.
 */
#include "engine/core/SceneManager.h"
#include "engine/content/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

using namespace engine;

namespace {

struct Marker : Component {
    std::string label;
    Ref<Node> item;
    // These names are the keys the scene files below use, so renaming one here means changing the
    // JSON too.
    static void describe(Schema<Marker>& s) {
        s.field("label", &Marker::label).field("item", &Marker::item);
    }
};

// The load and the counter are references, and the suspended coroutine holds on to them as such,
// so both variables must outlive the sequence.
Sequence quitSequence(Component& owner, std::shared_ptr<AsyncLoad>& load, int& framesAtNine) {
    // The way the game leaves a level: load in the background with activation held back, and
    // release it once the scene is read.
    load = owner.engine().scenes().loadSceneAsync(1);
    // Set before the first wait, while no frame has yet had a chance to activate the scene.
    load->allowSceneActivation = false;
    while (!load->isDone()) {
        if (load->progress() >= 0.9f || load->isWaitingForActivation()) {
            ++framesAtNine;
            if (framesAtNine == 3) {
                load->allowSceneActivation = true;
            }
        }
        co_await nextFrame();
    }
}

// Has no data of its own; it gives a sequence a component to belong to.
struct Driver : Component {};

// The engine is declared last and so is destroyed first, while the folder object it reads from
// still exists.
struct SceneManagerTest : ::testing::Test {
    testsupport::ScratchDir dir;
    std::filesystem::path root = dir.path();
    std::unique_ptr<Engine> engine;

    SceneManagerTest() {
        std::filesystem::create_directories(root / "scenes");
        // The order here sets the build indices: first is 0, second 1 and big 2. The two broken
        // scenes are left out of the list, so the tests ask for them by name.
        write("build.json", R"({"scenes": ["first", "second", "big"]})");
        write("scenes/first.json", R"({"nodes": [{"name": "A", "components": [{"type": "Marker",
              "label": "first"}]}, {"name": "Keep"}]})");
        // The fixed rate of 100 is there to be seen after the swap as a fixed step of 0.01 s.
        write("scenes/second.json", R"({"fixedRate": 100, "nodes": [{"name": "B", "components":
              [{"type": "Marker", "item": {"prefab": "prefabs/item.json"}}]}]})");
        std::filesystem::create_directories(root / "prefabs");
        write("prefabs/item.json", R"({"root": {"name": "Sword"}})");
        // No component type is registered under this name, which is the fault that makes the scene
        // fail.
        write("scenes/broken.json",
              R"({"nodes": [{"name": "C", "components": [{"type": "Nope"}]}]})");
        // Many roots, so that a load paced a piece a frame takes many frames; one variant
        // with its fault in the last root.
        std::string big = R"({"nodes": [)";
        // Each crate ends in a comma, so the text is valid JSON only once a last node closes the
        // list. With that node there are 13 roots, at indices 0 to 12.
        for (int i = 0; i < 12; ++i) {
            big += R"({"name": "Crate)" + std::to_string(i) +
                   R"(", "components": [{"type": "Marker", "item": {"prefab":
                   "prefabs/item.json"}}]},)";
        }
        write("scenes/big.json", big + R"({"name": "Last"}]})");
        // The label is a string field, so the number 5 is a fault, and it sits in the node at
        // index 12.
        write("scenes/bigbroken.json", big + R"({"name": "Last", "components":
              [{"type": "Marker", "label": 5}]}]})");
        engine = std::make_unique<Engine>(EngineOptions{.contentRoot = root, .echoLog = false});
        // Capture starts before any load, so that tests can look up the messages a failed one
        // leaves.
        engine->log().startCapture();
        // The types must be known before a scene that names them is loaded.
        engine->registry().add<Marker>();
        engine->registry().add<Driver>();
        EXPECT_TRUE(engine->scenes().loadBuildList());
    }
    void write(const std::string& file, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before anything reads it.
        std::ofstream(root / file) << text;
    }
    Scene& scene() { return engine->scene(); }
    // A frame that takes as long as one of play, for loads paced by time.
    void frameOfPlay() {
        // A step is told its length and need not take that long. The pause lets real time pass for
        // work done off the main thread: 200 such frames give it at least 0.4 s.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine->step(1.0f / 60);
    }
};

TEST_F(SceneManagerTest, BuildIndicesAndLoadingAtOnce) {
    EXPECT_EQ(engine->scenes().sceneCountInBuild(), 3);
    EXPECT_EQ(engine->scenes().sceneNameAt(1), "second");
    EXPECT_EQ(engine->scenes().buildIndexOf("first"), 0);
    EXPECT_EQ(engine->scenes().buildIndexOf("none"), -1);

    // A load returns its list of errors, so empty means it succeeded.
    ASSERT_TRUE(engine->scenes().loadNow("first").empty());
    EXPECT_EQ(engine->scenes().activeSceneName(), "first");
    EXPECT_EQ(engine->scenes().activeSceneBuildIndex(), 0);
    ASSERT_NE(scene().find("A"), nullptr);
}

TEST_F(SceneManagerTest, ABrokenSceneIsRefusedAndTheOldOneStays) {
    ASSERT_TRUE(engine->scenes().loadNow("first").empty());
    const auto errors = engine->scenes().loadNow("broken");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().text().find("broken.json"), std::string::npos);
    // The old scene is untouched and nothing of the refused one has slipped in beside it.
    EXPECT_NE(scene().find("A"), nullptr);
    EXPECT_EQ(scene().find("C"), nullptr);
    EXPECT_EQ(engine->scenes().activeSceneName(), "first");

    // A scene name has to be a plain file name. The first of these would lead out of the scenes
    // folder to build.json, which does exist; the others hold a separator, are empty or start with
    // a dot.
    for (const char* name : {"../build", "a/b", "", ".hidden"}) {
        EXPECT_FALSE(engine->scenes().loadNow(name).empty()) << name;
    }
}

TEST_F(SceneManagerTest, LoadByIndexHappensAtTheEndOfTheFrameAndKeepsPersistentNodes) {
    ASSERT_TRUE(engine->scenes().loadNow("first").empty());
    // The plain pointer is compared after the swap to show that the very same node survives, not a
    // new one of that name.
    Node* kept = scene().find("Keep");
    kept->keepAcrossLoads();
    // A Ref turns false once its node is gone, so it can be tested after the swap, where a plain
    // pointer could not.
    Ref<Node> a = scene().find("A");
    engine->scenes().loadScene(1);
    EXPECT_TRUE(a) << "the old scene stays until the frame ends";
    engine->step(1.0f / 60);
    EXPECT_FALSE(a);
    EXPECT_EQ(engine->scenes().activeSceneName(), "second");
    EXPECT_EQ(scene().find("Keep"), kept);
    ASSERT_NE(scene().find("B"), nullptr);
    EXPECT_FLOAT_EQ(engine->time().fixedDeltaTime(), 0.01f);

    // The templates the new scene refers to outlive the swap; the old scene's do not.
    Marker* marker = scene().find("B")->getComponent<Marker>();
    ASSERT_NE(marker, nullptr);
    // This copy outlives the marker it came from. It turns false after the next load, which shows
    // that the template itself was dropped.
    Ref<Node> sword = marker->item;
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->name(), "Sword");
    engine->scenes().loadScene(0);
    engine->step(1.0f / 60);
    EXPECT_FALSE(sword);
}

TEST_F(SceneManagerTest, BackgroundLoadWaitsAtNineTenthsUntilAllowed) {
    // Paced by time, as in the window.
    engine->scenes().paceLoadsByTime();
    ASSERT_TRUE(engine->scenes().loadNow("first").empty());
    Node& driverNode = scene().createNode("driver");
    // A sequence ends with its component, so the driver has to survive the swap to see the load
    // through.
    driverNode.keepAcrossLoads();
    auto& driver = driverNode.addComponent<Driver>();
    std::shared_ptr<AsyncLoad> load;
    int framesAtNine = 0;
    driver.startSequence(quitSequence(driver, load, framesAtNine));
    // The sequence runs up to its first wait inside startSequence, so the load is already there
    // without a step.
    ASSERT_TRUE(load);
    EXPECT_EQ(load->progress(), 0.0f);

    // Read off the main thread and built within a share of each frame: a few frames at most
    // for so small a scene.
    for (int i = 0; i < 200 && framesAtNine == 0; ++i) {
        frameOfPlay();
    }
    EXPECT_EQ(load->progress(), 0.9f);
    EXPECT_TRUE(load->isWaitingForActivation());
    EXPECT_EQ(engine->scenes().activeSceneName(), "first");
    for (int i = 0; i < 10 && !load->isDone(); ++i) {
        engine->step(1.0f / 60);
    }
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(framesAtNine, 3) << "released on its third frame at 0.9, swapped at that frame's end";
    EXPECT_EQ(engine->scenes().activeSceneName(), "second");
}

TEST_F(SceneManagerTest, ABackgroundLoadOfABrokenSceneFailsAndLeavesThePlayerWhereHeIs) {
    ASSERT_TRUE(engine->scenes().loadNow("first").empty());
    auto load = engine->scenes().loadSceneAsync("broken");
    // A failed load counts as done too, so this loop ends either way; the failure is asked for
    // separately.
    for (int i = 0; i < 200 && !load->isDone(); ++i) {
        frameOfPlay();
    }
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(engine->scenes().activeSceneName(), "first");
    EXPECT_TRUE(engine->log().hasLine("Scene broken cannot be loaded:"));
}

// Loads paced a piece a frame, which takes the same frames on every machine.
struct PacedLoadTest : SceneManagerTest {
    PacedLoadTest() {
        // The base constructor has already made the engine. One piece a frame is the slowest pace,
        // which gives the tests frames in which to look at a half-finished load.
        engine->scenes().paceLoadsByPieces(1);
        EXPECT_TRUE(engine->scenes().loadNow("first").empty());
    }
    void frame() { engine->step(1.0f / 60); }
};

TEST_F(PacedLoadTest, ProgressRisesWithTheWorkAndHoldsAtNineTenthsUntilReleased) {
    Node* kept = scene().find("Keep");
    kept->keepAcrossLoads();
    auto load = engine->scenes().loadSceneAsync("big");
    load->allowSceneActivation = false;
    EXPECT_EQ(engine->scenes().backgroundLoad(), load);
    std::vector<float> seen;
    // The limit ends the loop if the load gets stuck, and the assertion after it then reports
    // that.
    for (int i = 0; i < 60 && !load->isWaitingForActivation(); ++i) {
        frame();
        seen.push_back(load->progress());
        // Nothing of the new scene is in play while it is staged.
        EXPECT_EQ(scene().find("Crate0"), nullptr);
        EXPECT_EQ(engine->scenes().activeSceneName(), "first");
    }
    ASSERT_TRUE(load->isWaitingForActivation());
    EXPECT_GE(seen.size(), 10u) << "a root a frame";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // The middle sample lies strictly between the two ends, so progress has to climb on the way
    // and not jump from its first value to 0.9.
    EXPECT_GT(seen[seen.size() / 2], seen.front());
    EXPECT_LT(seen[seen.size() / 2], 0.9f);
    EXPECT_EQ(seen.back(), 0.9f);

    // Further frames must neither raise the progress nor finish the load while activation is held
    // back.
    for (int i = 0; i < 5; ++i) {
        frame();
        EXPECT_EQ(load->progress(), 0.9f);
        EXPECT_FALSE(load->isDone());
    }
    // Released during a frame, it swaps in at that frame's end.
    load->allowSceneActivation = true;
    frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(engine->scenes().activeSceneName(), "big");
    EXPECT_EQ(engine->scenes().backgroundLoad(), nullptr);
    EXPECT_EQ(scene().find("A"), nullptr);
    EXPECT_EQ(scene().find("Keep"), kept);
    Node* crate = scene().find("Crate11");
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->activeInHierarchy());
    EXPECT_TRUE(crate->getComponent<Marker>()->item) << "its prefab outlives the swap";
}

TEST_F(PacedLoadTest, AFaultAnywhereRefusesTheWholeSceneAfterItsFrames) {
    // Taken before the load begins, to be compared at the end with what is left after the failure.
    const std::size_t components = scene().componentCount();
    auto load = engine->scenes().loadSceneAsync("bigbroken");
    int frames = 0;
    while (!load->isDone() && frames < 60) {
        frame();
        ++frames;
    }
    EXPECT_GT(frames, 5);
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(engine->scenes().activeSceneName(), "first");
    EXPECT_NE(scene().find("A"), nullptr);
    EXPECT_EQ(scene().find("Crate0"), nullptr);
    EXPECT_TRUE(engine->log().hasLine("Scene bigbroken cannot be loaded:"));
    const auto& lines = engine->log().captured();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& line) {
        // The path counts from zero: twelve crates take 0 to 11, so the faulty last root is node
        // 12, and the fault is in the label of its first component.
        return line.text.find("bigbroken.json: /nodes/12/components/0/label") != std::string::npos;
    }));
    // What it had built went with it.
    EXPECT_EQ(scene().componentCount(), components);
}

TEST_F(PacedLoadTest, TwoLoadsAskedInOneFrameSwapInTheirOrderAndTheLaterStays) {
    // One load is asked for by name and one by build index, and both go into the same queue.
    auto big = engine->scenes().loadSceneAsync("big");
    auto second = engine->scenes().loadSceneAsync(1);
    int frames = 0;
    while (!second->isDone() && frames < 80) {
        frame();
        ++frames;
        // The later load never overtakes the earlier one.
        EXPECT_TRUE(big->isDone() || !second->isDone());
    }
    // Both swaps took place, so big was in play before second replaced it; its crates must be gone
    // by now.
    EXPECT_TRUE(big->isDone());
    EXPECT_FALSE(big->failed());
    EXPECT_FALSE(second->failed());
    EXPECT_EQ(engine->scenes().activeSceneName(), "second");
    EXPECT_EQ(scene().find("Crate0"), nullptr);
    // The later load's prefab was kept through the earlier swap.
    Marker* marker = scene().find("B")->getComponent<Marker>();
    EXPECT_TRUE(marker->item);

    // A load asked with loadScene still happens at the end of the frame it was asked in.
    engine->scenes().loadScene("first");
    frame();
    EXPECT_EQ(engine->scenes().activeSceneName(), "first");
}

TEST_F(PacedLoadTest, AnEngineGoingAwayMidLoadLeavesCleanly) {
    auto load = engine->scenes().loadSceneAsync("big");
    frame();
    frame();
    // Destroys the engine with the scene still partly staged. The test's shared pointer keeps the
    // load object alive, and it must then read as done, so that a loop waiting on it would end.
    engine.reset();
    EXPECT_TRUE(load->isDone());
}

} // namespace
