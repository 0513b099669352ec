#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/app/GameEngine.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerStats.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCAiNavmesh.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace npctest {

using namespace engine;
using namespace game;

// One NPC of the fixture prefab (tests/game/fixtures/prefabs/npc.json): a bandit of medium
// difficulty with its agent, kinematic body, capsule and box, a trigger volume of radius 4,
// billboard, body animator ("base"), four marker and gear children and an overhead talker.
struct Npc {
    Node* node = nullptr;
    NPC* record = nullptr;
    NPCAiNavmesh* ai = nullptr;
    NavAgent* agent = nullptr;
    Animator* body = nullptr;
};

// The yard of tests/game/fixtures/scenes/npc-yard.json: flat ground 120 units across with a
// baked navigation mesh, "[GameManager]", and "[Player]" at the origin with body 50. Frames run
// at 50 per second.
struct NpcFixture : ::testing::Test {
    static constexpr float kFrame = 0.02f;

    std::unique_ptr<Engine> engine = makeEngine();
    GameManager* manager = nullptr;
    Node* player = nullptr;
    PlayerStats* stats = nullptr;
    Node* npcTemplate = nullptr;

    static std::unique_ptr<Engine> makeEngine() {
        GameEngineOptions options;
        options.engine = EngineOptions{
            .contentRoot = std::filesystem::path(NC_SOURCE_DIR) / "content", .echoLog = false};
        options.bindings = false;
        options.platformConfig = false;
        return makeGameEngine(options);
    }

    NpcFixture() {
        ContentLoader loader(*engine);
        const SceneLoadResult loaded = loader.loadScene(gametest::fixture("npc-yard"));
        if (!loaded.ok()) {
            ADD_FAILURE() << loaded.errors.front().text();
            return;
        }
        engine->service<Navigation>()->bake();
        manager = gametest::must(scene().find("[GameManager]")).getComponent<GameManager>();
        player = scene().find("[Player]");
        stats = gametest::must(player).getComponent<PlayerStats>();
        std::vector<ContentError> errors;
        npcTemplate = loader.loadTemplate(gametest::fixture("npc", "prefabs"), errors);
        if (!npcTemplate) {
            ADD_FAILURE() << errors.front().text();
        }
    }

    Scene& scene() { return engine->scene(); }
    Log& log() { return engine->log(); }

    // A copy of the prefab standing at `at`; its fields may be changed before the next frame
    // sets it up.
    Npc spawn(const std::string& name, const vec3& at) {
        Node& node = scene().instantiate(gametest::must(npcTemplate), at, glm::identity<quat>());
        node.setName(name);
        return {&node, node.getComponent<NPC>(), node.getComponent<NPCAiNavmesh>(),
                node.getComponent<NavAgent>(),
                gametest::must(node.findChild("base")).getComponent<Animator>()};
    }
    // The same with a role and a faction.
    Npc spawnGuard(const std::string& name, const vec3& at,
                   NPCFaction faction = NPCFaction::Guards) {
        Npc npc = spawn(name, at);
        npc.ai->isGuarding = true;
        npc.record->npcFaction = faction;
        return npc;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(kFrame);
        }
    }
    void run(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Makes `npc` fight the player as if it had seen them.
    static void engagePlayer(Npc& npc, Node& player) {
        npc.ai->target = &player;
        npc.ai->targetInSight = true;
        npc.ai->engagedInCombat = true;
    }
};

} // namespace npctest
