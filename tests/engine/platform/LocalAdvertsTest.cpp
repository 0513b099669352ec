/*
 * Drives the local advert service frame by frame and checks which events reach its callers, in
 * what order and on which frame. The first tests call the service directly with handlers that
 * append to a shared event list; requests queue their answers, and nothing reaches the list until
 * a frame is stepped. The later ones load a small scene from JSON, where an advert placement
 * component sits between the service and operations named in content. An advert goes through load,
 * show and close, and a show that starts uses up the loaded advert.
 */
#include "engine/platform/LocalAdverts.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/AdvertPlacement.h"
#include "tests/engine/platform/PlatformFixture.h"

#include <fstream>
#include <vector>

namespace {

using namespace engine;

// Puts the service into the fixture's engine before each test. The engine owns it; adverts_ is
// only a borrowed pointer for calling it directly.
class LocalAdvertsTest : public platformtest::PlatformTest {
protected:
    LocalAdvertsTest() {
        adverts_ = &engine_->addService(
            Phase::Platform, std::make_unique<LocalAdverts>(*engine_, platformtest::testConfig()));
    }

    // Handlers that write down which events came, in order.
    AdvertHandlers recording() {
        // The lambdas capture this and append to events_, so handlers from separate calls of
        // recording() feed the same list. A test clears it between phases to compare only the new
        // events. The failure text is dropped here and checked through the log instead.
        return {.loaded = [this] { events_.push_back("loaded"); },
                .failed = [this](const std::string&) { events_.push_back("failed"); },
                .opened = [this] { events_.push_back("opened"); },
                .rewarded = [this] { events_.push_back("rewarded"); },
                .closed = [this] { events_.push_back("closed"); }};
    }
    using Events = std::vector<std::string>;

    LocalAdverts* adverts_ = nullptr;
    Events events_;
};

// A rewarded video counts down in real time (the death window offers one while the game is
// slowed) and grants its reward only once watched to the end.
TEST_F(LocalAdvertsTest, RewardedVideoGrantsItsRewardAtTheEnd) {
    // At this scale 1.5 real seconds are only 0.00015 s of game time, so the countdown below would
    // hardly move if it followed scaled time.
    engine_->time().setTimeScale(0.0001f);
    adverts_->loadRewarded(recording());
    EXPECT_TRUE(events_.empty()) << "events never come inside the call";
    EXPECT_FALSE(adverts_->isLoaded(AdvertKind::Rewarded));
    step();
    EXPECT_EQ(events_, Events{"loaded"});
    EXPECT_TRUE(adverts_->isLoaded(AdvertKind::Rewarded));
    EXPECT_FALSE(adverts_->isLoaded(AdvertKind::Interstitial));

    events_.clear();
    adverts_->showRewarded(recording());
    ASSERT_TRUE(adverts_->overlay());
    EXPECT_EQ(adverts_->overlay()->kind, AdvertKind::Rewarded);
    EXPECT_FLOAT_EQ(adverts_->overlay()->secondsLeft, 2.0f);
    EXPECT_FALSE(adverts_->isLoaded(AdvertKind::Rewarded)) << "showing uses the advert up";
    // 15 frames of 0.1 s take 1.5 s off the 2 s, which leaves 0.5 s and no reward yet. The 6
    // frames after that add 0.6 s and carry it past the end.
    step(15, 0.1f);
    EXPECT_EQ(events_, Events{"opened"});
    EXPECT_NEAR(adverts_->overlay()->secondsLeft, 0.5f, 1e-4);
    step(6, 0.1f);
    // The reward comes before the close, so a handler of the close can already count on it.
    EXPECT_EQ(events_, (Events{"opened", "rewarded", "closed"}));
    EXPECT_FALSE(adverts_->overlay());
}

TEST_F(LocalAdvertsTest, InterstitialAndAnEarlyCloseGrantNothing) {
    // Both loads pass no handlers, so the list stays empty and the comparisons below see only what
    // the shows report.
    adverts_->loadInterstitial();
    adverts_->loadRewarded();
    step();
    adverts_->showInterstitial(recording());
    step(12, 0.1f);
    EXPECT_EQ(events_, (Events{"opened", "closed"}));

    events_.clear();
    adverts_->showRewarded(recording());
    // Half a second into a 2 s video, so the close comes well before the reward is due.
    step(5, 0.1f);
    adverts_->closeOverlay();
    // The overlay goes inside the call, while the closed event waits for the next frame.
    EXPECT_FALSE(adverts_->overlay());
    EXPECT_EQ(events_, Events{"opened"});
    step();
    EXPECT_EQ(events_, (Events{"opened", "closed"}));
}

TEST_F(LocalAdvertsTest, FailuresAreTold) {
    adverts_->showRewarded(recording()); // nothing loaded
    // Set after the show above, so that show fails for want of a loaded advert and only the load
    // fails because of the switch. Both answers arrive on the same frame.
    adverts_->setFail(true);
    adverts_->loadRewarded(recording());
    EXPECT_TRUE(events_.empty());
    step();
    EXPECT_EQ(events_, (Events{"failed", "failed"}));
    EXPECT_FALSE(adverts_->isLoaded(AdvertKind::Rewarded));
    EXPECT_TRUE(loggedContaining("no rewarded video is loaded"));
    EXPECT_TRUE(loggedContaining("no rewarded video could be loaded"));

    // One advert at a time.
    adverts_->setFail(false);
    adverts_->loadInterstitial();
    adverts_->loadRewarded();
    step();
    events_.clear();
    // Shown without handlers, so its own events are not recorded and the list holds just the
    // refusal of the second show.
    adverts_->showInterstitial();
    adverts_->showRewarded(recording());
    step();
    EXPECT_EQ(events_, Events{"failed"});
    EXPECT_TRUE(adverts_->isLoaded(AdvertKind::Rewarded)) << "a refused show keeps the advert";
}

// The game's handlers, bound by name as the main menu binds them.
struct CoinHandlers : Component {
    int received = 0;
    int failed = 0;
    void PotionReceive() { ++received; }
    void PotionNotReceive() { ++failed; }
    // Registers the methods under the strings that the JSON in the tests uses to name them.
    static void describe(Schema<CoinHandlers>& s) {
        s.op("PotionReceive", &CoinHandlers::PotionReceive)
            .op("PotionNotReceive", &CoinHandlers::PotionNotReceive);
    }
};

TEST_F(LocalAdvertsTest, PlacementRaisesTheOperationsNamedInContent) {
    // The type is registered before the load, since the content refers to CoinHandlers by name.
    engine_->registry().add<CoinHandlers>();
    const auto file = dir_.path() / "menu.json";
    std::ofstream(file) << R"({"nodes": [
        {"name": "Handlers", "components": [{"type": "CoinHandlers"}]},
        {"name": "WatchAds", "components": [{"type": "AdvertPlacement", "rewarded": true,
            "eventTarget": "Handlers", "onRewarded": "PotionReceive",
            "onFailed": "PotionNotReceive", "onClosed": "NoSuchOperation"}]}]})";
    const SceneLoadResult loaded = ContentLoader(*engine_).loadScene(file);
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front().text();
    auto* handlers = engine_->scene().find("Handlers")->getComponent<CoinHandlers>();
    auto* placement = engine_->scene().find("WatchAds")->getComponent<AdvertPlacement>();

    step(2); // started, then loaded
    EXPECT_TRUE(placement->isLoaded());
    ASSERT_TRUE(placement->call("ShowAdvert"));
    // 2.5 s, enough for the 2 s video to finish. onClosed names an operation that does not exist;
    // that is logged and does not keep the reward from arriving.
    step(25, 0.1f);
    EXPECT_EQ(handlers->received, 1);
    EXPECT_TRUE(loggedContaining("no component of Handlers has the operation NoSuchOperation"));

    placement->ShowAdvert(); // used up: not loaded any more
    step();
    EXPECT_EQ(handlers->failed, 1);

    // An answer that comes after the placement has gone reaches nobody.
    placement->LoadAdvert();
    // Destroyed while the answer to the load is still due; the frames that follow give both the
    // destruction and the answer time to happen.
    placement->node().destroy();
    step(2);
    EXPECT_EQ(handlers->failed, 1);
}

// A press the moment the button appears, before its advert has loaded, shows it once loaded;
// a placement that reloads after each close works again, even after a video closed early.
TEST_F(LocalAdvertsTest, APressBeforeTheLoadWaitsForItAndAReloadingPlacementWorksAgain) {
    engine_->registry().add<CoinHandlers>();
    const auto file = dir_.path() / "death.json";
    std::ofstream(file) << R"({"nodes": [
        {"name": "Handlers", "components": [{"type": "CoinHandlers"}]},
        {"name": "Watch", "components": [{"type": "AdvertPlacement", "rewarded": true,
            "reloadAfterClose": true, "eventTarget": "Handlers",
            "onRewarded": "PotionReceive", "onFailed": "PotionNotReceive"}]}]})";
    const SceneLoadResult loaded = ContentLoader(*engine_).loadScene(file);
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front().text();
    auto* handlers = engine_->scene().find("Handlers")->getComponent<CoinHandlers>();
    auto* placement = engine_->scene().find("Watch")->getComponent<AdvertPlacement>();

    ASSERT_FALSE(placement->isLoaded()) << "woken, its advert is on the way";
    // The press is kept, not refused, because a load is under way. In the test above the advert
    // was used up with no load pending, and the same call failed.
    placement->ShowAdvert();
    step();
    ASSERT_TRUE(adverts_->overlay()) << "shown as soon as it loaded";
    adverts_->closeOverlay();
    // The first frame delivers the close, which starts the reload; the answer to the reload needs
    // the second.
    step(2);
    EXPECT_EQ(handlers->received, 0);
    EXPECT_TRUE(placement->isLoaded()) << "the next one loaded after the close";
    placement->ShowAdvert();
    step(25, 0.1f);
    EXPECT_EQ(handlers->received, 1);
    // Neither the early press nor the early close counts as a failure.
    EXPECT_EQ(handlers->failed, 0);
}

} // namespace
