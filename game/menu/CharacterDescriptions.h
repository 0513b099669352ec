#pragma once

#include "game/core/CharacterProfession.h"

#include <optional>
#include <string_view>

namespace game {

// What character creation shows for a clicked button, chosen by words in the button's name
// ("ElinianBtn" holds "Elinian"); the first word of each table that the name holds wins.
// Nothing (nullopt, or an empty text) when the name holds none of them.
std::string_view raceDescription(std::string_view buttonName);
std::string_view cultureDescription(std::string_view buttonName);

struct ProfessionChoice {
    CharacterProfession profession;
    std::string_view description;
};
std::optional<ProfessionChoice> professionChoice(std::string_view buttonName);

} // namespace game
