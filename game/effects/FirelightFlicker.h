#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Light;
} // namespace engine

namespace game {

// Makes the light of its node flicker: a fire's glow that wavers in intensity, range or both
// (at random or along a sine), or a fluorescent tube that dips now and then. The sine advances
// by a fixed number of degrees a frame, so it wavers faster at higher frame rates.
class FirelightFlicker final : public engine::Component {
public:
    enum class flickerinLightStyles { CampFire = 0, Fluorescent = 1 };
    friend constexpr auto enumNames(flickerinLightStyles) {
        return engine::enumNameTable<flickerinLightStyles>(
            {{"CampFire", flickerinLightStyles::CampFire},
             {"Fluorescent", flickerinLightStyles::Fluorescent}});
    }
    enum class campfireMethods { Intensity = 0, Range = 1, Both = 2 };
    friend constexpr auto enumNames(campfireMethods) {
        return engine::enumNameTable<campfireMethods>({{"Intensity", campfireMethods::Intensity},
                                                       {"Range", campfireMethods::Range},
                                                       {"Both", campfireMethods::Both}});
    }
    enum class campfireIntesityStyles { Sine = 0, Random = 1 };
    friend constexpr auto enumNames(campfireIntesityStyles) {
        return engine::enumNameTable<campfireIntesityStyles>(
            {{"Sine", campfireIntesityStyles::Sine}, {"Random", campfireIntesityStyles::Random}});
    }
    enum class campfireRangeStyles { Sine = 0, Random = 1 };
    friend constexpr auto enumNames(campfireRangeStyles) {
        return engine::enumNameTable<campfireRangeStyles>(
            {{"Sine", campfireRangeStyles::Sine}, {"Random", campfireRangeStyles::Random}});
    }

    flickerinLightStyles flickeringLightStyle = flickerinLightStyles::CampFire;
    campfireMethods campfireMethod = campfireMethods::Intensity;
    campfireIntesityStyles campfireIntesityStyle = campfireIntesityStyles::Random;
    campfireRangeStyles campfireRangeStyle = campfireRangeStyles::Random;
    // The lowest value and how far above it the flicker goes.
    float CampfireIntensityBaseValue = 0.5f;
    float CampfireIntensityFlickerValue = 0.1f;
    float CampfireRangeBaseValue = 10;
    float CampfireRangeFlickerValue = 2;

private:
    // Sine phases, in degrees.
    float CampfireSineCycleIntensity = 0;
    float CampfireSineCycleRange = 0;

public:
    // Degrees the phases advance each frame.
    float CampfireSineCycleIntensitySpeed = 5;
    float CampfireSineCycleRangeSpeed = 5;
    // A tube shows the low intensity on a frame whose draw from 0 to 1 is above the percent.
    float FluorescentFlickerMin = 0.4f;
    float FluorescentFlickerMax = 0.5f;
    float FluorescentFlicerPercent = 0.95f;
    // Held for the content's hum; the flicker plays no sound itself.
    bool FluorescentFlickerPlaySound = false;
    engine::AudioClip FluorescentFlickerAudioClip;

    void awake() override;
    void update() override;

    static void describe(engine::Schema<FirelightFlicker>& s);

private:
    // A value of base plus a swing, at random or along the sine of `phase` after advancing it.
    float flicker(bool sine, float base, float swing, float& phase, float speed);

    engine::Ref<engine::Light> light_;
};

} // namespace game
