/*
 * Declares the component that shows the player's numbers on the character sheet. Its public
 * references point at the panels and widgets and are registered through describe(); its private
 * ones point at the player's components and are filled by start(). update() connects the two sides
 * every frame.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace engine {
// Forward declarations are enough for the references below; the source file includes the full
// types where it uses them.
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

class PlayerLevelManager;
class PlayerSkillsAndAttributes;
class PlayerStats;

// The character sheet of the in-game menu: identity, level, vital numbers, points to spend,
// attributes and skills with their progress bars.
class UISkillsAndAttributes final : public engine::Component {
public:
    // awake() switches all three panels on, then start() keeps this one and hides the two quest
    // log panels.
    engine::Ref<engine::Node> skillsUI;
    engine::Ref<engine::Node> questLogUI;
    engine::Ref<engine::Node> questLogScrollUI;

    engine::Ref<engine::Text> playerName;
    // Carries the profession too, after the level and the race.
    engine::Ref<engine::Text> playerLevelRace;
    engine::Ref<engine::Text> health;
    engine::Ref<engine::Text> stamina;
    engine::Ref<engine::Text> mana;
    engine::Ref<engine::Text> pointsLeft;
    engine::Ref<engine::Text> bodyPoints;
    engine::Ref<engine::Text> agilityPoints;
    engine::Ref<engine::Text> mindPoints;
    engine::Ref<engine::Text> melee;
    engine::Ref<engine::Text> block;
    engine::Ref<engine::Text> heavyArmor;
    engine::Ref<engine::Text> acrobatics;
    engine::Ref<engine::Text> marksman;
    engine::Ref<engine::Text> lightArmor;
    engine::Ref<engine::Text> speechcraft;
    engine::Ref<engine::Text> alchemy;
    engine::Ref<engine::Text> focus;

    // Clickable only while points are left to spend; update() sets that state, and the click
    // itself is not handled in this class.
    engine::Ref<engine::Button> bodyAddPointsButton;
    engine::Ref<engine::Button> agilityAddPointsButton;
    engine::Ref<engine::Button> mindAddPointsButton;

    // Fill amounts come straight from the matching skill's advancement value.
    engine::Ref<engine::Image> meleeProgress;
    engine::Ref<engine::Image> blockProgress;
    engine::Ref<engine::Image> heavyArmorProgress;
    engine::Ref<engine::Image> acrobaticsProgress;
    engine::Ref<engine::Image> marksmanProgress;
    engine::Ref<engine::Image> lightArmorProgress;
    engine::Ref<engine::Image> speechcraftProgress;
    engine::Ref<engine::Image> alchemyProgress;
    engine::Ref<engine::Image> focusProgress;

    // The statistics block; the crime and valor lines are written by the bow's crimes.
    engine::Ref<engine::Text> daysPassed;
    // update() writes nothing in this block, so text put there by other code is not overwritten by
    // this component.
    engine::Ref<engine::Text> activeQuests;
    engine::Ref<engine::Text> questsCompleted;
    engine::Ref<engine::Text> skillsIncreases;
    engine::Ref<engine::Text> masteredSkills;
    engine::Ref<engine::Text> crimeScore;
    engine::Ref<engine::Text> valorScore;
    engine::Ref<engine::Text> reputationScore;
    engine::Ref<engine::Text> placesFounded;
    engine::Ref<engine::Text> chroniclesRead;

    void awake() override;
    void start() override;
    void update() override;

    static void describe(engine::Schema<UISkillsAndAttributes>& s);

private:
    // Looked up once in start(); update() does nothing unless all three are set.
    engine::Ref<PlayerStats> stats_;
    engine::Ref<PlayerSkillsAndAttributes> skills_;
    engine::Ref<PlayerLevelManager> levels_;
};

} // namespace game
