/*
 * Turns the looks in an NPC's record into sheets on the sprite layers of its figure. Each frame
 * update() compares the record with the looks last drawn and, on a difference or a request, has
 * draw() go through the layers. For each layer a lookup finds the picture, through a table of
 * member pointers or, for weapons and shields, by number in a list, and dress() hides the layer,
 * changes its sheet or leaves it alone. The lookups return pointers into the component itself, so
 * they are for use at once, not for keeping.
 */
#include "game/npc/NPCOutfiter.h"

#include "game/npc/NPC.h"

#include <string>

namespace game {

namespace {

using Picture = engine::Sprite NPCOutfiter::*;

// One row of a look table. It holds a pointer to a member, not a sprite, so one constant table
// serves every NPCOutfiter while each instance supplies its own picture.
template <class E> struct Look {
    E value;
    Picture picture;
};

// Like Look, but with two pictures, as the body depends on gender as well as race.
struct Body {
    CharacterRace race;
    Picture male;
    Picture female; // the same as male for those who have but one
};

// A race without a row here gets no picture from bodyFor(), and the body layer then keeps what it
// showed. The last five rows name the same member twice, so gender makes no difference to them.
constexpr Body kBodies[] = {
    {CharacterRace::Elinian, &NPCOutfiter::elinian, &NPCOutfiter::elinianF},
    {CharacterRace::Ariyan, &NPCOutfiter::arian, &NPCOutfiter::arianF},
    {CharacterRace::Sintarian, &NPCOutfiter::sintarian, &NPCOutfiter::sintarianF},
    {CharacterRace::Elevirian, &NPCOutfiter::elevirian, &NPCOutfiter::elevirianF},
    {CharacterRace::Koronian, &NPCOutfiter::koronian, &NPCOutfiter::koronianF},
    {CharacterRace::Skeleton, &NPCOutfiter::skeleton, &NPCOutfiter::skeleton},
    {CharacterRace::Werewolf, &NPCOutfiter::werewolf, &NPCOutfiter::werewolf},
    {CharacterRace::Bauk, &NPCOutfiter::bauk, &NPCOutfiter::bauk},
    {CharacterRace::BeastWolf, &NPCOutfiter::wolf, &NPCOutfiter::wolf},
    {CharacterRace::AnimalDeer, &NPCOutfiter::deer, &NPCOutfiter::deer},
};

// NPCHair::None has no row because it hides the layer. Bald is different: it has a picture, so its
// layer is shown.
constexpr Look<NPCHair> kHair[] = {
    {NPCHair::Bald, &NPCOutfiter::baldHair},
    {NPCHair::ShortHair, &NPCOutfiter::shortHair},
    {NPCHair::LongHair, &NPCOutfiter::longHair},
    {NPCHair::Cleantop, &NPCOutfiter::cleantop},
    {NPCHair::Topfuzz, &NPCOutfiter::topfuzz},
    {NPCHair::TwistedHair, &NPCOutfiter::twistedHair},
    {NPCHair::BunHair, &NPCOutfiter::bunHair},
    {NPCHair::StylizedHair, &NPCOutfiter::stylizedHair},
    {NPCHair::PonytailHair, &NPCOutfiter::ponytailHair},
};

// Enumerator and field names need not agree: ShortMoustache draws smallMoustache. The row decides,
// not the name.
constexpr Look<NPCFacialHair> kFacialHair[] = {
    {NPCFacialHair::Goatee, &NPCOutfiter::goatee},
    {NPCFacialHair::Beard, &NPCOutfiter::beard},
    {NPCFacialHair::LongBeard, &NPCOutfiter::longBeard},
    {NPCFacialHair::ShortMoustache, &NPCOutfiter::smallMoustache},
    {NPCFacialHair::BigMoustache, &NPCOutfiter::bigMoustache},
    {NPCFacialHair::MoustacheNSideburns, &NPCOutfiter::moustacheNSideburns},
    {NPCFacialHair::Sideburns, &NPCOutfiter::sideburns},
    {NPCFacialHair::LowerGoatee, &NPCOutfiter::lowerGoatee},
};

// Every NPCHelmet value but None has a row. HoodBlack takes the hoodPriest field.
constexpr Look<NPCHelmet> kHeadwear[] = {
    {NPCHelmet::HatGreen, &NPCOutfiter::hatGreen},
    {NPCHelmet::FurCap, &NPCOutfiter::furCap},
    {NPCHelmet::FeatheraGreen, &NPCOutfiter::featheraGreen},
    {NPCHelmet::FeatheraBlue, &NPCOutfiter::featheraBlue},
    {NPCHelmet::HelmIron, &NPCOutfiter::helmIron},
    {NPCHelmet::HelmSteel, &NPCOutfiter::helmSteel},
    {NPCHelmet::HelmSilver, &NPCOutfiter::helmSilver},
    {NPCHelmet::HelmImperial, &NPCOutfiter::helmImperial},
    {NPCHelmet::HelmElven, &NPCOutfiter::helmElven},
    {NPCHelmet::HelmArden, &NPCOutfiter::helmArden},
    {NPCHelmet::Eyepatch, &NPCOutfiter::eyepatch},
    {NPCHelmet::HelmDarkSteel, &NPCOutfiter::helmDarkSteel},
    {NPCHelmet::HoodLungum, &NPCOutfiter::hoodLungum},
    {NPCHelmet::HelmNorgarnian, &NPCOutfiter::helmNorgarnian},
    {NPCHelmet::HelmChronicler, &NPCOutfiter::helmChronicler},
    {NPCHelmet::HatPriest, &NPCOutfiter::hatPriest},
    {NPCHelmet::HoodBlack, &NPCOutfiter::hoodPriest},
};

// Every NPCOutfit value but None has a row; one added without a row would leave the previous
// outfit on show.
constexpr Look<NPCOutfit> kOutfits[] = {
    {NPCOutfit::GambesonGreen, &NPCOutfiter::gambesonGreen},
    {NPCOutfit::GambesonRed, &NPCOutfiter::gambesonRed},
    {NPCOutfit::FurClothes, &NPCOutfiter::furClothes},
    {NPCOutfit::RobeBlue, &NPCOutfiter::robeBlue},
    {NPCOutfit::RobeLungum, &NPCOutfiter::robeLungum},
    {NPCOutfit::RobeSinta, &NPCOutfiter::robeSinta},
    {NPCOutfit::ArmorIron, &NPCOutfiter::armorIron},
    {NPCOutfit::ArmorSteel, &NPCOutfiter::armorSteel},
    {NPCOutfit::ArmorSilver, &NPCOutfiter::armorSilver},
    {NPCOutfit::ArmorImperial, &NPCOutfiter::armorImperial},
    {NPCOutfit::ArmorElven, &NPCOutfiter::armorElven},
    {NPCOutfit::ArmorArden, &NPCOutfiter::armorArden},
    {NPCOutfit::ArmorNorgarnian, &NPCOutfiter::armorNorgarian},
    {NPCOutfit::ArmorDarkSteel, &NPCOutfiter::armorDarkSteel},
    {NPCOutfit::ArmorChronicler, &NPCOutfiter::armorChronicler},
    {NPCOutfit::CoatDark, &NPCOutfiter::coatDark},
    {NPCOutfit::RobePriest, &NPCOutfiter::robePriest},
    {NPCOutfit::InkeeperGarments, &NPCOutfiter::inkeeperGarment},
    {NPCOutfit::DressBrown, &NPCOutfiter::dressBrown},
    {NPCOutfit::DressBlue, &NPCOutfiter::dressBlue},
    {NPCOutfit::DressGreen, &NPCOutfiter::dressGreen},
};

// Scans a table for the value and reads the matching member from this outfiter. Null means either
// no row or an empty picture; callers cannot tell which, and dress() treats both alike.
template <class E, std::size_t N>
const engine::Sprite* lookUp(const NPCOutfiter& outfiter, const Look<E> (&looks)[N], E value) {
    for (const Look<E>& look : looks) {
        if (look.value == value) {
            // Must stay a reference: the address returned below has to be that of the component's
            // member, not of a local copy.
            const engine::Sprite& picture = outfiter.*look.picture;
            return picture.empty() ? nullptr : &picture;
        }
    }
    return nullptr;
}

// Treats the enum's number as an index. A number past the end gives null: with three pictures, 2
// is the last that can be found and 3 is refused.
const engine::Sprite* byNumber(const std::vector<engine::Sprite>& pictures, int number) {
    // The order matters: the negative test comes before the cast to an unsigned type, and the size
    // test before the element is read.
    if (number < 0 || static_cast<std::size_t>(number) >= pictures.size() ||
        pictures[static_cast<std::size_t>(number)].empty()) {
        return nullptr;
    }
    return &pictures[static_cast<std::size_t>(number)];
}

// Hides the layer for a value that wears nothing (keeping its sheet's place for the next look);
// puts the picture's sheet on it for one that has a picture; leaves it be otherwise.
void dress(engine::SpriteRenderer* layer, bool wearsNothing, const engine::Sprite* picture) {
    // A figure may lack a layer; its looks are then skipped.
    if (!layer) {
        return;
    }
    // Tested before the picture, because a null picture alone does not say whether to hide the
    // layer or to leave it.
    if (wearsNothing) {
        layer->visible = false;
    } else if (picture) {
        // Only the texture is replaced, so the layer's other sprite settings survive. Showing the
        // layer again undoes an earlier hide, as when a helmet goes from None to HelmIron.
        layer->sprite.texture = picture->texture;
        layer->visible = true;
    }
}

// Builds a list indexed by enum number, with the sheet for each named value. The number of none
// sets the size, so none must be the highest value: if it were 5, slots 0 to 4 would exist and a
// value of 6 would write past the end. An enum with None = 0, such as NPCHelmet, cannot be used
// here.
template <class E> std::vector<engine::Sprite> sheetsOf(std::string_view layer, E none) {
    std::vector<engine::Sprite> pictures(static_cast<std::size_t>(none));
    // The argument's value is unused; its type selects the enum's table. A number with no name
    // keeps a default sprite in its slot.
    for (const auto& entry : enumNames(none)) {
        if (entry.value != none) {
            // The name in the enum's table becomes part of the file name, so renaming an entry
            // there changes which sheet is looked for.
            pictures[static_cast<std::size_t>(entry.value)] = NPCOutfiter::sheet(layer, entry.name);
        }
    }
    return pictures;
}

} // namespace

// Only builds the path and loads nothing itself: "headwear" and "helmIron" give
// "sprites/npc/headwear_helmIron.png".
engine::Sprite NPCOutfiter::sheet(std::string_view layer, std::string_view look) {
    engine::Sprite picture;
    picture.texture.path = "sprites/npc/" + std::string(layer) + "_" + std::string(look) + ".png";
    return picture;
}

// Supplies the default of the weapons field, so it runs for each NPCOutfiter constructed with that
// default.
std::vector<engine::Sprite> NPCOutfiter::weaponSheets() {
    return sheetsOf("weapon", NPCWeapon::None);
}

std::vector<engine::Sprite> NPCOutfiter::shieldSheets() {
    return sheetsOf("shield", NPCShield::None);
}

const engine::Sprite* NPCOutfiter::bodyFor(CharacterRace race, CharacterGender gender) const {
    for (const Body& body : kBodies) {
        if (body.race == race) {
            // Any gender other than Female takes the male picture. The parentheses are needed,
            // since ->* binds tighter than the conditional operator.
            const engine::Sprite& picture =
                this->*(gender == CharacterGender::Female ? body.female : body.male);
            return picture.empty() ? nullptr : &picture;
        }
    }
    return nullptr;
}

const engine::Sprite* NPCOutfiter::hairFor(NPCHair style) const {
    return lookUp(*this, kHair, style);
}

const engine::Sprite* NPCOutfiter::facialHairFor(NPCFacialHair style) const {
    return lookUp(*this, kFacialHair, style);
}

const engine::Sprite* NPCOutfiter::headwearFor(NPCHelmet helmet) const {
    return lookUp(*this, kHeadwear, helmet);
}

const engine::Sprite* NPCOutfiter::outfitFor(NPCOutfit outfit) const {
    return lookUp(*this, kOutfits, outfit);
}

// None is refused before the index is tried, so it has no picture even if the list has been made
// long enough to reach its number.
const engine::Sprite* NPCOutfiter::weaponFor(NPCWeapon weapon) const {
    return weapon == NPCWeapon::None ? nullptr : byNumber(weapons, static_cast<int>(weapon));
}

const engine::Sprite* NPCOutfiter::shieldFor(NPCShield shield) const {
    return shield == NPCShield::None ? nullptr : byNumber(shields, static_cast<int>(shield));
}

void NPCOutfiter::update() {
    if (!npc) {
        return;
    }
    NPC& record = *npc;
    // The values must follow the order of Drawn's members. A look added to the record has to be
    // added to Drawn too, or changing it would not cause a redraw.
    const Drawn now{record.race,       record.gender,    record.hair,
                    record.facialHair, record.helmetHat, record.outfit,
                    record.weapon,     record.shield,    record.hairColor};
    // A respawned NPC asks to be drawn again, whatever was drawn before.
    if (drawn_ == now && !record.setLooks) {
        return;
    }
    // Clears the request so that it causes one redraw, not one every frame.
    record.setLooks = false;
    draw(record);
    drawn_ = now;
}

void NPCOutfiter::draw(const NPC& record) {
    // The body is never hidden; a race without a picture keeps the body already there.
    dress(baseSr.get(), false, bodyFor(record.race, record.gender));
    dress(hairSr.get(), record.hair == NPCHair::None, hairFor(record.hair));
    dress(facialHairSr.get(), record.facialHair == NPCFacialHair::None,
          facialHairFor(record.facialHair));
    dress(helmetSr.get(), record.helmetHat == NPCHelmet::None, headwearFor(record.helmetHat));
    dress(outfirSr.get(), record.outfit == NPCOutfit::None, outfitFor(record.outfit));
    dress(weaponSr.get(), record.weapon == NPCWeapon::None, weaponFor(record.weapon));
    dress(shieldSr.get(), record.shield == NPCShield::None, shieldFor(record.shield));
    // Both layers are tinted even when hidden, so the colour is already right when they are shown
    // again.
    for (engine::SpriteRenderer* tinted : {hairSr.get(), facialHairSr.get()}) {
        if (tinted) {
            tinted->color = record.hairColor;
        }
    }
}

// Registers the record, the pictures and the layers; drawn_ is left out, being only a memory of
// the last draw. A new picture field needs an entry here as well as a row in its look table.
void NPCOutfiter::describe(engine::Schema<NPCOutfiter>& s) {
    s.field<&NPCOutfiter::npc>()
        .field<&NPCOutfiter::elinian>()
        .field<&NPCOutfiter::elinianF>()
        .field<&NPCOutfiter::arian>()
        .field<&NPCOutfiter::arianF>()
        .field<&NPCOutfiter::sintarian>()
        .field<&NPCOutfiter::sintarianF>()
        .field<&NPCOutfiter::elevirian>()
        .field<&NPCOutfiter::elevirianF>()
        .field<&NPCOutfiter::koronian>()
        .field<&NPCOutfiter::koronianF>()
        .field<&NPCOutfiter::skeleton>()
        .field<&NPCOutfiter::werewolf>()
        .field<&NPCOutfiter::bauk>()
        .field<&NPCOutfiter::wolf>()
        .field<&NPCOutfiter::deer>()
        .field<&NPCOutfiter::baldHair>()
        .field<&NPCOutfiter::shortHair>()
        .field<&NPCOutfiter::longHair>()
        .field<&NPCOutfiter::cleantop>()
        .field<&NPCOutfiter::topfuzz>()
        .field<&NPCOutfiter::twistedHair>()
        .field<&NPCOutfiter::bunHair>()
        .field<&NPCOutfiter::stylizedHair>()
        .field<&NPCOutfiter::ponytailHair>()
        .field<&NPCOutfiter::goatee>()
        .field<&NPCOutfiter::beard>()
        .field<&NPCOutfiter::smallMoustache>()
        .field<&NPCOutfiter::bigMoustache>()
        .field<&NPCOutfiter::moustacheNSideburns>()
        .field<&NPCOutfiter::longBeard>()
        .field<&NPCOutfiter::sideburns>()
        .field<&NPCOutfiter::lowerGoatee>()
        .field<&NPCOutfiter::eyepatch>()
        .field<&NPCOutfiter::hatGreen>()
        .field<&NPCOutfiter::furCap>()
        .field<&NPCOutfiter::featheraGreen>()
        .field<&NPCOutfiter::featheraBlue>()
        .field<&NPCOutfiter::hoodLungum>()
        .field<&NPCOutfiter::hatPriest>()
        .field<&NPCOutfiter::hoodPriest>()
        .field<&NPCOutfiter::helmIron>()
        .field<&NPCOutfiter::helmImperial>()
        .field<&NPCOutfiter::helmSteel>()
        .field<&NPCOutfiter::helmSilver>()
        .field<&NPCOutfiter::helmElven>()
        .field<&NPCOutfiter::helmArden>()
        .field<&NPCOutfiter::helmDarkSteel>()
        .field<&NPCOutfiter::helmNorgarnian>()
        .field<&NPCOutfiter::helmChronicler>()
        .field<&NPCOutfiter::gambesonGreen>()
        .field<&NPCOutfiter::gambesonRed>()
        .field<&NPCOutfiter::coatDark>()
        .field<&NPCOutfiter::inkeeperGarment>()
        .field<&NPCOutfiter::furClothes>()
        .field<&NPCOutfiter::robeBlue>()
        .field<&NPCOutfiter::robeLungum>()
        .field<&NPCOutfiter::robePriest>()
        .field<&NPCOutfiter::robeSinta>()
        .field<&NPCOutfiter::armorIron>()
        .field<&NPCOutfiter::armorSteel>()
        .field<&NPCOutfiter::armorSilver>()
        .field<&NPCOutfiter::armorImperial>()
        .field<&NPCOutfiter::armorElven>()
        .field<&NPCOutfiter::armorArden>()
        .field<&NPCOutfiter::armorNorgarian>()
        .field<&NPCOutfiter::armorDarkSteel>()
        .field<&NPCOutfiter::armorChronicler>()
        .field<&NPCOutfiter::dressBrown>()
        .field<&NPCOutfiter::dressBlue>()
        .field<&NPCOutfiter::dressGreen>()
        .field<&NPCOutfiter::weapons>()
        .field<&NPCOutfiter::shields>()
        .field<&NPCOutfiter::baseSr>()
        .field<&NPCOutfiter::weaponSr>()
        .field<&NPCOutfiter::shieldSr>()
        .field<&NPCOutfiter::hairSr>()
        .field<&NPCOutfiter::facialHairSr>()
        .field<&NPCOutfiter::helmetSr>()
        .field<&NPCOutfiter::outfirSr>();
}

} // namespace game
