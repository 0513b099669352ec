#include "engine/core/Engine.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

void Engine::step(float unscaledDelta) {
    time_->beginFrame(unscaledDelta);

    // Index loops: a service may be added during a hook (one made on first use).
    for (std::size_t i = 0; i < services_.size(); ++i) {
        services_[i]->sampleInput();
    }

    const int fixedSteps = time_->takeFixedSteps();
    for (int i = 0; i < fixedSteps; ++i) {
        time_->setInFixedStep(true);
        scene_->runFixedUpdates();
        for (std::size_t s = 0; s < services_.size(); ++s) {
            services_[s]->fixedStep(time_->fixedDeltaTime());
        }
        time_->setInFixedStep(false);
    }

    scene_->runStarts();
    scene_->runUpdates();
    scheduler_->resumeAfterUpdate();
    scene_->runLateUpdates();

    for (std::size_t i = 0; i < services_.size(); ++i) {
        services_[i]->advance(time_->deltaTime());
    }
    for (std::size_t i = 0; i < services_.size(); ++i) {
        services_[i]->draw();
    }

    scheduler_->resumeEndOfFrame();
    scene_->flushDestroyed();
    scenes_->endOfFrame();
}

} // namespace engine
