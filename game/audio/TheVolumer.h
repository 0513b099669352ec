#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "game/audio/VolumerType.h"

namespace game {

// Marks which mixer group a source belongs to, for the level content and the music player that
// holds one; it does nothing by itself.
class TheVolumer final : public engine::Component {
public:
    VolumerType volType = VolumerType::Effects;
    engine::Ref<engine::AudioSource> aS;
    float volume = 0;

    static void describe(engine::Schema<TheVolumer>& s) {
        s.field<&TheVolumer::volType>().field<&TheVolumer::aS>().field<&TheVolumer::volume>();
    }
};

} // namespace game
