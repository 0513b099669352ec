#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

class Item;
class PlayerSkillsAndAttributes;
class Slot;
class TP_PlayerScript;
class UIManager;
class WeaponMeleeAnimate;

// What the player wears, under "[Player]": seven kinds of gear, each with a flag, the worn
// item's node and the slot widget that shows it. Every frame it turns the gear into the numbers
// combat reads (weapon damage, shield score, arrow damage, armour rating) and sets the
// movement speeds by how heavily the player is equipped.
class EquipmentManager final : public engine::Component {
public:
    bool weaponDrawn = false;
    bool torchDrawn = false;

private:
    engine::Ref<PlayerSkillsAndAttributes> skillsAttributes;
    engine::Ref<UIManager> uiManager;
    engine::Ref<engine::Node> playerGo;
    engine::Ref<WeaponMeleeAnimate> wepMAnim;

public:
    engine::Ref<TP_PlayerScript> tpPlayer;
    int weaponDamage = 0;
    int shieldScore = 0;
    // An NPC's blow loses armorScore / 250 of its damage.
    int armorScore = 0;

private:
    int armorTmp = 0;

public:
    int missileDamage = 0;
    engine::Ref<engine::Node> weaponSlot;
    engine::Ref<Slot> weaponSlott;
    engine::Ref<engine::Node> shieldSlot;
    engine::Ref<Slot> shieldSlott;
    engine::Ref<engine::Node> torchSlot;
    engine::Ref<Slot> torchSlott;
    engine::Ref<engine::Node> headSlot;
    engine::Ref<Slot> headSlott;
    engine::Ref<engine::Node> chestSlot;
    engine::Ref<Slot> chestSlott;
    engine::Ref<engine::Node> necklaceSlot;
    engine::Ref<Slot> necklaceSlott;
    engine::Ref<engine::Node> missileSlot;
    engine::Ref<Slot> missileSlott;
    bool weapon = false;
    bool shield = false;
    bool torch = false;
    bool head = false;
    bool chest = false;
    bool necklace = false;
    bool missile = false;
    int missileCount = 0;
    // The movement-speed class applied last: armed without armour, unarmed without armour,
    // armed with armour.
    bool weaponSpeedChanged1 = false;
    bool weaponSpeedChanged2 = false;
    bool weaponSpeedChanged3 = false;

    // Re-apply the speeds of the current class after the view changed.
    void CameraChangeSpeedCheckFp();
    void CameraChangeSpeedCheckTp();

    void start() override;
    void update() override;

    static void describe(engine::Schema<EquipmentManager>& s);

private:
    // How fast the player moves by how heavily equipped: walking, running and jumping take the
    // first number of a pair, the slowed pace the second; the third-person view has its own.
    struct SpeedClass {
        bool EquipmentManager::*mark;
        float firstPerson[2];
        float thirdPerson[2];
        // The HUD speed icons shown with this class.
        bool speed1;
        bool speed2;
        // The rating and damage that select it.
        bool armoured;
        bool armed;
    };
    static const SpeedClass kSpeedClasses[3];

    void applySpeeds(float walkAndRun, float slowed);
    void applyClass(const SpeedClass& speedClass, bool thirdPerson);
    void showSpeedIcons(bool speed1, bool speed2);
    void updateSpeedClass();
    void updateWeapon();
    void updateArmour();
    Item* worn(const engine::Ref<engine::Node>& slot) const;
};

} // namespace game
