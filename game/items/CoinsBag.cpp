/*
 * Draws the purse's amount at start and pays it out on pickup. start() has to come first, as it
 * also finds the stats that are paid.
 */
#include "game/items/CoinsBag.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "game/core/Level.h"
#include "game/core/PlayerStats.h"

namespace game {

void CoinsBag::start() {
    coinAmount = random().range(lowAmount, highAmount);
    if (Level* level = Level::of(*this)) {
        playerStats = level->onPlayer<PlayerStats>();
    }
}

void CoinsBag::PickupCoinBag() {
    // Without the player's stats nothing is paid, but the purse is still destroyed.
    if (PlayerStats* stats = playerStats.get()) {
        stats->playerMoney += coinAmount;
    }
    node().destroy();
}

void CoinsBag::describe(engine::Schema<CoinsBag>& s) {
    s.field<&CoinsBag::lowAmount>()
        .field<&CoinsBag::highAmount>()
        .field<&CoinsBag::coinAmount>()
        .runtime()
        .op("PickupCoinBag", &CoinsBag::PickupCoinBag);
    Level::neededBy(s);
}

} // namespace game
