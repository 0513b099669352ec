#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// The kind of device the player last used; menus show their hints for it.
enum class InputUsed : int {
    Keyboard = 0,
    XboxController = 1,
};

constexpr auto enumNames(InputUsed) {
    return engine::enumNameTable<InputUsed>(
        {{"Keyboard", InputUsed::Keyboard}, {"XboxController", InputUsed::XboxController}});
}

} // namespace game
