#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// Which side an NPC is on: bandits and monsters fall on everyone else, guards on bandits and
// monsters.
enum class NPCFaction : int {
    None = 0,
    Commoners = 1,
    Bandits = 2,
    Guards = 3,
    Merchants = 4,
    Monster = 5,
    Animal = 6,
};

constexpr auto enumNames(NPCFaction) {
    return engine::enumNameTable<NPCFaction>({{"None", NPCFaction::None},
                                              {"Commoners", NPCFaction::Commoners},
                                              {"Bandits", NPCFaction::Bandits},
                                              {"Guards", NPCFaction::Guards},
                                              {"Merchants", NPCFaction::Merchants},
                                              {"Monster", NPCFaction::Monster},
                                              {"Animal", NPCFaction::Animal}});
}

} // namespace game
