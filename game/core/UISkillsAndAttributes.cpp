/*
 * Fills the character sheet from the player's components by polling. awake() switches the panels
 * on, start() finds the player's components through the level and leaves just the skills panel
 * showing, and update() then copies the current numbers into the widgets every frame. Data flows
 * one way, from player to sheet: nothing here changes a statistic or spends a point. The small
 * helpers skip widgets that are not set, so a sheet may lack some of them.
 */
#include "game/core/UISkillsAndAttributes.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CharacterProfession.h"
#include "game/core/CharacterRace.h"
#include "game/core/Level.h"
#include "game/core/PlayerLevelManager.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"

#include <string>
#include <string_view>

namespace game {

namespace {

void setText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) {
        text->text = std::move(value);
    }
}

// The fraction goes through unchanged, so the skill's advancement must already be on the image's
// fill scale.
void setFill(const engine::Ref<engine::Image>& image, float fraction) {
    if (image) {
        image->setFillAmount(fraction);
    }
}

void setClickable(const engine::Ref<engine::Button>& button, bool clickable) {
    if (button) {
        button->interactable = clickable;
    }
}

// Plain text with no division, so a maximum of 0 is harmless: 35 and 100 give "35/100", and two
// zeros give "0/0".
std::string ofMaximum(int current, int maximum) {
    return std::to_string(current) + "/" + std::to_string(maximum);
}

std::string skillLine(std::string_view label, int value) {
    return std::string(label) + " " + std::to_string(value);
}

void activate(const engine::Ref<engine::Node>& panel, bool active) {
    if (panel) {
        panel->setActive(active);
    }
}

} // namespace

// Must come before start(), which hides two of these panels again.
void UISkillsAndAttributes::awake() {
    // The panels' own components set up only once they have been active.
    for (const auto* panel : {&skillsUI, &questLogUI, &questLogScrollUI}) {
        // The loop holds pointers to the references, so the first test asks whether a panel is set
        // at all, and the second skips one that is already on.
        if (*panel && !(*panel)->activeSelf()) {
            (*panel)->setActive(true);
        }
    }
}

// The lookup happens once. If there is no level or no player, the three references stay empty and
// update() leaves the sheet as it is.
void UISkillsAndAttributes::start() {
    Level* level = Level::of(*this);
    if (engine::Node* player = level ? level->player() : nullptr) {
        stats_ = player->getComponent<PlayerStats>();
        skills_ = player->getComponent<PlayerSkillsAndAttributes>();
        levels_ = player->getComponent<PlayerLevelManager>();
    }
    // Done whether or not a player was found, so the panels end in the same state either way.
    activate(skillsUI, true);
    activate(questLogUI, false);
    activate(questLogScrollUI, false);
}

void UISkillsAndAttributes::update() {
    // All three components are needed: if one is missing, no text, bar or button is touched,
    // including those fed by the other two.
    if (!stats_ || !skills_ || !levels_) {
        return;
    }
    const PlayerStats& s = *stats_;
    const PlayerSkillsAndAttributes& k = *skills_;
    // Read once, so that the label and the three buttons agree within a frame.
    const int points = levels_->pointsForLeveling;

    setText(playerName, s.playerName);
    // Joins level, race and profession on one line: level 3 starts it with "Level 3, ", then the
    // two names follow with a space between them.
    setText(playerLevelRace, "Level " + std::to_string(levels_->playerLevel) + ", " +
                                 std::string(characterRaceName(s.playerRace)) + " " +
                                 std::string(characterProfessionName(s.playerProfession)));
    setText(health, ofMaximum(s.currentHealth, s.maxHealth));
    setText(stamina, ofMaximum(s.currentStamina, s.maxStamina));
    setText(mana, ofMaximum(s.currentMana, s.maxMana));
    // Zero and negative counts both show as "0 points available", so -2 never reaches the screen;
    // 3 gives "3 points available".
    setText(pointsLeft, points <= 0 ? std::string("0 points available")
                                    : std::to_string(points) + " points available");
    // The three attributes draw on the same pool, so their buttons switch together. Once the count
    // reaches 0, the next update() disables them all.
    setClickable(bodyAddPointsButton, points > 0);
    setClickable(agilityAddPointsButton, points > 0);
    setClickable(mindAddPointsButton, points > 0);

    // Attributes are written as bare numbers, whereas the skill lines below carry their label in
    // the same text.
    setText(bodyPoints, std::to_string(k.body));
    setText(agilityPoints, std::to_string(k.agility));
    setText(mindPoints, std::to_string(k.mind));

    setText(melee, skillLine("Melee", k.melee));
    setText(block, skillLine("Block", k.block));
    setText(heavyArmor, skillLine("Heavy Armor", k.heavyArmor));
    setText(acrobatics, skillLine("Acrobatics", k.acrobatics));
    setText(marksman, skillLine("Marksman", k.marksman));
    setText(lightArmor, skillLine("Light Armor", k.lightArmor));
    setText(speechcraft, skillLine("Speechcraft", k.speechcraft));
    setText(alchemy, skillLine("Alchemy", k.alchemy));
    setText(focus, skillLine("Focus", k.focus));

    // Each bar pairs with the skill text above it; a new skill needs a line in both groups, and
    // its two widgets in describe().
    setFill(meleeProgress, k.meleeAdvancement);
    setFill(blockProgress, k.blockAdvancement);
    setFill(heavyArmorProgress, k.heavyArmorAdvancement);
    setFill(acrobaticsProgress, k.acrobaticsAdvancement);
    setFill(marksmanProgress, k.marksmanAdvancement);
    setFill(lightArmorProgress, k.lightArmorAdvancement);
    setFill(speechcraftProgress, k.speechcraftAdvancement);
    setFill(alchemyProgress, k.alchemyAdvancement);
    setFill(focusProgress, k.focusAdvancement);
}

// Registers the public widget references. The private component references are left out because
// start() fills them at run time.
void UISkillsAndAttributes::describe(engine::Schema<UISkillsAndAttributes>& s) {
    using U = UISkillsAndAttributes;
    s.field<&U::skillsUI>()
        .field<&U::questLogUI>()
        .field<&U::questLogScrollUI>()
        .field<&U::playerName>()
        .field<&U::playerLevelRace>()
        .field<&U::health>()
        .field<&U::stamina>()
        .field<&U::mana>()
        .field<&U::pointsLeft>()
        .field<&U::bodyPoints>()
        .field<&U::agilityPoints>()
        .field<&U::mindPoints>()
        .field<&U::melee>()
        .field<&U::block>()
        .field<&U::heavyArmor>()
        .field<&U::acrobatics>()
        .field<&U::marksman>()
        .field<&U::lightArmor>()
        .field<&U::speechcraft>()
        .field<&U::alchemy>()
        .field<&U::focus>()
        .field<&U::bodyAddPointsButton>()
        .field<&U::agilityAddPointsButton>()
        .field<&U::mindAddPointsButton>()
        .field<&U::meleeProgress>()
        .field<&U::blockProgress>()
        .field<&U::heavyArmorProgress>()
        .field<&U::acrobaticsProgress>()
        .field<&U::marksmanProgress>()
        .field<&U::lightArmorProgress>()
        .field<&U::speechcraftProgress>()
        .field<&U::alchemyProgress>()
        .field<&U::focusProgress>()
        .field<&U::daysPassed>()
        .field<&U::activeQuests>()
        .field<&U::questsCompleted>()
        .field<&U::skillsIncreases>()
        .field<&U::masteredSkills>()
        .field<&U::crimeScore>()
        .field<&U::valorScore>()
        .field<&U::reputationScore>()
        .field<&U::placesFounded>()
        .field<&U::chroniclesRead>();
    Level::neededBy(s);
}

} // namespace game
