/*
 * Numbers the races from 0 to 9 and maps them to text twice, once as a table for reflection and
 * once as a switch for display. The two mappings are written out separately, so a new race needs
 * an enumerator, a table row and a case.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

#include <string_view>

namespace game {

// The player chooses from the first five; the rest are creatures that only NPCs are.
enum class CharacterRace : int {
    Elinian = 0,
    Ariyan = 1,
    Sintarian = 2,
    Elevirian = 3,
    Koronian = 4,
    // The creatures start here, which leaves 0 to 4 as an unbroken range of playable races.
    Skeleton = 5,
    Werewolf = 6,
    Bauk = 7,
    BeastWolf = 8,
    AnimalDeer = 9,
};

constexpr auto enumNames(CharacterRace) {
    return engine::enumNameTable<CharacterRace>({{"Elinian", CharacterRace::Elinian},
                                                 {"Ariyan", CharacterRace::Ariyan},
                                                 {"Sintarian", CharacterRace::Sintarian},
                                                 {"Elevirian", CharacterRace::Elevirian},
                                                 {"Koronian", CharacterRace::Koronian},
                                                 {"Skeleton", CharacterRace::Skeleton},
                                                 {"Werewolf", CharacterRace::Werewolf},
                                                 {"Bauk", CharacterRace::Bauk},
                                                 {"BeastWolf", CharacterRace::BeastWolf},
                                                 {"AnimalDeer", CharacterRace::AnimalDeer}});
}

// The enumerator's name, as the character sheet prints it; empty for a value outside the list.
constexpr std::string_view characterRaceName(CharacterRace race) {
    // Each case returns a view of a string literal, so the result stays valid for the whole run
    // and needs no copy. The switch has no default label, which lets a compiler warn about an
    // enumerator without a case.
    switch (race) {
    case CharacterRace::Elinian:
        return "Elinian";
    case CharacterRace::Ariyan:
        return "Ariyan";
    case CharacterRace::Sintarian:
        return "Sintarian";
    case CharacterRace::Elevirian:
        return "Elevirian";
    case CharacterRace::Koronian:
        return "Koronian";
    case CharacterRace::Skeleton:
        return "Skeleton";
    case CharacterRace::Werewolf:
        return "Werewolf";
    case CharacterRace::Bauk:
        return "Bauk";
    case CharacterRace::BeastWolf:
        return "BeastWolf";
    case CharacterRace::AnimalDeer:
        return "AnimalDeer";
    }
    return "";
}

} // namespace game
