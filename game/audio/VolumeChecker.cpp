/*
 * Runs once per start for music and effects alike: it settles the stored factor, then hands it to
 * the mixer group as decibels.
 */
#include "game/audio/VolumeChecker.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Decibels.h"
#include "engine/core/Engine.h"
#include "engine/settings/Settings.h"
#include "game/core/StoredKeys.h"

namespace game {

void VolumeChecker::start() {
    apply(keys::kMusicFactor, AudioMixerMusic);
    apply(keys::kSfxFactor, AudioMixerSFX);
}

void VolumeChecker::apply(std::string_view key, const engine::AudioMixerGroupRef& group) {
    // The default is stored before the mixer is looked up, so it is kept even when there is no
    // audio service or group.
    if (settings().getFloat(key) == 0.0f) {
        settings().setFloat(key, kFirstFactor);
    }
    engine::Audio* audio = engine().service<engine::Audio>();
    engine::AudioMixerGroup* mixerGroup = audio ? audio->group(group) : nullptr;
    if (!mixerGroup) {
        return;
    }
    mixerGroup->setFloat(engine::AudioMixerGroup::kVolume,
                         engine::decibelsFromFactor(settings().getFloat(key)));
}

} // namespace game
