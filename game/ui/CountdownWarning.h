#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"
#include "engine/ui/Text.h"
#include "game/core/GamePaths.h"

#include <string>

namespace game {

// On the main menu's warning window: counts whole seconds down on its display after a failed
// rewarded video, then hides the menu's "Timer" and is ready to count from 5 again. Each start
// runs a countdown of its own on the one counter, so a second start while one runs makes the
// count fall twice as fast.
class CountdownWarning final : public engine::Component {
public:
    static constexpr int kStart = 5;

    // Seconds left.
    int countdownTime = kStart;
    engine::Ref<engine::Text> countdownDisplay;

    void TimerStart() { startSequence(Countdown()); }

    static void describe(engine::Schema<CountdownWarning>& s) {
        s.field<&CountdownWarning::countdownTime>()
            .field<&CountdownWarning::countdownDisplay>()
            .op("TimerStart", &CountdownWarning::TimerStart)
            .needsNode(std::string(paths::kMenuWarningTimer), "the countdown's display");
    }

private:
    engine::Sequence Countdown();
};

} // namespace game
