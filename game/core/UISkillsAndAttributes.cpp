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

void UISkillsAndAttributes::awake() {
    // The panels' own components set up only once they have been active.
    for (const auto* panel : {&skillsUI, &questLogUI, &questLogScrollUI}) {
        if (*panel && !(*panel)->activeSelf()) {
            (*panel)->setActive(true);
        }
    }
}

void UISkillsAndAttributes::start() {
    Level* level = Level::of(*this);
    if (engine::Node* player = level ? level->player() : nullptr) {
        stats_ = player->getComponent<PlayerStats>();
        skills_ = player->getComponent<PlayerSkillsAndAttributes>();
        levels_ = player->getComponent<PlayerLevelManager>();
    }
    activate(skillsUI, true);
    activate(questLogUI, false);
    activate(questLogScrollUI, false);
}

void UISkillsAndAttributes::update() {
    if (!stats_ || !skills_ || !levels_) {
        return;
    }
    const PlayerStats& s = *stats_;
    const PlayerSkillsAndAttributes& k = *skills_;
    const int points = levels_->pointsForLeveling;

    setText(playerName, s.playerName);
    setText(playerLevelRace, "Level " + std::to_string(levels_->playerLevel) + ", " +
                                 std::string(characterRaceName(s.playerRace)) + " " +
                                 std::string(characterProfessionName(s.playerProfession)));
    setText(health, ofMaximum(s.currentHealth, s.maxHealth));
    setText(stamina, ofMaximum(s.currentStamina, s.maxStamina));
    setText(mana, ofMaximum(s.currentMana, s.maxMana));
    setText(pointsLeft, points <= 0 ? std::string("0 points available")
                                    : std::to_string(points) + " points available");
    setClickable(bodyAddPointsButton, points > 0);
    setClickable(agilityAddPointsButton, points > 0);
    setClickable(mindAddPointsButton, points > 0);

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

void UISkillsAndAttributes::describe(engine::Schema<UISkillsAndAttributes>& s) {
    using U = UISkillsAndAttributes;
    s.field("skillsUI", &U::skillsUI)
        .field("questLogUI", &U::questLogUI)
        .field("questLogScrollUI", &U::questLogScrollUI)
        .field("playerName", &U::playerName)
        .field("playerLevelRace", &U::playerLevelRace)
        .field("health", &U::health)
        .field("stamina", &U::stamina)
        .field("mana", &U::mana)
        .field("pointsLeft", &U::pointsLeft)
        .field("bodyPoints", &U::bodyPoints)
        .field("agilityPoints", &U::agilityPoints)
        .field("mindPoints", &U::mindPoints)
        .field("melee", &U::melee)
        .field("block", &U::block)
        .field("heavyArmor", &U::heavyArmor)
        .field("acrobatics", &U::acrobatics)
        .field("marksman", &U::marksman)
        .field("lightArmor", &U::lightArmor)
        .field("speechcraft", &U::speechcraft)
        .field("alchemy", &U::alchemy)
        .field("focus", &U::focus)
        .field("bodyAddPointsButton", &U::bodyAddPointsButton)
        .field("agilityAddPointsButton", &U::agilityAddPointsButton)
        .field("mindAddPointsButton", &U::mindAddPointsButton)
        .field("meleeProgress", &U::meleeProgress)
        .field("blockProgress", &U::blockProgress)
        .field("heavyArmorProgress", &U::heavyArmorProgress)
        .field("acrobaticsProgress", &U::acrobaticsProgress)
        .field("marksmanProgress", &U::marksmanProgress)
        .field("lightArmorProgress", &U::lightArmorProgress)
        .field("speechcraftProgress", &U::speechcraftProgress)
        .field("alchemyProgress", &U::alchemyProgress)
        .field("focusProgress", &U::focusProgress)
        .field("daysPassed", &U::daysPassed)
        .field("activeQuests", &U::activeQuests)
        .field("questsCompleted", &U::questsCompleted)
        .field("skillsIncreases", &U::skillsIncreases)
        .field("masteredSkills", &U::masteredSkills)
        .field("crimeScore", &U::crimeScore)
        .field("valorScore", &U::valorScore)
        .field("reputationScore", &U::reputationScore)
        .field("placesFounded", &U::placesFounded)
        .field("chroniclesRead", &U::chroniclesRead);
    Level::neededBy(s);
}

} // namespace game
