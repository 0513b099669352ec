#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/settings/Settings.h"
#include "game/app/GameEngine.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/player/FirstPersonCameraLook.h"
#include "game/player/FirstPersonPlayer.h"
#include "game/player/Footsteps.h"
#include "game/player/TP_PlayerScript.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace playertest {

using namespace engine;
using namespace game;

// A floor whose top is at y = 0, "[GameManager]", and "[Player]" standing on it at the origin,
// facing +z, with every node movement and look find: the first-person rig, its camera and the
// melee weapon, the third-person body and "WaterCheckPoint". The animated nodes play the game's
// own controllers. The level is built in one batch, as a loaded level is; frames run at 50 per
// second with the desktop's bindings.
struct PlayerFixture : ::testing::Test {
    static constexpr float kFrame = 0.02f;

    std::unique_ptr<Engine> engine = makeEngine();
    Input& input = *engine->service<Input>();
    PhysicsWorld& physics = *engine->service<PhysicsWorld>();

    GameManager* manager = nullptr;
    Node* player = nullptr;
    Node* camera = nullptr;
    CharacterController* controller = nullptr;
    PlayerStats* stats = nullptr;
    PlayerSkillsAndAttributes* skills = nullptr;
    FirstPersonPlayer* fp = nullptr;
    FirstPersonCameraLook* look = nullptr;
    WeaponMeleeAnimate* weapon = nullptr;
    Animator* body = nullptr;
    Animator* rig = nullptr;

    PlayerFixture() {
        // The crest heals on its own and would blur what stamina tests see.
        engine->settings().setInt("Crest_disabled", 1);
    }

    // A whole player runs without a warning.
    void TearDown() override { gametest::expectOnlyInformation(log()); }

    static std::filesystem::path contentDir() {
        return std::filesystem::path(NC_SOURCE_DIR) / "content";
    }
    // The game's engine with the desktop's bindings; bindings that cannot be read throw.
    static std::unique_ptr<Engine> makeEngine() {
        GameEngineOptions options;
        options.engine = EngineOptions{.contentRoot = contentDir(), .echoLog = false};
        return makeGameEngine(options);
    }

    Scene& scene() { return engine->scene(); }
    Log& log() { return engine->log(); }
    Time& time() { return engine->time(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(kFrame);
        }
    }
    void run(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

    Node& child(Node& parent, const std::string& path) {
        return gametest::childAt(scene(), parent, path);
    }

    // The level of tests/game/fixtures/scenes/player-on-floor.json, read by the game's loader.
    void build() {
        const SceneLoadResult loaded =
            ContentLoader(*engine).loadScene(gametest::fixture("player-on-floor"));
        ASSERT_TRUE(loaded.ok()) << loaded.errors.front().text();
        manager = gametest::must(scene().find("[GameManager]")).getComponent<GameManager>();
        player = scene().find("[Player]");
        camera = scene().find("[Player]/FPCameraGO/FPCamera");
        Node& self = gametest::must(player);
        controller = self.getComponent<CharacterController>();
        stats = self.getComponent<PlayerStats>();
        skills = self.getComponent<PlayerSkillsAndAttributes>();
        fp = self.getComponent<FirstPersonPlayer>();
        look = self.getComponent<FirstPersonCameraLook>();
        weapon = self.getComponentInChildren<WeaponMeleeAnimate>();
        rig = gametest::must(scene().find("[Player]/FPCameraGO")).getComponent<Animator>();
        body =
            gametest::must(scene().find("[Player]/TPPlayer/TPC_Knight")).getComponent<Animator>();
    }

    // Keeps stamina where a test put it: regeneration waits until 1 s after the last drain.
    void holdStamina(int value) {
        stats->currentStamina = value;
        stats->lastStaminaDrain = time().time() + 1000;
    }
    vec3 position() const { return player->position(); }
    float flatDistance(const vec3& from) const {
        const vec3 d = position() - from;
        return glm::length(vec2{d.x, d.z});
    }
};

} // namespace playertest
