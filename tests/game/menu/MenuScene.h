#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameEngine.h"
#include "game/menu/CharacterCreator.h"
#include "game/menu/MainMenu.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace menutest {

using namespace engine;
using namespace game;

// What a test cannot go on without; a missing piece fails it loudly.
template <class T> T& ok(T* found) {
    if (!found) {
        throw std::runtime_error("the menu lacks a piece the test needs");
    }
    return *found;
}

// The shipped main-menu scene (or its ending variant) as the game loads it, from a fresh
// install's empty settings; frames run at 60 per second. The build list is the game's order
// with the sandbox standing in for the first chapter at index 2.
struct MenuScene : ::testing::Test {
    static constexpr float kFrame = 1.0f / 60;

    std::unique_ptr<Engine> engine = game::makeGameEngine(
        {.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false},
         .navigation = false});

    // Loads the scene; `before` runs once it is built and before anything in it has started.
    template <class Before = void (*)(MenuScene&)>
    void open(
        const std::string& name = "mainmenu", Before before = [](MenuScene&) {}) {
        engine->scenes().setBuildList({"boot", "mainmenu", "sandbox", "endmenu"});
        const auto faults = engine->scenes().loadNow(name);
        ASSERT_TRUE(faults.empty()) << faults.front().text();
        before(*this);
        step();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(kFrame);
        }
    }
    void run(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

    Scene& scene() { return engine->scene(); }
    Settings& settings() { return engine->settings(); }
    Node& node(const std::string& path) { return gametest::must(scene().find(path)); }
    Node& menuNode(const std::string& path) { return node("_UICanvasGame/[MainMenu]/" + path); }
    MainMenu& menu() { return ok(node("_UICanvasGame").getComponent<MainMenu>()); }
    CharacterCreator& creator() {
        return ok(node("_UICanvasGame").getComponent<CharacterCreator>());
    }
    Node* selected() { return ok(engine->service<UiSystem>()).selected(); }
    bool shown(const std::string& path) { return menuNode(path).activeInHierarchy(); }

    // A press of a button of the menu, as a click or a confirm gives it, then a frame for the
    // canvas's animator to show the screen it leads to.
    void press(const std::string& path) {
        ok(menuNode(path).getComponent<Button>()).press();
        step();
    }
    void pressBegin() { press("BeginButton/NewGame"); }
    void pressBack() { press("CharacterCreation/Back"); }

    // The begin controls after the intro, with the logo's animation played out.
    void pastIntro() { run(4); }

    int logged(std::string_view text) const { return engine->log().countLines(text); }
};

} // namespace menutest
