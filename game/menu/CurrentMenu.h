#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// The screen of the main-menu scene that shows.
enum class CurrentMenu : int {
    MainMenu = 0,
    CharacterCreation = 1,
};

constexpr auto enumNames(CurrentMenu) {
    return engine::enumNameTable<CurrentMenu>(
        {{"MainMenu", CurrentMenu::MainMenu},
         {"CharacterCreation", CurrentMenu::CharacterCreation}});
}

} // namespace game
