/*
 * Works out the player's starting skills once per level start, in layers: the race sets base
 * values, then the culture and the profession add to them. The three choices come from the
 * PlayerStats on the same node, which is made to take over the created character before they are
 * read. The tables hold pointers to members, so one loop can raise whichever skill a row names.
 */
#include "game/core/PlayerSkillsAndAttributes.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/core/CharacterCulture.h"
#include "game/core/CharacterProfession.h"
#include "game/core/CharacterRace.h"
#include "game/core/Level.h"
#include "game/core/PlayerStats.h"
#include "game/core/UISkillsAndAttributes.h"
#include "game/ui/ShowMessage.h"

namespace game {

namespace {

using P = PlayerSkillsAndAttributes;

// What a playable race starts with. Light armour and acrobatics always share one value, and
// speechcraft is 10 for every playable race; creature races are not listed and keep what the
// level gave them.
struct RaceBase {
    CharacterRace race;
    // The order must match the columns of kRaceBases, which fills the fields by position.
    int melee, block, heavyArmor, lightArmorAndAcrobatics, marksman, alchemy, focus, agility, mind;
};
constexpr RaceBase kRaceBases[] = {
    {CharacterRace::Elinian, 20, 10, 10, 15, 10, 10, 10, 30, 35},
    {CharacterRace::Ariyan, 15, 15, 20, 10, 10, 10, 10, 40, 20},
    {CharacterRace::Sintarian, 10, 10, 10, 10, 15, 20, 15, 40, 35},
    {CharacterRace::Elevirian, 10, 10, 10, 15, 20, 10, 10, 20, 45},
    {CharacterRace::Koronian, 10, 15, 15, 10, 10, 10, 20, 40, 40},
};

struct SkillBonus {
    // A pointer to one of the int skills; it is applied to an object with this->*.
    int P::*skill;
    int amount;
};

// A culture raises one skill by 5.
struct CultureBonus {
    CharacterCulture culture;
    SkillBonus bonus;
};
// Each culture has one row; a culture without a row would simply add nothing.
constexpr CultureBonus kCultureBonuses[] = {
    {CharacterCulture::Empire, {&P::melee, 5}},
    {CharacterCulture::Ariya, {&P::block, 5}},
    {CharacterCulture::Senika, {&P::heavyArmor, 5}},
    {CharacterCulture::Sintar, {&P::lightArmor, 5}},
    {CharacterCulture::Korona, {&P::alchemy, 5}},
    {CharacterCulture::Elevir, {&P::marksman, 5}},
};

// A profession raises three skills, 20 in all.
struct ProfessionBonus {
    CharacterProfession profession;
    SkillBonus bonuses[3];
};
constexpr ProfessionBonus kProfessionBonuses[] = {
    {CharacterProfession::Warrior, {{&P::melee, 5}, {&P::block, 10}, {&P::heavyArmor, 5}}},
    {CharacterProfession::Knight, {{&P::melee, 10}, {&P::heavyArmor, 5}, {&P::speechcraft, 5}}},
    {CharacterProfession::Cleric, {{&P::melee, 5}, {&P::lightArmor, 5}, {&P::alchemy, 10}}},
    {CharacterProfession::Hunter, {{&P::marksman, 10}, {&P::lightArmor, 5}, {&P::alchemy, 5}}},
    {CharacterProfession::Agent, {{&P::acrobatics, 5}, {&P::marksman, 5}, {&P::lightArmor, 5}}},
    {CharacterProfession::Ranger, {{&P::melee, 5}, {&P::marksman, 5}, {&P::focus, 10}}},
};

} // namespace

// The stats reference must be set before applyStartingSkills, which returns at once without it and
// leaves the skills as the level gave them.
void PlayerSkillsAndAttributes::start() {
    stats = getComponent<PlayerStats>();
    Level* level = Level::of(*this);
    if (engine::Node* canvas = level ? level->canvas() : nullptr) {
        showMessage = canvas->getComponentInChildren<ShowMessage>(true);
    }
    applyStartingSkills();
}

// An Elinian of the Empire who is a Warrior gets melee 20 + 5 + 5 = 30, block 10 + 10 = 20 and
// heavy armour 10 + 5 = 15. For a listed race a second call gives the same result, since the base
// is assigned afresh; for an unlisted race it would add the bonuses again.
void PlayerSkillsAndAttributes::applyStartingSkills() {
    PlayerStats* character = stats.get();
    if (!character) {
        return;
    }
    // The character must be taken over first, whichever of the two set-ups runs first.
    character->takeOverCharacter();

    // This loop assigns and the two after it add, so it has to come first or it would wipe out
    // their bonuses. Body is not touched here.
    for (const RaceBase& base : kRaceBases) {
        if (base.race == character->playerRace) {
            melee = base.melee;
            block = base.block;
            heavyArmor = base.heavyArmor;
            lightArmor = base.lightArmorAndAcrobatics;
            acrobatics = base.lightArmorAndAcrobatics;
            marksman = base.marksman;
            speechcraft = 10;
            alchemy = base.alchemy;
            focus = base.focus;
            agility = base.agility;
            mind = base.mind;
        }
    }
    // Culture and profession bonuses also reach races that are not in the race table, on top of
    // the level's own values.
    for (const CultureBonus& culture : kCultureBonuses) {
        if (culture.culture == character->playerCulture) {
            this->*culture.bonus.skill += culture.bonus.amount;
        }
    }
    for (const ProfessionBonus& profession : kProfessionBonuses) {
        if (profession.profession == character->playerProfession) {
            // The bonuses add up with the culture's: a Knight of the Empire gains 5 and then 10 in
            // melee.
            for (const SkillBonus& bonus : profession.bonuses) {
                this->*bonus.skill += bonus.amount;
            }
        }
    }
}

void PlayerSkillsAndAttributes::describe(engine::Schema<PlayerSkillsAndAttributes>& s) {
    s.field<&P::body>()
        .field<&P::agility>()
        .field<&P::mind>()
        .field<&P::melee>()
        .field<&P::meleeAdvancement>()
        .field<&P::meleeMOD>()
        .runtime()
        .field<&P::block>()
        .field<&P::blockAdvancement>()
        .field<&P::blockMOD>()
        .runtime()
        .field<&P::heavyArmor>()
        .field<&P::heavyArmorAdvancement>()
        .field<&P::acrobatics>()
        .field<&P::acrobaticsAdvancement>()
        .field<&P::marksman>()
        .field<&P::marksmanAdvancement>()
        .field<&P::lightArmor>()
        .field<&P::lightArmorAdvancement>()
        .field<&P::speechcraft>()
        .field<&P::speechcraftAdvancement>()
        .field<&P::alchemy>()
        .field<&P::alchemyAdvancement>()
        .field<&P::focus>()
        .field<&P::focusAdvancement>()
        .field<&P::skillsIncreases>()
        .runtime()
        .field<&P::masteredSkills>()
        .runtime()
        .field<&P::uiSA>();
    // The code above copes without a level, but a scene that holds this component must still have
    // one to pass the content check.
    Level::neededBy(s);
}

} // namespace game
