#include "game/audio/MusicPlayer.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "tests/game/audio/SoundScene.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace soundtest {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::Node;
using game::GameManager;
using game::MusicPlayer;
using game::PlayerState;

constexpr int kFramesPerSecond = 50;
// What one frame's dip step moves the volume by.
constexpr float kDipStep = SoundScene::kFrame / 6;

AudioClip music(const std::string& name) {
    return AudioClip{"sounds/" + name};
}

bool holds(const std::vector<AudioClip>& list, const AudioClip& clip) {
    return std::find(list.begin(), list.end(), clip) != list.end();
}

// The level's layout: "[GameManager]" with the game state, and below it "MusicPlayer" with the
// music's source and the player, whose lists hold clips of a few seconds.
struct MusicLevel : SoundScene {
    MusicLevel() {
        for (const auto& [name, seconds] :
             std::vector<std::pair<std::string, int>>{{"explore_a.wav", 30},
                                                      {"explore_b.wav", 30},
                                                      {"battle_a.wav", 30},
                                                      {"battle_b.wav", 30},
                                                      {"dungeon.wav", 30},
                                                      {"event.wav", 30},
                                                      {"menu.wav", 30},
                                                      {"short.wav", 1}}) {
            audiotest::writeFile(
                dir.path() / "sounds" / name,
                audiotest::wavBytes({.channels = 1,
                                     .rate = 1000,
                                     .frames = static_cast<std::uint32_t>(seconds * 1000)}));
        }
        managerNode = &scene().createNode("[GameManager]");
        manager = &managerNode->addComponent<GameManager>();
        playerNode = &scene().createNode("MusicPlayer", managerNode);
        source = &playerNode->addComponent<AudioSource>();
        source->loop = true;
        source->outputGroup = {"Music"};
        player = &playerNode->addComponent<MusicPlayer>();
        player->musicAs = source;
        player->exploreTracks = {music("explore_a.wav"), music("explore_b.wav")};
        player->battleTracks = {music("battle_a.wav"), music("battle_b.wav")};
        player->dungeonTracks = {music("dungeon.wav")};
        player->specialEventTracks = {music("event.wav")};
        player->mainMenu = {music("menu.wav")};
    }

    // Past the first pick and its dip: a clip of the state playing at full volume, and every
    // dip sequence over (each clears the dip's flag two seconds after it started).
    void settle() { step(5 * kFramesPerSecond); }

    Node* managerNode = nullptr;
    GameManager* manager = nullptr;
    Node* playerNode = nullptr;
    AudioSource* source = nullptr;
    MusicPlayer* player = nullptr;
};

TEST(MusicPlayer, TheFirstFramePicksAClipOfThePresetStateAndPlaysIt) {
    MusicLevel level;
    level.step();
    EXPECT_TRUE(holds(level.player->exploreTracks, level.player->trackPlaying));
    EXPECT_EQ(level.source->clip, level.player->trackPlaying);
    EXPECT_TRUE(level.source->isPlaying());
    EXPECT_FALSE(level.player->changeTrack);
    EXPECT_TRUE(level.player->fadeInOutAudio);
    level.settle();
    EXPECT_FALSE(level.player->fadeInOutAudio);
    EXPECT_NEAR(level.source->volume, 1, kDipStep);
}

// A boss fight starts: a battle clip within the same frame, the volume down by about a sixth
// over the first second, held over the second, back over the third and never a step above.
TEST(MusicPlayer, AChangeOfStatePicksFromTheNewListAndDipsTheVolume) {
    MusicLevel level;
    level.settle();
    level.manager->playerState = PlayerState::Fighting;
    level.step();
    EXPECT_EQ(level.player->musicPlaying, PlayerState::Fighting);
    EXPECT_TRUE(holds(level.player->battleTracks, level.player->trackPlaying));
    EXPECT_EQ(level.source->clip, level.player->trackPlaying);
    EXPECT_TRUE(level.source->isPlaying());
    EXPECT_TRUE(level.player->fadeInOutAudio);

    float highest = level.source->volume;
    const auto stepWatching = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            level.step();
            highest = std::max(highest, level.source->volume);
        }
    };
    stepWatching(kFramesPerSecond - 1);
    EXPECT_NEAR(level.source->volume, 5.0f / 6.0f, 2 * kDipStep);
    // The flag comes down two seconds after the change, the volume held meanwhile.
    int frames = kFramesPerSecond;
    while (level.player->fadeInOutAudio && frames < 3 * kFramesPerSecond) {
        stepWatching(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 2 * kFramesPerSecond, 3);
    EXPECT_NEAR(level.source->volume, 5.0f / 6.0f, 2 * kDipStep);
    stepWatching(kFramesPerSecond + 2);
    EXPECT_NEAR(level.source->volume, 1, 2 * kDipStep);
    EXPECT_LE(highest, 1 + kDipStep + 1e-5f);
}

// Fast-forwarding at three times the speed or more holds the music where it is.
TEST(MusicPlayer, AFastForwardFreezesTheMusicLogic) {
    struct Case {
        float timeScale;
        bool follows;
    };
    for (const Case& c : {Case{3.0f, false}, Case{2.9f, true}, Case{10.0f, false}}) {
        SCOPED_TRACE(c.timeScale);
        MusicLevel level;
        level.settle();
        const AudioClip before = level.source->clip;
        level.engine->time().setTimeScale(c.timeScale);
        level.manager->playerState = PlayerState::Dungeoning;
        level.step(3);
        EXPECT_EQ(level.player->musicPlaying == PlayerState::Dungeoning, c.follows);
        EXPECT_EQ(level.source->clip, c.follows ? music("dungeon.wav") : before);
        EXPECT_EQ(level.player->fadeInOutAudio, c.follows);
    }
}

// A pick of the clip already loaded and playing leaves it playing where it was.
TEST(MusicPlayer, PickingTheClipPlayingLeavesItPlaying) {
    MusicLevel level;
    level.player->battleTracks = {music("explore_a.wav")};
    level.player->exploreTracks = {music("explore_a.wav")};
    level.settle();
    const float at = level.source->time();
    ASSERT_GT(at, 3.5f);
    level.manager->playerState = PlayerState::Fighting;
    level.step();
    EXPECT_EQ(level.player->trackPlaying, music("explore_a.wav"));
    EXPECT_TRUE(level.source->isPlaying());
    EXPECT_NEAR(level.source->time(), at + SoundScene::kFrame, 1e-3);
}

// A list of one clip on a source that does not loop plays it once; each pick after that is the
// clip that has ended, so nothing plays, and the next pick follows at once: a clip put in the
// list meanwhile plays without any change of state.
TEST(MusicPlayer, AOneClipListPlaysOnceAndKeepsPicking) {
    MusicLevel level;
    level.source->loop = false;
    level.player->exploreTracks = {music("short.wav")};
    level.step();
    EXPECT_TRUE(level.source->isPlaying());
    level.step(kFramesPerSecond + 10);
    EXPECT_FALSE(level.source->isPlaying());
    EXPECT_EQ(level.source->clip, music("short.wav"));
    level.step(3 * kFramesPerSecond);
    EXPECT_FALSE(level.source->isPlaying());
    // Each pick raises the dip's flag again.
    EXPECT_TRUE(level.player->fadeInOutAudio);

    level.player->exploreTracks = {music("explore_b.wav")};
    level.step(static_cast<int>(MusicPlayer::kEndCheckSeconds * kFramesPerSecond) + 1);
    EXPECT_EQ(level.source->clip, music("explore_b.wav"));
    EXPECT_TRUE(level.source->isPlaying());
}

// During a special event only the special-event list plays, picked anew every frame; in any
// other state no clip changes and the dip runs on.
TEST(MusicPlayer, ASpecialEventPlaysOnlyItsOwnList) {
    MusicLevel level;
    level.settle();
    const AudioClip exploring = level.source->clip;
    level.player->specialEvent = true;
    level.step(3 * kFramesPerSecond);
    EXPECT_EQ(level.source->clip, exploring);
    EXPECT_TRUE(level.source->isPlaying());
    EXPECT_TRUE(level.player->changeTrack);
    EXPECT_TRUE(level.player->fadeInOutAudio);
    EXPECT_LT(level.source->volume, 0.9f);

    level.manager->playerState = PlayerState::SpecialEvent;
    level.step();
    EXPECT_EQ(level.source->clip, music("event.wav"));
    EXPECT_TRUE(level.player->changeTrack);
    const float at = level.source->time();
    level.step(kFramesPerSecond);
    EXPECT_TRUE(level.player->fadeInOutAudio);
    EXPECT_NEAR(level.source->time(), at + 1, 1e-3);

    level.player->specialEvent = false;
    level.step();
    EXPECT_EQ(level.source->clip, music("event.wav"));
    EXPECT_TRUE(level.player->changeTrack);
}

// An empty list plays nothing and keeps asking: what played goes on, or the silence does.
TEST(MusicPlayer, AnEmptyListPlaysNothing) {
    MusicLevel level;
    level.player->battleTracks.clear();
    level.settle();
    const AudioClip exploring = level.source->clip;
    level.manager->playerState = PlayerState::Fighting;
    level.step(3 * kFramesPerSecond);
    EXPECT_EQ(level.source->clip, exploring);
    EXPECT_EQ(level.player->trackPlaying, exploring);
    EXPECT_TRUE(level.player->changeTrack);

    MusicLevel menu;
    menu.manager->playerState = PlayerState::MainMenu;
    menu.player->mainMenu.clear();
    menu.step(kFramesPerSecond);
    EXPECT_TRUE(menu.source->clip.empty());
    EXPECT_FALSE(menu.source->isPlaying());
    EXPECT_TRUE(menu.player->changeTrack);
}

// The player follows the game state of its own node, or of the nearest node above it that has
// one; a game state elsewhere in the scene is not its own, and the preset list plays then.
TEST(MusicPlayer, FollowsTheGameStateOfItsNodeOrTheNearestAbove) {
    enum class Holder { Own, Parent, GrandParent, Elsewhere };
    for (const Holder holder :
         {Holder::Own, Holder::Parent, Holder::GrandParent, Holder::Elsewhere}) {
        SCOPED_TRACE(static_cast<int>(holder));
        SoundScene level;
        audiotest::writeFile(level.dir.path() / "sounds" / "battle.wav",
                             audiotest::wavBytes({.channels = 1, .rate = 1000, .frames = 30000}));
        audiotest::writeFile(level.dir.path() / "sounds" / "menu.wav",
                             audiotest::wavBytes({.channels = 1, .rate = 1000, .frames = 30000}));
        Node& root = level.scene().createNode("[GameManager]");
        Node& middle = level.scene().createNode("Audio", &root);
        Node& own = level.scene().createNode("MusicPlayer", &middle);
        Node& other = level.scene().createNode("[OtherManager]");
        Node& stateAt = holder == Holder::Own           ? own
                        : holder == Holder::Parent      ? middle
                        : holder == Holder::GrandParent ? root
                                                        : other;
        auto& state = stateAt.addComponent<GameManager>();
        if (holder == Holder::Parent) {
            root.addComponent<GameManager>(); // the nearer one is followed
        }
        AudioSource& source = own.addComponent<AudioSource>();
        auto& player = own.addComponent<MusicPlayer>();
        player.musicAs = &source;
        player.musicPlaying = PlayerState::MainMenu;
        player.battleTracks = {music("battle.wav")};
        player.mainMenu = {music("menu.wav")};
        state.playerState = PlayerState::Fighting;
        level.step(2);

        const bool follows = holder != Holder::Elsewhere;
        EXPECT_EQ(player.gameManager.get(), follows ? &state : nullptr);
        EXPECT_EQ(source.clip, music(follows ? "battle.wav" : "menu.wav"));
    }
}

// The shipped layout: the level's music player below "[GameManager]" follows the level's game
// state (a boss area's fight changes the music), and the main menu's plays the menu's loop
// throughout.
TEST(MusicPlayer, TheShippedPlayersFollowTheirScenes) {
    auto engine = game::makeGameEngine(
        {.engine = {.contentRoot = std::filesystem::path(NC_SOURCE_DIR) / "content",
                    .echoLog = false},
         .bindings = false,
         .platformConfig = false});
    const engine::SceneLoadResult loaded =
        engine::ContentLoader(*engine).loadScene(gametest::fixture("music-hall"));
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front().text();
    engine::Scene& scene = engine->scene();
    auto& manager = *gametest::must(scene.find("[GameManager]")).getComponent<GameManager>();
    auto& level =
        *gametest::must(scene.find("[GameManager]/MusicPlayer")).getComponent<MusicPlayer>();
    MusicPlayer* menuAtRoot = nullptr;
    for (const auto& root : scene.roots()) {
        if (root->name() == "MusicPlayer") {
            menuAtRoot = root->getComponent<MusicPlayer>();
        }
    }
    ASSERT_NE(menuAtRoot, nullptr);
    MusicPlayer& menu = *menuAtRoot;
    ASSERT_NE(&level, &menu);
    const auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            engine->step(SoundScene::kFrame);
        }
    };
    AudioSource* levelSource = level.musicAs.get();
    AudioSource* menuSource = menu.musicAs.get();
    ASSERT_TRUE(levelSource && menuSource);
    AudioSource& levelMusic = *levelSource;
    AudioSource& menuMusic = *menuSource;
    step(1);
    EXPECT_EQ(level.gameManager.get(), &manager);
    EXPECT_EQ(menu.gameManager.get(), nullptr);
    EXPECT_EQ(levelMusic.outputGroup.name, "Music");
    EXPECT_TRUE(holds(level.exploreTracks, levelMusic.clip));
    EXPECT_EQ(menuMusic.clip, AudioClip{"sounds/music/menu.ogg"});

    step(5 * kFramesPerSecond);
    manager.playerState = PlayerState::Fighting;
    step(1);
    EXPECT_TRUE(holds(level.battleTracks, levelMusic.clip));
    EXPECT_TRUE(levelMusic.isPlaying());
    step(60 * kFramesPerSecond); // past the end of every clip: they loop
    EXPECT_TRUE(levelMusic.isPlaying());
    EXPECT_TRUE(menuMusic.isPlaying());
    EXPECT_EQ(menuMusic.clip, AudioClip{"sounds/music/menu.ogg"});
    gametest::expectOnlyInformation(engine->log());
}

} // namespace
} // namespace soundtest
