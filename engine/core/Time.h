#pragma once

#include <cstdint>

namespace engine {

// The frame's clock. Game time runs at the time scale (the pause menu sets 0.0001 so that timed
// sequences stretch rather than stop); unscaled time follows the wall clock of the frames.
class Time {
public:
    // The scaled delta of this frame; during a physics step, the fixed delta.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Seconds of game time since the engine started.
    float time() const { return static_cast<float>(time_); }
    double timeExact() const { return time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);
    // Frames begun since the engine started; the first frame is 1.
    std::int64_t frameCount() const { return frameCount_; }

    // Physics steps run at a fixed rate (50 Hz unless a scene says otherwise).
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds);
    bool inFixedStep() const { return inFixedStep_; }
    // A frame longer than this (a stall, a breakpoint) advances game time by this much only, so
    // the simulation never has to catch up with a burst of physics steps.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float seconds);

    // Driven by the engine's frame loop.
    void beginFrame(float unscaledDelta);
    // How many fixed steps this frame owes; consumes them from the accumulator.
    int takeFixedSteps();
    void setInFixedStep(bool inStep) { inFixedStep_ = inStep; }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1;
    std::int64_t frameCount_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    double fixedAccumulator_ = 0;
    bool inFixedStep_ = false;
};

} // namespace engine
