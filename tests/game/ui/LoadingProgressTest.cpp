/*
 * Checks that the loading screen's bar follows a background scene load. The one test brings up the
 * sandbox, shows its loading screen by hand and starts the arena with activation held back. It
 * then steps frame by frame, comparing the bar's fill with the load's progress. Once the load
 * waits, the bar must be full, and allowing activation must make the arena the active scene within
 * one step.
 */
#include "game/ui/LoadingProgress.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/app/GameEngine.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace engine;

// The sandbox's canvas with its loading screen shown, while the arena loads in the
// background, 25 pieces a frame.
TEST(LoadingProgressTest, TheBarFollowsTheBackgroundLoadAndIsFullWhileItWaits) {
    auto engine = game::makeGameEngine(
        {.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false}});
    ASSERT_TRUE(engine->scenes().loadBuildList());
    ASSERT_TRUE(engine->scenes().loadNow("sandbox").empty());
    engine->scenes().paceLoadsByPieces(25);
    Node* canvas = engine->scene().find("_UICanvasGame");
    ASSERT_NE(canvas, nullptr);
    auto* manager = canvas->getComponent<game::UIManager>();
    ASSERT_NE(manager, nullptr);
    Node* screen = manager->loading.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->path(), "_UICanvasGame/loading");
    engine->step(1.0f / 60);
    EXPECT_FALSE(screen->activeSelf()) << "hidden as the level starts";
    ASSERT_NE(screen->findChild("Gates_alpha"), nullptr);
    screen->setActive(true);
    auto* progress = screen->getComponent<game::LoadingProgress>();
    ASSERT_NE(progress, nullptr);
    Image* bar = progress->bar.get();
    ASSERT_NE(bar, nullptr);

    engine->step(1.0f / 60);
    EXPECT_EQ(bar->fillAmount(), 0.0f) << "no load yet";
    auto load = engine->scenes().loadSceneAsync("arena");
    load->allowSceneActivation = false;
    float last = 0;
    int frames = 0;
    // The cap of 2000 frames ends the loop if the load stalls or fails; the assertion after it
    // then reports how far it got.
    while (!load->isWaitingForActivation() && frames < 2000) {
        // The bar shows the progress the load had reached when the frame began.
        const float before = load->progress();
        engine->step(1.0f / 60);
        ++frames;
        // Progress of 0.9 already fills the bar, so 0.45 gives 0.5, and the minimum caps anything
        // higher at 1.
        EXPECT_FLOAT_EQ(bar->fillAmount(), std::min(1.0f, before / 0.9f));
        EXPECT_GE(bar->fillAmount(), last);
        last = bar->fillAmount();
    }
    ASSERT_TRUE(load->isWaitingForActivation())
        << frames << " frames, progress " << load->progress() << (load->failed() ? ", failed" : "");
    EXPECT_GT(frames, 20);
    // The bar trails the load by a frame, so it needs one more step to show the final progress.
    engine->step(1.0f / 60);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_EQ(progress->filled(), 1.0f);

    load->allowSceneActivation = true;
    engine->step(1.0f / 60);
    EXPECT_EQ(engine->scenes().activeSceneName(), "arena");
}

} // namespace
