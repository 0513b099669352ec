/*
 * Holds a clip and a source as reflected fields and exposes the one operation that plays the clip
 * through that source.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

// The armoury's purchase sound, bound to the buy button.
class PlaySFX final : public engine::Component {
public:
    engine::AudioClip coinsSfx;
    engine::Ref<engine::AudioSource> audioSource;

    void PlayBuySFX();

    // The string is the name the operation is reached by, so it must match what calls it.
    static void describe(engine::Schema<PlaySFX>& s) {
        s.field<&PlaySFX::coinsSfx>().field<&PlaySFX::audioSource>().op("PlayBuySFX",
                                                                        &PlaySFX::PlayBuySFX);
    }
};

} // namespace game
