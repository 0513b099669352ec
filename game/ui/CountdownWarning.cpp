/*
 * Writes the remaining seconds to the display, then hides the timer node and refills the counter.
 */
#include "game/ui/CountdownWarning.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/core/GamePaths.h"

#include <string>

namespace game {

engine::Sequence CountdownWarning::Countdown() {
    // A single run from 5 shows 5, 4, 3, 2, 1 for a second each; 0 is never written.
    while (countdownTime > 0) {
        if (engine::Text* display = countdownDisplay.get()) {
            display->text = std::to_string(countdownTime);
        }
        co_await engine::waitSeconds(1);
        --countdownTime;
    }
    if (engine::Node* timer = scene().find(paths::kMenuWarningTimer)) {
        timer->setActive(false);
    }
    countdownTime = kStart;
}

} // namespace game
