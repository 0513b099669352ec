#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <vector>

namespace game {

// The loot lists by level that the level content keeps under the game manager's node, for the
// NPCs of its population. Every NPC keeps a reference to it; nothing draws from the lists yet.
class GenericLootAssigner final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> lowLvlLoot;
    std::vector<engine::Ref<engine::Node>> mediumLvlLoot;
    std::vector<engine::Ref<engine::Node>> highLvlLoot;
    std::vector<engine::Ref<engine::Node>> extraLvlLoot;

    static void describe(engine::Schema<GenericLootAssigner>& s) {
        s.field<&GenericLootAssigner::lowLvlLoot>()
            .field<&GenericLootAssigner::mediumLvlLoot>()
            .field<&GenericLootAssigner::highLvlLoot>()
            .field<&GenericLootAssigner::extraLvlLoot>();
    }
};

} // namespace game
