/*
 * Runs one frame in a fixed order: time, input, physics steps, starts, updates, sequences, late
 * updates, services, drawing and clean-up. It also words the error for a component whose needed
 * service is absent.
 */
#include "engine/core/Engine.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

void Engine::reportMissingService(const Component& user, std::string_view service) const {
    log_->error(user.typeName() + " on " + user.node().path() + " needs the " +
                std::string(service) + " service, which this engine was built without");
}

void Engine::step(float unscaledDelta) {
    time_->beginFrame(unscaledDelta);
    forEachService([](EngineService& s) { s.sampleInput(); });

    const int fixedSteps = time_->takeFixedSteps();
    // A frame may take no fixed step or several; in each, components go before services, so
    // physics sees what fixedUpdate just changed.
    for (int i = 0; i < fixedSteps; ++i) {
        time_->setInFixedStep(true);
        scene_->runFixedUpdates();
        forEachService([this](EngineService& s) { s.fixedStep(time_->fixedDeltaTime()); });
        time_->setInFixedStep(false);
    }

    scene_->runStarts();
    scene_->runUpdates();
    scheduler_->resumeAfterUpdate();
    scene_->runLateUpdates();

    forEachService([this](EngineService& s) { s.advance(time_->deltaTime()); });
    forEachService([](EngineService& s) { s.draw(); });

    scheduler_->resumeEndOfFrame();
    // Comes after drawing and the end-of-frame sequences, which may still use what was destroyed
    // this frame.
    scene_->flushDestroyed();
    scenes_->endOfFrame();
}

} // namespace engine
