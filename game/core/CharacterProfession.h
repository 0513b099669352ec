/*
 * Defines the professions with fixed numbers, a name table for reflection and a function that
 * returns the name for display. The table and the switch spell the names separately, so a change
 * to one has to be made in the other.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

#include <string_view>

namespace game {

enum class CharacterProfession : int {
    Warrior = 0,
    Knight = 1,
    Cleric = 2,
    Hunter = 3,
    Agent = 4,
    Ranger = 5,
};

// Chosen by the argument's type alone, which is why the parameter has no name.
constexpr auto enumNames(CharacterProfession) {
    return engine::enumNameTable<CharacterProfession>({{"Warrior", CharacterProfession::Warrior},
                                                       {"Knight", CharacterProfession::Knight},
                                                       {"Cleric", CharacterProfession::Cleric},
                                                       {"Hunter", CharacterProfession::Hunter},
                                                       {"Agent", CharacterProfession::Agent},
                                                       {"Ranger", CharacterProfession::Ranger}});
}

// The enumerator's name, as the character sheet prints it; empty for a value outside the list.
constexpr std::string_view characterProfessionName(CharacterProfession profession) {
    // Without a default case, a compiler can warn when a new profession is not handled here.
    switch (profession) {
    case CharacterProfession::Warrior:
        return "Warrior";
    case CharacterProfession::Knight:
        return "Knight";
    case CharacterProfession::Cleric:
        return "Cleric";
    case CharacterProfession::Hunter:
        return "Hunter";
    case CharacterProfession::Agent:
        return "Agent";
    case CharacterProfession::Ranger:
        return "Ranger";
    }
    return "";
}

} // namespace game
