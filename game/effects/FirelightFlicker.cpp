/*
 * Writes a fresh intensity, range or both to the node's light every frame. awake looks the light
 * up once, and update does nothing without it. The fluorescent style picks one of two intensities
 * and ends there; the campfire style passes its settings through flicker, once for each property
 * it drives. The sine phases are kept between frames, separately for intensity and range, so the
 * two can run at different speeds.
 */
#include "game/effects/FirelightFlicker.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/graphics/Light.h"

#include <cmath>

namespace game {

namespace {
constexpr float kFullCircle = 360;
} // namespace

void FirelightFlicker::awake() {
    light_ = getComponent<engine::Light>();
}

float FirelightFlicker::flicker(bool sine, float base, float swing, float& phase, float speed) {
    if (!sine) {
        // The random style draws anew each call, between base and base plus swing, and leaves the
        // phase untouched.
        return base + random().range(0.0f, swing);
    }
    phase += speed;
    // With a speed of 5 the phase climbs to 360, and the next step, 365, starts again at 0.
    if (phase > kFullCircle) {
        phase = 0;
    }
    // Half the swing lifts the middle of the wave so that base stays its lowest point: base 0.5
    // and swing 0.1 give 0.55 at phase 0, 0.6 at 90 and 0.5 at 270.
    const float half = swing / 2;
    return base + half + std::sin(glm::radians(phase)) * half;
}

void FirelightFlicker::update() {
    engine::Light* light = light_.get();
    if (!light) {
        return;
    }
    if (flickeringLightStyle == flickerinLightStyles::Fluorescent) {
        light->intensity = random().value() > FluorescentFlicerPercent ? FluorescentFlickerMin
                                                                       : FluorescentFlickerMax;
        return;
    }
    // Each test rules out only the opposite method, so Both passes the two of them.
    if (campfireMethod != campfireMethods::Range) {
        light->intensity = flicker(campfireIntesityStyle == campfireIntesityStyles::Sine,
                                   CampfireIntensityBaseValue, CampfireIntensityFlickerValue,
                                   CampfireSineCycleIntensity, CampfireSineCycleIntensitySpeed);
    }
    if (campfireMethod != campfireMethods::Intensity) {
        light->range =
            flicker(campfireRangeStyle == campfireRangeStyles::Sine, CampfireRangeBaseValue,
                    CampfireRangeFlickerValue, CampfireSineCycleRange, CampfireSineCycleRangeSpeed);
    }
}

void FirelightFlicker::describe(engine::Schema<FirelightFlicker>& s) {
    using F = FirelightFlicker;
    s.field<&F::flickeringLightStyle>()
        .field<&F::campfireMethod>()
        .field<&F::campfireIntesityStyle>()
        .field<&F::campfireRangeStyle>()
        .field<&F::CampfireIntensityBaseValue>()
        .field<&F::CampfireIntensityFlickerValue>()
        .field<&F::CampfireRangeBaseValue>()
        .field<&F::CampfireRangeFlickerValue>()
        .field<&F::CampfireSineCycleIntensity>()
        .runtime()
        .field<&F::CampfireSineCycleRange>()
        .runtime()
        .field<&F::CampfireSineCycleIntensitySpeed>()
        .field<&F::CampfireSineCycleRangeSpeed>()
        .field<&F::FluorescentFlickerMin>()
        .field<&F::FluorescentFlickerMax>()
        .field<&F::FluorescentFlicerPercent>()
        .field<&F::FluorescentFlickerPlaySound>()
        .field<&F::FluorescentFlickerAudioClip>()
        .needsComponent("", "Light", "the light it flickers");
}

} // namespace game
