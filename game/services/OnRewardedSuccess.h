#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"
#include "game/core/GamePaths.h"

#include <string>

namespace game {

// The main menu's handlers of a rewarded video: watched to the end it earns a coin (which is
// also a large health potion at the start of each level); one that failed to run opens the
// menu's warning with its countdown.
class OnRewardedSuccess final : public engine::Component {
public:
    void PotionReceive();
    void PotionNotReceive();

    static void describe(engine::Schema<OnRewardedSuccess>& s) {
        s.op("PotionReceive", &OnRewardedSuccess::PotionReceive)
            .op("PotionNotReceive", &OnRewardedSuccess::PotionNotReceive)
            .needsNode(std::string(paths::kMenuWarning), "the warning after a failed video")
            .needsNode(std::string(paths::kMenuWarningWindow), "the warning's countdown");
    }
};

} // namespace game
