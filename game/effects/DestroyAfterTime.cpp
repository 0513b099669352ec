#include "game/effects/DestroyAfterTime.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace game {

void DestroyAfterTime::lateUpdate() {
    // A wait that would end after one already pending could never be the first to end.
    const double due = time().timeExact() + static_cast<double>(destroyTimer);
    if (due < due_) {
        due_ = due;
        startSequence(DestroyAfter(destroyTimer));
    }
}

engine::Sequence DestroyAfterTime::DestroyAfter(float seconds) {
    co_await engine::waitSeconds(seconds);
    node().destroy();
}

} // namespace game
