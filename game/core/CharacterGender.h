#pragma once

#include <string_view>

namespace game {

enum class CharacterGender : int {
    Male = 0,
    Female = 1,
};

constexpr std::string_view characterGenderName(CharacterGender gender) {
    switch (gender) {
    case CharacterGender::Male:
        return "Male";
    case CharacterGender::Female:
        return "Female";
    }
    return "";
}

} // namespace game
