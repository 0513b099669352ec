#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/settings/Settings.h"
#include "game/app/GameEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;

// The shipped level sets the mixer from the player's stored volumes when it starts, and every
// sound of it plays through one of the two groups.
TEST(SandboxVolumeTest, TheLevelsSoundsFollowTheStoredVolumes) {
    const auto made = game::makeGameEngine(
        {.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false}});
    Engine& engine = *made;
    engine.settings().setFloat("musicFactor", 0.1f); // the effects volume never chosen
    ASSERT_TRUE(engine.scenes().loadBuildList());
    ASSERT_TRUE(engine.scenes().loadNow("sandbox").empty());
    engine.step(1.0f / 60);

    const AudioMixer& mixer = engine.service<Audio>()->mixer();
    EXPECT_NEAR(mixer.group("Music")->volumeDecibels(), -20.0f, 1e-4);
    EXPECT_NEAR(mixer.group("Effects")->volumeDecibels(), 3.5218f, 1e-3);
    EXPECT_FLOAT_EQ(engine.settings().getFloat("sfxFactor"), 1.5f);

    const std::vector<AudioSource*> sources = engine.scene().findComponents<AudioSource>(true);
    ASSERT_FALSE(sources.empty());
    for (const AudioSource* source : sources) {
        const std::string& group = source->outputGroup.name;
        EXPECT_EQ(group, source->node().name() == "MusicPlayer" ? "Music" : "Effects")
            << source->node().path();
    }
}

} // namespace
