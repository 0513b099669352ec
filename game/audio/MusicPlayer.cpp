/*
 * Keeps one audio source playing a random clip from the list that fits the current game state.
 * lateUpdate() turns a change of state into changeTrack, chosenList() finds the list, and
 * PlayTrack() sets the clip and watches for its end, which raises changeTrack again. FadeInOut()
 * dips the volume around a change. The flags are shared: lateUpdate() raises them and the
 * sequences clear them.
 */
#include "game/audio/MusicPlayer.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/audio/TheVolumer.h"
#include "game/core/GameManager.h"

#include <array>

namespace game {

namespace {

// Which list plays in which state, and whether a special event must be on for it.
struct TrackList {
    PlayerState state;
    bool duringSpecialEvent;
    // A pointer to member names the list without tying the row to one player, so the table can be
    // a compile-time constant.
    std::vector<engine::AudioClip> MusicPlayer::*tracks;
};

// chosenList() stops at the first row with a matching state, so each state should have only one
// row.
constexpr std::array kTrackLists = {
    TrackList{PlayerState::Exploring, false, &MusicPlayer::exploreTracks},
    TrackList{PlayerState::Dungeoning, false, &MusicPlayer::dungeonTracks},
    TrackList{PlayerState::Fighting, false, &MusicPlayer::battleTracks},
    TrackList{PlayerState::SpecialEvent, true, &MusicPlayer::specialEventTracks},
    TrackList{PlayerState::MainMenu, false, &MusicPlayer::mainMenu},
};

// The game state of the node or of the nearest node above it that has one.
GameManager* gameStateAbove(engine::Node& node) {
    for (engine::Node* at = &node; at; at = at->parent()) {
        if (GameManager* state = at->getComponent<GameManager>()) {
            return state;
        }
    }
    return nullptr;
}

} // namespace

void MusicPlayer::start() {
    gameManager = gameStateAbove(node());
    // The clips are made ready while the scene starts, so a change of track later costs its
    // frame little.
    if (engine::Audio* audio = engine().service<engine::Audio>()) {
        for (const TrackList& list : kTrackLists) {
            for (const engine::AudioClip& clip : this->*list.tracks) {
                audio->prepare(clip);
            }
        }
    }
    if (engine::AudioSource* source = musicAs.get()) {
        source->play();
    }
}

void MusicPlayer::lateUpdate() {
    // Nothing is lost by leaving early: musicPlaying keeps its old value, so a change of state is
    // noticed once time slows again.
    if (time().timeScale() >= kFastForwardScale) {
        return;
    }
    if (const GameManager* state = gameManager.get(); state && state->playerState != musicPlaying) {
        changeTrack = true;
        // Must be updated before chosenList() is called, which reads it, and it keeps the same
        // change from being noticed twice.
        musicPlaying = state->playerState;
    }
    if (changeTrack) {
        fadeInOutAudio = true;
        if (const std::vector<engine::AudioClip>* tracks = chosenList()) {
            startSequence(PlayTrack(*tracks));
        }
    }
    if (fadeInOutAudio) {
        startSequence(FadeInOut());
    }
    if (specialEvent) {
        changeTrack = true;
    }
}

const std::vector<engine::AudioClip>* MusicPlayer::chosenList() const {
    for (const TrackList& list : kTrackLists) {
        if (list.state == musicPlaying) {
            const std::vector<engine::AudioClip>& tracks = this->*list.tracks;
            // The row's flag must equal specialEvent. Exploring with an event on gives nothing,
            // and so does the SpecialEvent state with it off.
            return list.duringSpecialEvent == specialEvent && !tracks.empty() ? &tracks : nullptr;
        }
    }
    return nullptr;
}

// The reference is to one of this component's own lists and is not read after the first wait.
engine::Sequence MusicPlayer::PlayTrack(const std::vector<engine::AudioClip>& tracks) {
    // The pick is used directly as an index, so the upper bound must be exclusive. chosenList()
    // never hands over an empty list.
    const int pick = random().range(0, static_cast<int>(tracks.size()));
    trackPlaying = tracks[static_cast<std::size_t>(pick)];
    engine::AudioSource* source = musicAs.get();
    // The same clip again is left playing where it is, or left ended.
    if (source && source->clip != trackPlaying) {
        source->clip = trackPlaying;
        source->play();
    }
    changeTrack = false;
    if (!source) {
        co_return;
    }
    for (;;) {
        // Checks now and then whether the clip has ended or the source has gone; either raises
        // changeTrack, so lateUpdate() chooses again.
        co_await engine::waitSeconds(kEndCheckSeconds);
        engine::AudioSource* playing = musicAs.get();
        if (!playing || !playing->isPlaying()) {
            changeTrack = true;
            co_return;
        }
    }
}

// One run lowers the volume by a single frame's share, waits, then raises it again. lateUpdate()
// starts a run each frame while the flag is up, and together they make the dip.
engine::Sequence MusicPlayer::FadeInOut() {
    if (engine::AudioSource* source = musicAs.get(); source && source->volume > 0) {
        source->volume -= time().deltaTime() * kDipRate;
    }
    co_await engine::waitSeconds(kDipStepSeconds);
    // The rise stops once the source has reached the volume set for this player.
    if (engine::AudioSource* source = musicAs.get(); source && source->volume < volume) {
        source->volume += time().deltaTime() * kDipRate;
    }
    co_await engine::waitSeconds(kDipStepSeconds);
    fadeInOutAudio = false;
}

void MusicPlayer::describe(engine::Schema<MusicPlayer>& s) {
    using M = MusicPlayer;
    // Each runtime() applies to the field just before it, and marks values this class fills in
    // while running.
    s.field<&M::gameManager>()
        .runtime()
        .field<&M::musicPlaying>()
        .field<&M::theVolumer>()
        .field<&M::musicAs>()
        .field<&M::exploreTracks>()
        .field<&M::battleTracks>()
        .field<&M::dungeonTracks>()
        .field<&M::specialEventTracks>()
        .field<&M::mainMenu>()
        .field<&M::trackPlaying>()
        .runtime()
        .field<&M::changeTrack>()
        .runtime()
        .field<&M::fadeInOutAudio>()
        .runtime()
        .field<&M::specialEvent>()
        .field<&M::volume>();
}

} // namespace game
