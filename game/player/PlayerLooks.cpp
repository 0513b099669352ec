/*
 * Draws the player as a stack of UI image layers: body, hair, beard, armour, helmet, weapon and
 * shield. Each frame update() takes a snapshot of the stats and worn gear through read(), compares
 * it with the one last drawn and calls refresh() only on a difference. The tables map races, hair
 * numbers and words in item names to pointers to sprite members, so the picture itself is looked
 * up on the object when it is drawn. A value that matches no entry generally leaves its layer
 * unchanged, while an empty gear slot clears it.
 */
#include "game/player/PlayerLooks.h"

#include "engine/core/Node.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Level.h"
#include "game/core/PlayerStats.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Item.h"

#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <utility>

namespace game {

namespace {

using Picture = engine::Sprite PlayerLooks::*;
using Named = PlayerLooks::Named;

// Words are searched for inside the item's name, so a longer name such as "Old Iron Helmet" still
// matches. The search is case-sensitive, which keeps "Darksteel Helmet" from matching "Steel
// Helmet". Keep new words from containing one another, or put the longer one first.
constexpr Named kHeadGear[] = {
    {"Green Cap", &PlayerLooks::greenHat},
    {"Green Feathera", &PlayerLooks::greenFeathera},
    {"Blue Feathera", &PlayerLooks::blureFeathera},
    {"Iron Helmet", &PlayerLooks::ironHelm},
    {"Steel Helmet", &PlayerLooks::steelHelm},
    {"Silver Helmet", &PlayerLooks::silverHelm},
    {"Imperial Helmet", &PlayerLooks::imperialHelm},
    {"Elven Helmet", &PlayerLooks::elvenHelm},
    {"Arden Helmet", &PlayerLooks::ardenHelm},
    {"Darksteel Helmet", &PlayerLooks::darksteelHelm},
};

// The word has to match the item's name; the member's name may differ, as with "Red Coat" and
// coatDark.
constexpr Named kChest[] = {
    {"Green Clothes", &PlayerLooks::greenOutfit},
    {"Red Coat", &PlayerLooks::coatDark},
    {"Blue Robe", &PlayerLooks::robeBlue},
    {"Black Robe", &PlayerLooks::robeBlack},
    {"Red Clothes", &PlayerLooks::redOutfit},
    {"Monk Robe", &PlayerLooks::lungumRobe},
    {"Iron Armor", &PlayerLooks::ironArmor},
    {"Steel Armor", &PlayerLooks::steelArmor},
    {"Silver Armor", &PlayerLooks::silverArmor},
    {"Imperial Armor", &PlayerLooks::imperialArmor},
    {"Elven Armor", &PlayerLooks::elvenArmor},
    {"Arden Armor", &PlayerLooks::ardenArmor},
    {"Darksteel Armor", &PlayerLooks::darksteelArmor},
};

// NPCHair 1 to 9.
constexpr Picture kHair[] = {
    &PlayerLooks::baldHair, &PlayerLooks::shortHair,    &PlayerLooks::longHair,
    &PlayerLooks::cleantop, &PlayerLooks::topfuzz,      &PlayerLooks::twistedHair,
    &PlayerLooks::bunHair,  &PlayerLooks::stylizedHair, &PlayerLooks::ponytailHair,
};

// NPCFacialHair 1 to 8.
constexpr Picture kBeard[] = {
    &PlayerLooks::goateeBeard, &PlayerLooks::beard,        &PlayerLooks::longBeard,
    &PlayerLooks::moustache,   &PlayerLooks::bigMoustache, &PlayerLooks::moustacheSideburns,
    &PlayerLooks::sideburns,   &PlayerLooks::lowerGoatee,
};

// The male and the female body of each race the player may be.
struct Bodies {
    // The key showBody() searches by; each race should appear once, since the first match is used.
    CharacterRace race;
    Picture male;
    Picture female;
};

constexpr Bodies kBodies[] = {
    {CharacterRace::Elinian, &PlayerLooks::elinianBase, &PlayerLooks::elinianFBase},
    {CharacterRace::Ariyan, &PlayerLooks::arianBase, &PlayerLooks::arianFBase},
    {CharacterRace::Sintarian, &PlayerLooks::sintarianBase, &PlayerLooks::sintarianFBase},
    {CharacterRace::Koronian, &PlayerLooks::koronianBase, &PlayerLooks::koronianFBase},
    {CharacterRace::Elevirian, &PlayerLooks::elevirianBase, &PlayerLooks::elevirianFBase},
};

// Layers are optional: one that is not assigned is skipped, so callers pass the pointer unchecked.
void show(engine::Image* layer, const engine::Sprite& picture) {
    if (layer) {
        layer->sprite = picture;
    }
}

// Removes each occurrence, resuming the search where the last one was cut: "ab" taken out of
// "xabyab" leaves "xy". The word must not be empty, since an empty one would be found at the same
// place forever.
std::string withoutWord(std::string name, std::string_view word) {
    for (auto at = name.find(word); at != std::string::npos; at = name.find(word, at)) {
        name.erase(at, word.size());
    }
    return name;
}

} // namespace

void PlayerLooks::start() {
    Level* level = Level::of(*this);
    engine::Node* player = level ? level->player() : nullptr;
    // With no player, playerStats stays null and update() draws nothing.
    if (!player) {
        return;
    }
    playerStats = player->getComponent<PlayerStats>();
    equipManager = player->getComponentInChildren<EquipmentManager>(true);
}

// Starts from default looks and fills in what is available, so a missing equipment manager reads
// as four empty slots.
PlayerLooks::Looks PlayerLooks::read() const {
    Looks looks;
    if (const PlayerStats* stats = playerStats.get()) {
        looks.race = stats->playerRace;
        looks.gender = stats->playerGender;
        looks.hair = stats->playerHair;
        looks.facialHair = stats->playerBeard;
        looks.hairColor = stats->playerHairColor;
    }
    if (const EquipmentManager* equipment = equipManager.get()) {
        // The index ties the two arrays together: gear[i] describes the slot kShownGear[i], and
        // refresh() relies on that order.
        for (std::size_t i = 0; i < kShownGear.size(); ++i) {
            const Item* item =
                equipment->isWorn(kShownGear[i]) ? equipment->worn(kShownGear[i]) : nullptr;
            // A slot counts as worn only when it also yields an item.
            if (item) {
                looks.gear[i] = {true, item->itemName, item->itemGOName};
            }
        }
    }
    return looks;
}

void PlayerLooks::update() {
    if (!playerStats) {
        return;
    }
    // Only this snapshot is compared. Assigning another sprite to a picture field does not cause a
    // redraw until the looks change too. drawn_ forces the first drawing, even if the looks equal
    // the default ones.
    Looks looks = read();
    // Nothing it shows changed, so drawing it again would show the same.
    if (drawn_ && looks == shown_) {
        return;
    }
    refresh(looks);
    // Moved only after refresh() has used it.
    shown_ = std::move(looks);
    drawn_ = true;
    ++refreshes_;
}

void PlayerLooks::refresh(const Looks& looks) {
    showBody(looks);
    showHairAndBeard(looks);
    // Gear order is head, chest, weapon, shield; a change to kShownGear has to be carried over to
    // these indices.
    showNamed(helmSr.get(), looks.gear[0], kHeadGear);
    showNamed(armorSr.get(), looks.gear[1], kChest);
    showWeapon(looks.gear[2]);
    showShield(looks.gear[3]);
    // Must follow the helmet step, because it tests the sprite that step has just set. Hair shows
    // when there is no helmet layer or that layer is empty, so a cap hides it as fully as a helmet
    // does.
    if (engine::Image* hair = hairSr.get()) {
        const engine::Image* helm = helmSr.get();
        hair->setEnabled(!helm || helm->sprite == emptySprite);
    }
}

void PlayerLooks::showBody(const Looks& looks) {
    for (const Bodies& bodies : kBodies) {
        if (bodies.race == looks.race) {
            // Anything but Female takes the male body.
            show(baseSr.get(),
                 this->*(looks.gender == CharacterGender::Female ? bodies.female : bodies.male));
            return;
        }
    }
}

void PlayerLooks::showHairAndBeard(const Looks& looks) {
    const int hair = static_cast<int>(looks.hair);
    // Hair numbers start at 1 and the table at 0, so 1 picks the first entry and 9 the last. Zero
    // or a larger number keeps the present hair.
    if (hair >= 1 && hair <= static_cast<int>(std::size(kHair))) {
        show(hairSr.get(), this->*kHair[hair - 1]);
    }
    const int facialHair = static_cast<int>(looks.facialHair);
    // Unlike hair, 0 is a real choice here: it clears the beard.
    if (facialHair == 0) {
        show(beardSr.get(), emptySprite);
    } else if (facialHair >= 1 && facialHair <= static_cast<int>(std::size(kBeard))) {
        show(beardSr.get(), this->*kBeard[facialHair - 1]);
    }
    // Hair and beard share one colour, and it is applied even when the picture stayed the same.
    for (engine::Image* layer : {hairSr.get(), beardSr.get()}) {
        if (layer) {
            layer->color = looks.hairColor;
        }
    }
}

// An empty slot shows nothing; otherwise the first word of the table found in the item's name
// chooses the picture, and a name with none of them leaves the layer as it was.
void PlayerLooks::showNamed(engine::Image* layer, const Worn& piece,
                            std::span<const Named> words) const {
    // Clearing the layer here is also what brings the hair back after a helmet is taken off.
    if (!piece.worn) {
        show(layer, emptySprite);
        return;
    }
    for (const Named& named : words) {
        if (piece.itemName.find(named.word) != std::string::npos) {
            show(layer, this->*named.picture);
            return;
        }
    }
}

// Places the layer, then finds the weapon by name and picks its picture by number. The placing
// comes first and does not depend on the lookup, so an unknown name still moves the layer while
// picture and number stay as they were.
void PlayerLooks::showWeapon(const Worn& weapon) {
    engine::Image* layer = weaponSr.get();
    if (!weapon.worn) {
        weaponEquiped = NPCWeapon::None;
        weaponInt = 0;
        show(layer, emptySprite);
        return;
    }
    if (layer) {
        // Bows have their own place and tilt. Both branches set them again, so changing from a bow
        // to another weapon does not keep the bow's position.
        const bool bow = weapon.itemGOName.find(paths::kBowWord) != std::string::npos;
        const float tilt = bow ? kBowTilt : kWeaponTilt;
        if (engine::RectTransform* place = layer->rectTransform()) {
            place->setAnchoredPosition(bow ? kBowPlace : kWeaponPlace);
        }
        // Turning about Z keeps the picture flat in the plane of the interface.
        layer->node().setLocalRotation(glm::angleAxis(glm::radians(tilt), engine::vec3(0, 0, 1)));
    }
    // The ghost word is cut out first, so a ghost weapon finds the same enum name and picture as
    // its plain counterpart.
    const auto named =
        engine::enumByName<NPCWeapon>(withoutWord(weapon.itemGOName, paths::kGhostWord));
    if (!named) {
        return;
    }
    weaponEquiped = *named;
    weaponInt = static_cast<int>(*named);
    // The list is indexed by the enum's number, so its order must follow NPCWeapon. With 5
    // pictures, numbers 0 to 4 can be drawn. A negative number becomes huge in the cast and fails
    // the test as well.
    if (static_cast<std::size_t>(weaponInt) < weapons.size()) {
        show(layer, weapons[static_cast<std::size_t>(weaponInt)]);
    }
}

// Works like showWeapon() without the placing: an empty slot resets the number and clears the
// layer, and an unknown name changes nothing.
void PlayerLooks::showShield(const Worn& shield) {
    if (!shield.worn) {
        shieldEquiped = NPCShield::None;
        shieldInt = 0;
        show(shieldSr.get(), emptySprite);
        return;
    }
    // The whole object name has to equal an NPCShield name; no word is cut out first.
    const auto named = engine::enumByName<NPCShield>(shield.itemGOName);
    if (!named) {
        return;
    }
    shieldEquiped = *named;
    shieldInt = static_cast<int>(*named);
    // The shield list must follow the order of NPCShield; past its end the number changes but the
    // picture stays.
    if (static_cast<std::size_t>(shieldInt) < shields.size()) {
        show(shieldSr.get(), shields[static_cast<std::size_t>(shieldInt)]);
    }
}

// The entries followed by runtime() are values this class works out while drawing: the weapon and
// shield shown, their numbers and the redraw count. A new picture member needs its line here
// besides its table entry.
void PlayerLooks::describe(engine::Schema<PlayerLooks>& s) {
    s.field<&PlayerLooks::baseSr>()
        .field<&PlayerLooks::hairSr>()
        .field<&PlayerLooks::beardSr>()
        .field<&PlayerLooks::armorSr>()
        .field<&PlayerLooks::helmSr>()
        .field<&PlayerLooks::weaponSr>()
        .field<&PlayerLooks::shieldSr>()
        .field<&PlayerLooks::elinianBase>()
        .field<&PlayerLooks::elinianFBase>()
        .field<&PlayerLooks::arianBase>()
        .field<&PlayerLooks::arianFBase>()
        .field<&PlayerLooks::sintarianBase>()
        .field<&PlayerLooks::sintarianFBase>()
        .field<&PlayerLooks::koronianBase>()
        .field<&PlayerLooks::koronianFBase>()
        .field<&PlayerLooks::elevirianBase>()
        .field<&PlayerLooks::elevirianFBase>()
        .field<&PlayerLooks::baldHair>()
        .field<&PlayerLooks::shortHair>()
        .field<&PlayerLooks::longHair>()
        .field<&PlayerLooks::cleantop>()
        .field<&PlayerLooks::topfuzz>()
        .field<&PlayerLooks::twistedHair>()
        .field<&PlayerLooks::bunHair>()
        .field<&PlayerLooks::stylizedHair>()
        .field<&PlayerLooks::ponytailHair>()
        .field<&PlayerLooks::goateeBeard>()
        .field<&PlayerLooks::beard>()
        .field<&PlayerLooks::longBeard>()
        .field<&PlayerLooks::moustache>()
        .field<&PlayerLooks::bigMoustache>()
        .field<&PlayerLooks::moustacheSideburns>()
        .field<&PlayerLooks::sideburns>()
        .field<&PlayerLooks::lowerGoatee>()
        .field<&PlayerLooks::greenOutfit>()
        .field<&PlayerLooks::redOutfit>()
        .field<&PlayerLooks::coatDark>()
        .field<&PlayerLooks::robeBlack>()
        .field<&PlayerLooks::robeBlue>()
        .field<&PlayerLooks::lungumRobe>()
        .field<&PlayerLooks::ironArmor>()
        .field<&PlayerLooks::steelArmor>()
        .field<&PlayerLooks::silverArmor>()
        .field<&PlayerLooks::imperialArmor>()
        .field<&PlayerLooks::elvenArmor>()
        .field<&PlayerLooks::ardenArmor>()
        .field<&PlayerLooks::darksteelArmor>()
        .field<&PlayerLooks::greenHat>()
        .field<&PlayerLooks::greenFeathera>()
        .field<&PlayerLooks::blureFeathera>()
        .field<&PlayerLooks::ironHelm>()
        .field<&PlayerLooks::steelHelm>()
        .field<&PlayerLooks::silverHelm>()
        .field<&PlayerLooks::imperialHelm>()
        .field<&PlayerLooks::elvenHelm>()
        .field<&PlayerLooks::ardenHelm>()
        .field<&PlayerLooks::darksteelHelm>()
        .field<&PlayerLooks::weaponEquiped>()
        .runtime()
        .field<&PlayerLooks::weaponInt>()
        .runtime()
        .field<&PlayerLooks::weapons>()
        .field<&PlayerLooks::shieldEquiped>()
        .runtime()
        .field<&PlayerLooks::shieldInt>()
        .runtime()
        .field<&PlayerLooks::shields>()
        .field<&PlayerLooks::emptySprite>()
        .property("refreshes", &PlayerLooks::refreshes)
        .runtime();
    // start() reaches the player through the level, so the component declares that it needs one.
    Level::neededBy(s);
}

} // namespace game
