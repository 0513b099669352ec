#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/reflect/Schema.h"
#include "game/core/CharacterGender.h"
#include "game/core/CharacterRace.h"
#include "game/core/NPCFacialHair.h"
#include "game/core/NPCHair.h"
#include "game/npc/NPCHelmet.h"
#include "game/npc/NPCOutfit.h"
#include "game/npc/NPCShield.h"
#include "game/npc/NPCWeapon.h"

#include <optional>
#include <string_view>
#include <vector>

namespace game {

class NPC;

// Draws an NPC's record as the layers of its figure: the body by people and gender, hair and
// facial hair tinted with the record's hair colour, headwear, outfit, weapon and shield. It looks
// every frame, so a look changed in play shows at once, but redraws only when the record's looks
// differ from what it last drew.
//
// Every picture starts as the shared sheet of its look (content/sprites/npc/<layer>_<look>.png,
// the sheets the NPC art tool draws and lists in figures.json), so no NPC has to list them; the
// level content sets a field only to give one NPC a picture of its own. Only the sheet changes
// on a layer: the layer keeps its cell, pivot and scale, which the figure sets.
class NPCOutfiter final : public engine::Component {
public:
    engine::Ref<NPC> npc;

    // Bodies.
    engine::Sprite elinian = sheet("body", "elinian");
    engine::Sprite elinianF = sheet("body", "elinianF");
    engine::Sprite arian = sheet("body", "arian");
    engine::Sprite arianF = sheet("body", "arianF");
    engine::Sprite sintarian = sheet("body", "sintarian");
    engine::Sprite sintarianF = sheet("body", "sintarianF");
    engine::Sprite elevirian = sheet("body", "elevirian");
    engine::Sprite elevirianF = sheet("body", "elevirianF");
    engine::Sprite koronian = sheet("body", "koronian");
    engine::Sprite koronianF = sheet("body", "koronianF");
    engine::Sprite skeleton = sheet("body", "skeleton");
    engine::Sprite werewolf = sheet("body", "werewolf");
    engine::Sprite bauk = sheet("body", "bauk");
    engine::Sprite wolf = sheet("body", "wolf");
    engine::Sprite deer = sheet("body", "deer");
    // Hair.
    engine::Sprite baldHair = sheet("hair", "baldHair");
    engine::Sprite shortHair = sheet("hair", "shortHair");
    engine::Sprite longHair = sheet("hair", "longHair");
    engine::Sprite cleantop = sheet("hair", "cleantop");
    engine::Sprite topfuzz = sheet("hair", "topfuzz");
    engine::Sprite twistedHair = sheet("hair", "twistedHair");
    engine::Sprite bunHair = sheet("hair", "bunHair");
    engine::Sprite stylizedHair = sheet("hair", "stylizedHair");
    engine::Sprite ponytailHair = sheet("hair", "ponytailHair");
    // Facial hair.
    engine::Sprite goatee = sheet("facialHair", "goatee");
    engine::Sprite beard = sheet("facialHair", "beard");
    engine::Sprite smallMoustache = sheet("facialHair", "smallMoustache");
    engine::Sprite bigMoustache = sheet("facialHair", "bigMoustache");
    engine::Sprite moustacheNSideburns = sheet("facialHair", "moustacheNSideburns");
    engine::Sprite longBeard = sheet("facialHair", "longBeard");
    engine::Sprite sideburns = sheet("facialHair", "sideburns");
    engine::Sprite lowerGoatee = sheet("facialHair", "lowerGoatee");
    // Headwear.
    engine::Sprite eyepatch = sheet("headwear", "eyepatch");
    engine::Sprite hatGreen = sheet("headwear", "hatGreen");
    engine::Sprite furCap = sheet("headwear", "furCap");
    engine::Sprite featheraGreen = sheet("headwear", "featheraGreen");
    engine::Sprite featheraBlue = sheet("headwear", "featheraBlue");
    engine::Sprite hoodLungum = sheet("headwear", "hoodLungum");
    engine::Sprite hatPriest = sheet("headwear", "hatPriest");
    engine::Sprite hoodPriest = sheet("headwear", "hoodPriest");
    engine::Sprite helmIron = sheet("headwear", "helmIron");
    engine::Sprite helmImperial = sheet("headwear", "helmImperial");
    engine::Sprite helmSteel = sheet("headwear", "helmSteel");
    engine::Sprite helmSilver = sheet("headwear", "helmSilver");
    engine::Sprite helmElven = sheet("headwear", "helmElven");
    engine::Sprite helmArden = sheet("headwear", "helmArden");
    engine::Sprite helmDarkSteel = sheet("headwear", "helmDarkSteel");
    engine::Sprite helmNorgarnian = sheet("headwear", "helmNorgarnian");
    engine::Sprite helmChronicler = sheet("headwear", "helmChronicler");
    // Outfits.
    engine::Sprite gambesonGreen = sheet("outfit", "gambesonGreen");
    engine::Sprite gambesonRed = sheet("outfit", "gambesonRed");
    engine::Sprite coatDark = sheet("outfit", "coatDark");
    engine::Sprite inkeeperGarment = sheet("outfit", "inkeeperGarment");
    engine::Sprite furClothes = sheet("outfit", "furClothes");
    engine::Sprite robeBlue = sheet("outfit", "robeBlue");
    engine::Sprite robeLungum = sheet("outfit", "robeLungum");
    engine::Sprite robePriest = sheet("outfit", "robePriest");
    engine::Sprite robeSinta = sheet("outfit", "robeSinta");
    engine::Sprite armorIron = sheet("outfit", "armorIron");
    engine::Sprite armorSteel = sheet("outfit", "armorSteel");
    engine::Sprite armorSilver = sheet("outfit", "armorSilver");
    engine::Sprite armorImperial = sheet("outfit", "armorImperial");
    engine::Sprite armorElven = sheet("outfit", "armorElven");
    engine::Sprite armorArden = sheet("outfit", "armorArden");
    engine::Sprite armorNorgarian = sheet("outfit", "armorNorgarian");
    engine::Sprite armorDarkSteel = sheet("outfit", "armorDarkSteel");
    engine::Sprite armorChronicler = sheet("outfit", "armorChronicler");
    engine::Sprite dressBrown = sheet("outfit", "dressBrown");
    engine::Sprite dressBlue = sheet("outfit", "dressBlue");
    engine::Sprite dressGreen = sheet("outfit", "dressGreen");
    // By the weapon's and the shield's number.
    std::vector<engine::Sprite> weapons = weaponSheets();
    std::vector<engine::Sprite> shields = shieldSheets();

    engine::Ref<engine::SpriteRenderer> baseSr;
    engine::Ref<engine::SpriteRenderer> weaponSr;
    engine::Ref<engine::SpriteRenderer> shieldSr;
    engine::Ref<engine::SpriteRenderer> hairSr;
    engine::Ref<engine::SpriteRenderer> facialHairSr;
    engine::Ref<engine::SpriteRenderer> helmetSr;
    engine::Ref<engine::SpriteRenderer> outfirSr;

    void update() override;

    // The picture each value draws; null for a value that clears its layer, and for a value
    // with no picture (which leaves the layer as it was).
    const engine::Sprite* bodyFor(CharacterRace race, CharacterGender gender) const;
    const engine::Sprite* hairFor(NPCHair style) const;
    const engine::Sprite* facialHairFor(NPCFacialHair style) const;
    const engine::Sprite* headwearFor(NPCHelmet helmet) const;
    const engine::Sprite* outfitFor(NPCOutfit outfit) const;
    const engine::Sprite* weaponFor(NPCWeapon weapon) const;
    const engine::Sprite* shieldFor(NPCShield shield) const;

    // The shared sheet of a look.
    static engine::Sprite sheet(std::string_view layer, std::string_view look);

    static void describe(engine::Schema<NPCOutfiter>& s);

private:
    static std::vector<engine::Sprite> weaponSheets();
    static std::vector<engine::Sprite> shieldSheets();
    void draw(const NPC& record);

    // The looks last drawn, so that a frame with nothing new costs a comparison.
    struct Drawn {
        CharacterRace race;
        CharacterGender gender;
        NPCHair hair;
        NPCFacialHair facialHair;
        NPCHelmet helmetHat;
        NPCOutfit outfit;
        NPCWeapon weapon;
        NPCShield shield;
        engine::Color hairColor;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };
    std::optional<Drawn> drawn_;
};

} // namespace game
