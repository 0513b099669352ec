#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

// On the death screen: the death sound plays as it shows.
class DeathUI final : public engine::Component {
public:
    engine::Ref<engine::Node> loadGameGo;
    engine::Ref<engine::AudioSource> deathSound;

    void onEnable() override;

    static void describe(engine::Schema<DeathUI>& s) {
        s.field<&DeathUI::loadGameGo>().field<&DeathUI::deathSound>();
    }
};

} // namespace game
