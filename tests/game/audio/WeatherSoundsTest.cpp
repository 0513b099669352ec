#include "engine/graphics/ParticleSystem.h"
#include "game/audio/PlaySFX.h"
#include "game/audio/RainSFX.h"
#include "game/audio/RandomSFXPlayer.h"
#include "game/audio/ThunderSFX.h"
#include "tests/game/audio/SoundScene.h"

#include <gtest/gtest.h>

namespace soundtest {
namespace {

using engine::AudioSource;
using engine::ParticleSystem;

// The rain loop by the rain's emission: heavy rain starts it, all but no rain stops it and drops
// its clip, a drizzle and each band's own edge (150, 220) change nothing.
TEST(RainSFX, TheLoopFollowsTheRainsEmission) {
    enum class Then { Plays, Silent, AsBefore };
    struct Case {
        float rate;
        Then then;
    };
    const Case cases[] = {
        {0, Then::Silent},          {0.5f, Then::Silent},  {1, Then::AsBefore},
        {49, Then::AsBefore},       {49.5f, Then::Plays},  {149.98f, Then::Plays},
        {149.995f, Then::AsBefore}, {150, Then::AsBefore}, {150.01f, Then::Plays},
        {219.995f, Then::AsBefore}, {220, Then::AsBefore}, {220.5f, Then::Plays},
        {1000, Then::Plays},
    };
    for (const Case& c : cases) {
        for (const bool playingBefore : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.rate << (playingBefore ? " playing" : " quiet"));
            SoundScene level;
            ParticleSystem& rain = level.scene().createNode("Rain").addComponent<ParticleSystem>();
            AudioSource& loop = level.source("RainLoop", "rain.wav");
            loop.loop = true;
            auto& sfx = level.scene().createNode("RainSFX").addComponent<game::RainSFX>();
            sfx.particleSys = &rain;
            sfx.audioSource = &loop;
            rain.emissionRate = 10; // a drizzle: the loop is left as the test puts it
            level.step();
            if (playingBefore) {
                loop.play();
            }
            rain.emissionRate = c.rate;
            level.step();
            const bool expectPlaying =
                c.then == Then::Plays || (c.then == Then::AsBefore && playingBefore);
            EXPECT_EQ(loop.isPlaying(), expectPlaying);
            EXPECT_EQ(loop.clip.empty(), c.then == Then::Silent);
        }
    }
}

// Once the rain has stopped and the clip is gone, heavier rain starts a source with nothing to
// play.
TEST(RainSFX, AfterTheClipIsDroppedHeavyRainStaysSilent) {
    SoundScene level;
    ParticleSystem& rain = level.scene().createNode("Rain").addComponent<ParticleSystem>();
    AudioSource& loop = level.source("RainLoop", "rain.wav");
    auto& sfx = level.scene().createNode("RainSFX").addComponent<game::RainSFX>();
    sfx.particleSys = &rain;
    sfx.audioSource = &loop;
    rain.emissionRate = 300;
    level.step();
    EXPECT_TRUE(loop.isPlaying());
    rain.emissionRate = 0.5f;
    level.step();
    rain.emissionRate = 300;
    level.step(3);
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_TRUE(loop.clip.empty());
}

// The ambience holds its source silent every frame while its two timers take turns, each drawn
// between 10 and 120 s.
TEST(RandomSFXPlayer, KeepsItsSourceSilentWhileTheTimersTakeTurns) {
    SoundScene level;
    AudioSource& wind = level.source("Wind", "wind.wav");
    auto& ambience = wind.node().addComponent<game::RandomSFXPlayer>();
    EXPECT_TRUE(ambience.playAtDay);
    level.step();
    EXPECT_FLOAT_EQ(wind.minDistance, 20);
    EXPECT_FLOAT_EQ(wind.maxDistance, 30);

    // The first frame finds both timers run out and draws the first one.
    const float first = ambience.timer();
    EXPECT_GE(first, 10);
    EXPECT_LE(first, 120);
    int turns = 0;
    bool wasTiming = true;
    for (int frame = 0; frame < 50 * 600; ++frame) { // ten minutes
        if (frame % 97 == 0) {
            wind.play();
        }
        level.step();
        EXPECT_FALSE(wind.isPlaying());
        const bool timing = ambience.timer() > 0;
        // A turn of the timer draws the cool-down anew every frame after the one it began in.
        if (timing && wasTiming) {
            EXPECT_GE(ambience.coolingDown(), 10);
            EXPECT_LE(ambience.coolingDown(), 120);
        }
        turns += timing != wasTiming ? 1 : 0;
        wasTiming = timing;
        if (HasFailure()) {
            break;
        }
    }
    // Each turn lasts 10 to 120 s, so ten minutes see between 5 and 60 hand-overs.
    EXPECT_GE(turns, 5);
    EXPECT_LE(turns, 60);
}

// Thunder watches the lightning's particles and plays nothing.
TEST(ThunderSFX, CountsTheLightningAndStaysSilent) {
    SoundScene level;
    ParticleSystem& lightning =
        level.scene().createNode("Lightning").addComponent<ParticleSystem>();
    lightning.emissionRate = 0;
    AudioSource& source = level.source("Thunder");
    auto& thunder = level.scene().createNode("ThunderSFX").addComponent<game::ThunderSFX>();
    thunder.aS = &source;
    thunder.particleSys = &lightning;
    thunder.thunderSfx = {{"sounds/thunder.wav"}};
    level.step();
    EXPECT_EQ(thunder.numberOfParticles(), 0);

    lightning.emit(5);
    level.step();
    EXPECT_EQ(thunder.particleCount(), 5);
    EXPECT_EQ(thunder.numberOfParticles(), 1);
    EXPECT_FALSE(source.isPlaying());

    // While its source sounds (something else played it) the count is left alone.
    SoundScene other;
    ParticleSystem& flash = other.scene().createNode("Lightning").addComponent<ParticleSystem>();
    flash.emissionRate = 0;
    AudioSource& busy = other.source("Thunder", "thunder.wav");
    auto& watcher = other.scene().createNode("ThunderSFX").addComponent<game::ThunderSFX>();
    watcher.aS = &busy;
    watcher.particleSys = &flash;
    other.step();
    busy.play();
    flash.emit(3);
    other.step();
    EXPECT_EQ(watcher.particleCount(), 3);
    EXPECT_EQ(watcher.numberOfParticles(), 0);
}

// The armoury's buy button rings the coins once over whatever the source plays.
TEST(PlaySFX, TheBuyButtonPlaysTheCoinsOnce) {
    SoundScene level;
    AudioSource& source = level.source("Armoury");
    auto& buy = source.node().addComponent<game::PlaySFX>();
    buy.audioSource = &source;
    buy.coinsSfx = {"sounds/coins.wav"};
    level.step();
    ASSERT_TRUE(buy.call("PlayBuySFX"));
    level.step();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.clip.empty()) << "a one-shot leaves the source's own clip alone";
    level.step(260); // the clip lasts 5 s
    EXPECT_FALSE(source.isPlaying());

    buy.audioSource = nullptr;
    buy.PlayBuySFX(); // no source: nothing, and no fault
}

} // namespace
} // namespace soundtest
