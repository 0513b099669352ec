/*
 * Runs the bow from button press to arrow in flight, split between the frame and the physics step.
 * Each frame update() checks the weapon, the arrows and then the buttons, returning at the first
 * that rules out a shot, and builds drawPower while the draw is held. The animation event only
 * raises fireArrow; the next fixedUpdate() calls FireTheArrow(), which creates the arrow, charges
 * stamina, spends one from the stack, pushes the new body and clears drawPower. start() has to
 * come first, as it caches the input and fills references left empty.
 */
#include "game/combat/WeaponRangedAnimate.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "game/combat/MissileDamager.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/core/UISkillsAndAttributes.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Item.h"
#include "game/items/WeightedInventory.h"
#include "game/ui/ScreenToggle.h"
#include "game/ui/ShowMessage.h"

#include <string>

namespace game {

namespace {

constexpr std::string_view kAimButton = "Block";
constexpr std::string_view kDrawButton = "Attack";
// Compared with a child's whole name, unlike the bow and material words, which only have to occur
// somewhere in a name.
constexpr std::string_view kArrowHolder = "ArrowHolder";
// Draw power gained per second of holding the draw.
constexpr float kDrawRate = 250;
// From this marksman skill on a shot costs a quarter less.
constexpr int kThriftySkill = 50;
// Where an arrow's weight sits, towards its head.
constexpr engine::vec3 kArrowCentreOfMass{0, 0, 0.25f};

// Case matters, and the word may sit anywhere in the text: "SteelArrow" holds "Steel" but not
// "steel".
bool holds(const std::string& text, std::string_view word) {
    return text.find(word) != std::string::npos;
}

// The arrow holder of a bow model. Every bow model has one, as validate() holds the content
// to, so it is taken from the children rather than looked up as a node the scene must declare.
const engine::Node* arrowHolderOf(const engine::Node& model) {
    // Direct children only, and the first match wins; a holder nested deeper is not found.
    for (const auto& child : model.children()) {
        if (child->name() == kArrowHolder) {
            return child.get();
        }
    }
    return nullptr;
}

} // namespace

// Finds the collaborators through the level's canvas and player. An assigned uiSA, anim or player
// component is kept, while showMessage and inventory are looked up afresh whenever there is a
// canvas. Without a level the references stay as they were, except playerGo, which becomes empty.
void WeaponRangedAnimate::start() {
    input_ = engine().service<engine::Input>();
    Level* level = Level::of(*this);
    if (engine::Node* canvas = level ? level->canvas() : nullptr) {
        showMessage = canvas->getComponentInChildren<ShowMessage>(true);
        inventory = canvas->getComponentInChildren<WeightedInventory>(true);
        if (!uiSA) {
            uiSA = canvas->getComponentInChildren<UISkillsAndAttributes>(true);
        }
    }
    if (GameManager* manager = level ? level->gameManager() : nullptr) {
        gameManager = manager;
    }
    if (!anim) {
        anim = getComponent<engine::Animator>();
    }
    playerGo = level ? level->player() : nullptr;
    if (engine::Node* player = playerGo.get()) {
        if (!equipManager) {
            equipManager = player->getComponentInChildren<EquipmentManager>(true);
        }
        if (!skillsAttributes) {
            skillsAttributes = player->getComponent<PlayerSkillsAndAttributes>();
        }
        if (!playerStats) {
            playerStats = player->getComponent<PlayerStats>();
        }
        if (!controller) {
            controller = player->getComponent<engine::CharacterController>();
        }
    }
}

// Clears all four parameters at once, whatever the bow was doing, because update() calls this on
// every frame in which another weapon is worn or the bow is frozen or dazed.
void WeaponRangedAnimate::lower(engine::Animator& animator) {
    animator.setBool("equiped", false);
    animator.setBool("aiming", false);
    animator.setBool("fire", false);
    animator.setFloat("walkSpeed", 0);
}

bool WeaponRangedAnimate::nockedArrowIsStale(const Item& weapon, const Item& missile) const {
    // arrowHolder refers to the arrow model itself, so its parent is the holder and its
    // grandparent the bow model. Comparing that grandparent with the worn weapon's itemGO catches
    // a change of bow even when the material stays the same.
    const engine::Node* nocked = arrowHolder.get();
    const engine::Node* holder = nocked ? nocked->parent() : nullptr;
    const auto material = arrowMaterialOf(missile.itemName);
    // The order matters: the holder is tested before its parent is read, and the material before
    // it is dereferenced. An unknown material counts as stale.
    return !holder || holder->parent() != weapon.itemGO.get() || !material ||
           !holds(nocked->name(), arrowMaterialWord(*material));
}

void WeaponRangedAnimate::update() {
    EquipmentManager* equipment = equipManager.get();
    const Item* weapon = equipment ? equipment->worn(GearKind::Weapon) : nullptr;
    if (!weapon) {
        return;
    }
    engine::Animator* animator = anim.get();
    // Returns before any input is read, so a dazed or frozen bow gains no draw; drawPower keeps
    // the value it had.
    if (!holds(weapon->itemName, paths::kBowWord) || stopAnimation || dazed) {
        if (animator) {
            lower(*animator);
        }
        return;
    }
    if (animator) {
        // equipment needs no test here, since weapon was found through it.
        animator->setBool("equiped", equipment->weaponDrawn);
        animator->setFloat("walkSpeed", controller ? glm::length(controller->velocity()) : 0.0f);
    }
    // A click on an open screen is for its widgets: it neither draws nor asks for arrows.
    const engine::Input* input = ScreenToggle::anyOpen(scene()) ? nullptr : input_;
    Item* missile = equipment->worn(GearKind::Missile);
    // An item with an empty stack counts as no arrows. The nocked model is hidden and the aim
    // dropped, so the bow does not stay raised after the last shot.
    if (!missile || missile->currentStackSize <= 0) {
        if (engine::Node* nocked = arrowHolder.get()) {
            nocked->setActive(false);
        }
        if (animator) {
            animator->setBool("aiming", false);
            animator->setBool("fire", false);
        }
        // Reacts to the press and not to the hold, so the message comes once per press instead of
        // on every frame.
        const bool pressed =
            input && (input->getButtonDown(kAimButton) || input->getButtonDown(kDrawButton));
        if (pressed && showMessage) {
            showMessage->SendTheMessage(kNoArrowsLine);
        }
        return;
    }
    // Arrows put on from a slot never asked for their model, and another bow has models of its
    // own: choose it before it is shown.
    if (nockedArrowIsStale(*weapon, *missile)) {
        // If no model matches, arrowHolder stays empty and the search runs again on the next
        // frame.
        FindTheArrowInUse();
    }
    if (engine::Node* nocked = arrowHolder.get()) {
        // FindTheArrowInUse() leaves every arrow model hidden; the chosen one becomes visible only
        // here.
        nocked->setActive(true);
    }
    // An open screen counts as letting go of the aim, because input is then null. The draw
    // gathered so far remains, as only FireTheArrow() clears it.
    if (!input || !input->getButton(kAimButton)) {
        if (animator) {
            animator->setBool("aiming", false);
            animator->setBool("fire", false);
        }
        return;
    }
    if (animator) {
        animator->setBool("aiming", true);
    }
    if (input->getButton(kDrawButton)) {
        const int marksman = skillsAttributes ? skillsAttributes->marksman : 0;
        // marksman × 0.03 × 10, kept whole where it is whole so that a full draw is reached on
        // the frame it should be.
        skillMod = static_cast<float>(marksman) * 3.0f / 10.0f;
        // With baseDrawPower 100 and marksman 10, skillMod is 3 and the limit 300, reached after
        // 1.2 s at 250 per second. With marksman 0 the limit is 0 and drawPower does not grow.
        drawPowerCalculated = baseDrawPower * skillMod;
        // The test precedes the gain, so the last step may pass the limit by less than one frame's
        // worth: at 60 frames per second, 299 of 300 becomes about 303.2.
        if (drawPower < drawPowerCalculated) {
            drawPower += time().deltaTime() * kDrawRate;
        }
    } else if (animator) {
        // The release is reported for one frame, so "fire" is a short pulse that the next update()
        // sets back to false. It needs the aim still held at that moment.
        animator->setBool("fire", input->getButtonUp(kDrawButton));
    }
}

void WeaponRangedAnimate::fixedUpdate() {
    if (fireArrow == 1) {
        FireTheArrow();
        // Cleared even when FireTheArrow() gave up, so a shot that could not be made is not tried
        // again at every step.
        fireArrow = 0;
    }
}

void WeaponRangedAnimate::FireTheArrowAnimation() {
    // A second event before the physics step changes nothing: one step looses at most one arrow.
    if (fireArrow == 0) {
        fireArrow = 1;
    }
}

engine::Node* WeaponRangedAnimate::arrowTemplate(ArrowMaterial material) const {
    switch (material) {
    case ArrowMaterial::Iron:
        return ironArrow.get();
    case ArrowMaterial::Steel:
        return steelArrow.get();
    case ArrowMaterial::Silver:
        return silverArrow.get();
    case ArrowMaterial::Imperial:
        return imperialArrow.get();
    case ArrowMaterial::Elven:
        return elvenArrow.get();
    case ArrowMaterial::Arden:
        return ardenArrow.get();
    }
    // Reached only by a value outside the enumeration. FireTheArrow() treats it like an unassigned
    // template.
    return nullptr;
}

// The draw's tenth, and a quarter of it less from the thrifty skill on, taken whole.
void WeaponRangedAnimate::payStamina() {
    PlayerStats* stats = playerStats.get();
    if (!stats) {
        return;
    }
    const int marksman = skillsAttributes ? skillsAttributes->marksman : 0;
    // For drawPower 200, d is 20 and full is 23. Below marksman 50 the cost is 23; from 50 on it
    // is 20 - 5.75 = 14.25, charged as 14.
    const float d = drawPower / 10;
    const float full = d * 115 / 100;
    const float cost = marksman < kThriftySkill ? full : d - full / 4;
    // The cast drops the fraction, and nothing here stops stamina from going below zero.
    stats->currentStamina -= static_cast<int>(cost);
    stats->lastStaminaDrain = time().time();
}

// Spending the last arrow destroys the item, so a caller must not touch missile afterwards.
void WeaponRangedAnimate::spendOneArrow(Item& missile) {
    WeightedInventory* bag = inventory.get();
    // The slot and the bag let go of the item before its node is destroyed, so that neither is
    // left with a destroyed item.
    if (missile.currentStackSize == 1) {
        if (EquipmentManager* equipment = equipManager.get()) {
            equipment->takeOff(GearKind::Missile);
        }
        if (bag) {
            bag->RemoveItemFromInventory(&missile.node());
        }
        missile.node().destroy();
    } else if (bag) {
        bag->spendOne(missile);
    } else {
        // Only without a bag is the count lowered directly; otherwise the bag does it.
        missile.currentStackSize -= 1;
    }
}

void WeaponRangedAnimate::FireTheArrow() {
    EquipmentManager* equipment = equipManager.get();
    Item* missile = equipment ? equipment->worn(GearKind::Missile) : nullptr;
    if (!missile) {
        return;
    }
    // Kept as a local value, because it is needed for the push after the item may have been
    // destroyed.
    const auto material = arrowMaterialOf(missile->itemName);
    engine::Node* shot = material ? arrowTemplate(*material) : nullptr;
    // The last check before anything is created or paid: an unknown material or missing template
    // costs neither stamina nor an arrow.
    if (!shot) {
        return;
    }
    const engine::Node* from = arrowFirePoint.get();
    const engine::Node& at = from ? *from : node();
    engine::Node& arrow = scene().instantiate(*shot, at.position(), at.rotation());
    // Must come before drawPower is reset, since the cost is worked out from it.
    payStamina();
    if (auto* damager = arrow.getComponent<MissileDamager>()) {
        damager->gameManager = gameManager;
        damager->wra = this;
        damager->spawner = playerGo;
        // Read while the arrows are still worn, as spending the last one takes them off.
        damager->missileDamage = equipment->missileDamage;
        damager->uiSA = uiSA;
        damager->playerArrow = true;
    }
    spendOneArrow(*missile);
    if (auto* body = arrow.getComponent<engine::RigidBody>()) {
        // The shipped arrows already have this centre: a body whose make-up changes is built
        // again at the next step, and a force waiting for that step would be lost.
        body->centerOfMass = kArrowCentreOfMass;
        // The push grows in proportion to the draw, so an arrow loosed at drawPower 0 gets none.
        const engine::vec3 push = at.forward() * drawPower;
        body->addForce(push, *material == ArrowMaterial::Iron ? engine::ForceMode::Impulse
                                                              : engine::ForceMode::Force);
    }
    drawPower = 0;
}

void WeaponRangedAnimate::FindTheArrowInUse() {
    EquipmentManager* equipment = equipManager.get();
    const Item* weapon = equipment ? equipment->worn(GearKind::Weapon) : nullptr;
    if (!weapon || !holds(weapon->itemName, paths::kBowWord)) {
        return;
    }
    const engine::Node* model = weapon->itemGO.get();
    const engine::Node* holder = model ? arrowHolderOf(*model) : nullptr;
    // Dropped before the holder is checked, so that a bow without one does not keep the previous
    // bow's arrow.
    arrowHolder.reset();
    if (!holder) {
        return;
    }
    const Item* missile = equipment->worn(GearKind::Missile);
    const auto material = missile ? arrowMaterialOf(missile->itemName) : std::nullopt;
    // Runs through all children without stopping at a match, because each has to be hidden. If
    // several names hold the word, the last one is taken.
    for (const auto& child : holder->children()) {
        child->setActive(false);
        if (material && holds(child->name(), arrowMaterialWord(*material))) {
            arrowHolder = child.get();
        }
    }
}

void WeaponRangedAnimate::validate(const WeaponRangedAnimate& bow,
                                   std::vector<std::string>& faults) {
    for (const auto& model : bow.node().children()) {
        // Children that are not bow models are passed over without a fault.
        if (!holds(model->name(), paths::kBowWord)) {
            continue;
        }
        const engine::Node* holder = arrowHolderOf(*model);
        if (!holder) {
            faults.push_back("the bow model \"" + model->name() + "\" has no child \"" +
                             std::string(kArrowHolder) + "\" for its nocked arrows");
            // Without a holder the material checks would only repeat the same fault, once per
            // material.
            continue;
        }
        for (const std::string_view word : kArrowMaterialWords) {
            bool found = false;
            for (const auto& arrow : holder->children()) {
                found = found || holds(arrow->name(), word);
            }
            if (!found) {
                faults.push_back("the bow model \"" + model->name() +
                                 "\" has no arrow model for \"" + std::string(word) +
                                 "\" below \"" + std::string(kArrowHolder) + "\"");
            }
        }
    }
}

void WeaponRangedAnimate::describe(engine::Schema<WeaponRangedAnimate>& s) {
    using W = WeaponRangedAnimate;
    // Each runtime() belongs to the field just before it, so a new field must not be put between
    // the two. The parameter names at the end must match, letter for letter, those set in lower()
    // and update().
    s.field<&W::anim>()
        .field<&W::stopAnimation>()
        .field<&W::dazed>()
        .field<&W::bloodFx>()
        .field<&W::controller>()
        .field<&W::equipManager>()
        .field<&W::skillsAttributes>()
        .field<&W::showMessage>()
        .runtime()
        .field<&W::inventory>()
        .runtime()
        .field<&W::gameManager>()
        .runtime()
        .field<&W::playerStats>()
        .field<&W::uiSA>()
        .field<&W::playerGo>()
        .runtime()
        .field<&W::arrowFirePoint>()
        .field<&W::ironArrow>()
        .field<&W::steelArrow>()
        .field<&W::silverArrow>()
        .field<&W::imperialArrow>()
        .field<&W::elvenArrow>()
        .field<&W::ardenArrow>()
        .field<&W::baseDrawPower>()
        .field<&W::drawPower>()
        .runtime()
        .field<&W::skillMod>()
        .runtime()
        .field<&W::drawPowerCalculated>()
        .runtime()
        .field<&W::arrowHolder>()
        .runtime()
        .field<&W::fireArrow>()
        .runtime()
        .op("FireTheArrowAnimation", &W::FireTheArrowAnimation)
        .op("FireTheArrow", &W::FireTheArrow)
        .op("FindTheArrowInUse", &W::FindTheArrowInUse)
        .needsChildParameter("", "equiped", engine::ParameterKind::Bool,
                             engine::AnimatorPresence::Optional)
        .needsChildParameter("", "aiming", engine::ParameterKind::Bool,
                             engine::AnimatorPresence::Optional)
        .needsChildParameter("", "fire", engine::ParameterKind::Bool,
                             engine::AnimatorPresence::Optional)
        .needsChildParameter("", "walkSpeed", engine::ParameterKind::Float,
                             engine::AnimatorPresence::Optional);
    Level::neededBy(s);
}

} // namespace game
