#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/reflect/Schema.h"
#include "game/core/CharacterGender.h"
#include "game/core/CharacterRace.h"
#include "game/core/NPCFacialHair.h"
#include "game/core/NPCHair.h"
#include "game/items/GearKind.h"
#include "game/npc/NPCShield.h"
#include "game/npc/NPCWeapon.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
class Node;
} // namespace engine

namespace game {

class EquipmentManager;
class PlayerStats;

// The paper-doll portrait of the inventory screen: image layers (body, hair, beard, armour,
// head gear, weapon, shield) whose pictures follow the character made at the start and the gear
// worn, the hair and beard in the character's hair colour.
class PlayerLooks final : public engine::Component {
public:
    // The weapon layer's place and tilt for a bow, and for every other weapon.
    static constexpr engine::vec2 kBowPlace{80, 72};
    static constexpr float kBowTilt = -15;
    static constexpr engine::vec2 kWeaponPlace{99, 60};
    static constexpr float kWeaponTilt = -45;

    engine::Ref<engine::Image> baseSr;
    engine::Ref<engine::Image> hairSr;
    engine::Ref<engine::Image> beardSr;
    engine::Ref<engine::Image> armorSr;
    engine::Ref<engine::Image> helmSr;
    engine::Ref<engine::Image> weaponSr;
    engine::Ref<engine::Image> shieldSr;

    engine::Sprite elinianBase, elinianFBase, arianBase, arianFBase, sintarianBase, sintarianFBase,
        koronianBase, koronianFBase, elevirianBase, elevirianFBase;

    engine::Sprite baldHair, shortHair, longHair, cleantop, topfuzz, twistedHair, bunHair,
        stylizedHair, ponytailHair;

    engine::Sprite goateeBeard, beard, longBeard, moustache, bigMoustache, moustacheSideburns,
        sideburns, lowerGoatee;

    engine::Sprite greenOutfit, redOutfit, coatDark, robeBlack, robeBlue, lungumRobe, ironArmor,
        steelArmor, silverArmor, imperialArmor, elvenArmor, ardenArmor, darksteelArmor;

    engine::Sprite greenHat, greenFeathera, blureFeathera, ironHelm, steelHelm, silverHelm,
        imperialHelm, elvenHelm, ardenHelm, darksteelHelm;

    NPCWeapon weaponEquiped = NPCWeapon::None;
    int weaponInt = 0;
    // Indexed by NPCWeapon value.
    std::vector<engine::Sprite> weapons;
    NPCShield shieldEquiped = NPCShield::None;
    int shieldInt = 0;
    // Indexed by NPCShield value.
    std::vector<engine::Sprite> shields;
    engine::Sprite emptySprite;

    // How many times the portrait was drawn again since the level began: only frames where
    // something it shows changed.
    int refreshes() const { return refreshes_; }

    void start() override;
    void update() override;

    static void describe(engine::Schema<PlayerLooks>& s);

    // A word of an item's name and the picture it shows; tables of them are tested in order.
    struct Named {
        std::string_view word;
        engine::Sprite PlayerLooks::*picture;
    };

private:
    // What one kind of worn gear shows: whether a piece is worn and the names it is read by.
    struct Worn {
        bool worn = false;
        std::string itemName;
        std::string itemGOName;
        friend bool operator==(const Worn&, const Worn&) = default;
    };
    // Everything the portrait is drawn from; drawn again only when this changes.
    struct Looks {
        CharacterRace race = CharacterRace::Elinian;
        CharacterGender gender = CharacterGender::Male;
        NPCHair hair = NPCHair::None;
        NPCFacialHair facialHair = NPCFacialHair::None;
        engine::Color hairColor{0};
        std::array<Worn, 4> gear; // head, chest, weapon, shield
        friend bool operator==(const Looks&, const Looks&) = default;
    };
    static constexpr std::array<GearKind, 4> kShownGear = {GearKind::Head, GearKind::Chest,
                                                           GearKind::Weapon, GearKind::Shield};

    Looks read() const;
    void refresh(const Looks& looks);
    void showBody(const Looks& looks);
    void showHairAndBeard(const Looks& looks);
    void showNamed(engine::Image* layer, const Worn& piece, std::span<const Named> words) const;
    void showWeapon(const Worn& weapon);
    void showShield(const Worn& shield);

    engine::Ref<PlayerStats> playerStats;
    engine::Ref<EquipmentManager> equipManager;
    Looks shown_;
    bool drawn_ = false;
    int refreshes_ = 0;
};

} // namespace game
