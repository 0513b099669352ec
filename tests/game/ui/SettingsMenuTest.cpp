/*
 * Drives the settings screen of the shipped sandbox level through its buttons, sliders and the
 * Escape key, and checks what reaches the mixer, the settings store, the focus and the log. The
 * fixture loads the level anew for each test and leaves the screen closed. A test prepares the
 * store or the scene first and then calls open(), since what the screen shows is decided as it
 * opens. Presses act on the components directly, and step() runs the frame in which the engine
 * handles keys and the rest of the work.
 */
#include "game/ui/SettingsMenu.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Level.h"
#include "game/services/AchievementsGoogle.h"
#include "game/ui/ControlsMenu.h"
#include "game/ui/UIManager.h"
#include "tests/game/levels/ShippedLevel.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace engine;
using gametest::must;

// Throws instead of using an ASSERT macro, because it serves member initialisers and functions
// that return a value, where a macro that returns from a void function cannot stand. GoogleTest
// reports the exception as a failure of the running test.
template <class T> T& need(T* found) {
    if (!found) {
        throw std::runtime_error("the shipped level lacks a part the test needs");
    }
    return *found;
}

// The settings screen of the shipped sandbox level, opened from its button in the pause menu.
struct SettingsMenuTest : ::testing::Test {
    // Members are initialised in the order they are declared, so the engine stays first: every
    // reference below is looked up through it and points into the scene it owns.
    std::unique_ptr<Engine> engine = gametest::playShipped("sandbox");
    Node& canvas = must(need(game::Level::in(engine->scene())).canvas());
    Node& screen = must(canvas.findChild("SettingsScreen"));
    game::SettingsMenu& menu = need(screen.getComponent<game::SettingsMenu>());
    Slider& music = need(menu.SliderMusic.get());
    Slider& effects = need(menu.SliderSFX.get());
    Node& connect = must(menu.GoogleConnectButton.get());
    Node& achievements = must(menu.AchievementsButton.get());

    // Goes the player's way: the settings button belongs to the pause menu, so the game is paused
    // before the button is pressed. The frame at the end lets the opened screen settle before a
    // test looks at it.
    void open() {
        need(canvas.getComponent<game::UIManager>()).pauseGame();
        need(must(canvas.findChild("PauseMenu/PauseBar/BtnSettings")).getComponent<Button>())
            .press();
        step();
    }
    void step() { engine->step(1.0f / 60); }
    void click(const std::string& button) {
        need(must(screen.findChild(button)).getComponent<Button>()).press();
    }
    float decibels(const char* group) const {
        return need(need(engine->service<Audio>()).mixer().group(group)).volumeDecibels();
    }
};

// The expected level is 20 * log10(factor): 1 gives 0 dB, 0.1 gives -20 dB and 2 gives 6.0206 dB.
// The last case returns to the music slider, so it also shows that a factor above 1 amplifies and
// replaces the one stored before. No frame runs between the move and the checks, so both effects
// have to be immediate.
TEST_F(SettingsMenuTest, TheSlidersSetTheMixerAndStoreTheFactorAsTheyMove) {
    open();
    struct Case {
        const char* slider;
        float value;
        const char* group;
        const char* key;
        float decibels;
    };
    for (const Case& c : {Case{"Panel/Music/Track", 1.0f, "Music", "musicFactor", 0.0f},
                          Case{"Panel/Effects/Track", 0.1f, "Effects", "sfxFactor", -20.0f},
                          Case{"Panel/Music/Track", 2.0f, "Music", "musicFactor", 6.0206f}}) {
        need(must(screen.findChild(c.slider)).getComponent<Slider>()).setValue(c.value);
        EXPECT_NEAR(decibels(c.group), c.decibels, 1e-3) << c.slider << " at " << c.value;
        EXPECT_FLOAT_EQ(engine->settings().getFloat(c.key), c.value) << c.slider;
    }
}

// The screen shows what the store holds and writes nothing as it opens.
TEST_F(SettingsMenuTest, OpeningShowsTheStoredFactors) {
    // Stored before open(), so the sliders can only have these values from the store.
    engine->settings().setFloat("musicFactor", 0.5f);
    engine->settings().setFloat("sfxFactor", 1.25f);
    open();
    EXPECT_FLOAT_EQ(music.value(), 0.5f);
    EXPECT_FLOAT_EQ(effects.value(), 1.25f);
    EXPECT_FLOAT_EQ(engine->settings().getFloat("musicFactor"), 0.5f);
}

// Without a reporter the game-services buttons stay as the screen was made and do nothing.
TEST_F(SettingsMenuTest, WithoutAReporterTheServicesButtonsDoNothing) {
    open();
    // Capturing starts after open(), so that only what the two requests log is judged.
    engine->log().startCapture();
    click("Panel/BtnConnect");
    // Called on the menu itself, as the achievements button is hidden in this state.
    menu.ManualAchievements();
    step();
    EXPECT_TRUE(connect.activeSelf());
    EXPECT_FALSE(achievements.activeSelf());
    gametest::expectOnlyInformation(engine->log());
}

TEST_F(SettingsMenuTest, ASignedInReporterSwapsConnectForTheAchievementsList) {
    Node& reporter = engine->scene().createNode("Achievements");
    // The flag is set by hand, so no real sign-in takes place. The reporter has to be in the scene
    // before open(); nothing hands it to the menu, and the last check shows that the menu found
    // this very component.
    reporter.addComponent<game::AchievementsGoogle>().isConnectedToGooglePlayServices = true;
    open();
    EXPECT_FALSE(connect.activeSelf());
    EXPECT_TRUE(achievements.activeSelf());
    EXPECT_EQ(menu.AchievementsObject.get(), reporter.getComponent<game::AchievementsGoogle>());
}

// The controls button opens the canvas's controls screen over the settings screen. Escape
// closes it first, handing the focus back to the button; while a key is being captured or a
// field edited, Escape is theirs.
TEST_F(SettingsMenuTest, TheControlsScreenOpensOverTheSettingsAndEscapeClosesItFirst) {
    Input& input = need(engine->service<Input>());
    UiSystem& widgets = need(engine->service<UiSystem>());
    // Press and release fall in separate frames, so that each call counts as a new key press and
    // not as one key held down.
    const auto escape = [&] {
        input.pressKey(Key::Escape);
        step();
        input.releaseKey(Key::Escape);
        step();
    };
    open();
    Node& button = must(screen.findChild("Panel/BtnControls"));
    // Selected by hand so that there is a known focus for the controls screen to give back when it
    // closes.
    widgets.setSelected(&button);
    click("Panel/BtnControls");
    auto& controls = need(must(canvas.findChild("Controls")).getComponent<game::ControlsMenu>());
    ASSERT_TRUE(controls.node().activeInHierarchy());
    EXPECT_EQ(widgets.selected(), &need(controls.mouseSensitivity.get()).node());

    // The frame after this call puts the capture of row 0 under way before Escape arrives. A
    // capturing row of -1 means that no capture is running.
    controls.CaptureKeyboard(0);
    step();
    escape();
    EXPECT_EQ(controls.capturingRow(), -1);
    EXPECT_TRUE(controls.node().activeSelf()) << "the Escape was the capture's";

    escape();
    EXPECT_FALSE(controls.node().activeSelf());
    EXPECT_TRUE(screen.activeSelf());
    EXPECT_EQ(widgets.selected(), &button);

    // A field being edited takes Escape to end its editing.
    auto& field = engine->scene().createNode("Name", &button).addComponent<InputField>();
    // Selecting the field starts its editing, so the first Escape only takes its focus away and
    // the second one closes the settings screen.
    widgets.setSelected(&field.node());
    escape();
    EXPECT_FALSE(field.isFocused());
    EXPECT_TRUE(screen.activeSelf()) << "the Escape was the field's";
    escape();
    EXPECT_FALSE(screen.activeSelf());
    gametest::expectOnlyInformation(engine->log());
}

// A level whose canvas lacks the controls screen shows nothing for the button and says so once.
TEST_F(SettingsMenuTest, TheControlsButtonWithoutAControlsScreenSaysSoOnce) {
    // Destroyed, with a frame to carry it out, before the menu is opened and its button pressed.
    must(canvas.findChild("Controls")).destroy();
    step();
    open();
    engine->log().startCapture();
    click("Panel/BtnControls");
    click("Panel/BtnControls");
    int warnings = 0;
    for (const LogLine& line : engine->log().captured()) {
        // Only warnings count, so information lines may appear without upsetting the result; two
        // presses must give one warning.
        warnings += line.level == LogLevel::Warning ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

} // namespace
