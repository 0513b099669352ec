#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/app/GameEngine.h"
#include "game/npc/NPC.h"
#include "tests/game/levels/ShippedLevel.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace doortest {
namespace {

using engine::Node;

// tests/game/fixtures/scenes/guarded-doors.json: a door kept by "Keeper", the shipped double
// door kept by "LeftGuard" and "RightGuard", and the spider door kept by "Mother" (whose fifth
// child, "Brood", starts hidden) and "Young1" to "Young5". The NPCs' own rules are switched
// off, so that only what a test sets kills them. Frames run at 50 per second.
struct GuardedDoorTest : ::testing::Test {
    static constexpr float kFrame = 0.02f;

    std::unique_ptr<engine::Engine> engine = game::makeGameEngine(
        {.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false},
         .physics = false,
         .navigation = false});

    void SetUp() override {
        const engine::SceneLoadResult loaded =
            engine::ContentLoader(*engine).loadScene(gametest::fixture("guarded-doors"));
        ASSERT_TRUE(loaded.ok()) << loaded.errors.front().text();
        step();
    }
    void TearDown() override { gametest::expectOnlyInformation(engine->log()); }

    Node& find(const std::string& path) const { return gametest::must(engine->scene().find(path)); }
    void kill(std::initializer_list<const char*> names) const {
        for (const char* name : names) {
            find(std::string("[Enemies]/") + name).getComponent<game::NPC>()->npcHealth = 0;
        }
    }
    bool opened(const std::string& door) const {
        return find(door).getComponent<engine::Animator>()->currentStateName() == "Door_Open";
    }

    // Steps the frames, noting every sound started: a voice that has played out is gone from
    // the backend, so it is read after each frame.
    void run(float seconds) {
        engine::Audio* audio = engine->service<engine::Audio>();
        if (!audio) {
            throw std::runtime_error("the game's engine has no sound");
        }
        const auto& backend = static_cast<const engine::NullAudioBackend&>(audio->backend());
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            engine->step(kFrame);
            for (const auto& [id, voice] : backend.voices()) {
                started.insert(id);
            }
        }
    }
    void step() { run(kFrame); }

    std::set<engine::VoiceId> started;
};

// Each door waits 3.5 s from the frame its last guard is down, then opens with one sound,
// however long the guards then lie dead.
TEST_F(GuardedDoorTest, ADoorOpensThreeAndAHalfSecondsAfterItsLastGuardFallsWithOneSound) {
    struct Case {
        const char* door;
        std::initializer_list<const char*> guards;
    };
    for (const Case& c :
         {Case{"OneGuardDoor", {"Keeper"}}, Case{"TwoGuardDoor", {"LeftGuard", "RightGuard"}},
          Case{"SpiderDoor", {"Young1", "Young2", "Young3", "Young4", "Young5", "Mother"}}}) {
        SCOPED_TRACE(c.door);
        started.clear();
        kill(c.guards);
        run(3.4f);
        EXPECT_FALSE(opened(c.door));
        EXPECT_TRUE(started.empty());
        run(0.2f);
        EXPECT_TRUE(opened(c.door));
        EXPECT_EQ(started.size(), 1u);
        run(5);
        EXPECT_EQ(started.size(), 1u) << "the sound plays once";
    }
}

TEST_F(GuardedDoorTest, TheDoubleDoorStaysShutWhileEitherGuardLives) {
    for (const char* standing : {"LeftGuard", "RightGuard"}) {
        SCOPED_TRACE(standing);
        kill({std::string(standing) == "LeftGuard" ? "RightGuard" : "LeftGuard"});
        find(std::string("[Enemies]/") + standing).getComponent<game::NPC>()->npcHealth = 1;
        run(6);
        EXPECT_FALSE(opened("TwoGuardDoor"));
    }
    EXPECT_TRUE(started.empty());
}

// The young alone never open the spider door; the mother's death shows her brood and lets the
// door wait for them, and it opens 3.5 s after the last of them is down.
TEST_F(GuardedDoorTest, TheSpiderDoorWaitsForTheMotherThenForAllHerYoung) {
    kill({"Young1", "Young2", "Young3", "Young4", "Young5"});
    run(6);
    EXPECT_FALSE(opened("SpiderDoor"));
    EXPECT_FALSE(find("[Enemies]/Mother/Brood").activeSelf());

    for (const char* young : {"Young1", "Young2", "Young3", "Young4", "Young5"}) {
        find(std::string("[Enemies]/") + young).getComponent<game::NPC>()->npcHealth = 10;
    }
    kill({"Mother"});
    step();
    EXPECT_TRUE(find("[Enemies]/Mother/Brood").activeSelf());
    kill({"Young1", "Young2", "Young3", "Young4"});
    run(6);
    EXPECT_FALSE(opened("SpiderDoor")) << "one of the young lives";
    kill({"Young5"});
    run(3.4f);
    EXPECT_FALSE(opened("SpiderDoor"));
    run(0.2f);
    EXPECT_TRUE(opened("SpiderDoor"));
    EXPECT_EQ(started.size(), 1u);
}

// Chapter II's storehouse as shipped: its door is wired to the two bandits before it, stays
// shut while one of them stands and swings both leaves open once both are down.
TEST(ChapterTwoStorehouse, ItsDoorOpensOnceBothBanditsBeforeItAreDown) {
    const std::unique_ptr<engine::Engine> engine = gametest::playShipped("chapter2");
    const auto find = [&engine](const std::string& path) -> Node& {
        return gametest::must(engine->scene().find("GuardedDoor/StorehouseDoor" + path));
    };
    const auto run = [&engine](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            engine->step(1.0f / 60);
        }
    };
    auto& door = *find("").getComponent<engine::Animator>();
    find("/DoorGuardLeft").getComponent<game::NPC>()->npcHealth = 0;
    run(5);
    EXPECT_EQ(door.currentStateName(), "Door_Closed");
    find("/DoorGuardRight").getComponent<game::NPC>()->npcHealth = 0;
    run(3.4f);
    EXPECT_EQ(door.currentStateName(), "Door_Closed");
    run(3);
    EXPECT_EQ(door.currentStateName(), "Door_Open");
    // Both leaves have swung a hundred degrees, into the storehouse.
    for (const char* hinge : {"/HingeLeft", "/HingeRight"}) {
        SCOPED_TRACE(hinge);
        const Node& leaf = find(std::string(hinge) + "/Leaf");
        EXPECT_NEAR(glm::degrees(glm::angle(leaf.parent()->localRotation())), 100, 0.5f);
        EXPECT_LT(find("").inverseTransformPoint(leaf.position()).z, -0.4f);
    }
}

} // namespace
} // namespace doortest
