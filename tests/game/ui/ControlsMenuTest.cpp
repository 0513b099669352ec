/*
 * Drives the screen where a player tunes the look and rebinds controls, inside a full game engine
 * with the shipped canvas. The fixture instantiates the canvas prefab, finds the screen and the
 * inventory panel in it, and steps one frame before a test body runs. Tests open the screen with
 * Show, start a capture on a row, feed keys through Input, and compare the widgets' text with the
 * stored settings and the bindings file in a scratch data folder.
 */
#include "game/ui/ControlsMenu.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameEngine.h"
#include "game/core/StoredKeys.h"
#include "game/ui/ControlRow.h"
#include "tests/game/support/LevelBuilding.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace engine;
using game::ControlRow;
using game::ControlsMenu;

// Throws instead of asserting because it has to return a reference; the test framework reports the
// exception as a failure of the running test.
template <class T> T& must(const Ref<T>& ref) {
    T* at = ref.get();
    if (!at) {
        throw std::runtime_error("the controls screen lacks a widget the test needs");
    }
    return *at;
}

// A missing widget gives a text that no expectation asks for, so the comparison fails with a
// readable message instead of dereferencing null.
std::string textOf(const Ref<Text>& text) {
    const Text* shown = text.get();
    return shown ? shown->text : "(no text)";
}

// The shipped game canvas with its controls screen, the player's data directory a fresh folder.
struct ControlsMenuTest : ::testing::Test {
    // Declared before the engine, so it is built first and destroyed last: the engine is given its
    // path and must not outlive it.
    testsupport::ScratchDir data;
    std::unique_ptr<Engine> engine;
    Input* input = nullptr;
    Node* inventory = nullptr;
    ControlsMenu* menu = nullptr;

    ControlsMenuTest() {
        game::GameEngineOptions options;
        options.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content",
                          .dirs = {.data = data.path()},
                          .echoLog = false};
        engine = game::makeGameEngine(options);
        input = engine->service<Input>();
        std::vector<ContentError> errors;
        Node* prefab = ContentLoader(*engine).loadTemplate("prefabs/ui/GameCanvas.json", errors);
        // Any content error stops the test, even when a prefab was still returned, so no test runs
        // on a partly loaded canvas.
        if (!prefab || !errors.empty()) {
            throw std::runtime_error("prefabs/ui/GameCanvas.json is refused");
        }
        Node& canvas = engine->scene().instantiate(*prefab);
        inventory = &gametest::must(canvas.findChild("InventoryScreen/InventoryScrollRect"));
        menu = gametest::must(canvas.findChild("Controls")).getComponent<ControlsMenu>();
        if (!menu) {
            throw std::runtime_error("the controls screen has no ControlsMenu");
        }
        step();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(1.0f / 60);
        }
    }
    // The press and the release each get a frame of their own, so the engine steps once with the
    // key down and once with it up.
    void tap(Key key) {
        input->pressKey(key);
        step();
        input->releaseKey(key);
        step();
    }
    // A row's number is its control's index in the player's slot list. Looking it up by label
    // keeps the tests valid when controls are added or reordered; an unknown label throws.
    int rowOf(const std::string& label) const {
        const auto slots = input->playerBindings().slots();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].label() == label) {
                return static_cast<int>(i);
            }
        }
        throw std::runtime_error("no control " + label);
    }
    // Row nodes are named after that index, so the control at index 3 is found under the node
    // Row3.
    ControlRow& row(const std::string& label) const {
        Node& rows = must(menu->rows);
        ControlRow* row = gametest::must(rows.findChild("Row" + std::to_string(rowOf(label))))
                              .getComponent<ControlRow>();
        if (!row) {
            throw std::runtime_error("a row has no ControlRow");
        }
        return *row;
    }
    std::string keyboardText(const std::string& label) const {
        return textOf(row(label).keyboardText);
    }
    std::string controllerText(const std::string& label) const {
        return textOf(row(label).controllerText);
    }
    // Its presence tells whether a choice was stored: the tests expect it after a swap, and expect
    // it gone after a reset or a cancelled capture.
    std::filesystem::path playerFile() const { return data.path() / "bindings.json"; }
};

TEST_F(ControlsMenuTest, ItShowsTheStoredLookAndEveryBindingAndStoresTheChanges) {
    // Both values are stored before Show, so the widgets have to pick them up on opening. The
    // other two look settings are left unset to check their defaults.
    engine->settings().setFloat(game::keys::kMouseSensitivity, 90);
    engine->settings().setInt(game::keys::kStickInvert, 1);
    EXPECT_FALSE(menu->node().activeSelf()) << "closed as the level starts";
    menu->Show();
    step();
    EXPECT_EQ(must(menu->mouseSensitivity).value(), 90);
    EXPECT_EQ(textOf(menu->mouseSensitivityValue), "90");
    EXPECT_EQ(textOf(menu->stickSensitivityValue), "120") << "never chosen: the default";
    EXPECT_FALSE(must(menu->mouseInvert).isOn());
    EXPECT_TRUE(must(menu->stickInvert).isOn());
    EXPECT_EQ(keyboardText("Inventory"), "I");
    EXPECT_EQ(controllerText("Inventory"), "Pad Y");
    EXPECT_EQ(keyboardText("Attack"), "Mouse left");
    EXPECT_EQ(controllerText("Attack"), "Pad rightTrigger");
    EXPECT_EQ(keyboardText("Horizontal -"), "A");
    EXPECT_EQ(controllerText("Mouse X +"), "none");

    // The first slider has the focus: the keyboard changes it at once.
    const UiSystem* ui = engine->service<UiSystem>();
    ASSERT_TRUE(ui);
    const Node* focused = ui->selected();
    EXPECT_EQ(focused, &must(menu->mouseSensitivity).node());
    tap(Key::Right);
    // One tap of Right moves the slider from 90 to 100, and the setting is stored without leaving
    // the screen.
    EXPECT_EQ(engine->settings().getFloat(game::keys::kMouseSensitivity), 100);
    EXPECT_EQ(textOf(menu->mouseSensitivityValue), "100");
    // The toggle was on from the stored 1, so flipping it must store 0.
    must(menu->stickInvert).flip();
    EXPECT_EQ(engine->settings().getInt(game::keys::kStickInvert), 0);
}

TEST_F(ControlsMenuTest, AKeyInUseShowsTheConflictUntilThePlayerKeepsBothOrSwaps) {
    menu->Show();
    step();
    menu->CaptureKeyboard(rowOf("Inventory"));
    step();
    EXPECT_EQ(keyboardText("Inventory"), "Press a key");
    tap(Key::K);
    EXPECT_EQ(menu->conflictMessage(), "K is also bound to CharacterSheet. Keep both, or swap?");
    EXPECT_EQ(textOf(menu->conflictText), menu->conflictMessage());
    EXPECT_TRUE(must(menu->conflictNotice).activeSelf());
    EXPECT_TRUE(row("Inventory").marked());
    EXPECT_TRUE(row("CharacterSheet").marked());
    EXPECT_FALSE(row("Sprint").marked());
    EXPECT_FALSE(inventory->activeSelf()) << "the key taken for the rebind opens nothing";

    // No frame is stepped between the swap and the checks, so Swap itself has to update both rows,
    // hide the notice and write the file.
    menu->Swap();
    EXPECT_EQ(keyboardText("Inventory"), "K");
    EXPECT_EQ(keyboardText("CharacterSheet"), "I");
    EXPECT_FALSE(row("Inventory").marked());
    EXPECT_FALSE(must(menu->conflictNotice).activeSelf());
    EXPECT_TRUE(std::filesystem::exists(playerFile()));

    // Kept by both, the key works both controls.
    menu->CaptureKeyboard(rowOf("Third Person"));
    step();
    tap(Key::K);
    // After the swap K belongs to Inventory, so giving it to Third Person raises a second
    // conflict, this time settled by leaving K on both.
    menu->KeepBoth();
    EXPECT_EQ(keyboardText("Third Person"), "K");
    EXPECT_EQ(keyboardText("Inventory"), "K");

    // The reset undoes the swap and the shared key together, and removes the player's file instead
    // of writing the defaults into it.
    menu->ResetToDefaults();
    EXPECT_EQ(keyboardText("Inventory"), "I");
    EXPECT_EQ(keyboardText("Third Person"), "C");
    EXPECT_FALSE(std::filesystem::exists(playerFile()));
}

TEST_F(ControlsMenuTest, EscapeCancelsTheCaptureAndIsTakenByIt) {
    Node& opener = gametest::must(menu->node().parent()->findChild("TpButtonOn"));
    // The selection is set before Show so that there is a focus to return to; the last check of
    // this test depends on it.
    engine->service<UiSystem>()->setSelected(&opener);
    menu->Show();
    step();
    menu->CaptureController(rowOf("Sprint"));
    step();
    EXPECT_EQ(controllerText("Sprint"), "Press a button");
    // Pressed without a release, unlike tap, so that backTaken is read right after the frame in
    // which Escape went down.
    input->pressKey(Key::Escape);
    step();
    const UiSystem* ui = engine->service<UiSystem>();
    EXPECT_TRUE(ui && ui->backTaken()) << "the screen behind stays open";
    // A row of -1 means that no capture is running.
    EXPECT_EQ(menu->capturingRow(), -1);
    EXPECT_EQ(controllerText("Sprint"), "Pad LS");
    EXPECT_TRUE(menu->node().activeSelf());
    EXPECT_FALSE(std::filesystem::exists(playerFile()));

    must(menu->backButton).press();
    EXPECT_FALSE(menu->node().activeSelf());
    EXPECT_EQ(ui ? ui->selected() : nullptr, &opener) << "the focus goes back to what opened it";
}

// A player on the keyboard alone opens the inventory's row, gives it U, and from then on U opens
// the inventory and I does not; another run reads the choice back from the data directory.
TEST_F(ControlsMenuTest, AKeyReboundThroughTheScreenByTimelineWorksTheControl) {
    menu->Show();
    step();
    // The fixture helper appends .json, so the extension is swapped for the .jsonl of an input
    // timeline.
    const std::vector<ContentError> errors = input->playScript(
        gametest::fixture("rebind-inventory", "input").replace_extension(".jsonl"));
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    // The timeline advances with the frames: the rebind has to be done within these 80, and the
    // later U has to fall in the 40 after Back, about 1.3 s and 0.7 s at 60 frames a second.
    // Change these counts and the timeline's timing together.
    step(80);
    EXPECT_EQ(keyboardText("Inventory"), "U");
    EXPECT_FALSE(inventory->activeSelf()) << "U went to the rebind, not to the inventory";
    menu->Back();
    step(40);
    EXPECT_TRUE(input->scriptFinished());
    EXPECT_TRUE(inventory->activeSelf()) << "U opened the inventory";
    EXPECT_FALSE(menu->node().activeSelf());

    game::GameEngineOptions again;
    again.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content",
                    .dirs = {.data = data.path()},
                    .echoLog = false};
    // A second engine on the same data folder plays the part of the next run; U must come first
    // among the sources it reads for Inventory.
    const auto next = game::makeGameEngine(again);
    const auto* sources = next->service<Input>()->playerBindings().sources(
        {BindingSlot::Kind::Button, "Inventory", BindingSlot::Part::Sources});
    ASSERT_TRUE(sources);
    EXPECT_EQ(sources->front().name(), "key:U");
}

} // namespace
