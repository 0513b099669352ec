#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "game/items/GearKind.h"

#include <array>
#include <optional>

namespace game {

class Item;
class Level;
class PlayerSkillsAndAttributes;
class Slot;
class TP_PlayerScript;
class UIManager;
class WeaponMeleeAnimate;

// What the player wears, under "[Player]": one entry per kind of gear (GearKind), each with
// whether it is worn, the worn item's node and the slot widget that shows it. Every frame it turns
// the gear into the numbers combat reads (weapon damage, shield score, arrow damage, armour rating)
// and sets the movement speeds by how heavily the player is equipped.
class EquipmentManager final : public engine::Component {
public:
    bool weaponDrawn = false;
    bool torchDrawn = false;

private:
    engine::Ref<PlayerSkillsAndAttributes> skillsAttributes;
    engine::Ref<UIManager> uiManager;
    engine::Ref<engine::Node> playerGo;
    engine::Ref<WeaponMeleeAnimate> wepMAnim;
    engine::Ref<Level> level_;
    // The HUD's speed icons, shown by the speed class every frame.
    engine::Ref<engine::Node> slowIcon_;
    engine::Ref<engine::Node> slowerIcon_;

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
    int missileCount = 0;
    // The movement-speed class applied last: armed without armour, unarmed without armour,
    // armed with armour.
    bool weaponSpeedChanged1 = false;
    bool weaponSpeedChanged2 = false;
    bool weaponSpeedChanged3 = false;

    // What is worn, by kind. A kind is worn from wear() until takeOff(); its item and the slot
    // widget that shows it may go before that (a used-up item, a rebuilt row).
    bool isWorn(GearKind kind) const { return gear(kind).worn; }
    Item* worn(GearKind kind) const;
    engine::Node* wornNode(GearKind kind) const { return gear(kind).item.get(); }
    Slot* wornSlot(GearKind kind) const;
    // The first kind (in kGearKinds order) whose worn item is that node.
    std::optional<GearKind> kindWearing(const engine::Node& item) const;

    // A quest item's effect that the level content ties to its record (`Item::effectScript`,
    // the amulet's slow world) starts as it is put on and ends as it comes off, however that
    // happens: its slot, a swap for another, the starting gear, dropping it.
    void wear(GearKind kind, engine::Node& item, Slot* slot = nullptr);
    // The worn item's widget after the row was built again.
    void showIn(GearKind kind, Slot& slot);
    void takeOff(GearKind kind);

    // What the player sees of worn gear. The models of a weapon, a shield or a torch, in the
    // first-person and third-person views:
    static void showModels(const Item& item, bool shown);
    // A shield off the arm, however it came off: its models hidden, no rating left from it
    // before the next frame, the block button greyed and the arm lowered.
    void lowerShield(const Item* shield);

    // The worn-gear table under the names content and probes use ("weapon", "weaponSlot",
    // "weaponSlott", ...).
    template <GearKind K> bool wears() const { return isWorn(K); }
    template <GearKind K> void setWears(bool worn) { gear(K).worn = worn; }
    template <GearKind K> const engine::Ref<engine::Node>& wornItemRef() const {
        return gear(K).item;
    }
    template <GearKind K> const engine::Ref<Slot>& wornSlotRef() const { return gear(K).slot; }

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
    // The level, asked for again while it has not been found (a shield lowered before start).
    Level* level();
    void updateSpeedClass();
    void updateWeapon();
    void updateArmour();

    struct WornGear {
        bool worn = false;
        engine::Ref<engine::Node> item;
        engine::Ref<Slot> slot;
    };
    WornGear& gear(GearKind kind) { return gear_[gearIndex(kind)]; }
    const WornGear& gear(GearKind kind) const { return gear_[gearIndex(kind)]; }
    template <GearKind K>
    static void describeGear(engine::Schema<EquipmentManager>& s, const char* name);
    std::array<WornGear, kGearKinds.size()> gear_{};
};

} // namespace game
