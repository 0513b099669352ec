/*
 * Holds the fixed table that pairs each achievement's game name with its configuration key, and
 * looks rows up by number or by name.
 */
#include "game/services/GPGSIds.h"

#include <array>

namespace game {

namespace {

// Row order is the numbering: number 2 reads index 1, so a row moved or inserted renumbers those
// after it.
constexpr std::array<GPGSId, GPGSIds::kCount> kTable{{
    {"achievement_dont_give_up", "Achievement01"},
    {"achievement_stealth_expert", "Achievement02"},
    {"achievement_swordplay_champion", "Achievement03"},
    {"achievement_blocking_like_a_pro", "Achievement04"},
    {"achievement_slayer_of_evil", "Achievement05"},
    {"achievement_armour_master", "Achievement06"},
    {"achievement_mission_accomplished", "Achievement07"},
    {"achievement_kill_em_all", "Achievement08"},
    {"achievement_am_i_a_berserk", "Achievement09"},
    {"achievement_flawless_victory", "Achievement10"},
}};

} // namespace

std::span<const GPGSId> GPGSIds::all() {
    return kTable;
}

// A number such as 0 or 11 gives the first row, so the reference is valid but the caller cannot
// tell the fallback from achievement 1.
const GPGSId& GPGSIds::of(int number) {
    return number >= 1 && number <= kCount ? kTable[static_cast<std::size_t>(number - 1)]
                                           : kTable.front();
}

const GPGSId* GPGSIds::named(std::string_view name) {
    for (const GPGSId& row : kTable) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace game
