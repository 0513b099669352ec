/*
 * Drives one carousel by calling its manager's methods directly and checks the store, the labels
 * and the windows after each. The fixture opens with the screen closed, so a test changes entries
 * and stored values first and then calls open(), whose frame does the set-up. The store is the
 * state both sides share: the manager keeps its choice, the coins and the opened entries there,
 * and tests write to it to stand in for a level. Some effects are read straight after a call,
 * others after a further step() or a timed run().
 */
#include "engine/core/SceneManager.h"
#include "engine/platform/LocalApplication.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/StoredKeys.h"
#include "tests/game/armoury/ArmouryFixture.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

namespace armourytest {
namespace {

// Every test gets its own engine, store and scene from Armoury; tests that compare several
// starting states build further ones themselves.
struct ItemManagerTest : ::testing::Test, Armoury {};

TEST_F(ItemManagerTest, TheArrowsHideAtTheEndsAndAStoredChoiceIsHeldInsideTheList) {
    open();
    EXPECT_FALSE(shown("Left"));
    EXPECT_TRUE(shown("Right"));
    carousel->right();
    step();
    EXPECT_EQ(index(), 1);
    EXPECT_TRUE(shown("Left") && shown("Right"));

    // A choice stored out of range (a longer carousel, a broken store) shows the last entry.
    store().setInt(keys::selectedItem(0), 9);
    // One frame brings the stored 9 within the list of four, so the current index is 3, the right
    // arrow goes and the left one stays.
    step();
    EXPECT_TRUE(shown("Left"));
    EXPECT_FALSE(shown("Right"));
    EXPECT_EQ(carousel->currentIndex(), 3);
    carousel->right(); // past the end: the choice stays on the last entry
    step();
    EXPECT_EQ(index(), 3);
    EXPECT_EQ(text("Lock/Price"), "2.5");
    carousel->left();
    // No frame is run between the call and this check: a turn writes the choice at once, and
    // counts from the held index 3, not from 9.
    EXPECT_EQ(index(), 2);
}

// The first entry is free and so open in every case. One of four is 25, one of three is 33 with
// the fraction dropped, three of three is 100, and two of four is 50.
TEST_F(ItemManagerTest, ProgressCountsTheOpenEntriesInWholePercent) {
    struct Case {
        int entries;
        std::vector<std::string> owned;
        std::string expected;
    };
    for (const Case& c :
         {Case{4, {}, "Progress: 25%"}, Case{3, {}, "Progress: 33%"},
          Case{3, {"sword2", "relic1"}, "Progress: 100%"}, Case{4, {"sword2"}, "Progress: 50%"}}) {
        Armoury fresh;
        // Cut down before open(), so the set-up sees the shorter list. Three entries leave out the
        // last sword.
        fresh.carousel->items.resize(static_cast<std::size_t>(c.entries));
        for (const std::string& key : c.owned) {
            fresh.store().setInt(key, 1);
        }
        fresh.open();
        fresh.step();
        EXPECT_EQ(fresh.text("Progress"), c.expected) << c.entries << " entries";
    }
}

// The last sword is made free here and must open like the first, while the relic stays shut
// because it is never sold, whatever its price. Health and potions stored from a level go back to
// 0.
TEST_F(ItemManagerTest, SetUpOpensFreeEntriesAndChaptersAndClearsWhatALevelWouldCarry) {
    carousel->items[3].itemPrice = 0;
    store().setInt(keys::kHealthLevel, 37);
    store().setInt(keys::kPotion0, 2);
    open();
    EXPECT_FALSE(shown("Lock")) << "the first entry is free";
    EXPECT_EQ(store().getInt("sword1"), 1);
    EXPECT_EQ(store().getInt("sword3"), 1);
    EXPECT_EQ(store().getInt("relic1"), 0) << "a free entry never sold stays shut";
    EXPECT_EQ(store().getInt("sword2"), 0);
    EXPECT_EQ(store().getInt(keys::kHealthLevel), 0);
    EXPECT_EQ(store().getInt(keys::kPotion0), 0);
    EXPECT_EQ(store().getInt(keys::kLevel1Done), 1);
    // The chapters are opened although none of this carousel's entries is a chapter: the set-up
    // writes their keys regardless of its list.
    for (int k = 2; k <= 9; ++k) {
        EXPECT_EQ(store().getInt(keys::chapter(k)), 1) << k;
    }
    EXPECT_FALSE(shown("Loading") || shown("Warning") || shown("BuyWarning"));
}

// One coin short of 150 is refused. The warning lasts two seconds: it is still up after 95 frames,
// 1.9 seconds, and gone ten frames later at 2.1.
TEST_F(ItemManagerTest, TooFewCoinsWarnForAWhileAndChangeNothing) {
    store().setFloat(keys::kCoins, 149);
    open();
    carousel->right();
    EXPECT_TRUE(shown("Lock"));
    EXPECT_EQ(text("Lock/Price"), "150");
    carousel->buyItem();
    EXPECT_TRUE(shown("Warning"));
    EXPECT_EQ(text("Warning/Line"), "Not enough coins to buy sword2");
    EXPECT_FALSE(shown("BuyWarning"));
    run(1.9f);
    EXPECT_TRUE(shown("Warning"));
    run(0.2f);
    EXPECT_FALSE(shown("Warning"));
    EXPECT_FLOAT_EQ(store().getFloat(keys::kCoins), 149);
    EXPECT_EQ(store().getInt("sword2"), 0);
}

// Exactly the price is enough. buyItem() only asks; the coins go and the entry opens in doBuy(),
// which also closes the lock and the question without waiting for a frame.
TEST_F(ItemManagerTest, EnoughCoinsAskFirstAndConfirmingSpendsThemAndOpensTheEntry) {
    store().setFloat(keys::kCoins, 150);
    open();
    carousel->right();
    carousel->showDescription();
    carousel->buyItem();
    EXPECT_TRUE(shown("BuyWarning"));
    EXPECT_FALSE(shown("Chapter1Panel")) << "the description makes way for the question";
    EXPECT_EQ(text("BuyWarning/Question"), "Are you sure you want to buy sword2 for 150 Coins?");
    carousel->doBuy();
    EXPECT_FLOAT_EQ(store().getFloat(keys::kCoins), 0);
    EXPECT_EQ(store().getInt("sword2"), 1);
    EXPECT_FALSE(shown("Lock") || shown("BuyWarning"));
    step();
    EXPECT_EQ(text("Progress"), "Progress: 50%");

    // Declining asks nothing more of the store.
    carousel->right();
    carousel->right();
    // Two turns from the steel sword pass the relic and reach the last sword at 2.5, so 3 coins
    // are enough for the question to be asked and then declined.
    store().setFloat(keys::kCoins, 3);
    carousel->buyItem();
    carousel->dontBuy();
    EXPECT_FALSE(shown("BuyWarning"));
    EXPECT_FLOAT_EQ(store().getFloat(keys::kCoins), 3);
}

// The 1000 coins rule out a refusal for want of money. buyItem() and doBuy() must each turn the
// relic away, since the second can be called without the first.
TEST_F(ItemManagerTest, AnEntryNeverSoldShowsItsSealAndCannotBeBought) {
    store().setFloat(keys::kCoins, 1000);
    store().setInt(keys::selectedItem(0), 2);
    open();
    EXPECT_TRUE(shown("Sealed") && shown("Dimmer"));
    EXPECT_FALSE(shown("Lock"));
    carousel->buyItem();
    EXPECT_FALSE(shown("BuyWarning"));
    carousel->doBuy(); // a confirmation wired up regardless
    EXPECT_FLOAT_EQ(store().getFloat(keys::kCoins), 1000);
    EXPECT_EQ(store().getInt("relic1"), 0);

    // Opened some other way (an unlock in a level), the seal goes.
    store().setInt("relic1", 1);
    step();
    EXPECT_FALSE(shown("Sealed") || shown("Dimmer"));
}

// The label and the offer use different values: 2.7 is shown as 3, but the offer goes by the
// stored balance, which is still below 3. At exactly 3 it is withdrawn.
TEST_F(ItemManagerTest, TheCoinLabelRoundsAndTheAdvertIsOfferedBelowThree) {
    Node& offer =
        gametest::must(engine->scene().find("_UICanvasGame/[MainMenu]/LeftText/WatchAds"));
    store().setFloat(keys::kCoins, 2.7f);
    open();
    EXPECT_EQ(text("Coins"), "3");
    EXPECT_TRUE(offer.activeSelf());
    store().setFloat(keys::kCoins, 3);
    step();
    EXPECT_FALSE(offer.activeSelf());
}

TEST_F(ItemManagerTest, ViewingTheFirstEntryOnStartForgetsTheChoice) {
    for (const bool first : {true, false}) {
        Armoury fresh;
        fresh.store().setInt(keys::selectedItem(0), 2);
        // Set before open(), because the flag acts during set-up: the stored 2 becomes 0 with it
        // and stays 2 without.
        fresh.carousel->viewFirstItemOnStart = first;
        fresh.open();
        EXPECT_EQ(fresh.index(), first ? 0 : 2);
    }
}

// With no entries there is no current one, so every call that would look it up must stop before
// reading the list or writing a choice.
TEST_F(ItemManagerTest, AnEmptyCarouselWritesNothingAndHidesItsControls) {
    carousel->items.clear();
    // Capture starts before open(), or the line logged while setting up could be missed.
    log().startCapture();
    open();
    step(2);
    carousel->right();
    carousel->buyItem();
    carousel->doBuy();
    carousel->play();
    EXPECT_TRUE(log().hasLine("No items found -> Use the manager to add items"));
    for (const char* hidden : {"Left", "Right", "Lock", "Progress", "Sealed", "Dimmer"}) {
        EXPECT_FALSE(shown(hidden)) << hidden;
    }
    EXPECT_FALSE(store().hasKey(""));
    EXPECT_FALSE(store().hasKey("sword1"));
    EXPECT_FALSE(store().hasKey(keys::selectedItem(0)));
    EXPECT_FALSE(shown("Loading"));
}

TEST_F(ItemManagerTest, TheShownModelIsACopyOnThePlatformReplacedAtEachTurn) {
    open();
    Node& first = gametest::must(carousel->shownModel());
    EXPECT_EQ(first.name(), "SwordIron(Clone)");
    EXPECT_EQ(first.parent(), &at("Platform"));
    EXPECT_EQ(first.position(), vec3(0));
    carousel->right();
    step();
    EXPECT_EQ(gametest::must(carousel->shownModel()).name(), "SwordSteel(Clone)");
    // A single child shows that the old copy was taken away when the new one came. It is counted
    // after a frame, and first is not used again after the turn, as its node may be gone.
    EXPECT_EQ(at("Platform").childCount(), 1U);
}

// The steel sword's picture and its size of 120 by 80 must reach the panel, and no model is made.
// The relic has its sprite taken away before opening, so turning to it logs the fault and the
// carousel carries on.
TEST_F(ItemManagerTest, InTwoDimensionsThePictureIsShownAtItsSize) {
    carousel->twoDimensional = true;
    carousel->items[2].sprite = {};
    log().startCapture();
    open();
    carousel->right();
    Node& picture = at("Panel/2D item sprite");
    const auto* image = picture.getComponent<Image>();
    const auto* rect = picture.getComponent<RectTransform>();
    ASSERT_TRUE(image && rect);
    EXPECT_EQ(image->sprite.texture.path, "sprites/items/SwordSteel.png");
    EXPECT_EQ(rect->sizeDelta, vec2(120, 80));
    EXPECT_EQ(carousel->shownModel(), nullptr);
    carousel->right();
    EXPECT_TRUE(log().hasLine("Item 'relic1' doesn't have an sprite"));
    // Switches the displays to match twoDimensional: the platform is hidden and the picture shown.
    carousel->updateVersion();
    EXPECT_FALSE(shown("Platform"));
    EXPECT_TRUE(shown("Panel/2D item sprite"));
}

// The first three entries are renamed before opening, so the carousel starts on the first chapter.
// One turn must swap its panel and title for the second's; two more pass the third and end on the
// sword.
TEST_F(ItemManagerTest, AChapterShowsItsOwnPanelAndTitleOnly) {
    for (int k = 0; k < 3; ++k) {
        carousel->items[static_cast<std::size_t>(k)].itemName = keys::chapter(k + 1);
    }
    open();
    carousel->right();
    EXPECT_TRUE(shown("Chapter2Panel") && shown("Chapter2Title"));
    for (const char* hidden :
         {"Chapter1Panel", "Chapter1Title", "Chapter3Panel", "Chapter3Title"}) {
        EXPECT_FALSE(shown(hidden)) << hidden;
    }
    carousel->right();
    carousel->right(); // sword3 is no chapter: the panels stay as they were
    EXPECT_TRUE(shown("Chapter3Panel"));
    EXPECT_FALSE(shown("Chapter2Panel"));
}

// The store records "disabled", so a missing key, read as 0, means on, and both switches start
// that way. The Disable calls write a 1, and the CheckEnabled calls bring the icons and buttons
// into line with it.
TEST_F(ItemManagerTest, TheCrestAndRingSwitchesStoreAndShowTheirState) {
    open();
    EXPECT_TRUE(shown("CrestOn") && shown("CrestOnIcon") && shown("RingOn"));
    EXPECT_FALSE(shown("CrestOff") || shown("RingOffIcon"));
    carousel->DisableCrest();
    carousel->CheckEnabledCrest();
    carousel->DisableRing();
    carousel->CheckEnabledRing();
    EXPECT_EQ(store().getInt(keys::kCrestDisabled), 1);
    EXPECT_EQ(store().getInt(keys::kRingDisabled), 1);
    EXPECT_TRUE(shown("CrestOff") && shown("CrestOffIcon") && shown("RingOff"));
    EXPECT_FALSE(shown("CrestOn") || shown("RingOnIcon"));
    carousel->EnableCrest();
    EXPECT_EQ(store().getInt(keys::kCrestDisabled), 0);
}

// The set-up has added opened entries and chapters by now, and these must go along with the coins
// and the achievement.
TEST_F(ItemManagerTest, ClearingTheStoreLosesAllProgress) {
    store().setFloat(keys::kCoins, 12);
    store().setInt(keys::kAchievement02, 7);
    open();
    carousel->DeletePlayerPrefs();
    EXPECT_TRUE(store().entries().empty());
}

TEST_F(ItemManagerTest, PlayRefusesAChapterOutsideTheBuildList) {
    log().startCapture();
    engine->scenes().setBuildList({"widgets"});
    open();
    carousel->play(); // the iron sword names no scene
    EXPECT_FALSE(shown("Loading"));
    EXPECT_TRUE(shown("Warning"));
    EXPECT_EQ(text("Warning/Line"), "sword1 cannot be played yet");
    // Four seconds is longer than the three a real load waits, so a load started in spite of the
    // warning would have replaced the scene by now.
    run(4);
    EXPECT_EQ(engine->scenes().activeSceneName(), engine->scene().name());
    EXPECT_NE(engine->scene().find("_UICanvasGame"), nullptr);
}

TEST_F(ItemManagerTest, PlayLoadsTheSceneBehindTheLoadingScreenAfterThreeSeconds) {
    engine->scenes().setBuildList({"widgets"});
    carousel->items[3].loadScene = "widgets";
    // Starts on the last entry, the one given a scene above.
    store().setInt(keys::selectedItem(0), 3);
    open();
    carousel->play();
    EXPECT_TRUE(shown("Loading"));
    // 145 frames, 2.9 seconds, are still within the wait; 25 more bring it to 3.4, past the load.
    run(2.9f);
    EXPECT_NE(engine->scene().find("_UICanvasGame/[MainMenu]"), nullptr);
    Node& fade = gametest::must(engine->scene().find("_UICanvasGame/SceneLoading/Fade"));
    EXPECT_FALSE(fade.activeSelf());
    run(0.5f);
    EXPECT_EQ(engine->scenes().activeSceneName(), "widgets");
    // The menu that held screen and carousel is gone here, so neither may be used after the load.
    EXPECT_EQ(engine->scene().find("_UICanvasGame/[MainMenu]"), nullptr);
}

// The rate button opens the store page the platform configuration names.
TEST_F(ItemManagerTest, TheRateButtonOpensTheConfiguredStorePage) {
    testsupport::ScratchDir dir;
    const std::filesystem::path opener = dir.path() / "opener";
    // The opener is a script that writes its first argument to "opened" beside itself, so no
    // browser is started. The temporary stream closes at the end of the statement, before the
    // script can be run.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened\"\n";
    ::chmod(opener.c_str(), 0755);
    // The cast is unchecked and relies on this engine's application service being a
    // LocalApplication.
    auto& application = static_cast<LocalApplication&>(*engine->service<Application>());
    application.setOpener(opener.string());
    open();
    carousel->RateManager();
    // The opener runs on its own, so the test waits for it to end; otherwise the file could be
    // read before it is written.
    application.waitForOpeners();
    std::string opened;
    std::getline(std::ifstream(dir.path() / "opened"), opened);
    EXPECT_EQ(opened, "https://ninechapters.example/store");
}

} // namespace
} // namespace armourytest
