#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/MusicPlayer.h"
#include "game/core/Level.h"
#include "game/ui/PauseMenuFunctions.h"
#include "game/ui/ScreenToggle.h"
#include "game/ui/UIManager.h"
#include "tests/game/levels/ShippedLevel.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace engine;
using game::UIManager;
using gametest::must;

constexpr float kPaused = UIManager::kPausedTimeScale;

template <class T> T& need(T* found) {
    if (!found) {
        throw std::runtime_error("the shipped level lacks a part the test needs");
    }
    return *found;
}

// The shipped sandbox level with its game canvas: the pause menu, the settings screen, the quest
// pop-up and the back button as the chapters have them.
struct PauseMenuTest : ::testing::Test {
    std::unique_ptr<Engine> engine = gametest::playShipped("sandbox");
    Input& input = *engine->service<Input>();
    Node& canvas = must(need(game::Level::in(engine->scene())).canvas());
    UIManager& ui = need(canvas.getComponent<UIManager>());
    Node& pauseMenu = must(ui.pauseUI.get());
    Node& inventory = must(canvas.findChild("InventoryScreen/InventoryScrollRect"));
    AudioSource& music = need(ui.MusicSwitch.get());
    AudioSource& click = need(ui.buttonSound.get());
    AudioSource& popupSound = need(ui.uiAs.get());
    UiSystem& widgets = need(engine->service<UiSystem>());
    Application& app = need(engine->service<Application>());

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(1.0f / 60);
        }
    }
    void pressAndRelease(const std::function<void(bool)>& device) {
        device(true);
        step();
        device(false);
        step();
    }
    void tap(Key key) {
        pressAndRelease([&](bool down) { down ? input.pressKey(key) : input.releaseKey(key); });
    }
    void tapPad(int button) {
        pressAndRelease([&](bool down) { input.controllerButton(button, down); });
    }
    void press(const std::string& button) {
        need(must(canvas.findChild(button)).getComponent<Button>()).press();
    }
    float timeScale() const { return engine->time().timeScale(); }
    Node* selected() const { return widgets.selected(); }
    bool screensOpen() const { return game::ScreenToggle::anyOpen(engine->scene()); }
};

constexpr int kPadA = 0;
constexpr int kPadB = 1;
constexpr int kPadStart = 7;
constexpr int kPadDown = 12;

TEST_F(PauseMenuTest, EscapeClosesTheOpenScreenFirstThenPausesThenResumes) {
    // The music player dips the volume around the level's first track for three seconds; past
    // that, the volume is the pause's alone.
    step(static_cast<int>(3 * game::MusicPlayer::kDipStepSeconds * 60) + 2);
    tap(Key::I);
    ASSERT_TRUE(inventory.activeInHierarchy());

    tap(Key::Escape);
    EXPECT_FALSE(inventory.activeInHierarchy());
    EXPECT_FALSE(pauseMenu.activeSelf());
    EXPECT_EQ(timeScale(), 1.0f);

    tap(Key::Escape);
    EXPECT_TRUE(pauseMenu.activeSelf());
    EXPECT_EQ(timeScale(), kPaused);
    EXPECT_EQ(music.volume, 0.0f);
    EXPECT_EQ(selected(), canvas.findChild("PauseMenu/PauseBar/BtnContinue"));
    // The menu's clicks are for its buttons: the pointer is free and the weapon does not swing.
    EXPECT_TRUE(screensOpen());
    EXPECT_EQ(app.pointerLock(), PointerLock::None);

    tap(Key::Escape);
    EXPECT_FALSE(pauseMenu.activeSelf());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(music.volume, 1.0f);
    EXPECT_FALSE(screensOpen());
    EXPECT_EQ(app.pointerLock(), PointerLock::Locked);
}

// Each press closes one screen, in the order the back button holds, and the last one resumes.
TEST_F(PauseMenuTest, EachPressClosesTheNextScreenInOrder) {
    tap(Key::Escape);
    press("PauseMenu/PauseBar/BtnSettings");
    EXPECT_EQ(selected(), canvas.findChild("SettingsScreen/Panel/Music/Track"));
    press("PauseMenu/PauseBar/BtnQuit");
    ui.QuestInfoWindowPopup("New quest", "The Gate", "Day 1", "Find the key.");
    tap(Key::K);
    step();

    for (const char* screen :
         {"Sheet", "SettingsScreen", "QuestPopup", "PauseMenu/QuitDialog", "PauseMenu"}) {
        Node& open = must(canvas.findChild(screen));
        ASSERT_TRUE(open.activeInHierarchy()) << screen;
        tap(Key::Escape);
        EXPECT_FALSE(open.activeInHierarchy()) << screen;
        EXPECT_EQ(timeScale(), std::string(screen) == "PauseMenu" ? 1.0f : kPaused) << screen;
    }
}

TEST_F(PauseMenuTest, TheControllerPausesWithStartAndBOnlyCloses) {
    tapPad(kPadB);
    EXPECT_FALSE(pauseMenu.activeSelf());
    tapPad(kPadStart);
    EXPECT_TRUE(pauseMenu.activeSelf());
    EXPECT_EQ(timeScale(), kPaused);
    tapPad(kPadB);
    EXPECT_FALSE(pauseMenu.activeSelf());
    EXPECT_EQ(timeScale(), 1.0f);
}

// The menu works without the mouse: the focus starts on Continue, moves down to Settings, and
// the confirm opens the settings screen with its music slider in focus; back goes back to the
// menu's Continue.
TEST_F(PauseMenuTest, TheKeyboardAloneAndTheControllerAloneWorkTheMenu) {
    struct Device {
        const char* name;
        std::function<void()> pause, down, confirm, back;
    };
    const std::vector<Device> devices{
        {"keyboard", [&] { tap(Key::Escape); }, [&] { tap(Key::Down); }, [&] { tap(Key::Enter); },
         [&] { tap(Key::Escape); }},
        {"controller", [&] { tapPad(kPadStart); }, [&] { tapPad(kPadDown); },
         [&] { tapPad(kPadA); }, [&] { tapPad(kPadB); }},
    };
    for (const Device& device : devices) {
        device.pause();
        EXPECT_EQ(selected(), canvas.findChild("PauseMenu/PauseBar/BtnContinue")) << device.name;
        device.down();
        EXPECT_EQ(selected(), canvas.findChild("PauseMenu/PauseBar/BtnSettings")) << device.name;
        device.confirm();
        EXPECT_TRUE(must(canvas.findChild("SettingsScreen")).activeSelf()) << device.name;
        EXPECT_EQ(selected(), canvas.findChild("SettingsScreen/Panel/Music/Track")) << device.name;
        device.back();
        EXPECT_EQ(selected(), canvas.findChild("PauseMenu/PauseBar/BtnContinue")) << device.name;
        device.back();
        EXPECT_FALSE(pauseMenu.activeSelf()) << device.name;
        EXPECT_EQ(timeScale(), 1.0f) << device.name;
    }
}

// The on-screen pause button always pauses: pressed again while the menu is open, it shows the
// menu again, clicks and keeps time almost stopped.
TEST_F(PauseMenuTest, TheTouchPauseButtonWhilePausedPausesAgain) {
    auto touch = [&](bool down) { input.touchButton("pauseBtn", down); };
    pressAndRelease(touch);
    ASSERT_TRUE(pauseMenu.activeSelf());
    click.stop();
    widgets.setSelected(nullptr);

    pressAndRelease(touch);
    EXPECT_TRUE(pauseMenu.activeSelf());
    EXPECT_TRUE(click.isPlaying());
    EXPECT_EQ(timeScale(), kPaused);
    EXPECT_EQ(selected(), canvas.findChild("PauseMenu/PauseBar/BtnContinue"));
}

// Continue lets time run at once but keeps the menu up a moment, so the click that pressed it
// does not swing the weapon as the game comes back.
TEST_F(PauseMenuTest, ContinueResumesAtOnceAndClosesTheMenuAMomentLater) {
    tap(Key::Escape);
    press("PauseMenu/PauseBar/BtnContinue");
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(music.volume, 1.0f);
    step();
    EXPECT_TRUE(pauseMenu.activeSelf());
    EXPECT_TRUE(screensOpen());
    step(static_cast<int>(UIManager::kResumeDelay * 60) + 2);
    EXPECT_FALSE(pauseMenu.activeSelf());
    EXPECT_FALSE(screensOpen());
}

TEST_F(PauseMenuTest, TimeOperationsSetTheScaleAndClosingWithNothingOpenStillResumes) {
    ui.SpeedUpTime(3);
    EXPECT_EQ(timeScale(), 3.0f);
    ui.StopTime();
    EXPECT_EQ(timeScale(), kPaused);
    ASSERT_TRUE(ui.call("DelayTheFireOfUI"));
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(PauseMenuTest, TheQuestPopupWhileOpenChangesNothing) {
    Node& popup = must(ui.questPopupWindow.get());
    ui.QuestInfoWindowPopup("New quest", "The Gate", "Day 1", "Find the key.");
    EXPECT_TRUE(popup.activeSelf());
    EXPECT_EQ(need(ui.questName.get()).text, "The Gate");
    EXPECT_EQ(need(ui.questDescripton.get()).text, "Find the key.");
    EXPECT_TRUE(popupSound.isPlaying());
    EXPECT_EQ(selected(), popup.findChild("BtnContinue"));

    popupSound.stop();
    widgets.setSelected(nullptr);
    ui.QuestInfoWindowPopup("Quest done", "The Well", "Day 2", "Drink.");
    for (const auto& [text, shown] : {std::pair{ui.questStatus.get(), "New quest"},
                                      {ui.questName.get(), "The Gate"},
                                      {ui.questDate.get(), "Day 1"},
                                      {ui.questDescripton.get(), "Find the key."}}) {
        EXPECT_EQ(need(text).text, shown);
    }
    EXPECT_FALSE(popupSound.isPlaying());
    EXPECT_EQ(selected(), nullptr);
}

// The quit waits two seconds of game time: from the paused menu it would wait 10,000 times as
// long, which is why the quit dialog's button lets time run first.
TEST_F(PauseMenuTest, QuitWaitsTwoSecondsOfGameTimeThenLoadsTheMainMenu) {
    engine->scene().createNode("Marker");
    tap(Key::Escape);
    auto& functions = need(pauseMenu.getComponent<game::PauseMenuFunctions>());
    functions.QuitToMenu();
    step(180);
    EXPECT_EQ(functions.pendingLoad(), nullptr);
    ASSERT_NE(engine->scene().find("Marker"), nullptr);

    ui.ResetTime();
    step(static_cast<int>(game::PauseMenuFunctions::kLeaveDelay * 60) + 10);
    EXPECT_EQ(engine->scene().find("Marker"), nullptr);
    EXPECT_EQ(engine->scenes().activeSceneBuildIndex(),
              game::PauseMenuFunctions::kMainMenuBuildIndex);
}

TEST_F(PauseMenuTest, TheQuitDialogAsksFirstAndItsQuitLeavesForTheMenu) {
    engine->scene().createNode("Marker");
    tap(Key::Escape);
    press("PauseMenu/PauseBar/BtnQuit");
    Node& dialog = must(canvas.findChild("PauseMenu/QuitDialog"));
    ASSERT_TRUE(dialog.activeSelf());
    EXPECT_EQ(selected(), dialog.findChild("BtnNo"));
    press("PauseMenu/QuitDialog/BtnNo");
    EXPECT_FALSE(dialog.activeSelf());

    press("PauseMenu/PauseBar/BtnQuit");
    press("PauseMenu/QuitDialog/BtnYes");
    EXPECT_EQ(timeScale(), 1.0f);
    step(static_cast<int>(game::PauseMenuFunctions::kLeaveDelay * 60) + 10);
    EXPECT_EQ(engine->scene().find("Marker"), nullptr);
}

// Quitting sends the level's enemies away at once, while the loading screen shows.
TEST(PauseMenuQuitTest, QuitToMenuSendsTheEnemiesAway) {
    const auto made = gametest::playShipped("arena");
    game::Level& level = need(game::Level::in(made->scene()));
    Node& enemies = must(level.role(game::LevelRole::Enemies));
    ASSERT_TRUE(enemies.activeSelf());
    need(must(level.hud(game::HudPart::PauseMenu)).getComponent<game::PauseMenuFunctions>())
        .QuitToMenu();
    EXPECT_FALSE(enemies.activeSelf());
}

TEST_F(PauseMenuTest, RestartLoadsTheLevelAgain) {
    engine->scene().createNode("Marker");
    tap(Key::Escape);
    press("PauseMenu/PauseBar/BtnRestart");
    EXPECT_EQ(timeScale(), 1.0f);
    step(static_cast<int>(game::PauseMenuFunctions::kLeaveDelay * 60) + 10);
    EXPECT_EQ(engine->scene().find("Marker"), nullptr);
    EXPECT_EQ(engine->scenes().activeSceneName(), "sandbox");
    EXPECT_EQ(engine->time().timeScale(), 1.0f);
}

} // namespace
