/*
 * Runs two independent timed sequences from start: one hides the cover, the other lights the
 * highlights.
 */
#include "game/services/PlayAdsButtons.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/core/GamePaths.h"

namespace game {

void PlayAdsButtons::start() {
    // Both waits begin together, so the flashes come 0.5 s after the cover goes (1.2 - 0.7), not
    // 1.2 s after it.
    startSequence(RemoveScreenProtector());
    startSequence(ShowFlashes());
}

engine::Sequence PlayAdsButtons::RemoveScreenProtector() {
    co_await engine::waitSeconds(kCoverSeconds);
    if (engine::Node* cover = scene().find(paths::kScreenProtector)) {
        cover->setActive(false);
    }
}

engine::Sequence PlayAdsButtons::ShowFlashes() {
    co_await engine::waitSeconds(kFlashesSeconds);
    for (const auto path :
         {paths::kInventoryButtonFlashes, paths::kShopButtonFlashes, paths::kLeftTextFlashes}) {
        // A missing highlight is skipped and the others still light.
        if (engine::Node* flashes = scene().find(path)) {
            flashes->setActive(true);
        }
    }
}

} // namespace game
