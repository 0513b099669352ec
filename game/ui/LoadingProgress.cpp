#include "game/ui/LoadingProgress.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace game {

void LoadingProgress::update() {
    if (const auto load = engine().scenes().backgroundLoad()) {
        // A load reaches 0.9 when it is read whole; the rest is the swap itself.
        filled_ =
            load->isWaitingForActivation() ? 1.0f : std::clamp(load->progress() / 0.9f, 0.0f, 1.0f);
    }
    if (bar) {
        bar->setFillAmount(filled_);
    }
}

} // namespace game
