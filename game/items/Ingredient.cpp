/*
 * Runs the cycle of gathering and growing back. start() looks up the bag, the messages and the
 * player's figures; PickupIngredient() hands over a copy, switches the renderer off, clears the
 * tag and sets growUpTimer; lateUpdate() counts that timer down and then undoes both changes. No
 * separate flag says the plant is gathered: the timer, the renderer's enabled state and the tag
 * carry it between the two methods.
 */
#include "game/items/Ingredient.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/items/Item.h"
#include "game/items/WeightedInventory.h"
#include "game/ui/ShowMessage.h"

#include <string>

namespace game {

namespace {

// The focus above which a plant's glow is seen.
constexpr int kFocusToNotice = 24;

// A mesh renderer wins over a sprite renderer; the result is null when the plant has neither.
engine::Component* rendererOf(const engine::Node& plant) {
    if (auto* shape = plant.getComponent<engine::MeshRenderer>()) {
        return shape;
    }
    return plant.getComponent<engine::SpriteRenderer>();
}

} // namespace

void Ingredient::start() {
    if (Level* level = Level::of(*this)) {
        if (engine::Node* canvas = level->canvas()) {
            inventory = canvas->getComponentInChildren<WeightedInventory>(true);
            showMessage = canvas->getComponentInChildren<ShowMessage>(true);
        }
        playerStats = level->onPlayer<PlayerStats>();
        pcSkills = level->onPlayer<PlayerSkillsAndAttributes>();
    }
    mesh = rendererOf(node());
    showLight(noticed());
}

// The test is strict: a focus of 24 sees no glow, 25 does. Without the player's skills nothing is
// noticed.
bool Ingredient::noticed() const {
    const PlayerSkillsAndAttributes* skills = pcSkills.get();
    return skills && skills->focus > kFocusToNotice;
}

void Ingredient::showLight(bool shown) const {
    if (engine::Node* light = lightPart.get()) {
        light->setActive(shown);
    }
}

void Ingredient::PickupIngredient() {
    const engine::Node* source = ingredientTemplate.get();
    const Item* template_ = source ? source->getComponent<Item>() : nullptr;
    if (!template_) {
        log().warning("Ingredient " + node().path() + " has no item to give");
        return;
    }
    const PlayerStats* stats = playerStats.get();
    // Compares against the room left: with a limit of 100 and 95 carried, a weight of 5 still fits
    // and 5.5 is refused. Without player stats the limit is not applied.
    if (stats &&
        template_->itemWeight > static_cast<float>(stats->maxCarryWeight - stats->currentWeight)) {
        if (ShowMessage* message = showMessage.get()) {
            message->SendTheMessage("Inventory is full, I can not carry any more.");
        }
        return;
    }
    WeightedInventory* bag = inventory.get();
    // Checked before the copy is made, so that no copy is left in the scene without a bag to hold
    // it.
    if (!bag) {
        return;
    }
    engine::Node& copy = scene().instantiate(*source, node().position(), node().rotation());
    // The add may merge the copy into a carried stack and destroy it, so the copy is readied
    // before it goes in and not touched after.
    if (auto* body = copy.getComponent<engine::RigidBody>()) {
        body->useGravity = false;
    }
    bag->AddItemToInventory(&copy);
    if (engine::Component* renderer = mesh.get()) {
        renderer->setEnabled(false);
    }
    node().setTag(std::string(paths::kUntaggedTag));
    growUpTimer = growupTime;
}

void Ingredient::lateUpdate() {
    // The frame that brings the timer to zero or below still returns here, so the plant comes back
    // on the following frame.
    if (growUpTimer > 0) {
        growUpTimer -= time().deltaTime();
        showLight(false);
        return;
    }
    engine::Component* renderer = mesh.get();
    // A plant without a renderer can only be known as gathered by its missing tag.
    const bool gathered = renderer ? !renderer->enabled() : node().tag() != paths::kIngredientTag;
    if (gathered) {
        node().setTag(std::string(paths::kIngredientTag));
        if (renderer) {
            renderer->setEnabled(true);
        }
    }
    // Asked again every frame the plant is grown, so a change in focus shows at once.
    showLight(noticed());
}

void Ingredient::describe(engine::Schema<Ingredient>& s) {
    s.field<&Ingredient::ingredientName>()
        .field<&Ingredient::ingredientTemplate>()
        .field<&Ingredient::growupTime>()
        .field<&Ingredient::lightPart>()
        .field<&Ingredient::growUpTimer>()
        .runtime()
        .field<&Ingredient::addToInventoryOnce>()
        .runtime()
        .op("PickupIngredient", &Ingredient::PickupIngredient);
    Level::neededBy(s);
}

} // namespace game
