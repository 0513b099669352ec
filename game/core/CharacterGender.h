/*
 * Gives the two genders fixed numbers and their names, as a reflection table and as a direct
 * lookup; the spellings in both must agree.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

#include <string_view>

namespace game {

enum class CharacterGender : int {
    Male = 0,
    Female = 1,
};

constexpr auto enumNames(CharacterGender) {
    return engine::enumNameTable<CharacterGender>(
        {{"Male", CharacterGender::Male}, {"Female", CharacterGender::Female}});
}

constexpr std::string_view characterGenderName(CharacterGender gender) {
    switch (gender) {
    case CharacterGender::Male:
        return "Male";
    case CharacterGender::Female:
        return "Female";
    }
    // A value outside the enumeration gets an empty name.
    return "";
}

} // namespace game
