/*
 * Runs the shipped armoury screen as a player would, through its buttons and keys, and checks the
 * labels, windows and stored values that result. The constructor loads the menu scene with the
 * screen closed and names it "mainmenu"; a test then stores coins or sets the build list, calls
 * open(), and works the screen with press(). The three carousels share one store and so one coin
 * balance, but have their own entries and manager index. Helpers that return a reference throw
 * when a piece is missing, since a GoogleTest ASSERT can only leave a function returning void.
 */
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/RigidBody.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameEngine.h"
#include "game/armoury/ItemManager.h"
#include "game/core/StoredKeys.h"
#include "game/items/PickupItem.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace game;

// The shipped armoury screen, closed, on a menu canvas of the main menu's scene, as the menu
// holds it: its three carousels wait for the screen to open.
struct ArmouryScreenTest : ::testing::Test {
    std::unique_ptr<Engine> engine =
        makeGameEngine({.engine = {.contentRoot = std::filesystem::path(NC_SOURCE_DIR) / "content",
                                   .echoLog = false},
                        .navigation = false});
    Node* screen = nullptr;

    // Throws on a failed load because an ASSERT cannot be used in a constructor; going on would
    // leave screen null for the helpers.
    ArmouryScreenTest() {
        const SceneLoadResult loaded =
            ContentLoader(*engine).loadScene(gametest::fixture("armoury-menu"));
        if (!loaded.ok()) {
            throw std::runtime_error(loaded.errors.front().text());
        }
        // Set before any frame has run, so that behaviours asking for the scene's name find the
        // menu. The shown sword's body and pickup are off because of it.
        engine->scene().setIdentity("mainmenu", 1);
        screen = &gametest::must(engine->scene().find("_UICanvasGame/[MainMenu]/Armoury"));
    }

    // Making the screen active does not set the carousels up; that takes a frame. The second frame
    // lets the labels follow what the set-up stored.
    void open() {
        screen->setActive(true);
        step(2);
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(0.02f);
        }
    }
    Settings& store() { return engine->settings(); }
    Node& at(const std::string& path) { return gametest::must(screen->findChild(path)); }
    ItemManager& carousel(const std::string& path) {
        auto* found = at(path).getComponent<ItemManager>();
        if (!found) {
            throw std::runtime_error("no carousel on " + path);
        }
        return *found;
    }
    std::string text(const std::string& path) {
        const auto* label = at(path).getComponent<Text>();
        return label ? label->text : "(no text)";
    }
    // Refuses a button that is hidden, itself or through a parent, so a test cannot press what a
    // player could not reach. A failed ASSERT ends this helper, not the test. The frame at the end
    // lets the screen react before the caller reads it.
    void press(const std::string& path) {
        auto* button = at(path).getComponent<Button>();
        ASSERT_TRUE(button) << path;
        ASSERT_TRUE(at(path).activeInHierarchy()) << path << " is hidden";
        button->press();
        step();
    }
};

// With an empty store one weapon of eight is open, 12.5 percent shown as 12, and one shield of
// seven, 14.28 shown as 14. All nine chapters are open, hence 100. The advert is on offer because
// there are no coins.
TEST_F(ArmouryScreenTest, OpeningShowsTheFreeGearAndEveryChapter) {
    open();
    // The indices must differ, since the chosen entry is stored under a key made from the index;
    // two alike would move each other's choice.
    EXPECT_EQ(carousel("Manager/Weapons").managerIndex, 0);
    EXPECT_EQ(carousel("Manager/Shields").managerIndex, 1);
    EXPECT_EQ(carousel("Manager").managerIndex, 2);
    for (const char* key : {"sword1", "shield1", "Chapter I:", "Chapter IX:"}) {
        EXPECT_EQ(store().getInt(key), 1) << key;
    }
    EXPECT_EQ(text("Weapons/Progress"), "Progress: 12%");
    EXPECT_EQ(text("Shields/Progress"), "Progress: 14%");
    EXPECT_EQ(text("Chapters/Progress"), "Progress: 100%");
    EXPECT_EQ(text("Header/Coins"), "0");
    EXPECT_TRUE(gametest::must(engine->scene().find("_UICanvasGame/[MainMenu]/LeftText/WatchAds"))
                    .activeSelf());

    // The free sword turns on its platform, shown only to its own viewer, its game behaviour
    // off in the menu.
    Node& sword = gametest::must(carousel("Manager/Weapons").shownModel());
    EXPECT_EQ(sword.name(), "SwordIron(Clone)");
    EXPECT_EQ(sword.parent(), &at("WeaponPlatform"));
    EXPECT_EQ(sword.layer(), 20);
    const auto* body = sword.getComponent<RigidBody>();
    const auto* pickup = sword.getComponent<PickupItem>();
    ASSERT_TRUE(body && pickup);
    EXPECT_FALSE(body->enabled());
    EXPECT_FALSE(pickup->enabled());
    EXPECT_TRUE(at("Chapters/Titles/Chapter1").activeSelf());
    EXPECT_FALSE(at("Chapters/Titles/Chapter2").activeSelf());
}

// The entries' names are the stored keys the level exits write for owned gear and reached
// chapters, so a misspelt one would never show as owned; each shows a model or a picture.
TEST_F(ArmouryScreenTest, TheEntriesAreNamedByTheKeysTheLevelsWrite) {
    // Collects a carousel's names in order and, on the way, checks that an entry has what its
    // carousel draws: a sprite in two dimensions, a template otherwise.
    const auto names = [this](const std::string& path) {
        std::vector<std::string> out;
        for (const Item1& item : carousel(path).items) {
            out.push_back(item.itemName);
            EXPECT_TRUE(carousel(path).twoDimensional ? !item.sprite.empty()
                                                      : item.itemTemplate.get() != nullptr)
                << item.itemName;
        }
        return out;
    };
    std::vector<std::string> weapons{"sword1"}, shields, chapters;
    for (int n = 2; n <= 8; ++n) {
        weapons.push_back(keys::sword(n));
    }
    for (int n = 1; n <= 7; ++n) {
        shields.push_back(keys::shield(n));
    }
    for (int k = 1; k <= 9; ++k) {
        chapters.push_back(keys::chapter(k));
        // The list counts from 0 and chapters from 1, so the third chapter is items[2] and must
        // load "chapter3".
        EXPECT_EQ(carousel("Manager").items[static_cast<std::size_t>(k - 1)].loadScene,
                  "chapter" + std::to_string(k));
    }
    // Whole lists are compared, so a missing, extra or misplaced entry fails as well as a misspelt
    // one.
    EXPECT_EQ(names("Manager/Weapons"), weapons);
    EXPECT_EQ(names("Manager/Shields"), shields);
    EXPECT_EQ(names("Manager"), chapters);
}

// The balance equals the price, which must be enough: 5 coins less 5 leaves 0. Two open weapons of
// eight then make 25 percent.
TEST_F(ArmouryScreenTest, TheSteelSwordIsBoughtThroughTheScreensButtons) {
    store().setFloat(keys::kCoins, 5);
    open();
    press("Weapons/Right");
    EXPECT_EQ(text("Weapons/Lock/Price"), "5");
    press("Weapons/Lock/Buy");
    EXPECT_EQ(text("BuyWeapon/Question"), "Are you sure you want to buy sword2 for 5 Coins?");
    press("BuyWeapon/Yes");
    EXPECT_FLOAT_EQ(store().getFloat(keys::kCoins), 0);
    EXPECT_EQ(store().getInt("sword2"), 1);
    EXPECT_FALSE(at("Weapons/Lock").activeSelf());
    EXPECT_EQ(text("Weapons/Progress"), "Progress: 25%");
    EXPECT_EQ(store().getInt("shield2"), 0) << "the shields' carousel bought nothing";
}

TEST_F(ArmouryScreenTest, AChapterNotYetInTheGameIsRefusedWithAMessage) {
    // The list stops at chapter2, so the third chapter, two turns to the right, is open in the
    // store and still has no scene to play. One turn back reaches the second, which does.
    engine->scenes().setBuildList({"boot", "mainmenu", "chapter1", "chapter2"});
    open();
    press("Chapters/Right");
    press("Chapters/Right");
    EXPECT_TRUE(at("Chapters/Titles/Chapter3").activeSelf());
    press("Chapters/Play");
    EXPECT_FALSE(at("Loading").activeSelf());
    EXPECT_TRUE(at("Warning").activeSelf());
    EXPECT_EQ(text("Warning/Line"), "Chapter III: cannot be played yet");
    press("Chapters/Left");
    press("Chapters/Play");
    EXPECT_TRUE(at("Loading").activeSelf());
}

// Nothing here uses the pointer: Submit on the selected arrow must turn the weapons' carousel from
// entry 0 to 1.
TEST_F(ArmouryScreenTest, TheCarouselsAreWorkedByKeysAlone) {
    store().setFloat(keys::kCoins, 50);
    open();
    auto* ui = engine->service<UiSystem>();
    ASSERT_TRUE(ui);
    ui->setSelected(&at("Weapons/Right"));
    ui->keyPressed(UiKey::Submit);
    step();
    EXPECT_EQ(store().getInt(keys::selectedItem(0)), 1);
    // From the weapons' arrow the selection reaches the shields' arrows and the chapters'
    // play button by the arrow keys.
    bool reachedPlay = false;
    // Twelve presses are the limit, so a selection that gets stuck or goes round in a circle fails
    // the test and does not hang it.
    for (int press = 0; press < 12 && !reachedPlay; ++press) {
        ui->keyPressed(UiKey::Right);
        step();
        reachedPlay = ui->selected() == &at("Chapters/Right");
    }
    // On failure the message tells where the selection had got to, allowing for nothing being
    // selected.
    EXPECT_TRUE(reachedPlay) << (ui->selected() ? ui->selected()->path() : "nothing selected");
}

} // namespace
