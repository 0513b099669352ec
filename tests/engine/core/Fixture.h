#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"

#include <memory>

namespace enginetest {

// A whole engine with an in-memory store, a quiet log that tests can read, and a clock stepped
// by hand.
struct EngineFixture {
    EngineFixture()
        : engine(std::make_unique<engine::Engine>(engine::EngineOptions{.echoLog = false})) {
        engine->log().startCapture();
    }

    engine::Scene& scene() { return engine->scene(); }
    engine::Log& log() { return engine->log(); }
    engine::Time& time() { return engine->time(); }

    void step(int frames = 1, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            engine->step(delta);
        }
    }

    std::unique_ptr<engine::Engine> engine;
};

} // namespace enginetest
