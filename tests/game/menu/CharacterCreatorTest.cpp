#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/NPCFacialHair.h"
#include "game/core/NPCHair.h"
#include "game/core/NewCharacterSetup.h"
#include "game/core/PlayerStats.h"
#include "game/core/StoredKeys.h"
#include "tests/game/menu/MenuScene.h"

#include <array>
#include <string_view>

namespace menutest {
namespace {

// Character creation opened from the main menu past its intro.
struct CreationScreen : MenuScene {
    void SetUp() override {
        open();
        pastIntro();
        pressBegin();
    }
    void choose(const std::string& button) { press("CharacterCreation/" + button); }
    NewCharacterSetup& record() { return ok(NewCharacterSetup::carried(scene())); }
    const engine::Sprite& spriteOf(const std::string& button) {
        return ok(menuNode("CharacterCreation/" + button).getComponent<Image>()).sprite;
    }
    Slider& facialHair() { return ok(creator().facialhairSlider.get()); }
};

TEST_F(CreationScreen, TheDefaultsAreHighlightedAndCarriedWithAnEmptyName) {
    for (const char* button : {"MaleBtn", "ElinianBtn", "YavesBtn", "EmpireBtn", "KnightBtn"}) {
        EXPECT_EQ(spriteOf(button), creator().btnSelected) << button;
    }
    for (const char* button : {"FemaleBtn", "KoronianBtn", "IlirBtn", "KoronaBtn", "AgentBtn"}) {
        EXPECT_EQ(spriteOf(button), creator().btnNormal) << button;
    }
    creator().NewCharacterSetupTransfer();
    EXPECT_EQ(record().characterName, "");
    EXPECT_EQ(record().characterProfession, CharacterProfession::Knight);
    EXPECT_EQ(record().characterProtector, CharacterProtector::Yaves);
    EXPECT_EQ(record().hairIndex, 3);
    EXPECT_EQ(record().facialhairIndex, 1);
}

// Female zeroes the facial hair and hides its slider; male shows it again, at none.
TEST_F(CreationScreen, FemaleClearsTheFacialHairAndMaleShowsItAtNone) {
    ASSERT_FLOAT_EQ(facialHair().value(), 1);
    choose("FemaleBtn");
    EXPECT_EQ(creator().characterGender, CharacterGender::Female);
    EXPECT_FALSE(facialHair().node().activeSelf());
    EXPECT_FLOAT_EQ(facialHair().value(), 0);
    EXPECT_EQ(creator().facialhairIndex, 0);
    EXPECT_EQ(creator().genderIndex, 2);
    choose("MaleBtn");
    EXPECT_TRUE(facialHair().node().activeSelf());
    EXPECT_FLOAT_EQ(facialHair().value(), 0);
    EXPECT_EQ(creator().facialhairIndex, 0);
    EXPECT_TRUE(ok(creator().bodyAnim.get()).getBool("male"));
    EXPECT_FALSE(ok(creator().bodyAnim.get()).getBool("female"));
}

// The highlighted button of a group changes nothing; another one moves the highlight and
// shows its description.
TEST_F(CreationScreen, OnlyANewPickMovesTheHighlight) {
    Text& skills = ok(creator().skillsDescBox.get());
    skills.text = "unchanged";
    choose("KnightBtn");
    EXPECT_EQ(skills.text, "unchanged");
    EXPECT_EQ(spriteOf("KnightBtn"), creator().btnSelected);
    choose("RangerBtn");
    EXPECT_EQ(creator().characterProfession, CharacterProfession::Ranger);
    EXPECT_EQ(spriteOf("RangerBtn"), creator().btnSelected);
    EXPECT_EQ(spriteOf("KnightBtn"), creator().btnNormal);
    EXPECT_EQ(skills.text, "Prefering wilderness over towns, they are nimble and able to protect "
                           "themselves. \n\n Melee skill +5 \n Marksman skill +5 \n Focus skill "
                           "+10");
    // The protector's buttons only move their highlight.
    const std::string protector = ok(creator().protectorDescBox.get()).text;
    choose("NiminiaBtn");
    EXPECT_EQ(spriteOf("NiminiaBtn"), creator().btnSelected);
    EXPECT_EQ(spriteOf("YavesBtn"), creator().btnNormal);
    EXPECT_EQ(ok(creator().protectorDescBox.get()).text, protector);
    EXPECT_EQ(creator().characterProtector, CharacterProtector::Yaves);
}

// A Koronian agent shows the Koronian body in the dark coat, outfit 5; the preview's layers go
// back to their entry state for the frame of the change and then play the new looks.
TEST_F(CreationScreen, AKoronianAgentPreviewsTheKoronianBodyInTheDarkCoat) {
    run(1);
    Animator& body = ok(creator().bodyAnim.get());
    Animator& outfit = ok(creator().outfitAnim.get());
    EXPECT_EQ(body.currentStateName(), "ElinianMale");
    EXPECT_EQ(outfit.currentStateName(), "CoatDark");
    choose("KoronianBtn");
    step();
    choose("AgentBtn");
    // The outfit's index moved from the knight's 2 to the agent's 5: the coat starts over.
    EXPECT_EQ(outfit.currentStateName(), "Empty");
    step(2);
    EXPECT_EQ(creator().characterRace, CharacterRace::Koronian);
    EXPECT_EQ(creator().raceIndex, 5);
    EXPECT_EQ(creator().outfitIndex, 5);
    constexpr std::array<std::string_view, 5> kBodies{"Elinian", "Arian", "Sintarian", "Elevirian",
                                                      "Koronian"};
    for (const std::string_view people : kBodies) {
        EXPECT_EQ(body.getBool(people), people == "Koronian") << people;
    }
    for (const std::string_view coat :
         {"GambesonRed", "GambesonGreen", "ArmorIron", "CoatDark", "RobePriest", "RobeLungum"}) {
        EXPECT_EQ(outfit.getBool(coat), coat == "CoatDark") << coat;
    }
    EXPECT_EQ(body.currentStateName(), "KoronianMale");
    EXPECT_EQ(outfit.currentStateName(), "CoatDark");
}

// Escape (or the controller's B) is the screen's back button, except while it ends the typing
// of the name.
TEST_F(CreationScreen, EscapeGoesBackUnlessItEndsTheTyping) {
    Input& input = ok(engine->service<Input>());
    UiSystem& ui = ok(engine->service<UiSystem>());
    const auto tap = [&](auto down, auto up) {
        down();
        step();
        up();
        step(2);
    };
    const auto escape = [&] {
        tap([&] { input.pressKey(Key::Escape); }, [&] { input.releaseKey(Key::Escape); });
    };
    ui.setSelected(&ok(creator().nameInput.get()).node());
    step();
    ASSERT_TRUE(ok(creator().nameInput.get()).isFocused());
    escape();
    EXPECT_FALSE(ok(creator().nameInput.get()).isFocused());
    EXPECT_EQ(menu().activeMenu, CurrentMenu::CharacterCreation);
    escape();
    EXPECT_EQ(menu().activeMenu, CurrentMenu::MainMenu);
    EXPECT_TRUE(shown("BeginButton"));
    // The third pass asks for a rating: B answers "later" and goes on, then B goes back.
    const auto b = [&] {
        tap([&] { input.controllerButton(1, true); }, [&] { input.controllerButton(1, false); });
    };
    pressBegin();
    ASSERT_TRUE(shown("RatePanel"));
    b();
    EXPECT_EQ(settings().getInt(keys::kLaunchAmount), 3);
    EXPECT_EQ(menu().activeMenu, CurrentMenu::CharacterCreation);
    b();
    EXPECT_EQ(menu().activeMenu, CurrentMenu::MainMenu);
}

// The character made here is the one the first level's player is: the start button carries
// it over and, 3 s later, loads build index 2 in the background, which takes it up.
TEST_F(CreationScreen, TheCreatedCharacterReachesTheFirstLevel) {
    ok(creator().nameInput.get()).setText("Ayla");
    choose("FemaleBtn");
    choose("SintarianBtn");
    choose("HunterBtn");
    choose("KoronaBtn");
    ok(creator().hairSlider.get()).setValue(7);
    step();
    press("CharacterCreation/Start");
    press("CharacterCreation/Start"); // a second press loads nothing more
    run(2.9f);
    EXPECT_EQ(engine->scenes().activeSceneName(), "mainmenu");
    for (int frame = 0; frame < 120 && engine->scenes().activeSceneName() != "sandbox"; ++frame) {
        step();
    }
    ASSERT_EQ(engine->scenes().activeSceneName(), "sandbox");
    step();
    const PlayerStats& stats = ok(node("[Player]").getComponent<PlayerStats>());
    EXPECT_EQ(stats.playerName, "Ayla");
    EXPECT_EQ(stats.playerGender, CharacterGender::Female);
    EXPECT_EQ(stats.playerRace, CharacterRace::Sintarian);
    EXPECT_EQ(stats.playerProfession, CharacterProfession::Hunter);
    // The culture's buttons change only the description: the character keeps the default.
    EXPECT_EQ(stats.playerCulture, CharacterCulture::Empire);
    EXPECT_EQ(stats.playerHair, NPCHair::BunHair);
    EXPECT_EQ(stats.playerBeard, NPCFacialHair::None);
    ASSERT_EQ(scene().findComponents<NewCharacterSetup>(true).size(), 1u);
    EXPECT_TRUE(record().characterTransfered);
    EXPECT_TRUE(record().node().keptAcrossLoads());
}

// Back at the menu in the same run, the kept record is the one character creation fills.
TEST_F(CreationScreen, AMenuLoadedAgainKeepsTheOneRecordOfTheRun) {
    ok(creator().nameInput.get()).setText("First");
    creator().NewCharacterSetupTransfer();
    step();
    NewCharacterSetup* kept = &record();
    ASSERT_TRUE(engine->scenes().loadNow("mainmenu").empty());
    step();
    ASSERT_EQ(&record(), kept);
    step();
    EXPECT_EQ(scene().findComponents<NewCharacterSetup>(true).size(), 1u);
    ok(creator().nameInput.get()).setText("Second");
    step();
    creator().NewCharacterSetupTransfer();
    EXPECT_EQ(kept->characterName, "Second");
}

} // namespace
} // namespace menutest
