#pragma once

#include <string>
#include <string_view>

namespace engine {

// One group of the mixer (music or effects): the sources routed to it are scaled by its
// level. The level is its exposed parameter "volume", in decibels, as the settings screen sets
// it from the player's linear factor.
class AudioMixerGroup {
public:
    static constexpr std::string_view kVolume = "volume";

    explicit AudioMixerGroup(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Sets an exposed parameter; false for a name the group does not expose or a NaN. The level
    // is kept within the mixer's range (minus infinity, a factor of 0, becomes the silent floor).
    bool setFloat(std::string_view parameter, float decibels);
    // Reads an exposed parameter into `decibels`; false (and `decibels` untouched) for a name
    // the group does not expose.
    bool getFloat(std::string_view parameter, float& decibels) const;

    float volumeDecibels() const { return volumeDecibels_; }
    // The linear gain the group applies to its sources.
    float gain() const { return gain_; }

private:
    std::string name_;
    float volumeDecibels_ = 0.0f;
    float gain_ = 1.0f;
};

} // namespace engine
