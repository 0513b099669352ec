/*
 * Drives small camera and scene components one at a time and checks what each leaves behind. Every
 * test builds its own SoundScene, so nodes, log lines and screen size don't carry over from one
 * test to the next. The copy component is called directly, in the order a camera would use it:
 * beforeRender with the active target, then handOn with the finished image. The others are set up
 * through their fields and then get a frame, or a named event, to act on them.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "game/effects/CopyToScreenRT.h"
#include "game/effects/DoNotDestroyOnLoad.h"
#include "game/effects/PostProcessFilter.h"
#include "game/effects/ReplaceCameraShader.h"
#include "game/effects/eyes_enabler.h"
#include "tests/game/audio/SoundScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace effectstest {
namespace {

using game::RenderingPath;
using game::RenderTarget;
using game::RenderTextureFormat;
using soundtest::SoundScene;

// Matches on a part of the text and only at Warning level, so the same words logged at another
// level give false.
bool logged(const engine::Log& log, const std::string& text) {
    const auto& lines = log.captured();
    return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& line) {
        return line.level == engine::LogLevel::Warning && line.text.find(text) != std::string::npos;
    });
}

// A camera drawing through a surface buffer copies its image back into the target active
// before it drew, when the formats match; a forward camera only hands the image on.
TEST(CopyToScreenRT, CopiesBackOnlyADeferredImageOfTheSameFormat) {
    SoundScene level;
    auto& copy = level.scene().createNode("Eye").addComponent<game::CopyToScreenRT>();
    const RenderTarget screen{.name = "screen", .width = 640, .height = 360};
    const RenderTarget image{.name = "image", .width = 640, .height = 360};
    // Its format is what sets this image apart for the last case, where the copy has to be
    // refused.
    const RenderTarget wide{.name = "hdr", .format = RenderTextureFormat::ARGBHalf};

    // beforeRender remembers the active target and handOn copies into it. The image itself is
    // still returned, by address, whether or not a copy was made.
    copy.beforeRender(&screen, RenderingPath::Deferred);
    EXPECT_EQ(&copy.handOn(image), &image);
    ASSERT_TRUE(copy.lastCopy());
    EXPECT_EQ(*copy.lastCopy(), screen);

    // The forward path must clear what the deferred call above remembered. Otherwise handOn would
    // copy into a target left over from an earlier frame.
    copy.beforeRender(&screen, RenderingPath::Forward);
    EXPECT_FALSE(copy.remembered());
    EXPECT_EQ(&copy.handOn(image), &image);
    EXPECT_FALSE(copy.lastCopy());

    // With no target to copy back to, handOn skips the copy silently. The log check has to stand
    // before the mismatched case below, since that one logs this very text.
    copy.beforeRender(nullptr, RenderingPath::Deferred);
    copy.handOn(image);
    EXPECT_FALSE(copy.lastCopy());
    EXPECT_FALSE(logged(level.engine->log(), "Cant resolve"));

    copy.beforeRender(&screen, RenderingPath::Deferred);
    EXPECT_EQ(&copy.handOn(wide), &wide);
    EXPECT_FALSE(copy.lastCopy());
    EXPECT_TRUE(logged(level.engine->log(), "Cant resolve texture, because of different formats!"));
}

// Both cameras draw into one target of the screen's size, 16-bit depth, 32-bit colour.
TEST(PostProcessFilter, RoutesBothCamerasIntoOneScreenSizedTarget) {
    SoundScene level;
    level.engine->service<engine::Screen>()->setSize(800, 480);
    engine::Scene& scene = level.scene();
    auto& background = scene.createNode("Background").addComponent<engine::Camera>();
    auto& main = scene.createNode("Main").addComponent<engine::Camera>();
    auto& filter = scene.createNode("Filter").addComponent<game::PostProcessFilter>();
    filter.BackgroundCamera = &background;
    filter.MainCamera = &main;
    filter.PostProcessMaterial = {"materials/sepia.json"};
    // The screen size, both cameras and the material are in place before this frame, after which
    // the target exists and the cameras name it.
    level.step();

    const RenderTarget& target = filter.renderTarget();
    EXPECT_EQ(target.width, 800);
    EXPECT_EQ(target.height, 480);
    EXPECT_EQ(target.depthBits, 16);
    EXPECT_EQ(target.format, RenderTextureFormat::ARGB32);
    EXPECT_FALSE(target.name.empty());
    // Cameras refer to the target by name, so the name must not be empty and must be the same for
    // both.
    EXPECT_EQ(background.targetTexture, target.name);
    EXPECT_EQ(main.targetTexture, target.name);
    EXPECT_TRUE(logged(level.engine->log(), "draw off screen"));
}

// The component finds its camera on its own node, so the two must share one. The shader is
// assigned after the component is added and still reaches the camera within the first frame.
TEST(ReplaceCameraShader, TheCameraOnItsNodeDrawsWithTheShader) {
    SoundScene level;
    engine::Node& eye = level.scene().createNode("Eye");
    auto& camera = eye.addComponent<engine::Camera>();
    eye.addComponent<game::ReplaceCameraShader>().shaderReplacement = {"shaders/outline.glsl"};
    level.step();
    EXPECT_EQ(camera.replacementShader, "shaders/outline.glsl");
}

// The kept node leaves its parent for the scene's root and is marked to outlive the scene.
TEST(DoNotDestroyOnLoad, MarksItsNodeToOutliveTheScene) {
    SoundScene level;
    engine::Node& holder = level.scene().createNode("Holder");
    engine::Node& kept = level.scene().createNode("Kept", &holder);
    kept.addComponent<game::DoNotDestroyOnLoad>();
    level.step();
    // The mark belongs to the kept node alone: its former parent stays an ordinary node that goes
    // with the scene.
    EXPECT_TRUE(kept.keptAcrossLoads());
    EXPECT_EQ(kept.parent(), nullptr);
    EXPECT_FALSE(holder.keptAcrossLoads());
}

TEST(eyes_enabler, TheAnimationEventOpensTheEyes) {
    SoundScene level;
    engine::Node& eyes = level.scene().createNode("Eyes");
    eyes.setActive(false);
    auto& enabler = level.scene().createNode("Face").addComponent<game::eyes_enabler>();
    level.step();
    // A true result says that the named method was found and called, not that anything opened, so
    // it holds with no eyes set.
    EXPECT_TRUE(enabler.call("EnableEyes")) << "no eyes set: nothing to open";
    enabler.eyes = &eyes;
    EXPECT_TRUE(enabler.call("EnableEyes"));
    EXPECT_TRUE(eyes.activeSelf());
}

} // namespace
} // namespace effectstest
