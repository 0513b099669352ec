#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/app/GameEngine.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/quests/QuestAreaTrigger.h"
#include "game/ui/SliderValueToText.h"
#include "game/ui/UIManager.h"
#include "game/ui/WarningFunctions.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

using namespace engine;

struct DialogWidgetsTest : ::testing::Test {
    std::unique_ptr<Engine> engine = game::makeGameEngine(
        {.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false}});
    Scene& scene = engine->scene();

    void step() { engine->step(1.0f / 60); }
};

// The wait slider's label: one hour, more hours, and below an hour what it said before.
TEST_F(DialogWidgetsTest, TheWaitSliderLabelsItsHours) {
    Node& at = scene.createNode("Wait");
    auto& slider = at.addComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 24;
    auto& text = at.addComponent<Text>();
    auto& label = at.addComponent<game::SliderValueToText>();
    label.slider = &slider;
    label.text = &text;
    for (const auto& [value, shown] : {std::pair{1.0f, "Wait 1 hour"},
                                       {5.0f, "Wait 5 hours"},
                                       {0.5f, "Wait 5 hours"},
                                       {2.5f, "Wait 2.5 hours"}}) {
        slider.setValue(value);
        step();
        EXPECT_EQ(text.text, shown) << value;
    }
}

// The level-error button leaves through the exit only with the player in it; otherwise it only
// closes the warning: the game canvas's when it has a pause menu, else the death screen's.
TEST_F(DialogWidgetsTest, TheLevelErrorButtonWithoutAnEnteredExitOnlyClosesTheWarning) {
    for (const bool onDeathScreen : {false, true}) {
        Scene& level = engine->scene();
        Node& manager = level.createNode("[GameManager]");
        manager.addComponent<game::GameManager>();
        manager.addComponent<game::Level>();
        Node& canvas = level.createNode("_UICanvasGame");
        Node& death = level.createNode("_UICanvasGameOnDeath(Clone)");
        if (!onDeathScreen) {
            level.createNode("PauseMenu", &canvas);
        }
        Node& warning = level.createNode("Warning", onDeathScreen ? &death : &canvas);
        Node& other = level.createNode("Warning", onDeathScreen ? &canvas : &death);
        gametest::childAt(level, level.createNode("Staircase_Portal"), "Floor_Teleport")
            .addComponent<game::QuestAreaTrigger>();
        auto& functions = warning.addComponent<game::WarningFunctions>();
        step();

        functions.OnLevelErrorButton();
        EXPECT_FALSE(warning.activeSelf()) << onDeathScreen;
        EXPECT_TRUE(other.activeSelf()) << onDeathScreen;
        for (Node* node : {&manager, &canvas, &death, level.find("Staircase_Portal")}) {
            level.destroy(*node);
        }
        step();
    }
}

// With the player in the exit, the button leaves through it: the exit's fade shows, and the
// warning stays up until the level goes.
TEST_F(DialogWidgetsTest, TheLevelErrorButtonWithThePlayerInTheExitLeavesThroughIt) {
    Scene& level = engine->scene();
    Node& manager = level.createNode("[GameManager]");
    manager.addComponent<game::GameManager>();
    manager.addComponent<game::Level>();
    Node& canvas = level.createNode("_UICanvasGame");
    level.createNode("PauseMenu", &canvas);
    Node& fade = level.createNode("fade", &canvas);
    fade.setActive(false);
    Node& warning = level.createNode("Warning", &canvas);
    auto& exit = gametest::childAt(level, level.createNode("Staircase_Portal"), "Floor_Teleport")
                     .addComponent<game::QuestAreaTrigger>();
    auto& functions = warning.addComponent<game::WarningFunctions>();
    step();

    exit.playerInTrigger = true;
    functions.OnLevelErrorButton();
    step();
    EXPECT_TRUE(fade.activeSelf());
    EXPECT_TRUE(warning.activeSelf());
}

// The third-person button's attention animation runs until the player has tried the button
// once; from then on, in every level, the button starts still and fully lit.
TEST_F(DialogWidgetsTest, TheThirdPersonButtonIsTriedOnce) {
    struct Canvas {
        game::UIManager* ui;
        Animator* attention;
        Image* image;
    };
    const auto canvasWith = [&](const char* name) {
        // Woken once its fields are set, as a loaded canvas is.
        Node& canvas = scene.createNode(name);
        canvas.setActive(false);
        Node& button = scene.createNode("TpButtonOn", &canvas);
        Canvas made{nullptr, &button.addComponent<Animator>(), &button.addComponent<Image>()};
        made.image->color = Color{0.5f, 0.5f, 0.5f, 0.8f};
        made.ui = &canvas.addComponent<game::UIManager>();
        made.ui->TpButtonOn = &button;
        canvas.setActive(true);
        step();
        return made;
    };
    const Canvas first = canvasWith("First");
    EXPECT_TRUE(first.attention->enabled());
    first.ui->TpModeTriedChecker();
    EXPECT_FALSE(first.attention->enabled());
    EXPECT_EQ(engine->settings().getInt("TpModeTried"), 1);

    const Canvas later = canvasWith("Later");
    EXPECT_FALSE(later.attention->enabled());
    EXPECT_EQ(later.image->color, (Color{1, 1, 1, 1}));
}

} // namespace
