/*
 * Turns device state and touch input into named buttons, axes, joysticks and touch pads. bind
 * rebuilds the lists together with their name indexes; evaluate then recomputes the readings in
 * place. Order matters within a sampling: beginSampling clears the last drags before new ones are
 * stored, evaluate folds them in, and holdBackPresses has to follow evaluate, which sets `down`
 * afresh.
 */
#include "engine/input/NamedControls.h"

#include "engine/input/Controller.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float moveTowards(float from, float to, float step) {
    if (std::fabs(to - from) <= step) {
        return to;
    }
    return from + (to > from ? step : -step);
}

} // namespace

void NamedControls::bind(const InputBindings& bindings) {
    bindings_ = bindings;
    buttons_.clear();
    buttonIndex_.clear();
    axes_.clear();
    axisIndex_.clear();
    joysticks_.clear();
    joystickIndex_.clear();
    touchpads_.clear();
    touchpadIndex_.clear();
    // The numbered buttons come first, so that a binding of the same name replaces their sources
    // below.
    for (int n = 0; n < kControllerButtonCount; ++n) {
        buttonNamed(joystickButtonName(n)).sources = {
            InputSource{InputSource::Device::ControllerButton, static_cast<std::uint8_t>(n)}};
    }
    for (const ButtonBinding& b : bindings.buttons) {
        buttonNamed(b.name).sources = b.sources;
    }
    for (const AxisNameBinding& a : bindings.axes) {
        Axis& axis = named(axes_, axisIndex_, a.name);
        axis.binding = a.axis;
        axis.delta = a.axis.isDelta();
    }
    for (const StickBinding& j : bindings.joysticks) {
        Stick& stick = joystickNamed(j.name);
        stick.horizontal = j.horizontal;
        stick.vertical = j.vertical;
    }
    for (const StickBinding& t : bindings.touchpads) {
        Stick& stick = touchpadNamed(t.name);
        stick.horizontal = t.horizontal;
        stick.vertical = t.vertical;
    }
}

// `held` is left alone, so the next evaluate sees no new edge and the press does not fire again
// while the button stays down.
void NamedControls::holdBackPresses() {
    for (Button& b : buttons_) {
        b.down = false;
    }
}

void NamedControls::beginSampling() {
    for (Stick& t : touchpads_) {
        t.drag = vec2(0);
    }
}

float NamedControls::axisValue(const AxisBinding& axis, const DeviceState& devices, float dt,
                               float& digital, bool& active, vec2* parts) const {
    const float threshold = bindings_.pressThreshold;
    const auto anyHeld = [&](const std::vector<InputSource>& sources) {
        return std::any_of(sources.begin(), sources.end(),
                           [&](const InputSource& s) { return devices.held(s, threshold); });
    };
    const bool positive = anyHeld(axis.positive);
    const bool negative = anyHeld(axis.negative);
    // Opposite directions cancel: both held gives 1 - 1 = 0, yet `active` is still true.
    digital = static_cast<float>(positive) - static_cast<float>(negative);
    active = positive || negative;
    float analog = 0;
    for (const AnalogInput& a : axis.analog) {
        // A per-second source is a rate and is scaled by the frame's time; other sources count as
        // they are.
        const float v =
            devices.value(a.source, bindings_.deadZone) * a.scale * (a.perSecond ? dt : 1);
        active = active || v != 0;
        analog += v;
        if (parts) {
            const bool controller = a.source.device == InputSource::Device::ControllerAxis ||
                                    a.source.device == InputSource::Device::ControllerButton;
            (controller ? parts->y : parts->x) += v;
        }
    }
    return analog;
}

void NamedControls::evaluate(const DeviceState& devices, float dt) {
    const float threshold = bindings_.pressThreshold;
    for (Button& b : buttons_) {
        const bool held =
            b.touched || std::any_of(b.sources.begin(), b.sources.end(), [&](const InputSource& s) {
                return devices.held(s, threshold);
            });
        // Both edges compare with the `held` of the previous sampling, so that field must be
        // updated last.
        b.down = held && !b.held;
        b.up = !held && b.held;
        b.held = held;
    }

    for (Axis& a : axes_) {
        float digital = 0;
        bool active = false;
        const float analog = axisValue(a.binding, devices, dt, digital, active);
        if (digital != 0 && a.eased * digital < 0) {
            a.eased = 0; // reversing starts from rest rather than gliding through it
        }
        // With sensitivity 3 and dt 0.1 a held key moves the value by 0.3 per sampling. Once
        // released, or cancelled by its opposite, it falls back to 0 at the gravity rate.
        a.eased = digital != 0 ? moveTowards(a.eased, digital, a.binding.sensitivity * dt)
                               : moveTowards(a.eased, 0, a.binding.gravity * dt);
        a.raw = digital + analog;
        a.smoothed = a.eased + analog;
        // A key at 1 plus an analog 0.5 reads 1 here, while a delta axis keeps the full 1.5.
        if (!a.delta) {
            a.raw = std::clamp(a.raw, -1.0f, 1.0f);
            a.smoothed = std::clamp(a.smoothed, -1.0f, 1.0f);
        }
    }

    for (Stick& j : joysticks_) {
        float dh = 0, dv = 0;
        bool ah = false, av = false;
        // axisValue returns the analog part alone, so the digital direction is added separately,
        // without easing.
        const float h = axisValue(j.horizontal, devices, dt, dh, ah) + dh + j.touch.x;
        const float v = axisValue(j.vertical, devices, dt, dv, av) + dv + j.touch.y;
        j.state = {std::clamp(h, -1.0f, 1.0f), std::clamp(v, -1.0f, 1.0f), j.touched || ah || av};
    }

    // A touch pad's reading is a delta: it sums without a bound.
    for (Stick& t : touchpads_) {
        float dh = 0, dv = 0;
        bool ah = false, av = false;
        vec2 ph{0}, pv{0};
        const float h = axisValue(t.horizontal, devices, dt, dh, ah, &ph) + dh + t.drag.x;
        const float v = axisValue(t.vertical, devices, dt, dv, av, &pv) + dv + t.drag.y;
        t.state = {h, v, ah || av || t.drag != vec2(0)};
        // axisValue puts the controller's share in y and the rest in x, so each vector pairs the
        // same component of both directions. Digital sources and the finger's drag show up in
        // `state` alone.
        t.mouse = {ph.x, pv.x};
        t.controller = {ph.y, pv.y};
    }
}

} // namespace engine
