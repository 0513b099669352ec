/*
 * Fixture shared by the sound tests: it builds the game's engine over a temporary content
 * directory and gives short access to the scene, settings and mixer. Tests create nodes and
 * sources first, then call step to advance the engine by fixed frames, so timing does not depend
 * on the real clock.
 */
#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/settings/Settings.h"
#include "game/app/GameEngine.h"
#include "tests/engine/audio/SoundFiles.h"
#include "tests/support/ScratchDir.h"

#include <memory>
#include <string>

namespace soundtest {

// The game's engine over scratch content holding a few short clips, stepped at 50 frames a
// second.
struct SoundScene {
    static constexpr float kFrame = 0.02f;

    SoundScene() {
        for (const char* name : {"rain.wav", "coins.wav", "thunder.wav", "wind.wav"}) {
            // 5000 frames at 1000 per second make each clip 5 s long, which is 250 steps of
            // kFrame.
            audiotest::writeFile(
                dir.path() / "sounds" / name,
                audiotest::wavBytes({.channels = 1, .rate = 1000, .frames = 5000}));
        }
    }

    static std::unique_ptr<engine::Engine> makeEngine(const testsupport::ScratchDir& scratch) {
        game::GameEngineOptions options;
        options.engine = engine::EngineOptions{.contentRoot = scratch.path(), .echoLog = false};
        options.bindings = false;
        options.platformConfig = false;
        return game::makeGameEngine(options);
    }

    engine::Scene& scene() { return engine->scene(); }
    engine::Settings& settings() { return engine->settings(); }
    engine::AudioMixer& mixer() { return engine->service<engine::Audio>()->mixer(); }

    // Without a clip name the source keeps its default clip; otherwise the name is taken relative
    // to the sounds directory filled above.
    engine::AudioSource& source(const std::string& name, const std::string& clip = {}) {
        engine::AudioSource& s = scene().createNode(name).addComponent<engine::AudioSource>();
        if (!clip.empty()) {
            s.clip = engine::AudioClip{"sounds/" + clip};
        }
        return s;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(kFrame);
        }
    }

    // Must stay declared before engine: members are built in order, so the directory exists when
    // makeEngine reads its path, and it is destroyed only after the engine.
    testsupport::ScratchDir dir;
    std::unique_ptr<engine::Engine> engine = makeEngine(dir);
};

} // namespace soundtest
