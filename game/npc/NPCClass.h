/*
 * Lists the occupations an NPC can be given and pairs each value with its text name, so the enum
 * and the table below must be kept in step.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// What an NPC does for a living; a word of its description, nothing acts on it.
enum class NPCClass : int {
    // Zero, so a value-initialised NPCClass{} comes out as None.
    None = 0,
    Peasant = 1,
    Commoner = 2,
    Blacksmith = 3,
    Hunter = 4,
    Merchant = 5,
    Bard = 6,
    Priest = 7,
    Knight = 8,
    Warrior = 9,
    Sorcerer = 10,
    Thief = 11,
    Barbarian = 12,
    Essential = 13,
};

// The argument only selects this overload by its type; its value is never read, hence no parameter
// name. An enumerator added above needs its own row here, or the table holds no name for it.
constexpr auto enumNames(NPCClass) {
    return engine::enumNameTable<NPCClass>({{"None", NPCClass::None},
                                            {"Peasant", NPCClass::Peasant},
                                            {"Commoner", NPCClass::Commoner},
                                            {"Blacksmith", NPCClass::Blacksmith},
                                            {"Hunter", NPCClass::Hunter},
                                            {"Merchant", NPCClass::Merchant},
                                            {"Bard", NPCClass::Bard},
                                            {"Priest", NPCClass::Priest},
                                            {"Knight", NPCClass::Knight},
                                            {"Warrior", NPCClass::Warrior},
                                            {"Sorcerer", NPCClass::Sorcerer},
                                            {"Thief", NPCClass::Thief},
                                            {"Barbarian", NPCClass::Barbarian},
                                            {"Essential", NPCClass::Essential}});
}

} // namespace game
