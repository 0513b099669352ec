#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace engine {
class AudioSource;
}

namespace game {

// The buttons of the warning dialog, which shows on the game canvas or on the death screen.
class WarningFunctions final : public engine::Component {
public:
    engine::Ref<engine::AudioSource> buttonSound;

    void playClickWarning();
    // With the player standing in the level's exit, leaves for the main menu through the exit's
    // own error path; otherwise only closes the warning.
    void OnLevelErrorButton();

    static void describe(engine::Schema<WarningFunctions>& s);

private:
    void closeWarning();
};

} // namespace game
