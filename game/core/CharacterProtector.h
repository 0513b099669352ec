/*
 * Gives each of the six protectors a fixed int value and two ways to reach its name: a name table
 * for reflection, and a switch that returns the bare text.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

#include <string_view>

namespace game {

enum class CharacterProtector : int {
    Ilir = 0,
    Yaves = 1,
    Uthar = 2,
    Wachilass = 3,
    Niminia = 4,
    Aranatha = 5,
};

// The parameter is unnamed because its value is never read; its type alone selects this overload
// among the enumNames functions of the namespace.
constexpr auto enumNames(CharacterProtector) {
    return engine::enumNameTable<CharacterProtector>({{"Ilir", CharacterProtector::Ilir},
                                                      {"Yaves", CharacterProtector::Yaves},
                                                      {"Uthar", CharacterProtector::Uthar},
                                                      {"Wachilass", CharacterProtector::Wachilass},
                                                      {"Niminia", CharacterProtector::Niminia},
                                                      {"Aranatha", CharacterProtector::Aranatha}});
}

constexpr std::string_view characterProtectorName(CharacterProtector protector) {
    switch (protector) {
    case CharacterProtector::Ilir:
        return "Ilir";
    case CharacterProtector::Yaves:
        return "Yaves";
    case CharacterProtector::Uthar:
        return "Uthar";
    case CharacterProtector::Wachilass:
        return "Wachilass";
    case CharacterProtector::Niminia:
        return "Niminia";
    case CharacterProtector::Aranatha:
        return "Aranatha";
    }
    // Reached when an int outside 0 to 5, such as 6, was cast to the enum.
    return "";
}

} // namespace game
