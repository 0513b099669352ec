/*
 * Defines the cultures with fixed numbers and two ways to their names: a table for the reflection
 * code and a direct lookup. A new culture has to be added to the enumeration, the table and the
 * switch.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

#include <string_view>

namespace game {

enum class CharacterCulture : int {
    Empire = 0,
    Ariya = 1,
    Senika = 2,
    Sintar = 3,
    Korona = 4,
    Elevir = 5,
};

// The unnamed parameter serves only to pick this overload by type; its value is not used.
constexpr auto enumNames(CharacterCulture) {
    return engine::enumNameTable<CharacterCulture>({{"Empire", CharacterCulture::Empire},
                                                    {"Ariya", CharacterCulture::Ariya},
                                                    {"Senika", CharacterCulture::Senika},
                                                    {"Sintar", CharacterCulture::Sintar},
                                                    {"Korona", CharacterCulture::Korona},
                                                    {"Elevir", CharacterCulture::Elevir}});
}

constexpr std::string_view characterCultureName(CharacterCulture culture) {
    switch (culture) {
    case CharacterCulture::Empire:
        return "Empire";
    case CharacterCulture::Ariya:
        return "Ariya";
    case CharacterCulture::Senika:
        return "Senika";
    case CharacterCulture::Sintar:
        return "Sintar";
    case CharacterCulture::Korona:
        return "Korona";
    case CharacterCulture::Elevir:
        return "Elevir";
    }
    // Reached only by a number cast from outside the list.
    return "";
}

} // namespace game
