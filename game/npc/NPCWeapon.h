/*
 * Lists NPC weapons and ties each value to its name. enumNames holds the pairs, and npcWeaponName
 * searches them to turn a value back into text. Because the fighting style is read from the name,
 * the spelling in the table matters as much as the number.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

#include <string_view>

namespace game {

// What an NPC fights with. Its name decides how it fights: a bow's name holds "Bow". None comes
// last.
enum class NPCWeapon : int {
    // The first 24 values run in four blocks of six, swords, maces, axes and bows, with matching
    // materials six apart: SwordSteel is 2, MaceSteel 8, AxeSteel 14 and BowSteel 20.
    SwordIron = 0,
    SwordSilver = 1,
    SwordSteel = 2,
    SwordImperial = 3,
    SwordElven = 4,
    SwordArden = 5,
    MaceIron = 6,
    MaceSilver = 7,
    MaceSteel = 8,
    MaceImperial = 9,
    MaceElven = 10,
    MaceArden = 11,
    AxeIron = 12,
    AxeSilver = 13,
    AxeSteel = 14,
    AxeImperial = 15,
    AxeElven = 16,
    AxeArden = 17,
    BowWooden = 18,
    BowSilver = 19,
    BowSteel = 20,
    BowImperial = 21,
    BowElven = 22,
    BowArden = 23,
    // From here the values are grouped by material instead, and there are no bows. A range test of
    // 0 to 5 for swords would therefore miss 24 and 27.
    SwordDarksteel = 24,
    MaceDarksteel = 25,
    AxeDarksteel = 26,
    SwordNorgarnian = 27,
    MaceNorgarnian = 28,
    AxeNorgarnian = 29,
    // An unarmed NPC has the value 30, not 0; a zero-initialised weapon is SwordIron.
    None = 30,
};

// The argument serves only to pick this table by type. An enumerator left out of the rows would
// compile, but npcWeaponName would return empty text for it.
constexpr auto enumNames(NPCWeapon) {
    return engine::enumNameTable<NPCWeapon>({{"SwordIron", NPCWeapon::SwordIron},
                                             {"SwordSilver", NPCWeapon::SwordSilver},
                                             {"SwordSteel", NPCWeapon::SwordSteel},
                                             {"SwordImperial", NPCWeapon::SwordImperial},
                                             {"SwordElven", NPCWeapon::SwordElven},
                                             {"SwordArden", NPCWeapon::SwordArden},
                                             {"MaceIron", NPCWeapon::MaceIron},
                                             {"MaceSilver", NPCWeapon::MaceSilver},
                                             {"MaceSteel", NPCWeapon::MaceSteel},
                                             {"MaceImperial", NPCWeapon::MaceImperial},
                                             {"MaceElven", NPCWeapon::MaceElven},
                                             {"MaceArden", NPCWeapon::MaceArden},
                                             {"AxeIron", NPCWeapon::AxeIron},
                                             {"AxeSilver", NPCWeapon::AxeSilver},
                                             {"AxeSteel", NPCWeapon::AxeSteel},
                                             {"AxeImperial", NPCWeapon::AxeImperial},
                                             {"AxeElven", NPCWeapon::AxeElven},
                                             {"AxeArden", NPCWeapon::AxeArden},
                                             {"BowWooden", NPCWeapon::BowWooden},
                                             {"BowSilver", NPCWeapon::BowSilver},
                                             {"BowSteel", NPCWeapon::BowSteel},
                                             {"BowImperial", NPCWeapon::BowImperial},
                                             {"BowElven", NPCWeapon::BowElven},
                                             {"BowArden", NPCWeapon::BowArden},
                                             {"SwordDarksteel", NPCWeapon::SwordDarksteel},
                                             {"MaceDarksteel", NPCWeapon::MaceDarksteel},
                                             {"AxeDarksteel", NPCWeapon::AxeDarksteel},
                                             {"SwordNorgarnian", NPCWeapon::SwordNorgarnian},
                                             {"MaceNorgarnian", NPCWeapon::MaceNorgarnian},
                                             {"AxeNorgarnian", NPCWeapon::AxeNorgarnian},
                                             {"None", NPCWeapon::None}});
}

// The value's name as content writes it; empty for a value outside the list.
constexpr std::string_view npcWeaponName(NPCWeapon value) {
    // The search compares values rather than indexing by number, so the order of the rows does not
    // affect the result. BowElven, 22, yields "BowElven", which contains "Bow".
    for (const auto& entry : enumNames(value)) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    // A cast such as 31 matches no row and ends here, while None has a row and returns "None", so
    // empty text does not stand for unarmed.
    return "";
}

} // namespace game
