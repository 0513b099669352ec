/*
 * Builds one small window for each of the eight combinations of three settings, lets TheLighter
 * run it and compares the lamp, the pane and the child nodes with a table. Each case has its own
 * LightsScene, so nothing carries over between them. The lamp is checked once as the component is
 * made and everything again after each of four frames.
 */
#include "game/effects/TheLighter.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "tests/game/effects/LightsScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace lightstest {
namespace {

// A window of every setting: dark when made only with no setting at all; then lit on every
// frame, except lit from outside alone, which goes between lit and unlit every frame. Lit
// shows the light and `objectOn` (or hides its own dark pane), unlit the reverse.
TEST(TheLighter, LightsItsWindowAsItsSettingsSay) {
    struct Case {
        bool inside, outside, swap;
        bool darkWhenMade;
        // Lit on frames 1 and 3 and dark on frames 2 and 4; of the eight rows only outside alone,
        // without swap, does so.
        bool alternates;
    };
    const Case cases[] = {
        {false, false, false, true, false}, {false, true, false, false, true},
        {true, false, false, false, false}, {true, true, false, false, false},
        {false, false, true, false, false}, {false, true, true, false, false},
        {true, false, true, false, false},  {true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "inside " << c.inside << " outside " << c.outside << " swap " << c.swap);
        LightsScene level;
        engine::Scene& scene = level.scene();
        // The batch holds back the component's start until endBatch, so it starts with the
        // settings and nodes given below rather than its defaults.
        scene.beginBatch();
        engine::Node& window = scene.createNode("Window");
        auto& pane = window.addComponent<engine::MeshRenderer>();
        engine::Light& light = scene.createNode("Lamp", &window).addComponent<engine::Light>();
        engine::Node& on = scene.createNode("Lit", &window);
        engine::Node& off = scene.createNode("Dark", &window);
        auto& lighter = window.addComponent<game::TheLighter>();
        lighter.windowLightupInside = c.inside;
        lighter.windowLightupOutside = c.outside;
        lighter.swapObjects = c.swap;
        lighter.objectOn = &on;
        lighter.objectOff = &off;
        scene.endBatch({&window});
        EXPECT_EQ(light.enabled(), !c.darkWhenMade);

        std::vector<bool> litFrames;
        for (int frame = 0; frame < 4; ++frame) {
            level.step();
            const bool lit = light.enabled();
            litFrames.push_back(lit);
            EXPECT_EQ(lighter.lit(), lit);
            // With swap the two child nodes trade places and the pane stays visible; without it
            // the pane hides while lit and both nodes stay active, so each branch also checks what
            // must not change.
            if (c.swap) {
                EXPECT_EQ(on.activeSelf(), lit);
                EXPECT_EQ(off.activeSelf(), !lit);
                EXPECT_TRUE(pane.visible);
            } else {
                EXPECT_EQ(pane.visible, !lit);
                EXPECT_TRUE(on.activeSelf());
                EXPECT_TRUE(off.activeSelf());
            }
        }
        const std::vector<bool> expected = c.alternates
                                               ? std::vector<bool>{true, false, true, false}
                                               : std::vector<bool>{true, true, true, true};
        EXPECT_EQ(litFrames, expected);
    }
}

} // namespace
} // namespace lightstest
