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

#include <fstream>

using namespace engine;

namespace {

struct Marker : Component {
    std::string label;
    Ref<Node> item;
    static void describe(Schema<Marker>& s) {
        s.field("label", &Marker::label).field("item", &Marker::item);
    }
};

Sequence quitSequence(Component& owner, std::shared_ptr<AsyncLoad>& load, int& framesAtNine) {
    // The way the game leaves a level: load in the background with activation held back, and
    // release it once the scene is read.
    load = owner.engine().scenes().loadSceneAsync(1);
    load->allowSceneActivation = false;
    while (!load->isDone()) {
        if (load->progress() == 0.9f) {
            ++framesAtNine;
            if (framesAtNine == 3) {
                load->allowSceneActivation = true;
            }
        }
        co_await nextFrame();
    }
}

struct Driver : Component {};

struct SceneManagerTest : ::testing::Test {
    testsupport::ScratchDir dir;
    std::filesystem::path root = dir.path();
    std::unique_ptr<Engine> engine;

    SceneManagerTest() {
        std::filesystem::create_directories(root / "scenes");
        write("build.json", R"({"scenes": ["first", "second"]})");
        write("scenes/first.json", R"({"nodes": [{"name": "A", "components": [{"type": "Marker",
              "label": "first"}]}, {"name": "Keep"}]})");
        write("scenes/second.json", R"({"fixedRate": 100, "nodes": [{"name": "B", "components":
              [{"type": "Marker", "item": {"prefab": "prefabs/item.json"}}]}]})");
        std::filesystem::create_directories(root / "prefabs");
        write("prefabs/item.json", R"({"root": {"name": "Sword"}})");
        write("scenes/broken.json",
              R"({"nodes": [{"name": "C", "components": [{"type": "Nope"}]}]})");
        engine = std::make_unique<Engine>(EngineOptions{.contentRoot = root, .echoLog = false});
        engine->log().startCapture();
        engine->registry().add<Marker>();
        engine->registry().add<Driver>();
        EXPECT_TRUE(engine->scenes().loadBuildList());
    }
    void write(const std::string& file, const std::string& text) {
        std::ofstream(root / file) << text;
    }
    Scene& scene() { return engine->scene(); }
};

TEST_F(SceneManagerTest, BuildIndicesAndLoadingAtOnce) {
    EXPECT_EQ(engine->scenes().sceneCountInBuild(), 2);
    EXPECT_EQ(engine->scenes().sceneNameAt(1), "second");
    EXPECT_EQ(engine->scenes().buildIndexOf("first"), 0);
    EXPECT_EQ(engine->scenes().buildIndexOf("none"), -1);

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
    EXPECT_NE(scene().find("A"), nullptr);
    EXPECT_EQ(scene().find("C"), nullptr);
    EXPECT_EQ(engine->scenes().activeSceneName(), "first");

    for (const char* name : {"../build", "a/b", "", ".hidden"}) {
        EXPECT_FALSE(engine->scenes().loadNow(name).empty()) << name;
    }
}

TEST_F(SceneManagerTest, LoadByIndexHappensAtTheEndOfTheFrameAndKeepsPersistentNodes) {
    ASSERT_TRUE(engine->scenes().loadNow("first").empty());
    Node* kept = scene().find("Keep");
    kept->keepAcrossLoads();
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
    Ref<Node> sword = marker->item;
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->name(), "Sword");
    engine->scenes().loadScene(0);
    engine->step(1.0f / 60);
    EXPECT_FALSE(sword);
}

TEST_F(SceneManagerTest, BackgroundLoadWaitsAtNineTenthsUntilAllowed) {
    ASSERT_TRUE(engine->scenes().loadNow("first").empty());
    Node& driverNode = scene().createNode("driver");
    driverNode.keepAcrossLoads();
    auto& driver = driverNode.addComponent<Driver>();
    std::shared_ptr<AsyncLoad> load;
    int framesAtNine = 0;
    driver.startSequence(quitSequence(driver, load, framesAtNine));
    ASSERT_TRUE(load);
    EXPECT_EQ(load->progress(), 0.0f);

    engine->step(1.0f / 60); // read at the end of this frame
    EXPECT_EQ(load->progress(), 0.9f);
    EXPECT_EQ(engine->scenes().activeSceneName(), "first");
    for (int i = 0; i < 10 && !load->isDone(); ++i) {
        engine->step(1.0f / 60);
    }
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(framesAtNine, 3);
    EXPECT_EQ(engine->scenes().activeSceneName(), "second");
}

TEST_F(SceneManagerTest, ABackgroundLoadOfABrokenSceneFailsAndLeavesThePlayerWhereHeIs) {
    ASSERT_TRUE(engine->scenes().loadNow("first").empty());
    auto load = engine->scenes().loadSceneAsync("broken");
    engine->step(1.0f / 60);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(engine->scenes().activeSceneName(), "first");
    EXPECT_TRUE(engine->log().hasLine("Scene broken cannot be loaded:"));
}

} // namespace
