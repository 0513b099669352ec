#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AdvertPlacement.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/ui/Text.h"
#include "game/app/GameEngine.h"
#include "game/core/StoredKeys.h"
#include "game/services/PlayAdsButtons.h"
#include "game/ui/CountdownWarning.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/game/support/LevelBuilding.h"

#include <stdexcept>

namespace servicestest {
namespace {

namespace keys = game::keys;

// The main menu's canvas with the shipped warning and the shipped button for a rewarded video
// that pays a coin, as the menu places them.
struct AdvertsTest : ServicesFixture {
    Node& canvas = scene().createNode("_UICanvasGame");
    Node& menu = scene().createNode("[MainMenu]", &canvas);
    Node& warning = instance("prefabs/ui/AdvertWarning.json", menu);
    Node& watchAds =
        instance("prefabs/services/WatchAds.json", gametest::childAt(scene(), menu, "LeftText"));
    Node& timer =
        gametest::must(scene().find("_UICanvasGame/[MainMenu]/Warning/WarningWindow/Timer"));
    game::CountdownWarning& countdown =
        component<game::CountdownWarning>("_UICanvasGame/[MainMenu]/Warning/WarningWindow");

    template <class T> T& component(const std::string& path) {
        T* found = gametest::must(scene().find(path)).getComponent<T>();
        if (!found) {
            throw std::runtime_error(path + " lacks its component");
        }
        return *found;
    }

    Node& instance(const std::string& prefab, Node& parent) {
        std::vector<ContentError> errors;
        Node* made = ContentLoader(*engine).loadTemplate(kContent / prefab, errors);
        if (!made) {
            throw std::runtime_error(errors.front().text());
        }
        // Named as a scene file's instance is, without the copy's suffix.
        Node& copy = scene().instantiate(*made, &parent);
        copy.setName(made->name());
        return copy;
    }
    // Until the button's video is ready, then watched through.
    void watchToTheEnd() {
        auto& placement = component<AdvertPlacement>(watchAds.path());
        for (int i = 0; i < 10 && !placement.isLoaded(); ++i) {
            step();
        }
        watchAds.dispatchPointerClick({});
        step();
        ASSERT_TRUE(adverts.overlay()) << "the video shows";
        while (adverts.overlay()) {
            step();
        }
        step();
    }
};

// Each video watched to the end is a coin, and the button has the next one ready.
TEST_F(AdvertsTest, TwoCoinRewardsRaiseCoinsFromZeroToTwo) {
    watchToTheEnd();
    EXPECT_EQ(settings().getFloat(keys::kCoins), 1.0f);
    watchToTheEnd();
    EXPECT_EQ(settings().getFloat(keys::kCoins), 2.0f);
    EXPECT_EQ(timesLogged("Potion received!"), 2);
    EXPECT_FALSE(warning.activeSelf());
}

// A video that cannot load grants nothing and opens the warning, whose countdown starts at 5; a
// second failure while it runs sets the counter back to 5 and runs a second countdown on it, so
// the timer hides some two and a half seconds later, not five.
TEST_F(AdvertsTest, AFailedVideoOpensTheWarningWithItsCountdown) {
    adverts.setFail(true);
    watchToTheEnd(); // the video loaded before plays; the next cannot load
    step();
    EXPECT_EQ(settings().getFloat(keys::kCoins), 1.0f);
    EXPECT_TRUE(logged("Ads run failed :("));
    EXPECT_TRUE(warning.activeInHierarchy());
    Text& shown = component<Text>(timer.path());
    EXPECT_EQ(shown.text, "5");
    run(2.5f);
    EXPECT_EQ(shown.text, "3");

    watchAds.dispatchPointerClick({});
    step();
    EXPECT_EQ(timesLogged("Ads run failed :("), 2);
    EXPECT_EQ(shown.text, "5");
    run(2.3f);
    EXPECT_TRUE(timer.activeSelf());
    run(0.4f);
    EXPECT_FALSE(timer.activeSelf());
    EXPECT_EQ(settings().getFloat(keys::kCoins), 1.0f);
}

// The retry shows the timer again; offline it says so and the menu stays, online the menu loads
// anew.
TEST_F(AdvertsTest, TheRetryReloadsTheMenuOnlyOnline) {
    warning.setActive(true);
    timer.setActive(false);
    Node& retry =
        gametest::must(scene().find("_UICanvasGame/[MainMenu]/Warning/WarningWindow/BtnRetry"));
    application.setInternetReachability(NetworkReachability::NotReachable);
    retry.dispatchPointerClick({});
    step(3);
    EXPECT_TRUE(timer.activeSelf());
    EXPECT_TRUE(logged("Error. Check internet connection!"));
    EXPECT_FALSE(logged("Re-initializing Ads"));
    EXPECT_EQ(scene().find("_UICanvasGame"), &canvas) << "the menu stays";

    ASSERT_TRUE(engine->scenes().loadBuildList());
    application.setInternetReachability(NetworkReachability::ViaCarrierData);
    retry.dispatchPointerClick({});
    EXPECT_TRUE(logged("Re-initializing Ads"));
    for (int i = 0; i < 600 && engine->scenes().activeSceneBuildIndex() != 1; ++i) {
        step();
    }
    EXPECT_EQ(engine->scenes().activeSceneBuildIndex(), 1);
}

// The menu's first moments: the cover goes at 0.7 s, the highlights come at 1.2 s.
TEST_F(AdvertsTest, TheMenusCoverGoesThenItsHighlightsCome) {
    Node& cover = gametest::childAt(scene(), canvas, "ScreenProtector");
    const std::vector<Node*> flashes = {
        &gametest::childAt(scene(), menu, "Header/InventoryButton/flashes"),
        &gametest::childAt(scene(), menu, "Header/ShopButton/flashes"),
        &gametest::childAt(scene(), menu, "LeftText/flashes")};
    for (Node* f : flashes) {
        f->setActive(false);
    }
    menu.addComponent<game::PlayAdsButtons>();
    run(0.66f);
    EXPECT_TRUE(cover.activeSelf());
    run(0.08f);
    EXPECT_FALSE(cover.activeSelf());
    EXPECT_FALSE(flashes[0]->activeSelf());
    run(0.5f);
    for (Node* f : flashes) {
        EXPECT_TRUE(f->activeSelf()) << f->path();
    }
}

// The interstitial at breaks shows as soon as it has loaded; one that cannot load is not seen,
// and its failure is answered.
// The break is the loading screen between chapters: a chapter plays without an advert, and the
// interstitial held for the breaks shows as the exit's loading screen opens; a level whose
// advert could not load shows none.
TEST(AdvertAtBreak, TheInterstitialShowsAsTheLoadingScreenOpens) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        game::GameEngineOptions options;
        options.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false};
        const auto engine = game::makeGameEngine(options);
        auto* local = dynamic_cast<engine::LocalAdverts*>(engine->service<engine::Adverts>());
        ASSERT_NE(local, nullptr);
        local->setFail(fails);
        ASSERT_TRUE(engine->scenes().loadBuildList());
        ASSERT_TRUE(engine->scenes().loadNow("chapter1").empty());
        for (int i = 0; i < 120; ++i) {
            engine->step(1.0f / 60);
        }
        EXPECT_FALSE(local->overlay()) << "no advert over play";
        engine->scene().find("_UICanvasGame/loading")->setActive(true);
        engine->step(1.0f / 60);
        engine->step(1.0f / 60);
        EXPECT_EQ(local->overlay().has_value(), !fails);
        if (local->overlay()) {
            EXPECT_EQ(local->overlay()->kind, AdvertKind::Interstitial);
        }
    }
}

} // namespace
} // namespace servicestest
