/*
 * Runs navigation through whole scene loads instead of direct bake() calls. Scenes are written as
 * JSON into a scratch content folder, loaded by the scene manager at once or in the background,
 * and then judged by sampling the mesh and moving agents. The background tests hold a staged scene
 * back with allowSceneActivation, look at or change the old scene meanwhile, and let the swap
 * happen in a later engine step.
 */
#include "tests/engine/navigation/NavFixture.h"

#include "engine/content/ContentError.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/reflect/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <fstream>

namespace navtest {
namespace {

// Scenes in a scratch content folder, loaded the way the game loads them.
struct ContentLevel {
    // With `cached` false the cache path stays empty, so a test that looks at the mesh alone isn't
    // touched by cache files.
    explicit ContentLevel(bool cached = false) {
        std::filesystem::create_directories(folder.path() / "content" / "scenes");
        engine = std::make_unique<Engine>(EngineOptions{
            .contentRoot = folder.path() / "content",
            .dirs = UserDirs{.cache = cached ? folder.path() / "cache" : std::filesystem::path()},
            .echoLog = false});
        engine->log().startCapture();
        // Has to come before the first load, since the scene files name their components by type.
        registerNavigationComponents(engine->registry());
        // The engine owns the service; `nav` only borrows it and is valid as long as the engine
        // lives.
        nav = &engine->addService(Phase::Navigation, std::make_unique<Navigation>(*engine));
    }
    void write(const std::string& name, const std::string& json) {
        std::ofstream(folder.path() / "content" / "scenes" / (name + ".json")) << json;
    }
    void load(const std::string& name) {
        // The message after ASSERT_TRUE is built only on failure, so front() is not called on an
        // empty list. A failed ASSERT leaves load() alone, and the calling test goes on.
        const auto errors = engine->scenes().loadNow(name);
        ASSERT_TRUE(errors.empty()) << errors.front().text();
    }
    // Declared before the engine and so destroyed after it: the folder outlasts whatever uses it.
    ScratchDir folder;
    std::unique_ptr<Engine> engine;
    Navigation* nav = nullptr;
};

TEST(NavigationContent, ScenesSetTheMeshAndTheAgentsUp) {
    ContentLevel level;
    // The ground's top lies at y = 0 and reaches 15 from the origin each way. The mud covers x and
    // z from 2 to 8 with its top at 0.1, and the guard starts well away from it.
    level.write("yard", R"({"nodes": [
        {"name": "Navigation", "components": [{"type": "NavMeshSettings", "agentRadius": 1,
            "agentHeight": 1.8, "maxClimb": 0.3, "maxSlope": 40, "cellSize": 0.2,
            "cellHeight": 0.1, "tileSize": 48}]},
        {"name": "Ground", "position": [0, -0.5, 0],
         "components": [{"type": "NavMeshBox", "size": [30, 1, 30]}]},
        {"name": "Mud", "position": [5, 0.05, 5],
         "components": [{"type": "NavMeshBox", "size": [6, 0.1, 6], "area": 2}]},
        {"name": "Guard", "position": [-10, 0, -10],
         "components": [{"type": "NavAgent", "speed": 2.5, "acceleration": 6,
            "angularSpeed": 90, "stoppingDistance": 1.5, "autoBraking": false,
            "updateRotation": false, "radius": 0.4, "height": 1.7, "baseOffset": 0.2,
            "areaMask": 1}]}
    ]})");
    level.load("yard");

    ASSERT_TRUE(level.nav->hasMesh());
    const NavMeshBakeSettings& baked = level.nav->bakeSettings();
    EXPECT_EQ(baked.agentRadius, 1);
    // Values such as 1.8 have no exact binary form, so they are compared with a tolerance of a few
    // float steps. Those like 2.5 and 40 are exact and compared directly.
    EXPECT_FLOAT_EQ(baked.agentHeight, 1.8f);
    EXPECT_FLOAT_EQ(baked.maxClimb, 0.3f);
    EXPECT_EQ(baked.maxSlope, 40);
    EXPECT_FLOAT_EQ(baked.cellSize, 0.2f);
    EXPECT_EQ(baked.tileSize, 48);
    NavMeshHit hit;
    // The mask 1 << 2 admits area 2 alone, so a hit proves that the mud's area reached the mesh
    // and not merely that there is ground.
    ASSERT_TRUE(level.nav->samplePosition(vec3(5, 0.5f, 5), 1, 1 << 2, hit));
    EXPECT_EQ(hit.area, 2);

    auto* guard = level.engine->scene().find("Guard")->getComponent<NavAgent>();
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->speed, 2.5f);
    EXPECT_EQ(guard->acceleration, 6);
    EXPECT_EQ(guard->angularSpeed, 90);
    EXPECT_EQ(guard->stoppingDistance, 1.5f);
    EXPECT_FALSE(guard->autoBraking);
    EXPECT_FALSE(guard->updateRotation);
    EXPECT_FLOAT_EQ(guard->radius, 0.4f);
    EXPECT_FLOAT_EQ(guard->height, 1.7f);
    EXPECT_FLOAT_EQ(guard->baseOffset, 0.2f);
    // Bit 0 only: the guard may use area 0 and nothing else.
    EXPECT_EQ(guard->areaMask, 1);
    EXPECT_TRUE(guard->isOnNavMesh());
    EXPECT_EQ(level.nav->agentCount(), 1);

    // Its area mask keeps it off the mud: the mud's middle is no destination for it.
    EXPECT_FALSE(guard->setDestination(vec3(5, 0, 5)));
    ASSERT_TRUE(guard->setDestination(vec3(10, 0, -10)));
    // Ten seconds at 60 frames a second. The way is 20 long and takes 8 seconds at speed 2.5,
    // which leaves room for speeding up. It runs along z = -10, clear of the mud.
    for (int i = 0; i < 60 * 10; ++i) {
        level.engine->step(1.0f / 60);
    }
    EXPECT_LE(guard->remainingDistance(), 1.5f);
    // The node rides baseOffset above the mesh, and the wide tolerance allows for the mesh lying a
    // little off the real ground.
    EXPECT_NEAR(guard->node().position().y, 0.2f, 0.35f);
}

// The two grounds are 200 apart, at x = 100 and x = -100, so no sample near one can be answered by
// the mesh of the other.
TEST(NavigationContent, EachSceneLoadBakesItsOwnMeshAndKeptAgentsMoveOver) {
    ContentLevel level;
    level.write("east", R"({"nodes": [{"name": "Ground", "position": [100, -0.5, 0],
        "components": [{"type": "NavMeshBox", "size": [20, 1, 20]}]}]})");
    level.write("west", R"({"nodes": [{"name": "Ground", "position": [-100, -0.5, 0],
        "components": [{"type": "NavMeshBox", "size": [20, 1, 20]}]}]})");
    level.load("east");
    NavMeshHit hit;
    EXPECT_TRUE(level.nav->samplePosition(vec3(100, 0, 0), 1, kAllNavAreas, hit));

    Node& traveller = level.engine->scene().createNode("Traveller");
    traveller.setPosition(vec3(100, 0, 0));
    NavAgent& agent = traveller.addComponent<NavAgent>();
    // Must be set before the next load, which would otherwise take the node away together with
    // `agent`, and the reference is still used afterwards.
    traveller.keepAcrossLoads();
    level.engine->step(1.0f / 60);
    EXPECT_TRUE(agent.isOnNavMesh());

    level.load("west");
    EXPECT_FALSE(level.nav->samplePosition(vec3(100, 0, 0), 1, kAllNavAreas, hit));
    EXPECT_TRUE(level.nav->samplePosition(vec3(-100, 0, 0), 1, kAllNavAreas, hit));
    // Far from the new mesh: it stands aside until it is put on it.
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.warp(vec3(-100, 0, 0)));
    EXPECT_TRUE(agent.setDestination(vec3(-95, 0, 5)));
}

// Loads in the background, paced a piece a frame; true once the load waits to swap in.
bool stageInTheBackground(ContentLevel& level, const std::shared_ptr<AsyncLoad>& load) {
    // The limit of 100 frames turns a load that never gets ready into a failed test instead of an
    // endless loop.
    for (int i = 0; i < 100 && !load->isWaitingForActivation(); ++i) {
        level.engine->step(1.0f / 60);
    }
    return load->isWaitingForActivation();
}

TEST(NavigationContent, ABackgroundLoadBakesOrReadsTheMeshBeforeItSwapsIn) {
    ContentLevel level(true);
    // One piece a frame spreads the load over several steps, so there is a time when the old scene
    // still runs.
    level.engine->scenes().paceLoadsByPieces(1);
    // Without any nodes this scene has no mesh of its own, which is what makes the later hasMesh()
    // check meaningful.
    level.write("empty", R"({"nodes": []})");
    level.write("yard", R"({"nodes": [{"name": "Ground", "position": [0, -0.5, 0],
        "components": [{"type": "NavMeshBox", "size": [20, 1, 20]}]},
        {"name": "Rock", "position": [4, 1, 4],
        "components": [{"type": "NavMeshBox", "size": [2, 2, 2]}]}]})");
    level.load("empty");
    const std::filesystem::path meshes = level.folder.path() / "cache" / "navmesh";

    auto load = level.engine->scenes().loadSceneAsync("yard");
    load->allowSceneActivation = false;
    ASSERT_TRUE(stageInTheBackground(level, load));
    // Baked and cached while the old scene still plays.
    EXPECT_FALSE(level.nav->hasMesh());
    // The order counts: is_empty() throws for a folder that doesn't exist, so exists() has to be
    // asked first.
    EXPECT_TRUE(std::filesystem::exists(meshes) && !std::filesystem::is_empty(meshes));
    load->allowSceneActivation = true;
    level.engine->step(1.0f / 60);
    ASSERT_EQ(level.engine->scenes().activeSceneName(), "yard");
    ASSERT_TRUE(level.nav->hasMesh());
    // The mesh was baked during staging. Had the swap baked again, it would have found the file
    // just written and reported the cache.
    EXPECT_FALSE(level.nav->lastBakeFromCache());
    NavMeshHit hit;
    EXPECT_TRUE(level.nav->samplePosition(vec3(-5, 0, -5), 0.5f, kAllNavAreas, hit));

    // Warm: the second time the staged scene's mesh comes from the cache.
    level.load("empty");
    load = level.engine->scenes().loadSceneAsync("yard");
    // Activation isn't held back this time, so the load may swap in by itself during the loop and
    // never be seen waiting. Either outcome will do, as the checks below look only at the end
    // state.
    ASSERT_TRUE(stageInTheBackground(level, load) || load->isDone());
    level.engine->step(1.0f / 60);
    EXPECT_EQ(level.engine->scenes().activeSceneName(), "yard");
    EXPECT_TRUE(level.nav->lastBakeFromCache());
}

TEST(NavigationContent, GroundKeptAcrossLoadsThatMovesWhileTheSceneWaitsIsBakedWhereItIs) {
    ContentLevel level;
    level.engine->scenes().paceLoadsByPieces(1);
    level.write("empty", R"({"nodes": [{"name": "Ground", "position": [0, -0.5, 0],
        "components": [{"type": "NavMeshBox", "size": [20, 1, 20]}]}]})");
    // The marker has no geometry, so whatever mesh exists after the swap can come only from the
    // ground that was kept.
    level.write("next", R"({"nodes": [{"name": "Marker"}]})");
    level.load("empty");
    Node* ground = level.engine->scene().find("Ground");
    ground->keepAcrossLoads();

    auto load = level.engine->scenes().loadSceneAsync("next");
    load->allowSceneActivation = false;
    ASSERT_TRUE(stageInTheBackground(level, load));
    // By now the scene is staged, with the ground still around x = 0. The move comes after that
    // and before activation.
    ground->setPosition(vec3(200, -0.5f, 0));
    load->allowSceneActivation = true;
    level.engine->step(1.0f / 60);
    ASSERT_EQ(level.engine->scenes().activeSceneName(), "next");
    NavMeshHit hit;
    // A mesh left as it was staged would fail both checks: nothing at x = 200, and ground still at
    // x = 0.
    EXPECT_TRUE(level.nav->samplePosition(vec3(200, 0, 0), 0.5f, kAllNavAreas, hit));
    EXPECT_FALSE(level.nav->samplePosition(vec3(0, 0, 0), 0.5f, kAllNavAreas, hit));
}

} // namespace
} // namespace navtest
