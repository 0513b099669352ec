#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"

namespace game {

class GameManager;
class PlayerStats;

// On the death window that opens when the player's health reaches zero: the wound sounds, one
// resurrection is offered by how many this level has used (75, then 50, then 25 % of maximum
// health), and the player's choice is carried out: back to life for a moment of immortality, or
// giving up to real death.
class PreDeathFunctions final : public engine::Component {
public:
    engine::Ref<engine::AudioSource> buttonSound;
    engine::Ref<engine::AudioSource> woundSound;
    // The three options, one shown at a time.
    engine::Ref<engine::Node> watch75;
    engine::Ref<engine::Node> watch50;
    engine::Ref<engine::Node> watch25;
    engine::Ref<engine::Node> preDeathWindow;

    void PreDeathWatched75() { resurrect(1, 75); }
    void PreDeathWatched50() { resurrect(2, 50); }
    void PreDeathWatched25() { resurrect(3, 25); }
    void OnGiveUp();
    void playClickPause();

    engine::Sequence PlayWoundSound();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::Schema<PreDeathFunctions>& s) {
        s.field<&PreDeathFunctions::buttonSound>()
            .field<&PreDeathFunctions::woundSound>()
            .field<&PreDeathFunctions::watch75>()
            .field<&PreDeathFunctions::watch50>()
            .field<&PreDeathFunctions::watch25>()
            .field<&PreDeathFunctions::preDeathWindow>()
            .op("PreDeathWatched75", &PreDeathFunctions::PreDeathWatched75)
            .op("PreDeathWatched50", &PreDeathFunctions::PreDeathWatched50)
            .op("PreDeathWatched25", &PreDeathFunctions::PreDeathWatched25)
            .op("OnGiveUp", &PreDeathFunctions::OnGiveUp)
            .op("playClickPause", &PreDeathFunctions::playClickPause);
    }

private:
    // Spends resurrection `used` of the level, back with `percent` of maximum health.
    void resurrect(int used, int percent);
    void closeWindow();
    void findPlayer();

    engine::Ref<PlayerStats> playerStats;
    engine::Ref<GameManager> gameManager;
};

} // namespace game
