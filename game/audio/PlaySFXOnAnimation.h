#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

class EquipmentManager;
class WeightedInventory;

// The weapon sounds of the first-person animations and of hits. A swing also costs the player
// the worn weapon's stamina price and holds off the next blow for half a second.
class PlaySFXOnAnimation final : public engine::Component {
public:
    // How long after a swing the player's `coolDown` stays set, in game time.
    static constexpr float kCoolDownSeconds = 0.5f;

    engine::Ref<WeightedInventory> inventory;
    engine::Ref<EquipmentManager> equipManager;
    engine::Ref<engine::AudioSource> sfxAS;
    engine::Ref<engine::AudioSource> sfxASs;
    std::vector<engine::AudioClip> wepSwooshSfx;
    std::vector<engine::AudioClip> wepHitSfx;
    std::vector<engine::AudioClip> wepHitObjectSfx;
    std::vector<engine::AudioClip> wepBowStringSfx;
    std::vector<engine::AudioClip> wepEquipSfx;
    // Held for the level content; the stamina a swing costs is the weapon's.
    int StaminaF = 0;
    int StaminaS = 0;

    void WeaponSwooshFXPlay();
    void WeaponHitFXPlay();
    void WeaponHitObjectFXPlay();
    void BowStringReleaseFXPlay();
    // The equip animation calls it; the game has no equip sound yet, so it stays silent.
    void WeaponEquipFXPlay() {}

    static void describe(engine::Schema<PlaySFXOnAnimation>& s);

private:
    // Plays one clip of the list on `sfxAS`, over whatever it was playing.
    void playRandom(const std::vector<engine::AudioClip>& clips);
    engine::Sequence CoolDownTimer();
};

} // namespace game
