#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"
#include "game/core/GamePaths.h"

#include <string>

namespace game {

// The main menu's first moments: the cover over the screen goes after 0.7 s, and the highlights
// of the inventory, shop and advert buttons light up at 1.2 s.
class PlayAdsButtons final : public engine::Component {
public:
    static constexpr float kCoverSeconds = 0.7f;
    static constexpr float kFlashesSeconds = 1.2f;

    void start() override;

    static void describe(engine::Schema<PlayAdsButtons>& s) {
        s.needsNode(std::string(paths::kScreenProtector), "the cover over the menu's start")
            .needsNode(std::string(paths::kInventoryButtonFlashes), "the inventory's highlight")
            .needsNode(std::string(paths::kShopButtonFlashes), "the shop's highlight")
            .needsNode(std::string(paths::kLeftTextFlashes), "the adverts' highlight");
    }

private:
    engine::Sequence RemoveScreenProtector();
    engine::Sequence ShowFlashes();
};

} // namespace game
