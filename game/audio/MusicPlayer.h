#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"
#include "game/core/PlayerState.h"

#include <vector>

namespace game {

class GameManager;
class TheVolumer;

// The scene's background music: a random clip from the list of the game state, picked anew
// when the state changes or the clip ends, with the volume dipping around each change. It
// follows the game state of its own node or, failing that, of the nearest node above it that
// has one, so it may sit below the game manager as the level's "MusicPlayer". Without one,
// the preset `musicPlaying` picks the list for the whole scene (the main menu).
class MusicPlayer final : public engine::Component {
public:
    // At this time scale or above the game is being fast-forwarded, and the music holds still.
    static constexpr float kFastForwardScale = 3;
    // How often a playing clip is asked whether it has ended, in game time.
    static constexpr float kEndCheckSeconds = 0.1f;
    // The dip lowers the volume by a sixth of the frame time each frame for a second, holds for
    // a second, and climbs back for a second.
    static constexpr float kDipRate = 1.0f / 6.0f;
    static constexpr float kDipStepSeconds = 1;

    engine::Ref<GameManager> gameManager;
    PlayerState musicPlaying = PlayerState::Exploring;
    engine::Ref<TheVolumer> theVolumer;
    engine::Ref<engine::AudioSource> musicAs;
    std::vector<engine::AudioClip> exploreTracks;
    std::vector<engine::AudioClip> battleTracks;
    std::vector<engine::AudioClip> dungeonTracks;
    std::vector<engine::AudioClip> specialEventTracks;
    std::vector<engine::AudioClip> mainMenu;
    engine::AudioClip trackPlaying;
    bool changeTrack = true;
    bool fadeInOutAudio = false;
    // Only the special-event list may play, and a clip is picked anew every frame.
    bool specialEvent = false;
    // What the dip climbs back to.
    float volume = 1;

    // Finds the game state to follow, gets the lists' clips ready and starts the source.
    void start() override;
    void lateUpdate() override;

    static void describe(engine::Schema<MusicPlayer>& s);

private:
    // The list for `musicPlaying`, or nullptr when none may play now.
    const std::vector<engine::AudioClip>* chosenList() const;
    engine::Sequence PlayTrack(const std::vector<engine::AudioClip>& tracks);
    engine::Sequence FadeInOut();
};

} // namespace game
