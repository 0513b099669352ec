#pragma once

#include <string>

namespace engine {

// How far-away sounds fade: Linear reaches silence at a source's maxDistance; InverseClamped
// halves at twice its minDistance and holds at maxDistance, as a real sound would.
enum class SoundDistanceModel { InverseClamped, Linear };

// The sound device the game plays on.
struct SoundOptions {
    std::string deviceName; // empty: the system's default output
    SoundDistanceModel distanceModel = SoundDistanceModel::InverseClamped;
};

} // namespace engine
