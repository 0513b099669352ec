#pragma once

#include <cstddef>

namespace engine {

// A component that the Animation service steps once a frame (Animator, LegacyAnimation): it is
// on the service's running list while it is active and enabled.
class Animated {
public:
    virtual ~Animated() = default;
    // The frame's game-time delta and its wall-clock delta; each component picks its clock.
    virtual void advanceAnimation(float scaledDelta, float unscaledDelta) = 0;

private:
    friend class Animation;
    static constexpr std::size_t kNotRunning = static_cast<std::size_t>(-1);
    std::size_t runningIndex_ = kNotRunning;
};

} // namespace engine
