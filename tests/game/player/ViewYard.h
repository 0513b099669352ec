/*
 * Builds an engine for each test, loads one small level into it and hands out its nodes, cameras
 * and components by path. A test stores its settings first, then calls load(), which fills the raw
 * pointers, and only then steps frames and reads the result. Until load() the pointers are null,
 * and they must not outlive the engine.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "game/app/GameEngine.h"
#include "game/core/GameManager.h"
#include "game/player/FirstPersonAnimate.h"
#include "game/player/FirstPersonPlayer.h"
#include "game/player/TP_PlayerScript.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace viewtest {

using namespace engine;
using namespace game;

// tests/game/fixtures/scenes/view-yard.json: the shipped player, game manager and canvases on
// open ground, and a wall (switched off) standing 1.5 behind the player across the third-person
// camera's line of sight. Frames run at 50 per second with the desktop's bindings. The stored
// settings are chosen before the level wakes: `load()` then reads the level.
struct ViewYard : ::testing::Test {
    static constexpr float kFrame = 0.02f;

    std::unique_ptr<Engine> engine =
        makeGameEngine({.engine = {.contentRoot = std::filesystem::path(NC_SOURCE_DIR) / "content",
                                   .echoLog = false}});
    // Declared after engine because members are initialized in order of declaration and this one
    // dereferences engine.
    Input& input = *engine->service<Input>();
    Node* player = nullptr;
    FirstPersonPlayer* mover = nullptr;
    TP_PlayerScript* view = nullptr;
    FirstPersonAnimate* animate = nullptr;
    Animator* rig = nullptr;
    Animator* body = nullptr;

    void TearDown() override { gametest::expectOnlyInformation(engine->log()); }

    void load() {
        const SceneLoadResult loaded =
            ContentLoader(*engine).loadScene(gametest::fixture("view-yard"));
        if (!loaded.ok()) {
            // Thrown, not expected, so the test ends here and never reaches the null pointers.
            throw std::runtime_error(loaded.errors.front().text());
        }
        player = &node("[Player]");
        mover = player->getComponent<FirstPersonPlayer>();
        view = player->getComponent<TP_PlayerScript>();
        animate = node("[Player]/FPCameraGO").getComponent<FirstPersonAnimate>();
        rig = node("[Player]/FPCameraGO").getComponent<Animator>();
        body = node("[Player]/TPPlayer/TPC_Knight").getComponent<Animator>();
    }

    Node& node(const std::string& path) { return gametest::must(engine->scene().find(path)); }
    Camera& cameraAt(const std::string& path) {
        if (auto* camera = node(path).getComponent<Camera>()) {
            return *camera;
        }
        throw std::runtime_error(path + " has no camera");
    }
    Camera& fpCamera() { return cameraAt("[Player]/FPCameraGO/FPCamera"); }
    Camera& tpCamera() { return cameraAt("[Player]/FPCameraGO/TPRoot/TPCamera/TpCamItself"); }
    Node& tpRig() { return node("[Player]/FPCameraGO/TPRoot"); }
    Node& knight() { return node("[Player]/TPPlayer/TPC_Knight/Knight"); }
    // The choice in the settings, which can differ from view->isTpMode: the C key changes the view
    // alone.
    int storedView() const { return engine->settings().getInt("TpModeActive"); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(kFrame);
        }
    }
    // The added half makes the cast round to the nearest frame: 2 seconds are 100 frames even if
    // the division falls just short.
    void run(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }
    void tap(Key key) {
        input.pressKey(key);
        // One frame runs with the key down and one with it up, so two taps make two separate
        // presses.
        step();
        input.releaseKey(key);
        step();
    }

    // The tilt about the local X axis, degrees; positive looks down.
    static float pitch(const Node& n) {
        // A turn by a about X has x = sin(a/2) and w = cos(a/2), so 0.174 and 0.985 give 20
        // degrees; y and z are left out, so other turns would skew the result.
        const quat q = n.localRotation();
        return glm::degrees(2 * std::atan2(q.x, q.w));
    }
};

} // namespace viewtest
