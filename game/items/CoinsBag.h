#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

class PlayerStats;

// A purse lying in the level. What it holds is drawn when it wakes, so two purses of the same
// kind rarely hold the same.
class CoinsBag final : public engine::Component {
public:
    int lowAmount = 0;
    // Never reached: the draw stops one below it.
    int highAmount = 0;
    int coinAmount = 0;

    void start() override;

    // The purse's money goes to the player and the purse leaves the level.
    void PickupCoinBag();

    static void describe(engine::Schema<CoinsBag>& s);

private:
    engine::Ref<PlayerStats> playerStats;
};

} // namespace game
