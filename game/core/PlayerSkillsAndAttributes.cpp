#include "game/core/PlayerSkillsAndAttributes.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/core/CharacterCulture.h"
#include "game/core/CharacterProfession.h"
#include "game/core/CharacterRace.h"
#include "game/core/PlayerStats.h"
#include "game/core/UISkillsAndAttributes.h"
#include "game/ui/ShowMessage.h"

#include <optional>

namespace game {

namespace {

// What a playable race starts with. Light armour and acrobatics always share one value, and
// speechcraft is 10 for every playable race.
struct RaceBase {
    int melee, block, heavyArmor, lightArmorAndAcrobatics, marksman, alchemy, focus, agility, mind;
};

std::optional<RaceBase> raceBase(CharacterRace race) {
    switch (race) {
    case CharacterRace::Elinian:
        return RaceBase{20, 10, 10, 15, 10, 10, 10, 30, 35};
    case CharacterRace::Ariyan:
        return RaceBase{15, 15, 20, 10, 10, 10, 10, 40, 20};
    case CharacterRace::Sintarian:
        return RaceBase{10, 10, 10, 10, 15, 20, 15, 40, 35};
    case CharacterRace::Elevirian:
        return RaceBase{10, 10, 10, 15, 20, 10, 10, 20, 45};
    case CharacterRace::Koronian:
        return RaceBase{10, 15, 15, 10, 10, 10, 20, 40, 40};
    default:
        // Creature races keep what the level gave them.
        return std::nullopt;
    }
}

} // namespace

void PlayerSkillsAndAttributes::start() {
    stats = getComponent<PlayerStats>();
    if (engine::Node* canvas = scene().find("_UICanvasGame")) {
        showMessage = canvas->getComponentInChildren<ShowMessage>(true);
    }
    applyStartingSkills();
}

void PlayerSkillsAndAttributes::applyStartingSkills() {
    PlayerStats* character = stats.get();
    if (!character) {
        return;
    }
    // The character must be taken over first, whichever of the two set-ups runs first.
    character->takeOverCharacter();

    if (const std::optional<RaceBase> base = raceBase(character->playerRace)) {
        melee = base->melee;
        block = base->block;
        heavyArmor = base->heavyArmor;
        lightArmor = base->lightArmorAndAcrobatics;
        acrobatics = base->lightArmorAndAcrobatics;
        marksman = base->marksman;
        speechcraft = 10;
        alchemy = base->alchemy;
        focus = base->focus;
        agility = base->agility;
        mind = base->mind;
    }

    switch (character->playerCulture) {
    case CharacterCulture::Empire:
        melee += 5;
        break;
    case CharacterCulture::Ariya:
        block += 5;
        break;
    case CharacterCulture::Senika:
        heavyArmor += 5;
        break;
    case CharacterCulture::Sintar:
        lightArmor += 5;
        break;
    case CharacterCulture::Korona:
        alchemy += 5;
        break;
    case CharacterCulture::Elevir:
        marksman += 5;
        break;
    }

    switch (character->playerProfession) {
    case CharacterProfession::Warrior:
        melee += 5;
        block += 10;
        heavyArmor += 5;
        break;
    case CharacterProfession::Knight:
        melee += 10;
        heavyArmor += 5;
        speechcraft += 5;
        break;
    case CharacterProfession::Cleric:
        melee += 5;
        lightArmor += 5;
        alchemy += 10;
        break;
    case CharacterProfession::Hunter:
        marksman += 10;
        lightArmor += 5;
        alchemy += 5;
        break;
    case CharacterProfession::Agent:
        acrobatics += 5;
        marksman += 5;
        lightArmor += 5;
        break;
    case CharacterProfession::Ranger:
        melee += 5;
        marksman += 5;
        focus += 10;
        break;
    }
}

void PlayerSkillsAndAttributes::describe(engine::Schema<PlayerSkillsAndAttributes>& s) {
    using P = PlayerSkillsAndAttributes;
    s.field("body", &P::body)
        .field("agility", &P::agility)
        .field("mind", &P::mind)
        .field("melee", &P::melee)
        .field("meleeAdvancement", &P::meleeAdvancement)
        .field("meleeMOD", &P::meleeMOD)
        .field("block", &P::block)
        .field("blockAdvancement", &P::blockAdvancement)
        .field("blockMOD", &P::blockMOD)
        .field("heavyArmor", &P::heavyArmor)
        .field("heavyArmorAdvancement", &P::heavyArmorAdvancement)
        .field("acrobatics", &P::acrobatics)
        .field("acrobaticsAdvancement", &P::acrobaticsAdvancement)
        .field("marksman", &P::marksman)
        .field("marksmanAdvancement", &P::marksmanAdvancement)
        .field("lightArmor", &P::lightArmor)
        .field("lightArmorAdvancement", &P::lightArmorAdvancement)
        .field("speechcraft", &P::speechcraft)
        .field("speechcraftAdvancement", &P::speechcraftAdvancement)
        .field("alchemy", &P::alchemy)
        .field("alchemyAdvancement", &P::alchemyAdvancement)
        .field("focus", &P::focus)
        .field("focusAdvancement", &P::focusAdvancement)
        .field("skillsIncreases", &P::skillsIncreases)
        .field("masteredSkills", &P::masteredSkills)
        .field("uiSA", &P::uiSA);
}

} // namespace game
