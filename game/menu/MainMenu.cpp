/*
 * Drives the main-menu scene between its two screens. goTo records the active screen and sets the
 * animator's bools, and update moves the camera towards that screen's position. A sequence begun
 * in start reveals the first buttons and later reports an achievement. SwitchSceneRate stands in
 * front of goTo and counts presses in the settings, so that one of them brings up the rating
 * prompt instead.
 */
#include "game/menu/MainMenu.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/settings/Settings.h"
#include "game/core/StoredKeys.h"
#include "game/menu/MenuPaths.h"
#include "game/services/AchievementsGoogle.h"

#include <algorithm>

namespace game {

namespace {

// The stored count of begin presses at which the rating prompt shows, and the mark of a prompt
// answered.
constexpr int kPromptDue = 2;
// Lies above kPromptDue, so SwitchSceneRate neither shows the prompt nor counts any further.
constexpr int kPromptAnswered = 3;

} // namespace

void MainMenu::start() {
    activeMenu = CurrentMenu::MainMenu;
    if (engine::Animator* anim = uiAnim.get()) {
        anim->setBool("mainMenu", true);
        anim->setBool("characterCreation", false);
    }
    if (engine::Node* reporter = scene().find(paths::kAchievements)) {
        AchievementsObject = reporter->getComponent<AchievementsGoogle>();
    }
    engine::Settings& stored = settings();
    // Settings with chapter 2 at 1 but no Level 1 mark get the mark here. The second test keeps
    // the write and the log line from recurring at each start.
    if (stored.getInt(keys::chapter(2)) == 1 && stored.getInt(keys::kLevel1Done) != 1) {
        stored.setInt(keys::kLevel1Done, 1);
        log().info("Completion check of Level 1 passed");
    }
    startSequence(intro());
}

engine::Sequence MainMenu::intro() {
    co_await engine::waitSeconds(3.5f);
    // Only menu 0 reveals its buttons here, but the waits on both sides run for each menu number.
    if (MenuNumber == 0) {
        if (engine::Node* begin = onCanvas(paths::kMenuBegin)) {
            if (auto* anim = begin->getComponent<engine::Animator>()) {
                anim->setEnabled(true);
            }
        }
        setActive(paths::kMenuBeginButton, true);
        setActive(paths::kMenuLanguageButton, true);
        setActive(paths::kMenuRateButton, true);
    }
    co_await engine::waitSeconds(1.5f);
    // Looked up after the waits, 5 s into the scene, which gives the service time to connect. The
    // connection is tested once, with no second try.
    AchievementsGoogle* reporter = AchievementsObject.get();
    if (MenuNumber == 3 && settings().getInt(keys::kAchievement07) <= 0 && reporter &&
        reporter->isConnectedToGooglePlayServices) {
        reporter->UnlockAchievement07();
    }
}

void MainMenu::update() {
    engine::Node* camera = mainCamera.get();
    if (!camera) {
        return;
    }
    const engine::vec3 target =
        activeMenu == CurrentMenu::CharacterCreation ? camCCPosition : camMMPosition;
    // Each frame covers that share of the way left, so the camera settles smoothly.
    const float share = std::clamp(time().deltaTime(), 0.0f, 1.0f);
    // With a frame of 0.02 s and 10 units to go, the camera moves 0.2, then 0.196 of the 9.8 left.
    // The clamp makes a frame longer than 1 s land on the target instead of passing it.
    camera->setPosition(glm::mix(camera->position(), target, share));
}

// From a stored 0, two presses count to 1 and 2 and change the screen. The third finds 2, shows
// the prompt and returns without moving on or counting, and so does each later press until
// DisableRateButton stores 3.
void MainMenu::SwitchSceneRate(int isMain) {
    engine::Settings& stored = settings();
    const int launches = stored.getInt(keys::kLaunchAmount);
    if (launches == kPromptDue) {
        showRatingPrompt();
        log().info("Switch Scene 1");
        return;
    }
    if (launches < kPromptDue) {
        stored.setInt(keys::kLaunchAmount, launches + 1);
    }
    log().info("Switch Scene 2");
    if (isMain == 2) {
        goTo(CurrentMenu::CharacterCreation);
    } else if (isMain == 1) {
        goTo(CurrentMenu::MainMenu);
    }
}

void MainMenu::SwitchScene() {
    // Goes there directly, without the count or the prompt.
    goTo(CurrentMenu::CharacterCreation);
}

void MainMenu::DisableRateButton() {
    settings().setInt(keys::kLaunchAmount, kPromptAnswered);
}

void MainMenu::RateTheApplication() {
    if (auto* application = engine().service<engine::Application>()) {
        application->openStorePage();
    } else {
        log().warning("MainMenu on " + node().path() +
                      " cannot open the store page: the engine has no application service");
    }
}

void MainMenu::ExitTheApplication() {
    if (auto* application = engine().service<engine::Application>()) {
        application->quit();
    }
}

// What goes is hidden before the prompt shows, so that the prompt's first button takes the
// selection from the begin button.
void MainMenu::showRatingPrompt() {
    setActive(paths::kMenuLogo, false);
    setActive(paths::kMenuBeginButton, false);
    setActive(paths::kMenuBegin, false);
    setActive(paths::kMenuLanguageButton, false);
    setActive(paths::kMenuRateButton, false);
    setActive(paths::kMenuShopPanelTint, true);
    setActive(paths::kMenuRatePanel, true);
}

void MainMenu::goTo(CurrentMenu menu) {
    // update reads this to choose the camera's target, so the camera glides over while the bools
    // switch at once.
    activeMenu = menu;
    if (engine::Animator* anim = uiAnim.get()) {
        anim->setBool("mainMenu", menu == CurrentMenu::MainMenu);
        anim->setBool("characterCreation", menu == CurrentMenu::CharacterCreation);
    }
}

// Searches anew on each call; a missing canvas or child gives null, which setActive skips
// silently.
engine::Node* MainMenu::onCanvas(std::string_view path) const {
    engine::Node* canvas = scene().find(paths::kCanvas);
    return canvas ? canvas->findChild(path) : nullptr;
}

void MainMenu::setActive(std::string_view path, bool active) const {
    if (engine::Node* shown = onCanvas(path)) {
        shown->setActive(active);
    }
}

void MainMenu::describe(engine::Schema<MainMenu>& s) {
    s.field<&MainMenu::activeMenu>()
        .runtime()
        .field<&MainMenu::uiAnim>()
        .field<&MainMenu::mainCamera>()
        .field<&MainMenu::camMMPosition>()
        .field<&MainMenu::camCCPosition>()
        .field<&MainMenu::MenuNumber>()
        .field<&MainMenu::AchievementsObject>()
        .runtime()
        .op("SwitchSceneRate", &MainMenu::SwitchSceneRate)
        .op("SwitchScene", &MainMenu::SwitchScene)
        .op("DisableRateButton", &MainMenu::DisableRateButton)
        .op("RateTheApplication", &MainMenu::RateTheApplication)
        .op("ExitTheApplication", &MainMenu::ExitTheApplication);
    // Lists the nodes showRatingPrompt switches, so a path added there belongs here too. The
    // qualified paths::onCanvas is the free function, not the member of that name.
    for (const std::string_view path :
         {paths::kMenuLogo, paths::kMenuBegin, paths::kMenuBeginButton, paths::kMenuLanguageButton,
          paths::kMenuRateButton, paths::kMenuShopPanelTint, paths::kMenuRatePanel}) {
        s.needsNode(paths::onCanvas(path));
    }
}

} // namespace game
