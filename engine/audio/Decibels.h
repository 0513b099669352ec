#pragma once

namespace engine {

// The mixer's range: at or below the floor a group is silent; the ceiling keeps a slider typo
// from deafening the player.
inline constexpr float kMixerFloorDecibels = -80.0f;
inline constexpr float kMixerCeilingDecibels = 20.0f;

// 20 × log10(factor): a linear volume factor as the mixer's decibels (1 is 0 dB, 1.5 about
// +3.52 dB, 0.1 is -20 dB). Zero or less is minus infinity, which the mixer takes as silence.
float decibelsFromFactor(float factor);
// The linear gain of a mixer level; 0 at or below the mixer's floor.
float factorFromDecibels(float decibels);

} // namespace engine
