#include "engine/animation/Animator.h"
#include "engine/platform/LocalGameServices.h"
#include "game/core/StoredKeys.h"
#include "game/menu/LogoAnimSwitch.h"
#include "game/services/AchievementsGoogle.h"
#include "tests/game/menu/MenuScene.h"

#include <glm/geometric.hpp>

namespace menutest {
namespace {

// The begin controls show 3.5 s after the ordinary menu starts, and never in the other
// variants; the ending variant shows its closing words instead.
TEST_F(MenuScene, TheIntroRevealsTheBeginControlsAfterThreeAndAHalfSeconds) {
    struct Case {
        const char* scene;
        int menuNumber;
        bool revealed;
    };
    for (const Case c : {Case{"mainmenu", 0, true}, Case{"mainmenu", 1, false},
                         Case{"mainmenu", 2, false}, Case{"endmenu", 3, false}}) {
        SCOPED_TRACE(c.menuNumber);
        open(c.scene, [&c](MenuScene& m) { m.menu().MenuNumber = c.menuNumber; });
        const auto controls = [this] {
            return shown("BeginButton") && shown("Lang_button_real") && shown("Rate_button_real") &&
                   ok(menuNode("Begin").getComponent<Animator>()).enabled();
        };
        run(3.4f);
        EXPECT_FALSE(shown("BeginButton") || shown("Lang_button_real") ||
                     shown("Rate_button_real"));
        run(0.2f);
        EXPECT_EQ(controls(), c.revealed);
        run(5);
        EXPECT_EQ(controls(), c.revealed);
        EXPECT_EQ(shown("Closing"), c.menuNumber == 3);
        if (c.revealed) {
            // The keyboard and the controller start at the first of them.
            EXPECT_EQ(selected(), &menuNode("BeginButton/NewGame"));
        }
    }
}

// The ending variant grants achievement 7 once it has been up for 5 s, when the reporter is
// there and signed in and the achievement is not granted yet.
TEST_F(MenuScene, TheEndingGrantsTheLastAchievementAfterFiveSeconds) {
    struct Case {
        bool connected;
        int granted;
        bool asked;
    };
    // The platform remembers a refused sign-in and does not ask again: the offline case is last.
    for (const Case c : {Case{true, 0, true}, Case{true, 1, false}, Case{false, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.connected << c.granted);
        settings().setInt(keys::kAchievement07, c.granted);
        // The reporter signs in as it wakes; a player who plays offline is refused.
        auto& platform = static_cast<LocalGameServices&>(ok(engine->service<GameServices>()));
        platform.signOut();
        platform.setRefuseSignIn(!c.connected);
        open("endmenu", [](MenuScene& m) {
            m.scene().createNode("Achievements").addComponent<AchievementsGoogle>();
        });
        ASSERT_EQ(ok(node("Achievements").getComponent<AchievementsGoogle>())
                      .isConnectedToGooglePlayServices,
                  c.connected);
        // Asked: the reporter grants it on the platform's answer.
        const int before = logged("Achievement 07 Granted");
        const auto asked = [&] { return logged("Achievement 07 Granted") > before; };
        run(4.9f);
        EXPECT_FALSE(asked());
        run(0.6f);
        EXPECT_EQ(asked(), c.asked);
        EXPECT_FALSE(shown("BeginButton"));
        EXPECT_TRUE(shown("Closing"));
        node("Achievements").destroy();
        step();
    }
}

// The ending's one button leads back to the ordinary menu, loaded by name at once.
TEST_F(MenuScene, TheEndingLeadsBackToTheMainMenu) {
    open("endmenu");
    EXPECT_EQ(selected(), &menuNode("Closing/BackToMenu"));
    press("Closing/BackToMenu");
    EXPECT_EQ(engine->scenes().activeSceneName(), "mainmenu");
    EXPECT_EQ(menu().MenuNumber, 0);
    EXPECT_FALSE(shown("Closing"));
}

// On a fresh install the begin button leads on at the first and the second launch, the third
// asks for a rating instead, and once the prompt is answered the menu always leads on. A pass
// of the back button counts as one of the begin button's.
TEST_F(MenuScene, TheRatingPromptShowsOnTheThirdPassUntilItIsAnswered) {
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        open();
        pastIntro();
        pressBegin();
        EXPECT_EQ(menu().activeMenu, CurrentMenu::CharacterCreation);
        EXPECT_TRUE(shown("CharacterCreation"));
        EXPECT_FALSE(shown("BeginButton"));
        EXPECT_EQ(settings().getInt(keys::kLaunchAmount), launch);
    }
    open();
    pastIntro();
    pressBegin();
    EXPECT_EQ(menu().activeMenu, CurrentMenu::MainMenu);
    EXPECT_TRUE(shown("RatePanel") && shown("ShopPanelTint"));
    EXPECT_FALSE(shown("BeginButton") || shown("Logo") || shown("Begin") ||
                 shown("Lang_button_real") || shown("Rate_button_real"));
    EXPECT_EQ(logged("Switch Scene 1"), 1);
    EXPECT_EQ(selected(), &menuNode("RatePanel/RateNow"));

    press("RatePanel/Later");
    EXPECT_EQ(settings().getInt(keys::kLaunchAmount), 3);
    EXPECT_EQ(menu().activeMenu, CurrentMenu::CharacterCreation);
    EXPECT_TRUE(shown("CharacterCreation"));
    EXPECT_FALSE(shown("RatePanel") || shown("ShopPanelTint"));
    for (int pass = 0; pass < 3; ++pass) {
        pressBack();
        EXPECT_EQ(menu().activeMenu, CurrentMenu::MainMenu);
        EXPECT_TRUE(shown("BeginButton") && shown("Logo"));
        pressBegin();
        EXPECT_EQ(menu().activeMenu, CurrentMenu::CharacterCreation);
        EXPECT_FALSE(shown("RatePanel"));
    }
    EXPECT_EQ(settings().getInt(keys::kLaunchAmount), 3);
    EXPECT_EQ(logged("Switch Scene 1"), 1);
}

// Back from character creation is a pass too: begin, back and begin again is the third.
TEST_F(MenuScene, TheBackButtonCountsAsAPass) {
    open();
    pastIntro();
    pressBegin();
    pressBack();
    EXPECT_EQ(settings().getInt(keys::kLaunchAmount), 2);
    EXPECT_TRUE(shown("BeginButton") && shown("Logo"));
    pressBegin();
    EXPECT_TRUE(shown("RatePanel"));
    EXPECT_EQ(menu().activeMenu, CurrentMenu::MainMenu);
}

// The armoury is a screen of the main menu: it opens in place of the menu's own widgets, with
// its first button selected, and gives them back.
TEST_F(MenuScene, TheArmouryOpensInPlaceOfTheMenu) {
    open();
    pastIntro();
    press("BeginButton/ArmouryButton");
    EXPECT_TRUE(shown("Armoury"));
    EXPECT_FALSE(shown("BeginButton") || shown("Logo") || shown("CharacterCreation"));
    EXPECT_EQ(selected(), &menuNode("Armoury/ArmouryBack"));
    EXPECT_EQ(menu().activeMenu, CurrentMenu::MainMenu);
    press("Armoury/ArmouryBack");
    EXPECT_FALSE(shown("Armoury"));
    EXPECT_TRUE(shown("BeginButton") && shown("Logo"));
    EXPECT_EQ(selected(), &menuNode("BeginButton/NewGame"));
}

// The camera settles on each screen's place, a share of the way each frame.
TEST_F(MenuScene, TheCameraGlidesToTheScreenShown) {
    open();
    pastIntro();
    Node& camera = ok(menu().mainCamera.get());
    EXPECT_LT(glm::distance(camera.position(), menu().camMMPosition), 1e-3f);
    pressBegin();
    const float before = glm::distance(camera.position(), menu().camCCPosition);
    step(30);
    const float halfway = glm::distance(camera.position(), menu().camCCPosition);
    EXPECT_LT(halfway, before * 0.7f);
    EXPECT_GT(halfway, before * 0.3f);
    run(10);
    EXPECT_LT(glm::distance(camera.position(), menu().camCCPosition), 1e-3f);
}

// The logo's animation plays once; back from character creation the logo is there at once.
TEST_F(MenuScene, TheLogoIsSkippedOnReturningToTheMenu) {
    open();
    Animator& logo = ok(menuNode("Logo").getComponent<Animator>());
    run(1);
    EXPECT_EQ(logo.currentStateName(), "Intro");
    pastIntro();
    EXPECT_TRUE(ok(menuNode("Logo").getComponent<LogoAnimSwitch>()).reallyPlayed);
    pressBegin();
    EXPECT_FALSE(shown("Logo"));
    pressBack();
    ASSERT_TRUE(shown("Logo"));
    EXPECT_TRUE(logo.getBool("played"));
    step();
    EXPECT_EQ(logo.currentStateName(), "Shown");
}

// Chapter II open without the first chapter's mark repairs the mark at the menu's start.
TEST_F(MenuScene, AnOpenSecondChapterRepairsTheFirstChaptersMark) {
    struct Case {
        int chapterTwo;
        int level1Done;
        int after;
        bool repaired;
    };
    for (const Case c : {Case{1, 0, 1, true}, Case{1, 1, 1, false}, Case{0, 0, 0, false}}) {
        SCOPED_TRACE(c.chapterTwo * 10 + c.level1Done);
        const int before = logged("Completion check of Level 1 passed");
        settings().setInt(keys::chapter(2), c.chapterTwo);
        settings().setInt(keys::kLevel1Done, c.level1Done);
        open();
        EXPECT_EQ(settings().getInt(keys::kLevel1Done), c.after);
        EXPECT_EQ(logged("Completion check of Level 1 passed") - before, c.repaired ? 1 : 0);
    }
}

} // namespace
} // namespace menutest
