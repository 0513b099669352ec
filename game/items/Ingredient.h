#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <string>

namespace game {

class PlayerSkillsAndAttributes;
class PlayerStats;
class ShowMessage;
class WeightedInventory;

// A plant that can be gathered: the player gets a copy of its item, and the plant stays where it
// is, hidden and untagged, until it has grown back. Its glow shows only to a player whose focus
// is high enough to notice it.
class Ingredient final : public engine::Component {
public:
    std::string ingredientName;
    // The item the player is given, copied at the plant.
    engine::Ref<engine::Node> ingredientTemplate;
    // Seconds before a gathered plant is back.
    float growupTime = 0;
    engine::Ref<engine::Node> lightPart;

    void start() override;
    void lateUpdate() override;

    // Refused with a message when the item would go past the carrying limit.
    void PickupIngredient();

    float growingFor() const { return growUpTimer; }

    static void describe(engine::Schema<Ingredient>& s);

private:
    bool noticed() const;
    void showLight(bool shown) const;

    engine::Ref<WeightedInventory> inventory;
    engine::Ref<ShowMessage> showMessage;
    engine::Ref<PlayerStats> playerStats;
    engine::Ref<PlayerSkillsAndAttributes> pcSkills;
    // The plant's own renderer, whichever kind draws it.
    engine::Ref<engine::Component> mesh;
    float growUpTimer = 0;
    bool addToInventoryOnce = false;
};

} // namespace game
