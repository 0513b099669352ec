/*
 * Runs the flicker component on a light and samples the light after each frame, since intensity
 * and range are its visible output. The random styles are checked by bounds and by how often or
 * how widely they vary, and the sine style by exact values at chosen frames. A last test loads
 * scenes from scratch files to see which style values content may use. Lights built in code go
 * through one helper, which sets the fields before the component wakes.
 */
#include "game/effects/FirelightFlicker.h"
#include "engine/content/ContentLoader.h"
#include "engine/graphics/Light.h"
#include "tests/game/effects/LightsScene.h"
#include "tests/game/support/LevelBuilding.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>

namespace lightstest {
namespace {

using Flicker = game::FirelightFlicker;
using Method = Flicker::campfireMethods;

struct Flickering {
    engine::Light* light = nullptr;
    Flicker* flicker = nullptr;
};

// A light of intensity 3 and range 20 with a flicker set up by `setUp` before it wakes.
template <class SetUp> Flickering flickering(LightsScene& level, SetUp&& setUp) {
    engine::Scene& scene = level.scene();
    // Components of a batched node don't wake until endBatch, so the flicker first sees the light
    // at 3 and 20 and its own fields as `setUp` left them.
    scene.beginBatch();
    engine::Node& node = scene.createNode("Glow");
    // A braced list is evaluated from left to right, so the light is on the node before the
    // flicker is added.
    Flickering made{&node.addComponent<engine::Light>(), &node.addComponent<Flicker>()};
    made.light->intensity = 3;
    made.light->range = 20;
    setUp(*made.flicker);
    scene.endBatch({&node});
    return made;
}

// By default a tube shows 0.5 and dips to 0.4 on about one frame in twenty, never anything
// else, and its range is left alone.
TEST(FirelightFlicker, AFluorescentTubeWithTheDefaultsStaysBetweenItsTwoIntensities) {
    LightsScene level;
    const Flickering tube = flickering(level, [](Flicker& f) {
        f.flickeringLightStyle = Flicker::flickerinLightStyles::Fluorescent;
    });
    constexpr int kFrames = 2000;
    int dips = 0;
    for (int i = 0; i < kFrames; ++i) {
        level.step();
        const float shown = tube.light->intensity;
        ASSERT_TRUE(shown == 0.4f || shown == 0.5f) << shown << " on frame " << i;
        dips += shown == 0.4f ? 1 : 0;
    }
    // At one frame in twenty about 100 dips are expected in 2000 frames. The bounds of 40 and 200
    // leave wide room for chance and still catch a tube that hardly dips or dips constantly.
    EXPECT_GT(dips, kFrames / 50);
    EXPECT_LT(dips, kFrames / 10);
    EXPECT_EQ(tube.light->range, 20);
}

// A campfire changes what its method names, each between its base and base + swing, by either
// style; what it does not change keeps the light's own value.
TEST(FirelightFlicker, ACampfireFlickersWhatItsMethodNames) {
    struct Case {
        Method method;
        bool sineIntensity;
        bool sineRange;
    };
    // The mixed cases give the two styles different values, so a component that read one style for
    // both would be exercised in each combination.
    for (const Case& c :
         {Case{Method::Intensity, false, false}, Case{Method::Intensity, true, false},
          Case{Method::Range, false, false}, Case{Method::Range, false, true},
          Case{Method::Both, false, true}, Case{Method::Both, true, false}}) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " sine "
                                        << c.sineIntensity << c.sineRange);
        LightsScene level;
        const Flickering fire = flickering(level, [&](Flicker& f) {
            f.campfireMethod = c.method;
            f.campfireIntesityStyle = c.sineIntensity ? Flicker::campfireIntesityStyles::Sine
                                                      : Flicker::campfireIntesityStyles::Random;
            f.campfireRangeStyle = c.sineRange ? Flicker::campfireRangeStyles::Sine
                                               : Flicker::campfireRangeStyles::Random;
        });
        // The lows start far above and the highs far below any value the light takes, so the first
        // frame replaces all four.
        float lowIntensity = 1e9f, highIntensity = -1e9f, lowRange = 1e9f, highRange = -1e9f;
        for (int i = 0; i < 400; ++i) {
            level.step();
            lowIntensity = std::min(lowIntensity, fire.light->intensity);
            highIntensity = std::max(highIntensity, fire.light->intensity);
            lowRange = std::min(lowRange, fire.light->range);
            highRange = std::max(highRange, fire.light->range);
        }
        // The comparison is exact because an intensity that the method does not name is never
        // written, and stays at the 3 it was given.
        if (c.method == Method::Range) {
            EXPECT_EQ(lowIntensity, 3);
            EXPECT_EQ(highIntensity, 3);
        } else {
            // The base is 0.5 and the swing 0.1. The spread must pass 0.08, so a value stuck near
            // one end fails although it lies within the bounds.
            EXPECT_GE(lowIntensity, 0.5f - 1e-6f);
            EXPECT_LE(highIntensity, 0.6f + 1e-6f);
            EXPECT_GT(highIntensity - lowIntensity, 0.08f) << "it uses most of its swing";
        }
        if (c.method == Method::Intensity) {
            EXPECT_EQ(lowRange, 20);
            EXPECT_EQ(highRange, 20);
        } else {
            // The range has a base of 10 and a swing of 2, and must cover more than 1.6 of it.
            EXPECT_GE(lowRange, 10 - 1e-4f);
            EXPECT_LE(highRange, 12 + 1e-4f);
            EXPECT_GT(highRange - lowRange, 1.6f);
        }
    }
}

// The sine's phase gains its speed in degrees every frame, whatever the frame's length, and
// starts again from 0 once it has passed 360 (360 itself still shows).
TEST(FirelightFlicker, TheSinePhaseAdvancesByFramesAndWrapsOncePast360) {
    // Frame after frame of 5 degrees: 90 at 18, 270 at 54, 360 at 72, 365 -> 0 at 73, then 5.
    struct Sample {
        int frame;
        float degrees;
    };
    const Sample samples[] = {{1, 5}, {18, 90}, {54, 270}, {72, 360}, {73, 0}, {74, 5}, {91, 90}};
    // The two frame lengths differ tenfold but must give the same wave at the same frame number,
    // which a phase driven by elapsed time would not.
    for (const float frameLength : {0.005f, 0.05f}) {
        SCOPED_TRACE(frameLength);
        LightsScene level;
        const Flickering fire = flickering(level, [](Flicker& f) {
            f.campfireMethod = Method::Both;
            f.campfireIntesityStyle = Flicker::campfireIntesityStyles::Sine;
            f.campfireRangeStyle = Flicker::campfireRangeStyles::Sine;
            // The range phase runs at its own speed, so the intensity samples below also show that
            // the two phases don't disturb each other.
            f.CampfireSineCycleRangeSpeed = 10; // twice as fast: 180 at 18, 0 again at 37
        });
        int frame = 0;
        for (const Sample& s : samples) {
            // The frame count carries on from one sample to the next, so the samples must be
            // listed in rising order.
            while (frame < s.frame) {
                level.engine->step(frameLength);
                ++frame;
            }
            const float wave = std::sin(s.degrees * std::numbers::pi_v<float> / 180);
            // 0.55 is the middle of 0.5 to 0.6 and 0.05 half the swing: 0.6 at 90 degrees on frame
            // 18, 0.5 at 270 on frame 54.
            EXPECT_NEAR(fire.light->intensity, 0.55f + 0.05f * wave, 1e-5f) << "frame " << frame;
        }
    }
    LightsScene level;
    const Flickering fire = flickering(level, [](Flicker& f) {
        f.campfireMethod = Method::Range;
        f.campfireRangeStyle = Flicker::campfireRangeStyles::Sine;
        f.CampfireSineCycleRangeSpeed = 10;
    });
    // Nine frames of 10 degrees make 90, where the sine is 1 and the range 11 + 1 = 12. Another 27
    // bring it to exactly 360.
    level.step(9);
    EXPECT_NEAR(fire.light->range, 12, 1e-4f) << "90 degrees: the top of the swing";
    level.step(27);
    EXPECT_NEAR(fire.light->range, 11, 1e-4f) << "360 degrees, not yet past";
    // Frame 37 would reach 370, so the phase drops to 0 and not to the 10 left over. The next
    // frame then shows 10 degrees, a range of about 11.17.
    level.step();
    EXPECT_NEAR(fire.light->range, 11, 1e-4f) << "past 360: back to 0";
    level.step();
    EXPECT_NEAR(fire.light->range, 11 + std::sin(10 * std::numbers::pi_v<float> / 180), 1e-4f);
}

// Content names the styles by name or number; an unknown one, or the private phase, is refused
// with the file and the field.
TEST(FirelightFlicker, ContentNamesItsStylesByNameOrNumber) {
    struct Case {
        const char* fields;
        const char* fault; // empty: it loads
    };
    const Case cases[] = {
        {R"("flickeringLightStyle": 1, "campfireMethod": "Both", "campfireIntesityStyle": 0,
            "campfireRangeStyle": "Random")",
         ""},
        {R"("flickeringLightStyle": "CampFire", "campfireMethod": 2)", ""},
        {R"("campfireMethod": "Sideways")", "unknown value"},
        {R"("flickeringLightStyle": 2)", "unknown value"},
        {R"("CampfireSineCycleIntensity": 90)", "CampfireSineCycleIntensity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        testsupport::ScratchDir dir;
        const std::filesystem::path file = dir.path() / "glow.json";
        // The fields are spliced into the flicker's JSON object, so each case must be a bare list
        // of members without braces. The stream is a temporary that closes at the end of the
        // statement, before the loader opens the file.
        std::ofstream(file) << R"({"nodes": [{"name": "Glow", "components": [{"type": "Light"},
            {"type": "FirelightFlicker", )"
                            << c.fields << "}]}]}";
        LightsScene level;
        const engine::SceneLoadResult loaded = engine::ContentLoader(*level.engine).loadScene(file);
        if (std::string(c.fault).empty()) {
            ASSERT_TRUE(loaded.ok()) << loaded.errors.front().text();
            continue;
        }
        ASSERT_FALSE(loaded.ok());
        // Only the first error is read, and it must name both the fault and the file.
        const std::string text = loaded.errors.front().text();
        EXPECT_NE(text.find(c.fault), std::string::npos) << text;
        EXPECT_NE(text.find("glow.json"), std::string::npos) << text;
    }
    // The names land as the numbers say.
    testsupport::ScratchDir dir;
    // A number and a name are mixed on purpose, and both must arrive as the enum values checked
    // below.
    std::ofstream(dir.path() / "tube.json")
        << R"({"nodes": [{"name": "Tube", "components": [{"type": "Light"}, {"type":
            "FirelightFlicker", "flickeringLightStyle": 1, "campfireMethod": "Range"}]}]})";
    LightsScene level;
    ASSERT_TRUE(engine::ContentLoader(*level.engine).loadScene(dir.path() / "tube.json").ok());
    const Flicker* tube = gametest::must(level.scene().find("Tube")).getComponent<Flicker>();
    ASSERT_NE(tube, nullptr);
    EXPECT_TRUE(tube->flickeringLightStyle == Flicker::flickerinLightStyles::Fluorescent);
    EXPECT_TRUE(tube->campfireMethod == Method::Range);
}

} // namespace
} // namespace lightstest
