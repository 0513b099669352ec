#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"

#include <limits>

namespace game {

// Removes its node `destroyTimer` seconds of game time after its first frame (a timed effect, a
// spent spark). Each frame, after the updates, asks for the removal `destroyTimer` from then;
// the earliest ask wins, so shortening the timer later still counts.
class DestroyAfterTime final : public engine::Component {
public:
    float destroyTimer = 0;

    void lateUpdate() override;

    static void describe(engine::Schema<DestroyAfterTime>& s) {
        s.field<&DestroyAfterTime::destroyTimer>();
    }

private:
    engine::Sequence DestroyAfter(float seconds);

    // The game time the earliest pending wait ends at.
    double due_ = std::numeric_limits<double>::infinity();
};

} // namespace game
