#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <string_view>

namespace game {

class GameManager;
class PlayerStats;
class WeightedInventory;

// What the player starts each level with, given once as the level starts: the level's weapon
// and (from the second level on) shield, worn; as many large health potions as whole coins;
// the regular potions carried over from the last level's exit. It also gives the level its
// three resurrections again and shows the crest and the ring unless they were switched off.
class StartingGear01 final : public engine::Component {
public:
    // Which row of the gear table this level gives, 1 to 9; any other gives no weapon and no
    // shield.
    int levelindex = 0;

    void start() override;

    static void describe(engine::Schema<StartingGear01>& s);

private:
    // Copies every catalogue template of that name into the bag, `stack` to a copy (0 leaves
    // its own) and wears it when asked.
    void give(std::string_view templateName, bool wear, int stack = 0);
    void giveCarriedPotions();

    engine::Ref<PlayerStats> ps;
    engine::Ref<GameManager> gm;
    engine::Ref<WeightedInventory> wi;
};

} // namespace game
