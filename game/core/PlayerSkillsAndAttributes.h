#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

class PlayerStats;
class ShowMessage;
class UISkillsAndAttributes;

// The player's three attributes and nine skills, each skill with its progress (0 to 1), and
// the two potion bonuses that last for the rest of the level. The skills are set at every
// level start from the character's race, culture and profession; body comes from the level.
class PlayerSkillsAndAttributes final : public engine::Component {
public:
    int body = 0;
    int agility = 0;
    int mind = 0;
    int melee = 0;
    float meleeAdvancement = 0;
    int meleeMOD = 0; // attack bonus of attack potions
    int block = 0;
    float blockAdvancement = 0;
    int blockMOD = 0; // defence bonus of defence potions
    int heavyArmor = 0;
    float heavyArmorAdvancement = 0;
    int acrobatics = 0;
    float acrobaticsAdvancement = 0;
    int marksman = 0;
    float marksmanAdvancement = 0;
    int lightArmor = 0;
    float lightArmorAdvancement = 0;
    int speechcraft = 0;
    float speechcraftAdvancement = 0;
    int alchemy = 0;
    float alchemyAdvancement = 0;
    int focus = 0;
    float focusAdvancement = 0;
    int skillsIncreases = 0;
    int masteredSkills = 0;

private:
    engine::Ref<PlayerStats> stats;
    engine::Ref<ShowMessage> showMessage;

public:
    engine::Ref<UISkillsAndAttributes> uiSA;

    // Sets the starting skills and attributes from the character's race, culture and profession.
    void applyStartingSkills();

    void start() override;

    static void describe(engine::Schema<PlayerSkillsAndAttributes>& s);
};

} // namespace game
