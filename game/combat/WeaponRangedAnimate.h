#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "game/combat/ArrowMaterial.h"

#include <string>
#include <vector>

namespace engine {
class CharacterController;
class Input;
} // namespace engine

namespace game {

class EquipmentManager;
class GameManager;
class Item;
class PlayerSkillsAndAttributes;
class PlayerStats;
class ShowMessage;
class UISkillsAndAttributes;
class WeightedInventory;

// The player's bow, on the first-person bow node "WeaponsRangedGO". With a bow in hand and
// arrows in the missile slot, holding "Block" raises the bow, holding "Attack" draws it (faster
// and further with the marksman skill) and letting "Attack" go plays the shot. The shot
// animation's event asks for an arrow, which leaves at the next physics step from the fire
// point, pushed by the draw: one arrow of the stack is spent and the draw costs stamina.
class WeaponRangedAnimate final : public engine::Component {
private:
    engine::Ref<engine::Animator> anim;

public:
    // Freezes the bow; only content sets it.
    bool stopAnimation = false;
    // Lowers the bow and ignores the input while set.
    bool dazed = false;
    engine::Ref<engine::Node> bloodFx;
    engine::Ref<engine::CharacterController> controller;
    engine::Ref<EquipmentManager> equipManager;
    engine::Ref<PlayerSkillsAndAttributes> skillsAttributes;
    engine::Ref<ShowMessage> showMessage;
    engine::Ref<WeightedInventory> inventory;
    engine::Ref<GameManager> gameManager;
    engine::Ref<PlayerStats> playerStats;
    engine::Ref<UISkillsAndAttributes> uiSA;

private:
    engine::Ref<engine::Node> playerGo;

public:
    // Where arrows appear and which way they fly.
    engine::Ref<engine::Node> arrowFirePoint;
    // The arrow made for each material.
    engine::Ref<engine::Node> ironArrow;
    engine::Ref<engine::Node> steelArrow;
    engine::Ref<engine::Node> silverArrow;
    engine::Ref<engine::Node> imperialArrow;
    engine::Ref<engine::Node> elvenArrow;
    engine::Ref<engine::Node> ardenArrow;
    // The full draw is this times the marksman skill's share.
    float baseDrawPower = 0;

private:
    float drawPower = 0;
    float skillMod = 0;
    float drawPowerCalculated = 0;
    // The arrow model shown nocked on the bow.
    engine::Ref<engine::Node> arrowHolder;

public:
    // 1 while an arrow waits for the next physics step.
    int fireArrow = 0;

    static constexpr const char* kNoArrowsLine = "I do not have any arrows left.";

    float currentDrawPower() const { return drawPower; }
    float drawLimit() const { return drawPowerCalculated; }
    engine::Node* nockedArrow() const { return arrowHolder.get(); }
    // The template shot for a material.
    engine::Node* arrowTemplate(ArrowMaterial material) const;

    // The shot animation's event.
    void FireTheArrowAnimation();
    void FireTheArrow();
    // Chooses the nocked arrow model by the material of the arrows in the missile slot.
    void FindTheArrowInUse();

    void start() override;
    void update() override;
    void fixedUpdate() override;

    static void describe(engine::Schema<WeaponRangedAnimate>& s);
    // Every bow model below the bow node holds an "ArrowHolder" with an arrow model for each
    // material, or arrows of that material would be shot with none on the string.
    static void validate(const WeaponRangedAnimate& bow, std::vector<std::string>& faults);

private:
    void lower(engine::Animator& animator);
    // The nocked model no longer matches the bow and the arrows worn (none chosen yet, arrows
    // of another material put on from a slot, another bow taken up).
    bool nockedArrowIsStale(const Item& weapon, const Item& missile) const;
    void spendOneArrow(Item& missile);
    void payStamina();

    const engine::Input* input_ = nullptr;
};

} // namespace game
