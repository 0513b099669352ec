/*
 * Holds the texts of character creation and finds them by searching a button's name for a key
 * word. Races and cultures share one search that yields text only, while professions have their
 * own, since a match there must also say which profession was meant. The results are views of
 * string literals, so they stay valid for the whole run and callers need not copy them to keep
 * them.
 */
#include "game/menu/CharacterDescriptions.h"

#include <array>
#include <utility>

namespace game {

namespace {

using Entry = std::pair<std::string_view, std::string_view>;

// None of these words is contained in another, so their order matters only for a name that holds
// two of them.
constexpr std::array<Entry, 5> kRaces{{
    {"Elinian",
     "The Elinians hold the green heartland of the Empire, and it was their kings who first "
     "bound the nine provinces under one crown. Other peoples find them proud and tireless, "
     "and trust their word more readily than their smiles."},
    {"Ariyan",
     "The Ariyans come down from the high, windswept plateaus of Ariya, where the old clans "
     "still keep their hill forts and their long memories. Lowlanders call them stubborn and "
     "hard to move, which is exactly why every lord wants them in his shield wall."},
    {"Sintarian",
     "The Sintarians live along the sun-baked southern coast, in harbour cities that grew rich "
     "on spice, glass and the secrets of their alchemists. Their neighbours envy their wealth "
     "and their learning, and count their coins twice after a bargain."},
    {"Elevirian",
     "The Elevirians dwell in the misty woodland valleys of Elevir, a quiet people older than "
     "the Empire that once ruled half the known world from their river towns. Others see them "
     "as cool and distant, and whisper that they see further than ordinary eyes."},
    {"Koronian",
     "The Koronians hail from the volcanic isles of Korona, the last free kingdom that never "
     "bent its knee to the imperial fleets. Mainlanders think them wild and superstitious, "
     "until the day they need a guide through a storm or a forest at night."},
}};

// Kept apart from the races because the words overlap: a button named "AriyanBtn" also holds
// "Ariya", and "SintarianBtn" holds "Sintar". Each group's names must therefore go to its own
// lookup.
constexpr std::array<Entry, 6> kCultures{{
    {"Empire",
     "Raised within the walls of the imperial cities, you learned the drill of the legions "
     "before you learned your letters, and the sword was the first tool you were given."},
    {"Ariya", "You grew up among the hill clans of Ariya, where a child holds a shield against the "
              "wind before it can hold a spoon, and no one turns their back on a fight."},
    {"Senika",
     "The iron mines and forges of Senika were your nursery; you carried armour for the smiths "
     "as a child, and you still move in steel as others move in linen."},
    {"Sintar",
     "The crowded markets and rooftops of Sintar taught you to slip through a crowd unseen and "
     "to trust light leather over heavy plate."},
    {"Elevir",
     "In the forests of Elevir every child is handed a bow on the first day of spring, and by "
     "the autumn hunt you could split a reed at fifty paces."},
    {"Korona",
     "On the isles of Korona you gathered herbs with the island healers, and you learned which "
     "roots mend a wound and which end a life."},
}};

// Names the profession in the entry itself, so the table's order is free and need not follow the
// enum's.
struct ProfessionEntry {
    std::string_view word;
    CharacterProfession profession;
    std::string_view description;
};

// The skill figures are display text, and nothing here reads them as numbers. In each entry the
// bonuses add up to 20, as in the Warrior's 5 + 10 + 5. The line breaks inside the strings lay out
// the description box.
constexpr std::array<ProfessionEntry, 6> kProfessions{{
    {"Warrior", CharacterProfession::Warrior,
     "Fearing not for the injury, warriors charge their enemies from the front. \n\n Melee "
     "skill +5 \n Block skill +10 \n Heavy Armor skill +5"},
    {"Knight", CharacterProfession::Knight,
     "The most noble of all combatants, knights are a real embodiment of chivalry. \n\n Melee "
     "skill +10 \n Heavy Armor skill +5 \n Speechcraft skill +5"},
    {"Cleric", CharacterProfession::Cleric,
     "Weilding the power to heal himself, cleric is ready to fight darkest of enemies. \n\n "
     "Melee skill +5 \n Light Armor skill +5 \n Alchemy skill +10"},
    {"Hunter", CharacterProfession::Hunter,
     "A marksman, adept at combat from the distance. \n\n Marksman skill +10 \n Light Armor "
     "skill +5 \n Alchemy skill +5"},
    {"Agent", CharacterProfession::Agent,
     "Nearly invinsible in the shadow, but surely deadly in face to face. \n\n Acrobatics "
     "skill +10 \n Marksman skill +5 \n Light Armor skill +5"},
    {"Ranger", CharacterProfession::Ranger,
     "Prefering wilderness over towns, they are nimble and able to protect themselves. \n\n "
     "Melee skill +5 \n Marksman skill +5 \n Focus skill +10"},
}};

// Walks the table in order and stops at the first word found anywhere in the name, so prefixes and
// suffixes do no harm.
template <std::size_t N>
std::string_view firstHeld(const std::array<Entry, N>& table, std::string_view name) {
    for (const auto& [word, text] : table) {
        // The search is case-sensitive: "ElinianBtn" matches "Elinian", but "elinianBtn" does not.
        if (name.find(word) != std::string_view::npos) {
            return text;
        }
    }
    // The empty view stands for "no match", so a table entry must not have an empty text.
    return {};
}

} // namespace

std::string_view raceDescription(std::string_view buttonName) {
    return firstHeld(kRaces, buttonName);
}

std::string_view cultureDescription(std::string_view buttonName) {
    return firstHeld(kCultures, buttonName);
}

// Repeats the search of firstHeld over the other entry type and returns both parts of the match:
// "KnightBtn" gives CharacterProfession::Knight with its text. nullopt lets the caller keep the
// profession it has.
std::optional<ProfessionChoice> professionChoice(std::string_view buttonName) {
    for (const ProfessionEntry& entry : kProfessions) {
        if (buttonName.find(entry.word) != std::string_view::npos) {
            return ProfessionChoice{entry.profession, entry.description};
        }
    }
    return std::nullopt;
}

} // namespace game
