/*
 * Turns each frame's measured length into scaled, capped game time and a count of fixed steps
 * owed.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::setTimeScale(float scale) {
    timeScale_ = std::isfinite(scale) ? std::max(scale, 0.0f) : 1.0f;
}

void Time::setFixedDeltaTime(float seconds) {
    if (std::isfinite(seconds) && seconds > 0) {
        fixedDeltaTime_ = seconds;
    }
}

void Time::setMaximumDeltaTime(float seconds) {
    if (std::isfinite(seconds) && seconds > 0) {
        maximumDeltaTime_ = seconds;
    }
}

void Time::beginFrame(float unscaledDelta) {
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0) {
        unscaledDelta = 0;
    }
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    // The cap comes before the scale: a 1 s stall at scale 0.5 advances game time by about 0.167
    // s.
    deltaTime_ = std::min(unscaledDelta, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
}

int Time::takeFixedSteps() {
    // A tiny tolerance so that a frame of exactly one fixed delta gives exactly one step.
    const double step = fixedDeltaTime_;
    // With 0.05 s stored and a 0.02 s step this gives 2, and about 0.01 s stays for later frames.
    int steps = static_cast<int>(std::floor((fixedAccumulator_ + 1e-9) / step));
    steps = std::max(steps, 0);
    fixedAccumulator_ -= steps * step;
    // The tolerance can grant a step slightly early, leaving a tiny negative rest.
    if (fixedAccumulator_ < 0) {
        fixedAccumulator_ = 0;
    }
    return steps;
}

} // namespace engine
