/*
 * Checks that key taps open and close the game's screens and that the pointer is locked only while
 * none is open. The fixture puts two toggles on one canvas, each tied to its own screen; the tests
 * tap keys through the input service and read the resulting lock from the application. With touch
 * controls shown, the pointer must stay free even with the screens closed.
 */
#include "game/ui/ScreenToggle.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/app/GameEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace engine;

// The game canvas with the inventory (on I) and the character sheet (on K), both closed, as a
// level starts.
struct ScreenToggleTest : ::testing::Test {
    // Declared first because the references below are taken from it as the members initialise in
    // order.
    std::unique_ptr<Engine> engine = game::makeGameEngine(
        {.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false}});
    Input& input = *engine->service<Input>();
    Application& app = *engine->service<Application>();
    Node* inventory = nullptr;
    Node* sheet = nullptr;

    ScreenToggleTest() {
        Scene& scene = engine->scene();
        Node& canvas = scene.createNode("_UICanvasGame");
        inventory = &scene.createNode("Inventory", &canvas);
        sheet = &scene.createNode("Sheet", &canvas);
        for (auto [button, screen] :
             {std::pair{"Inventory", inventory}, {"CharacterSheet", sheet}}) {
            screen->setActive(false);
            auto& toggle = canvas.addComponent<game::ScreenToggle>();
            toggle.button = button;
            toggle.screen = screen;
        }
        // Runs one frame so that the first test can expect the lock before any key is tapped.
        step();
    }

    void step() { engine->step(1.0f / 60); }
    // The release gets a frame of its own, so a second tap of the same key counts as a new press.
    void tap(Key key) {
        input.pressKey(key);
        step();
        input.releaseKey(key);
        step();
    }
};

TEST_F(ScreenToggleTest, ThePointerIsLockedForLookingUntilAScreenOpens) {
    EXPECT_EQ(app.pointerLock(), PointerLock::Locked);
    tap(Key::I);
    EXPECT_TRUE(inventory->activeSelf());
    EXPECT_EQ(app.pointerLock(), PointerLock::None);
    tap(Key::Tab);
    EXPECT_FALSE(inventory->activeSelf());
    EXPECT_EQ(app.pointerLock(), PointerLock::Locked);
}

TEST_F(ScreenToggleTest, ThePointerStaysFreeWhileEitherScreenIsOpen) {
    tap(Key::I);
    tap(Key::K);
    EXPECT_TRUE(sheet->activeSelf());
    // Closing one screen must not lock the pointer while the other is still open.
    tap(Key::I);
    EXPECT_FALSE(inventory->activeSelf());
    EXPECT_EQ(app.pointerLock(), PointerLock::None);
    tap(Key::K);
    EXPECT_EQ(app.pointerLock(), PointerLock::Locked);
}

TEST_F(ScreenToggleTest, WithTheTouchControlsShownThePointerStaysFree) {
    Screen* screen = engine->service<Screen>();
    ASSERT_TRUE(screen);
    screen->setTouchControls(true);
    tap(Key::I);
    tap(Key::I);
    EXPECT_FALSE(inventory->activeSelf());
    EXPECT_EQ(app.pointerLock(), PointerLock::None);
}

} // namespace
