#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroupRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <string>
#include <string_view>

namespace engine {
class Slider;
}

namespace game {

class AchievementsGoogle;

// The settings screen: the music and effects sliders, which set their mixer group and store the
// player's factor as they move, the game-services buttons (sign in, the achievements list), and
// the way to the controls screen.
class SettingsMenu final : public engine::Component {
public:
    engine::AudioMixerGroupRef AudioMixerMusic{std::string(engine::AudioMixer::kMusic)};
    engine::AudioMixerGroupRef AudioMixerSFX{std::string(engine::AudioMixer::kEffects)};
    engine::Ref<engine::Slider> SliderMusic;
    engine::Ref<engine::Slider> SliderSFX;
    // The reporter; the one on "Achievements" replaces it at set-up when there is one.
    engine::Ref<AchievementsGoogle> AchievementsObject;
    engine::Ref<engine::Node> GoogleConnectButton;
    engine::Ref<engine::Node> AchievementsButton;

    void start() override;
    // The focus goes to the music slider as the screen opens, and back to the pause menu as it
    // closes.
    void onEnable() override;
    void onDisable() override;

    // Both do nothing without a reporter.
    void ManualConnectGoogle();
    void ManualAchievements();
    void SetVolumeMusic(float volumeMusic);
    void SetVolumeSfx(float volumeSfx);
    // Shows the canvas's controls screen; a level without one shows nothing and says so once.
    void OpenControls();

    static void describe(engine::Schema<SettingsMenu>& s);

private:
    void setVolume(const engine::AudioMixerGroupRef& group, float factor,
                   const engine::Slider* slider, std::string_view key);
    void showStored(engine::Slider* slider, std::string_view key);
    AchievementsGoogle* findReporter() const;

    bool toldNoControls_ = false;
};

} // namespace game
