#pragma once

#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Text.h"
#include "game/app/GameEngine.h"
#include "game/armoury/ItemManager.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace armourytest {

using namespace engine;
using namespace game;

inline const std::filesystem::path kContent = std::filesystem::path(NC_SOURCE_DIR) / "content";

// A menu canvas with the armoury's screen closed, read from a fixture scene: one carousel of four
// entries (the free iron sword, a steel sword for 150, a relic never sold, an elven sword for
// 2.5) with every label, window and switch its manager shows. Frames run at 50 per second.
struct Armoury {
    static constexpr float kFrame = 0.02f;

    std::unique_ptr<Engine> engine = makeGameEngine(
        {.engine = {.contentRoot = kContent, .echoLog = false}, .navigation = false});
    Node* screen = nullptr;
    ItemManager* carousel = nullptr;

    Armoury() {
        const SceneLoadResult loaded =
            ContentLoader(*engine).loadScene(gametest::fixture("armoury"));
        if (!loaded.ok()) {
            throw std::runtime_error(loaded.errors.front().text());
        }
        screen = &gametest::must(engine->scene().find("_UICanvasGame/[MainMenu]/Armoury"));
        carousel = gametest::must(screen->findChild("Manager")).getComponent<ItemManager>();
    }

    // The player opens the armoury: the carousel sets up on the next frame.
    void open() {
        screen->setActive(true);
        step();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(kFrame);
        }
    }
    void run(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

    Settings& store() { return engine->settings(); }
    Log& log() { return engine->log(); }
    Node& at(const std::string& path) { return gametest::must(screen->findChild(path)); }
    bool shown(const std::string& path) { return at(path).activeSelf(); }
    std::string text(const std::string& path) {
        const Text* label = at(path).getComponent<Text>();
        return label ? label->text : "(no text on " + path + ")";
    }
    int index() { return store().getInt("selectedItem0"); }
};

} // namespace armourytest
