/*
 * Checks the component that prepares a level's cameras: it sets both views' field of view from the
 * screen's shape as it wakes, then clears away the map and the preloading node on two separate
 * timers. The node carrying it is built inside a batch, because the cameras and timers must be
 * assigned before it wakes, and the screen size must be set before that.
 */
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "game/effects/DestroyMainCamera.h"
#include "tests/game/audio/SoundScene.h"

#include <gtest/gtest.h>

namespace effectstest {
namespace {

using game::DestroyMainCamera;
using soundtest::SoundScene;

// The field of view by the screen's shape: the width over the height in whole numbers, 70
// degrees below 2 and 54 from 2 on.
TEST(DestroyMainCamera, FieldOfViewByTheScreensShape) {
    struct Case {
        int width, height;
        float degrees;
    };
    // Whole-number division decides: 2159 / 1080 gives 1 and so 70 degrees, 2160 / 1080 gives 2
    // and so 54. An upright 1080 / 1920 gives 0, which is also below 2.
    const Case cases[] = {
        {1920, 1080, 70}, {1280, 720, 70},  {2159, 1080, 70}, {2160, 1080, 54},
        {2340, 1080, 54}, {3440, 1440, 54}, {4000, 1000, 54}, {1080, 1920, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(DestroyMainCamera::fieldOfViewFor(c.width, c.height), c.degrees);

        SoundScene level;
        level.engine->service<engine::Screen>()->setSize(c.width, c.height);
        engine::Scene& scene = level.scene();
        auto& fp = scene.createNode("FPCamera").addComponent<engine::Camera>();
        auto& tp = scene.createNode("TPCamera").addComponent<engine::Camera>();
        // Only the set-up node is batched. The cameras already exist, so endBatch can wake the
        // component with both references filled in.
        scene.beginBatch();
        engine::Node& setUp = scene.createNode("CameraSetUp");
        auto& cameras = setUp.addComponent<DestroyMainCamera>();
        cameras.PlayerCamera = &fp.node();
        cameras.TargetCamera = &tp.node();
        scene.endBatch({&setUp});
        // No frame has been stepped yet, so the angle can only come from the waking itself.
        EXPECT_EQ(fp.fieldOfView, c.degrees) << "set when it is created";
        EXPECT_EQ(tp.fieldOfView, c.degrees);
    }
}

// Without both cameras the views keep theirs; the map goes after `mapTimer`, the preloading
// node after `preloadTimer`.
TEST(DestroyMainCamera, PutsTheMapAwayAndRemovesThePreloadOnTime) {
    SoundScene level;
    level.engine->service<engine::Screen>()->setSize(2400, 1080);
    engine::Scene& scene = level.scene();
    auto& fp = scene.createNode("FPCamera").addComponent<engine::Camera>();
    engine::Node& preload = scene.createNode("PreLoad");
    engine::Node& mapCamera = scene.createNode("MapCamera");
    engine::Node& mapUi = scene.createNode("MapUI");
    scene.beginBatch();
    engine::Node& setUp = scene.createNode("CameraSetUp");
    auto& cameras = setUp.addComponent<DestroyMainCamera>();
    cameras.PlayerCamera = &fp.node();
    cameras.PreLoad = &preload;
    cameras.MapCamera = &mapCamera;
    cameras.MapUI = &mapUi;
    cameras.mapTimer = 0.5f;
    cameras.preloadTimer = 1;
    scene.endBatch({&setUp});
    // 2400 / 1080 gives 2, so a component that went ahead with one camera would have set 54 here.
    EXPECT_EQ(fp.fieldOfView, 60) << "no target camera: the views are left alone";

    level.step(24); // 0.48 s
    EXPECT_TRUE(mapCamera.activeSelf());
    EXPECT_TRUE(mapUi.activeSelf());
    // 26 frames make 0.52 s, past the map's 0.5 but short of the preload's 1 s, so only the map
    // may have gone.
    level.step(2);
    EXPECT_FALSE(mapCamera.activeSelf());
    EXPECT_FALSE(mapUi.activeSelf());
    EXPECT_NE(scene.find("PreLoad"), nullptr);
    // 52 frames make 1.04 s, just past the preload timer. The preloading node is removed from the
    // scene, whereas the map camera is only inactive and can still be found.
    level.step(26);
    EXPECT_EQ(scene.find("PreLoad"), nullptr);
    EXPECT_NE(scene.find("MapCamera"), nullptr) << "the map is only put away";
}

} // namespace
} // namespace effectstest
